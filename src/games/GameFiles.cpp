// The drop target of the games page: dropped or chosen files go to an importer, an upload or the
// service's classification.
#include "UForm_GameList.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "PageRun.h"
#include "UrlPath.h"
#include "WorkForm.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>

namespace {

// The data module's routine for a route; progress goes to the drop target's label.
int RunWithDataModule(TDM &d, const GameFileRoute &r, QLabel *progress)
{
    switch (r.routine) {
    case GameFileRoute::Skip:
    case GameFileRoute::Classify:
        return 0;
    case GameFileRoute::Message:
        d.ShowMessage(r.message);
        return -1;
    case GameFileRoute::ImportCardNumbers:
        return d.ImportCardNumbers(r.file, r.orgID, QString(), progress);
    case GameFileRoute::ImportNationalRegistration:
        return d.ImportNationalRegistration(r.file, r.orgID, QString(), progress);
    case GameFileRoute::ImportBoneAgeResults:
        return d.ImportBoneAgeResults(r.file, r.orgID, QString(), progress);
    case GameFileRoute::UploadAthleteInfoDocument:
        return d.UploadAthleteInfoDocument(r.file, r.orgID, r.gameID, r.sportID, progress);
    case GameFileRoute::UploadScheduleDocument:
        return d.UploadScheduleDocument(r.file, r.orgID, r.gameID, r.sportID, progress);
    case GameFileRoute::UploadStartListDocument:
        return d.UploadStartListDocument(r.file, r.orgID, r.gameID, r.sportID, r.scheduleID, r.severalEvents, progress);
    case GameFileRoute::UploadResultListDocument:
        return d.UploadResultListDocument(r.file, r.orgID, r.gameID, r.sportID, r.scheduleID, r.severalEvents,
                                          progress);
    case GameFileRoute::UploadRankListDocument:
        return d.UploadRankListDocument(r.file, r.orgID, r.gameID, r.sportID, r.scheduleID, r.severalEvents, progress);
    case GameFileRoute::ImportRecordBreakList:
        return d.ImportRecordBreakList(r.file, r.orgID, r.gameID, r.sportID, progress);
    case GameFileRoute::ImportAwardScores:
        return d.ImportAwardScores(r.file, r.orgID, r.gameID, r.listType, progress);
    case GameFileRoute::UploadGameResultFile: {
        int kind = -1;
        return d.UploadGameResultFile(r.file, r.orgID, r.gameID, r.sportID, &kind);
    }
    }
    return -1;
}

// The routines that say in the label what became of the rows of their file; a whole document
// the service files says nothing when it went in.
bool SaysItsOwnLine(GameFileRoute::Routine routine)
{
    return routine != GameFileRoute::UploadGameResultFile && routine != GameFileRoute::Skip;
}

} // namespace

void TFrmGameList::setupDocumentDrop()
{
    dtAthleteDoc2->setAcceptDrops(true);
    const auto dragOver = [this](QEvent *event) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (dtAthleteDoc2DragOver(DroppedLocalFiles(drag->mimeData()))) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
    };
    new EventWatcher(dtAthleteDoc2, {QEvent::DragEnter, QEvent::DragMove}, this, dragOver);
    new EventWatcher(dtAthleteDoc2, {QEvent::Drop}, this, [this](QEvent *event) {
        auto *drop = static_cast<QDropEvent *>(event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        dtAthleteDoc2DragDrop(DroppedLocalFiles(drop->mimeData()));
    });
    new EventWatcher(dtAthleteDoc2, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { dtAthleteDoc2DblClick(); });
}

bool TFrmGameList::dtAthleteDoc2DragOver(const QStringList &files)
{
    if (files.isEmpty())
        return false; // nothing to drop; the kind of the last file drag stays
    DropKind = DropKindOf(files.first(), GameID);
    return DropKind != 0;
}

void TFrmGameList::dtAthleteDoc2DragDrop(const QStringList &files)
{
    TDM *d = DM();
    if (files.isEmpty() || !d)
        return;
    if (files.size() > 1 && DropKind == 1) {
        d->ShowMessage(QStringLiteral("只能拖入单一文件！"));
        return;
    }
    d->GetFunctionPass();
    runFiles(files, GameFileSource::Drop);
}

void TFrmGameList::dtAthleteDoc2DblClick()
{
    TDM *d = DM();
    if (!d)
        return;
    d->GetFunctionPass();
    const QString file = DialogService::Instance().OpenFileName(
        QString(), QString(),
        QStringLiteral("PDF Files (*.pdf *.PDF);;Excel 97-2003 Files (*.xls *.Xls *.XLS);;Excel Files (*.xlsx *.XLSX);;"
                       "Word 97-2003 Files (*.doc *.Doc *.DOC);;Word Files (*.docx *.DOCX)"));
    if (file.isEmpty())
        return;
    runFiles({file}, GameFileSource::Dialog);
}

