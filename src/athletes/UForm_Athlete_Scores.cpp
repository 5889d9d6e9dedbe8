// The ways to an athlete's score pages (school culture courses, annual-games culture tests,
// physical tests and outline exams), the sub-record pages' building and reloads, and the entrance
// culture score of the record panel, saved on its own when the field is left.
#include "UForm_Athlete.h"

#include "AthleteMedicalRecords.h"
#include "AthleteRecordTabs.h"
#include "AthleteScorePages.h"
#include "AthleteSubRecordImports.h"
#include "AthleteTeamPages.h"

#include "DataModule.h"
#include "ListItemDelegate.h"
#include "SubRecordWidgets.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace SubRecords;
using namespace SubRecordUi;

namespace {

JsonPtr ReplyRows(TDM &d, const JsonPtr &reply)
{
    QString message;
    return reply ? d.GetDataRows(reply, message) : nullptr;
}

} // namespace

// ==== building =================================================================================

void TFrmAthlete::BuildSubRecords()
{
    ScoreTopic->BuildPages();
    RecordTopic->BuildTabs();
    MedicalTopic->BuildPage();
    ImportTopic->BuildTab(cmbAthleteFlag, TeamTopic->DropTarget2, btnImportNationEnroll, ProgressBar2);
    // A double click on the record's function bar, beside its buttons, opens the import tab.
    new EventWatcher(plFunc_Athlete, {QEvent::MouseButtonDblClick},
                     [this](QEvent *) { plFunc_AthleteDblClick(plFunc_Athlete); });

    // Every record list shows its rows' delete button; the button and a double click pop the
    // delete menu, the focus names the list the command acts on.
    TAthleteMedicalRecords *medical = MedicalTopic;
    TAthleteRecordTabs *records = RecordTopic;
    TAthleteScorePages *scores = ScoreTopic;
    const std::pair<QListWidget *, int> lists[] = {{scores->ListTestResult, 1}, {scores->ListOutlineReuslt, 2},
                                                   {scores->ListCulture, 4},    {scores->ListCulture_Enroll, 5},
                                                   {medical->ListMedical, 6},   {records->ListLevel, 7},
                                                   {records->ListFamily, 8},    {records->ListResume, 9}};
    for (const auto &[list, tag] : lists) {
        auto *look = new ListItemDelegate(list);
        look->SetButtonVisible(true);
        look->SetButton(QStringLiteral("删除"));
        if (tag == 6) {
            new FocusWatcher(
                list, [this] { DeleteListTag = 6; }, nullptr);
            connect(look, &ListItemDelegate::ButtonClicked, this,
                    [medical](const QModelIndex &, const QPoint &at) { medical->ListMedicalButtonClick(at); });
            continue;
        }
        BindRecordListHandlers(list, look, tag, tag != 9);
    }
    // The level list also opens the delete menu on a right click.
    QListWidget *levels = records->ListLevel;
    levels->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(levels, &QWidget::customContextMenuRequested, this,
            [this, levels](const QPoint &at) { RecordListButtonClick(7, levels->viewport()->mapToGlobal(at)); });

    // The entrance culture score.
    connect(edtCultureResult, &QLineEdit::textChanged, this, [this] { edtCultureResultChange(); });
    connect(edtCultureResult, &QLineEdit::returnPressed, this, [this] { edtCultureResult->clearFocus(); });
    new FocusWatcher(
        edtCultureResult, [this] { edtCultureResultEnter(); }, [this] { edtCultureResultExit(); });
}

void TFrmAthlete::ReloadSubRecordPage()
{
    QWidget *page = ActivePage();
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

// ==== the page switches of the related-records menus ===========================================

namespace {
void HideItemBoxes(const std::array<QCheckBox *, 30> &boxes)
{
    for (QCheckBox *box : boxes)
        if (box) {
            box->setChecked(false);
            box->hide();
        }
}
} // namespace

void TFrmAthlete::mInfo_ResultTestClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    if (ActivePage() != tabTestResult) {
        ShowPage(tabTestResult);
        TestTypesSport.clear();
        HideItemBoxes(ScoreTopic->TestItemChecks);
    }
    ScoreTopic->LoadTestResultList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_ResultLevelClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    TAthleteScorePages &scores = *ScoreTopic;
    if (ActivePage() != tabOutlineResult) {
        TDM &d = dm();
        ShowPage(tabOutlineResult);
        TestTypesSport.clear();
        HideItemBoxes(scores.OutlineItemChecks);
        const QSignalBlocker block(scores.cmbOutlineTypes);
        scores.cmbOutlineTypes->clear();
        scores.OutlineTypeNos.clear();
        const JsonPtr rows = ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineTypes"),
                                                             OutlineTypesPath(d.OrgID, SchoolID, RecordSport)));
        for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
            scores.cmbOutlineTypes->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("typename")));
            scores.OutlineTypeNos << TDM::ReadArrayText(rows, i, QStringLiteral("typeno"));
        }
        const int n = scores.cmbOutlineTypes->count();
        scores.cmbOutlineTypes->setCurrentIndex(n == 1 ? 0 : -1);
        if (n <= 1)
            scores.cmbOutlineTypesChange();
    }
    scores.LoadOutlineResultList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_ResultCultureClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    ShowPage(tabCultrueResult);
    ScoreTopic->LoadCultureResultList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_CultureClick(QObject *)
{
    TDM &d = dm();
    TAthleteScorePages &scores = *ScoreTopic;
    scores.cmbGames->clear();
    scores.CultureGameIDs.clear();
    if (const std::optional<QString> sql =
            CultureGamesSql(d.OrgID, GameID, d.GetServerDate(QLatin1Char('-')), d.UserPower)) {
        const JsonPtr rows = d.QueryRows(QStringLiteral("GameID;GameName;EnrollYear"), *sql);
        for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
            scores.cmbGames->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("GameName")));
            scores.CultureGameIDs << TDM::ReadArrayText(rows, i, QStringLiteral("GameID"));
        }
    }
    scores.cmbGames->setCurrentIndex(scores.cmbGames->count() > 0 ? 0 : -1);
    if (ActivePage() != tabCultureResult_Enroll) {
        ShowPage(tabCultureResult_Enroll);
        scores.btnAddTitle_EnrollClick();
    }
    scores.LoadGamesCultureResultList(CurrentAthleteID);
}

// ==== the entrance culture score ===============================================================

void TFrmAthlete::edtCultureResultEnter()
{
    CultureResultChanged = false;
    CultureResultEntered = true;
}

void TFrmAthlete::edtCultureResultChange()
{
    if (CultureResultEntered)
        CultureResultChanged = true;
}

void TFrmAthlete::edtCultureResultExit()
{
    if (CurrentAthleteID.isEmpty() || !CultureResultChanged)
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    const Json body = EntranceScoreRequest(d.OrgID, CurrentAthleteID, edtCultureResult->text(), d.FunctionPass);
    if (!d.CallInterface(QStringLiteral("APP_Athlete_Set_Flags"), UrlPath({d.StaffID}), body)) {
        // The typed value stays, unsaved; entering and leaving again untouched sends nothing.
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    CultureResultChanged = CultureResultEntered = false;
    if (!RecordModified) {
        LockAthleteFields();
        btnSave_Athlete->hide();
        EditMode = false;
    }
}
