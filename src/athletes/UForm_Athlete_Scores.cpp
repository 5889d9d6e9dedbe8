// The sub-record pages' building and reloads.
#include "UForm_Athlete.h"

#include "flags/AthleteFlagFields.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include "DataModule.h"
#include "ListItemDelegate.h"
#include "SubRecordWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace SubRecords;
using namespace SubRecordUi;

// ==== building =================================================================================

void TFrmAthlete::BuildSubRecords()
{
    // These builds stay ahead of the table below, which reads the list widgets from the score,
    // record and medical topics.
    ScoreTopic->BuildPages();
    RecordTopic->BuildTabs();
    MedicalTopic->BuildPage();
    ImportTopic->BuildTab(cmbAthleteFlag, TeamTopic->DropTarget2, btnImportNationEnroll, ProgressBar2);
    // A double click on the record's function bar, beside its buttons, opens the import tab.
    new EventWatcher(plFunc_Athlete, {QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *) { plFunc_AthleteDblClick(plFunc_Athlete); });

    // Every record list shows its rows' delete button; the button and a double click pop the
    // delete menu, the focus names the list the command acts on.
    TAthleteMedicalRecords *medical = MedicalTopic;
    TAthleteRecordTabs *records = RecordTopic;
    TAthleteScorePages *scores = ScoreTopic;
    // Each tag tells the delete command which list it acts on. The tags are fixed numbers, not
    // positions: 3 is skipped, and 6, 7 and 9 are tested or passed by value further down, so don't
    // renumber them.
    const std::pair<QListWidget *, int> lists[] = {{scores->ListTestResult, 1}, {scores->ListOutlineReuslt, 2},
                                                   {scores->ListCulture, 4},    {scores->ListCulture_Enroll, 5},
                                                   {medical->ListMedical, 6},   {records->ListLevel, 7},
                                                   {records->ListFamily, 8},    {records->ListResume, 9}};
    for (const auto &[list, tag] : lists) {
        auto *look = new ListItemDelegate(list);
        look->SetButtonVisible(true);
        look->SetButton(QStringLiteral("删除"));
        // The medical list is wired by hand: gaining focus sets DeleteListTag to 6, and its button
        // goes to the medical topic's own handler. The continue keeps it from also getting the
        // shared handlers.
        if (tag == 6) {
            new FocusWatcher(
                list, RelatedTopic, [related = RelatedTopic] { related->DeleteListTag = 6; }, nullptr);
            connect(look, &ListItemDelegate::ButtonClicked, medical,
                    [medical](const QModelIndex &, const QPoint &at) { medical->ListMedicalButtonClick(at); });
            continue;
        }
        // The last argument is false only for the resume list, tag 9, and true for the other lists
        // that reach this call.
        RelatedTopic->BindRecordListHandlers(list, look, tag, tag != 9);
    }
    // The level list also opens the delete menu on a right click.
    QListWidget *levels = records->ListLevel;
    // Qt emits customContextMenuRequested only under this policy.
    levels->setContextMenuPolicy(Qt::CustomContextMenu);
    TAthleteRelatedRecords *related = RelatedTopic;
    connect(levels, &QWidget::customContextMenuRequested, related, [related, levels](const QPoint &at) {
        // A right click on empty space opens nothing, as there is no row to delete.
        if (!levels->itemAt(at))
            return;
        // Item views report the position in viewport coordinates, so it is mapped through the
        // viewport and not through the list. The 7 is the level list's tag from the table above.
        related->RecordListButtonClick(7, levels->viewport()->mapToGlobal(at));
    });

    // The entrance culture score.
    FlagTopic->BindCultureResult();
}

// Loads just the page in front; the other pages are left as they are until a reload finds them
// active. A page that isn't named here does nothing, so a new sub-record page needs its own
// branch.
void TFrmAthlete::ReloadSubRecordPage()
{
    QWidget *page = ActivePage();
    // A copy, so the loader works with one id even if CurrentAthleteID changes while it runs. An
    // empty id is passed on without a check.
    const QString id = CurrentAthleteID;
    if (page == tabCultrueResult)
        ScoreTopic->LoadCultureResultList(id);
    else if (page == tabCultureResult_Enroll)
        ScoreTopic->LoadGamesCultureResultList(id);
    else if (page == tabTestResult)
        ScoreTopic->LoadTestResultList(id);
    else if (page == tabOutlineResult)
        ScoreTopic->LoadOutlineResultList(id);
    else if (page == tabLevel)
        RecordTopic->LoadLevelList(id);
    else if (page == tabResume)
        RecordTopic->LoadResumeList(id);
    else if (page == tabFamily)
        RecordTopic->LoadFamilyList(id);
    else if (page == tabMedical)
        MedicalTopic->LoadMedicalList(id);
}