void TFrmGameList::runFiles(const QStringList &files, GameFileSource source)
{
    TDM *d = DM();
    // The page is held while the files go, so nothing changes the game mid-way; a close or a
    // leave ends the drop after the file at work. The files go for the game and the login of the
    // drop, and the label says what became of each.
    TPageRun run(LayoutForm, *d);
    run.ImportsFiles();
    run.SayIn(lbTarget1_Title);
    run.SetWords({QStringLiteral("上传"), QStringLiteral("个文件"), true, QStringLiteral("不是可上传的文档")});
    QStringList names;
    for (const QString &file : files)
        names << QFileInfo(file).fileName();
    run.ExpectNames(names);
    const int game = GameID;
    const QString sport = GameSportID;
    GameFileRoute::Routine routine = GameFileRoute::Skip;
    // What became of the rows of each workbook the service read in batches, by the file's name.
    QStringList sheetNames, sheetLines;
    for (int i = 0; i < files.size() && run.GoOn(); ++i) {
        const GameFileRoute route = RouteGameFile(files.at(i), run.OrgID(), game, sport, source);
        if (route.routine == GameFileRoute::Skip) {
            run.Tally().Skipped(i);
            continue;
        }
        routine = route.routine;
        if (route.routine != GameFileRoute::UploadGameResultFile) {
            runFileRoute(route, game, &routine) == 0 ? run.Tally().Went(i) : run.Tally().Failed(i);
            continue;
        }
        // A workbook the service reads goes in batches of rows: a run inside the drop's counts
        // them, stops between two batches and names the rows that went in.
        TPageRun rows(LayoutForm, *d);
        rows.SetDoneLead(QStringLiteral("已完成上传，"));
        CallSeries::UploadHooks() = rows.SeriesHooks();
        const int code = runFileRoute(route, game, &routine);
        CallSeries::UploadHooks() = {};
        const RunTally &counted = rows.Tally();
        if (!counted.Expected()) {
            code == 0 ? run.Tally().Went(i) : run.Tally().Failed(i);
        } else {
            // In when any row went in; a file none of whose rows was sent stays unreached.
            if (counted.Count(RunTally::Fate::Went) > 0)
                run.Tally().Went(i);
            else if (counted.Count(RunTally::Fate::Failed) + counted.Count(RunTally::Fate::Unknown) > 0)
                run.Tally().Failed(i);
            sheetNames << names.at(i);
            sheetLines << rows.EndText();
        }
        // The drop says the file's line with its own.
        rows.Finish(QString());
    }
    if (files.size() > 1) {
        QString line = run.EndText();
        for (int i = 0; i < sheetLines.size(); ++i)
            line += QStringLiteral("\r") + sheetNames.at(i) + QStringLiteral("：") + sheetLines.at(i);
        run.Finish(line);
        return;
    }
    // One workbook read in batches: its rows are the drop's line.
    if (!sheetLines.isEmpty()) {
        run.Finish(sheetLines.first());
        return;
    }
    if (!SaysItsOwnLine(routine))
        return;
    // One file whose routine said what became of its rows: that line stands, and a stopped one
    // has already been said aloud where the page closes or was left; a refusal has said why in
    // its message.
    run.Finish(routine == GameFileRoute::Message || run.Stopped() ? QString() : lbTarget1_Title->text());
}

int TFrmGameList::runFileRoute(const GameFileRoute &route, int gameID, GameFileRoute::Routine *taken)
{
    TDM *d = DM();
    if (!d)
        return -1;
    GameFileRoute target = route;
    if (route.routine == GameFileRoute::Classify && !classifyFile(route.file, gameID, target))
        target.routine = GameFileRoute::Message;
    if (taken)
        *taken = target.routine;
    if (route.routine == GameFileRoute::Classify && target.routine == GameFileRoute::Message &&
        target.message.isEmpty())
        return -1;
    if (!RunFileRoute)
        return RunWithDataModule(*d, target, lbTarget1_Title);
    RunFileRoute(target);
    return target.routine == GameFileRoute::Message ? -1 : 0;
}

bool TFrmGameList::classifyFile(const QString &file, int gameID, GameFileRoute &route)
{
    TDM *d = DM();
    // The service files the document in the game's catalogue as it names its kind.
    const JsonPtr reply =
        d->CallInterfaceEx(QStringLiteral("APP_Create_VRS_DocCatalog"), UrlPath({d->OrgID, d->StaffID}),
                           ClassificationRequest(d->OrgID, gameID, file, d->FunctionPass), true);
    if (!reply) {
        d->ShowMessage(d->FailureText(QStringLiteral("登记上传文档"), QStringLiteral("上传规则检查未通过--")));
        return false;
    }
    GameFileClass kind;
    kind.orgID = d->ReadRowText(reply, 0, QStringLiteral("orgid"));
    kind.gameID = d->ReadRowText(reply, 0, QStringLiteral("gameid"));
    kind.sportID = d->ReadRowText(reply, 0, QStringLiteral("sportid"));
    kind.scheduleID = d->ReadRowText(reply, 0, QStringLiteral("scheduleid"));
    kind.docType = d->ReadRowInt(reply, 0, QStringLiteral("doctype"));
    kind.docStatus = d->ReadRowInt(reply, 0, QStringLiteral("docstatus"));
    kind.sumFlag = d->ReadRowInt(reply, 0, QStringLiteral("sumflag"));
    route = RouteClassifiedFile(file, kind);
    return true;
}
