// The competition-setup page's rule documents: dropped on the game's or the sport's target,
// cleared from their menus; and the sport-rule files exported and imported.
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "GameSideTables.h"
#include "Interface_Function.h"
#include "NamedWidgets.h"
#include "OutcomeWords.h"
#include "UrlPath.h"
#include "WorkForm.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using GameSide::DocTarget;

namespace {

// A drop target made of a label: the drag is taken or refused by its first file, the drop hands
// on the local files. The context is the object the functions call into.
class DocDropHook final : public QObject
{
public:
    // The target becomes the hook's parent, so the hook is deleted with the label and its creator
    // need not keep the pointer.
    DocDropHook(QWidget *target, QObject *context, std::function<bool(const QStringList &)> over,
                std::function<void(const QStringList &)> drop)
        : QObject(target)
        , context(context)
        , onOver(std::move(over))
        , onDrop(std::move(drop))
    {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Once the context is gone the stored functions would call into a dead object, so the
        // event is left to the label. Events of other types pass through as well.
        if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !context.Alive())
            return false;
        // In Qt the drag-enter and drag-move events derive from QDropEvent, so this one cast fits
        // all three types.
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = DroppedLocalFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        if (type == QEvent::Drop) {
            // Copy is set explicitly, because a source told that its file was moved might remove
            // it.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The drop does not ask onOver again. The drop function checks the file itself and can
            // tell the user why it is refused.
            onDrop(files);
        } else if (onOver(files)) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }

private:
    WatchContext context;
    std::function<bool(const QStringList &)> onOver;
    std::function<void(const QStringList &)> onDrop;
};

// The hourglass on a drop target while its call runs, gone on every way out.
class TargetBusy
{
public:
    explicit TargetBusy(QWidget *target)
        : target(target)
    {
        target->setCursor(Qt::WaitCursor);
    }
    ~TargetBusy() { End(); }
    // May be called early and again by the destructor: the pointer is set to null, so the second
    // call does nothing. Callers end it before they show a message or reload.
    void End()
    {
        if (target)
            target->unsetCursor();
        target = nullptr;
    }
    // A copy would hold the same target and take the cursor away while the original is still busy.
    TargetBusy(const TargetBusy &) = delete;
    TargetBusy &operator=(const TargetBusy &) = delete;

private:
    QWidget *target;
};

QLabel *MakeTarget(QWidget *parent, const char *name, const QString &text, QMenu *menu)
{
    auto *target = NamedWidgets::Make<QLabel>(parent, name);
    target->setText(text);
    target->setAlignment(Qt::AlignCenter);
    target->setFrameShape(QFrame::Box);
    target->setMinimumHeight(48);
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the label, but popup() expects screen coordinates. With
    // the menu as context, the connection ends when either the label or the menu is deleted.
    QObject::connect(target, &QWidget::customContextMenuRequested, menu,
                     [target, menu](const QPoint &at) { menu->popup(target->mapToGlobal(at)); });
    return target;
}

// Puts a target above the closing stretch of a panel's scrolled column.
void PlaceTarget(QFrame *panel, QLabel *target)
{
    // Only direct children are searched, so a scroll area nested deeper in the panel is not
    // mistaken for the panel's own column.
    auto *scroll = panel->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    auto *column = scroll ? qobject_cast<QVBoxLayout *>(scroll->widget()->layout()) : nullptr;
    // A panel without a scrolled vertical column gets the target at the end of its own layout.
    if (!column) {
        panel->layout()->addWidget(target);
        return;
    }
    // The stretch is the last item. With four items the target goes in at index 3 and the stretch
    // moves to 4, so it still closes the column.
    column->insertWidget(column->count() - 1, target);
}

// A file's content for the service; false when it cannot be read.
bool ReadBase64(const QString &path, QString &content)
{
    QFile file(path);
    // Opening is only a test of whether the file can be read. The encoder takes the path, not this
    // handle, so the file is closed again first.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    content = TInterfaceFunc::EncodeFileBase64(path);
    return true;
}

// The service's reason, never with the pass that travelled in the path.
QString Reason(TDM *dm)
{
    QString reason = dm->GetLastMessage();
    // The check is needed because replacing an empty text in a QString would insert the stars
    // between all characters.
    if (!dm->FunctionPass.isEmpty()) {
        reason.replace(dm->FunctionPass, QStringLiteral("***"));
        // The request path holds the pass in the form UrlSegment() gives it, which may differ from
        // the plain one, so both forms are masked.
        reason.replace(UrlSegment(dm->FunctionPass), QStringLiteral("***"));
    }
    return reason;
}

} // namespace

