// The drop target of the games page: dropped or chosen files go to an importer, an upload or the
// service's classification.
#include "UForm_GameList.h"

#include "BusyWork.h"
#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "UrlPath.h"
#include "WorkForm.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>

namespace {

// The data module's routine for a route; progress goes to the drop target's label.
void RunWithDataModule(TDM &d, const GameFileRoute &r, QLabel *progress)
{
    switch (r.routine) {
    case GameFileRoute::Skip:
    case GameFileRoute::Classify:
        return;
    case GameFileRoute::Message:
        d.ShowMessage(r.message);
        return;
    case GameFileRoute::ImportCardNumbers:
        d.ImportCardNumbers(r.file, r.orgID, QString(), progress);
        return;
    case GameFileRoute::ImportNationalRegistration:
        d.ImportNationalRegistration(r.file, r.orgID, QString(), progress);
        return;
    case GameFileRoute::ImportBoneAgeResults:
        d.ImportBoneAgeResults(r.file, r.orgID, QString(), progress);
        return;
    case GameFileRoute::UploadAthleteInfoDocument:
        d.UploadAthleteInfoDocument(r.file, r.orgID, r.gameID, r.sportID, progress);
        return;
    case GameFileRoute::UploadScheduleDocument:
        d.UploadScheduleDocument(r.file, r.orgID, r.gameID, r.sportID, progress);
        return;
    case GameFileRoute::UploadStartListDocument:
        d.UploadStartListDocument(r.file, r.orgID, r.gameID, r.sportID, r.scheduleID, r.severalEvents, progress);
        return;
    case GameFileRoute::UploadResultListDocument:
        d.UploadResultListDocument(r.file, r.orgID, r.gameID, r.sportID, r.scheduleID, r.severalEvents, progress);
        return;
    case GameFileRoute::UploadRankListDocument:
        d.UploadRankListDocument(r.file, r.orgID, r.gameID, r.sportID, r.scheduleID, r.severalEvents, progress);
        return;
    case GameFileRoute::ImportRecordBreakList:
        d.ImportRecordBreakList(r.file, r.orgID, r.gameID, r.sportID, progress);
        return;
    case GameFileRoute::ImportAwardScores:
        d.ImportAwardScores(r.file, r.orgID, r.gameID, r.listType, progress);
        return;
    case GameFileRoute::UploadGameResultFile: {
        int kind = -1;
        d.UploadGameResultFile(r.file, r.orgID, r.gameID, r.sportID, &kind);
        return;
    }
    }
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
    const int game = GameID;
    const QString orgID = d->OrgID;
    // The page is held while the files go, so nothing changes the game mid-way; a close ends the
    // drop after the file at work.
    BusyWork busy(LayoutForm, true);
    busy.ImportsFiles();
    for (const QString &file : files) {
        runFileRoute(RouteGameFile(file, orgID, game, GameSportID, GameFileSource::Drop), game);
        if (busy.StopAsked())
            break;
    }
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
    BusyWork busy(LayoutForm, true);
    busy.ImportsFiles();
    runFileRoute(RouteGameFile(file, d->OrgID, GameID, GameSportID, GameFileSource::Dialog), GameID);
}

void TFrmGameList::runFileRoute(const GameFileRoute &route, int gameID)
{
    TDM *d = DM();
    if (!d)
        return;
    GameFileRoute target = route;
    if (route.routine == GameFileRoute::Classify && !classifyFile(route.file, gameID, target))
        return;
    if (RunFileRoute)
        RunFileRoute(target);
    else
        RunWithDataModule(*d, target, lbTarget1_Title);
}

bool TFrmGameList::classifyFile(const QString &file, int gameID, GameFileRoute &route)
{
    TDM *d = DM();
    const JsonPtr reply =
        d->CallInterfaceEx(QStringLiteral("APP_Create_VRS_DocCatalog"), UrlPath({d->OrgID, d->StaffID}),
                           ClassificationRequest(d->OrgID, gameID, file, d->FunctionPass), true);
    if (!reply) {
        d->ShowMessage(QStringLiteral("上传规则检查未通过--") + d->GetLastMessage());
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
