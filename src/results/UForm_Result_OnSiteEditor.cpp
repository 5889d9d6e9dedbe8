// The on-site results page's schedule editor: adding, saving and deleting schedule items, and
// schedule or entry spreadsheets dropped on its target.
#include "UForm_Result.h"

#include "DataModule.h"
#include "OnSiteRules.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace OnSiteRules;

void TFrmResult::btnAddSchedule_VRSClick()
{
    if (AccessMode == 4 || EditorSportID.isEmpty() || EditorSportID == u"XX")
        return;
    OnSiteScheduleID = -1;
    emptyScheduleEditors();
    edtScheduleDate_VRS->setText(CurGameDate);
    plResultVRS_ArrangeInfo->setEnabled(true);
    btnAddSchedule_VRS->setEnabled(false);
    btnSaveSchedule_VRS->setEnabled(true);
}

void TFrmResult::btnSaveSchedule_VRSClick()
{
    if (AccessMode == 4)
        return;
    const QString match = TrimText(edtScheduleMatch_VRS->text());
    // The match text names the match and the level or combined event alike.
    const int code = OnSiteClient->AddArrangeEvent(
        match, TrimText(edtScheduleEvent_VRS->currentText()), TrimText(edtScheduleGroup_VRS->currentText()),
        TrimText(edtScheduleGender_VRS->currentText()), match, TrimText(edtScheduleRound_VRS->currentText()),
        TrimText(edtScheduleDate_VRS->text()), TrimText(edtScheduleTime_VRS->text()),
        TrimText(edtScheduleVenue_VRS->text()));
    if (code != 0) {
        DM()->ShowMessage(OnSiteClient->GetLastMessage());
        return;
    }
    RefreshScheduleTree();
}

void TFrmResult::btnDeleteSchdule_VRSClick()
{
    if (OnSiteScheduleID == -1)
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该项日程信息。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    if (OnSiteClient->DeleteArrangeSchedule(OnSiteScheduleID) != 0) {
        dm->ShowMessage(OnSiteClient->GetLastMessage());
        return;
    }
    RefreshScheduleTree();
}

// The on-site title stays while files are dragged over: the page has no title of its own.
bool TFrmResult::dtScheduleListDragOver(const QStringList &files)
{
    return !files.isEmpty() && ScheduleDragAccepted(files.first());
}

void TFrmResult::dtScheduleListDragDrop(const QStringList &files)
{
    if (files.isEmpty())
        return;
    TDM *dm = DM();
    const QString file = files.first();
    int code = 0;
    switch (ClassifyScheduleDrop(file)) {
    case ScheduleDrop::Refused:
        dm->ShowMessage(QStringLiteral("暂不支持该类文档上传！"));
        return;
    case ScheduleDrop::Ignored:
        return;
    case ScheduleDrop::ScheduleSheet:
        code = OnSiteClient->ImportScheduleDocumentWithSession(file);
        break;
    case ScheduleDrop::EntrySheet:
        code = OnSiteClient->ImportAthleteInfoDocument(file);
        break;
    }
    if (code != 0) {
        dm->ShowMessage(OnSiteClient->GetLastMessage());
        return;
    }
    RefreshScheduleTree();
}