// Needs the two panels, both menus and their actions to exist already. The targets share one drag
// test and differ in the function that takes the drop.
void TParaGameSetup::buildDocumentTargets()
{
    dtRuleDoc = MakeTarget(plGameInfo, "dtRuleDoc", QStringLiteral("将赛事规程或竞赛通知PDF拖入上传"), pmRuleFunc);
    PlaceTarget(plGameInfo, dtRuleDoc);
    dtSportRuleDoc =
        MakeTarget(plSportInfo, "dtSportRuleDoc", QStringLiteral("将单项规程或竞赛通知PDF拖入上传"), pmSportRuleFunc);
    PlaceTarget(plSportInfo, dtSportRuleDoc);
    const auto over = [this](const QStringList &files) { return dtRuleDocDragOver(files); };
    new DocDropHook(dtRuleDoc, this, over, [this](const QStringList &files) { dtRuleDocDragDrop(files); });
    new DocDropHook(dtSportRuleDoc, this, over, [this](const QStringList &files) { dtSportRuleDocDragDrop(files); });
    // The action's object name is the key ClearRuleDocument() looks up in GameSide::DocClears().
    // Renaming an action without its entry there would leave the command without effect.
    for (QAction *item : {mRuleDelete, mNoticeDelete, mGuideDelete, mSportRuleDelete, mSportNoticeDelete})
        connect(item, &QAction::triggered, this, [this, item] { ClearRuleDocument(item->objectName()); });
    connect(mExportSportRuleXml, &QAction::triggered, this, &TParaGameSetup::mExportSportRuleXmlClick);
    connect(mImportmSportRuleXml, &QAction::triggered, this, &TParaGameSetup::mImportmSportRuleXmlClick);
}

bool TParaGameSetup::dtRuleDocDragOver(const QStringList &files)
{
    // The first file decides for the whole drag, matching the drop handlers, which also use only
    // the first: of three files dropped, one is sent.
    return !files.isEmpty() && GameSide::DocDragAccepted(files.first());
}

namespace {

// Sends a document (or clears one with an empty name and text); false with the reason shown.
bool SendDocument(TDM *dm, QWidget *target, int gameID, const QString &sport, int kind, const QString &fileName,
                  const QString &content, const QString &act, const QString &failure)
{
    // The content travels as the text of the call, while the ids, pass, kind and file name all go
    // into the path.
    TargetBusy busy(target);
    const JsonPtr reply = dm->CallInterfaceText(
        GameSide::UploadDocInterface,
        GameSide::DocUploadPath(dm->OrgID, gameID, dm->StaffID, dm->FunctionPass, sport, kind, fileName), content);
    // Ended before the message, so the hourglass does not stay on the target while the user reads
    // it.
    busy.End();
    // Reason() is used instead of the raw message because the path contains the pass.
    if (!reply)
        dm->ShowMessage(dm->FailedOrUnknown(act, failure) + Reason(dm));
    return reply != nullptr;
}

// The dropped file classified for its target and read; false with the reason shown.
bool TakeDrop(TDM *dm, DocTarget target, const QString &path, GameSide::DocDrop &drop, QString &content)
{
    // The classification is handed back through drop, whose kind and report type the caller needs
    // later. The content is filled only when the function returns true.
    drop = GameSide::ClassifyDrop(target, path);
    if (!drop.accepted) {
        dm->ShowMessage(drop.message);
        return false;
    }
    if (!ReadBase64(path, content)) {
        dm->ShowMessage(QStringLiteral("文件读入错误！"));
        return false;
    }
    return true;
}

} // namespace

// A dropped file takes one of two ways: a rule import, which rebuilds the page's data, or a
// document upload, which refreshes the game's info and creates a report.
void TParaGameSetup::dtRuleDocDragDrop(const QStringList &files)
{
    TDM *dm = DM();
    if (!dm || files.isEmpty() || CurrentGameID <= 0)
        return;
    const QString path = files.first();
    const WriteSubject subject(FileUploadSubject(path));
    GameSide::DocDrop drop;
    QString content;
    if (!TakeDrop(dm, DocTarget::Game, path, drop, content))
        return;
    // Here the file is sent in the body of a report call instead of as a document. Success goes
    // through cmbGamesChange(), as if the game had been chosen again.
    if (drop.ruleImport) {
        TargetBusy busy(dtRuleDoc);
        const JsonPtr reply = dm->CallInterfaceEx(
            GameSide::ReportInterface, UrlSegment(dm->OrgID),
            GameSide::ImportRuleBody(dm->OrgID, CurrentGameID, content, dm->StaffID, dm->FunctionPass), true);
        busy.End();
        if (reply)
            cmbGamesChange();
        else
            dm->ShowMessage(dm->FailureText(QStringLiteral("导入竞赛规程")));
        return;
    }
    // GameDocSport stands in the sport's place to mark a document that belongs to the game as a
    // whole.
    if (!SendDocument(dm, dtRuleDoc, CurrentGameID, GameSide::GameDocSport, drop.kind, path, content,
                      QStringLiteral("上传文档"), QStringLiteral("上传失败--")))
        return;
    // Reached only after a successful upload. The panel is refreshed first, then the report of the
    // type found by the classification is created.
    LoadGameInfo(CurrentGameID);
    dm->CreateGameReport(CurrentGameID, GameSide::GameDocSport, drop.reportType);
}

