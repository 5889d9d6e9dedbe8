// Result documents dropped on the page, and publishing or withdrawing a document or its ranks.
#include "UForm_Result.h"

#include "DataModule.h"
#include "FileDropFrame.h"
#include "PageRun.h"
#include "ResultPageRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace ResultRules;

namespace {

// The SQL-wait cursor while an upload runs.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so the destructor's restore undoes exactly this set,
    // on whichever path the scope is left.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time for one set and take a cursor off the stack that belongs
    // to someone else.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

// Only the first file decides, as the two drop handlers below also take only files.first(). The
// title is emptied first, so a message left there by an earlier drop does not stay beside the new
// one.
bool TFrmResult::DropAccepted(const QStringList &files)
{
    SetFormTitle(QString());
    return !files.isEmpty() && DragAccepted(files.first());
}

void TFrmResult::dtResultDocDragDrop(const QStringList &files)
{
    if (files.isEmpty())
        return;
    const QString file = files.first();
    if (IsDocumentFile(file))
        UploadDroppedDocument(file, QString(), QString());
    else if (IsSheetFile(file))
        ImportDroppedSheet(file, NodeSportID, QString());
    else
        DM()->ShowMessage(QStringLiteral("暂不支持该类文档上传！"));
}

// Unlike the handler above, this one files into an existing schedule, so without a sport and a
// schedule other than "-1" the drop is ignored silently.
void TFrmResult::dtResultDoc2DragDrop(const QStringList &files)
{
    if (files.isEmpty() || NodeScheduleID.isEmpty() || NodeScheduleID == QStringLiteral("-1") || NodeSportID.isEmpty())
        return;
    const QString file = files.first();
    if (IsDocumentFile(file))
        UploadDroppedDocument(file, NodeSportID, NodeScheduleID);
    else if (IsSheetFile(file))
        ImportDroppedSheet(file, NodeSportID, NodeScheduleID);
    else
        DM()->ShowMessage(QStringLiteral("暂不支持该类文档上传！"));
}

// The sport argument is left unnamed because the upload goes by GameName and ChosenSportName; the
// schedule alone decides where the document is filed.
bool TFrmResult::UploadDroppedDocument(const QString &file, const QString &, const QString &schedule)
{
    if (!QFileInfo::exists(file)) {
        SetFormTitle(QStringLiteral("上传文件不存在！"));
        return false;
    }
    TDM *dm = DM();
    // target keeps the schedule asked for, while filed is handed over by pointer and may come back
    // changed. The branch after the upload has to test target, since filed may then hold another
    // number.
    const int target = ScheduleNumber(schedule);
    int filed = target;
    int code = 0;
    {
        // The inner block ends the wait cursor before the tree and the list are reloaded.
        const WaitCursor wait;
        code = dm->UploadResultFile(file, GameName, ChosenSportName, &filed);
    }
    // With no schedule given, the tree is rebuilt and the list is opened at the number in filed.
    // The schedule editor then goes back to its resting state, with add enabled and save disabled.
    if (target == -1) {
        reloadCatalogTree(EditorSportID);
        dm->LoadResultDocList(ListSchdules, dm->GameOrgID, QString::number(GameID), EditorSportID,
                              QString::number(filed), 2);
        plResultDoc_ArrangeInfo->setEnabled(false);
        btnAddSchedule->setEnabled(true);
        btnSaveSchedule->setEnabled(false);
    } else {
        dm->LoadResultDocList(ListSchdules, NodeOrgID, NodeGameID, NodeSportID, QString::number(target), 2);
    }
    SetFormTitle(QString());
    // The data module has shown why an upload failed; the caller learns that it did.
    return code == 0;
}

bool TFrmResult::ImportDroppedSheet(const QString &file, const QString &, const QString &schedule)
{
    if (!QFileInfo::exists(file)) {
        SetFormTitle(QStringLiteral("上传文件不存在！"));
        return false;
    }
    TDM *dm = DM();
    int filed = ScheduleNumber(schedule);
    SetFormTitle(QString());
    dm->FunctionPass = dm->GetFunctionPass();
    // The import's rows are a run of the page, which says its line in the label; a page closed by
    // ⊠ or left during it is not filled again.
    TPageRun run(lbTarget1_Title, *dm);
    run.ImportsFiles();
    switch (RouteSheet(file)) {
    case SheetRoute::RecordBreak:
        dm->ImportRecordBreakList(file, dm->GameOrgID, QString::number(GameID), ChosenSportID, lbTarget1_Title);
        break;
    case SheetRoute::AwardGame:
        // Both award sheets go through the same import; the fourth argument, 0 here and 1 below,
        // tells them apart.
        dm->ImportAwardScores(file, dm->GameOrgID, QString::number(GameID), 0, lbTarget1_Title);
        break;
    case SheetRoute::AwardSingle:
        dm->ImportAwardScores(file, dm->GameOrgID, QString::number(GameID), 1, lbTarget1_Title);
        break;
    case SheetRoute::Upload:
        // The hooks come from run, a local object, but are stored where UploadResultFile() finds
        // them without an argument. They are therefore emptied right after the call, before run
        // goes out of scope.
        CallSeries::UploadHooks() = run.SeriesHooks();
        dm->UploadResultFile(file, GameName, ChosenSportName, &filed);
        CallSeries::UploadHooks() = {};
        break;
    }
    // The answer is taken while the run is still open and kept, because the tree is reloaded only
    // after Finish() and only if nobody interrupted.
    const bool interrupted = run.Interrupted();
    run.Finish();
    if (!interrupted)
        reloadCatalogTree(selectedSportID());
    return false;
}

// ---- publication ----------------------------------------------------------------------------------

void TFrmResult::publish(int command)
{
    const auto which = Publication(command);
    if (DocScheduleID.isEmpty() || DocScheduleID == QStringLiteral("-1"))
        return;
    // The items are hidden in query mode; the command itself checks too.
    if (AccessMode != 3)
        return;
    TDM *dm = DM();
    // Any answer other than 6 ends here, before a pass is fetched or anything is sent.
    if (dm->ConfirmYesNo(PublicationQuestion(which)) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    const Json body =
        PublicationBody(which, DocOrgID, DocGameID, DocSportID, DocScheduleID, DocType, dm->FunctionPass);
    const JsonPtr reply = dm->CallInterface(PublicationInterface(which), PublicationUrl(DocOrgID, dm->StaffID), body);
    // An empty reply means the call failed: the message names the action tried, and the list stays
    // as it was.
    if (!reply) {
        const bool confirm = which == Publication::ResultConfirm || which == Publication::RankConfirm;
        dm->ShowMessage(dm->FailureText(confirm ? QStringLiteral("审核确认") : QStringLiteral("取消审核确认")));
        return;
    }
    // needsumscore is looked at only for commands that can change the scores. A value above 0 has
    // the sport's total summed before the list is loaded again.
    if (PublicationRecounts(which) && dm->ReadRowInt(reply, 0, QStringLiteral("needsumscore")) > 0)
        dm->SumSportScore(DocOrgID, DocGameID, DocSportID);
    dm->LoadResultDocList(ListSchdules, NodeOrgID, NodeGameID, NodeSportID, NodeScheduleID, 2);
}

void TFrmResult::mResultDoc_ConfirmClick()
{
    publish(int(Publication::ResultConfirm));
}

void TFrmResult::mResultDoc_CancelClick()
{
    publish(int(Publication::ResultCancel));
}

void TFrmResult::mRankList_ConfirmClick()
{
    publish(int(Publication::RankConfirm));
}

void TFrmResult::mRankList_CancelClick()
{
    publish(int(Publication::RankCancel));
}