// Works as the game's drop does, but also requires a chosen sport and refreshes that sport's info.
void TParaGameSetup::dtSportRuleDocDragDrop(const QStringList &files)
{
    TDM *dm = DM();
    if (!dm || files.isEmpty() || CurrentGameID <= 0 || CurrentSportID.isEmpty())
        return;
    const QString path = files.first();
    const WriteSubject subject(FileUploadSubject(path));
    GameSide::DocDrop drop;
    QString content;
    if (!TakeDrop(dm, DocTarget::Sport, path, drop, content))
        return;
    if (!SendDocument(dm, dtSportRuleDoc, CurrentGameID, CurrentSportID, drop.kind, path, content,
                      QStringLiteral("上传文档"), QStringLiteral("上传失败--")))
        return;
    LoadSportInfo(CurrentGameID, CurrentSportID);
    dm->CreateGameReport(CurrentGameID, CurrentSportID, drop.reportType);
}

// Clears the document belonging to a menu item, found by the item's object name. An unknown name,
// or no game chosen, ends it without a message.
void TParaGameSetup::ClearRuleDocument(const QString &item)
{
    TDM *dm = DM();
    const auto &clears = GameSide::DocClears();
    const auto clear = std::find_if(clears.begin(), clears.end(),
                                    [&item](const GameSide::DocClear &c) { return item == QLatin1String(c.item); });
    if (!dm || clear == clears.end() || CurrentGameID <= 0)
        return;
    // The table entry decides the level. A sport entry needs a chosen sport, and this is checked
    // before the question so that the user is not asked in vain.
    const bool sport = clear->target == DocTarget::Sport;
    if (sport && CurrentSportID.isEmpty())
        return;
    if (dm->ConfirmYesNo(QString::fromUtf8(clear->question)) != DialogService::Yes)
        return;
    // Clearing uses the upload call with an empty file name and empty content; the kind tells
    // which document is meant.
    if (!SendDocument(dm, sport ? dtSportRuleDoc : dtRuleDoc, CurrentGameID,
                      sport ? CurrentSportID : GameSide::GameDocSport, clear->kind, QString(), QString(),
                      QStringLiteral("清除文档"), QStringLiteral("清除操作失败--")))
        return;
    // Only the level whose document was cleared is loaded again.
    if (sport)
        LoadSportInfo(CurrentGameID, CurrentSportID);
    else
        LoadGameInfo(CurrentGameID);
}

void TParaGameSetup::mExportSportRuleXmlClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    // A missing game or sport is answered with a message here, whereas the drop handlers just
    // return.
    if (CurrentGameID <= 0) {
        dm->ShowMessage(QStringLiteral("需明确赛事"));
        return;
    }
    if (CurrentSportID.isEmpty()) {
        dm->ShowMessage(QStringLiteral("需明确项目"));
        return;
    }
    // Loaded afresh and stored before ExportRuleBody() reads it on the next statement.
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    const JsonPtr reply = dm->CallInterfaceEx(
        GameSide::ReportInterface, UrlSegment(dm->OrgID),
        GameSide::ExportRuleBody(dm->OrgID, CurrentGameID, CurrentSportID, dm->StaffID, dm->FunctionPass), true);
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    // The reply to an export is handled like any other report and opened by the data module.
    dm->OpenReportReply(reply);
}

void TParaGameSetup::mImportmSportRuleXmlClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    // Only the game is required. The import body carries no sport id, unlike the export's.
    if (CurrentGameID <= 0) {
        dm->ShowMessage(QStringLiteral("需明确赛事"));
        return;
    }
    const QString file = DialogService::Instance().OpenFileName(OpenDialogXml.title, QString(), OpenDialogXml.filter);
    // An empty name means the dialog was cancelled, which is no error and gets no message.
    if (file.isEmpty())
        return;
    const WriteSubject subject(FileUploadSubject(file));
    QString content;
    // The file is read before the pass is loaded, so an unreadable file ends the command without a
    // call to the service.
    if (!ReadBase64(file, content)) {
        dm->ShowMessage(QStringLiteral("文件读入错误！"));
        return;
    }
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    const JsonPtr reply = dm->CallInterfaceEx(
        GameSide::ReportInterface, UrlSegment(dm->OrgID),
        GameSide::ImportRuleBody(dm->OrgID, CurrentGameID, content, dm->StaffID, dm->FunctionPass), true);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("导入竞赛规程")));
        return;
    }
    // The same reload as after a rule file dropped on the game's target.
    cmbGamesChange();
}
