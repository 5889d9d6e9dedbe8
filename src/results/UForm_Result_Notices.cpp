// Notices and shared documents: list, upload in two steps, download, delete.
#include "UForm_Result.h"

#include "DataModule.h"
#include "DialogService.h"
#include "FileDropFrame.h"
#include "ListItemData.h"
#include "OutcomeWords.h"
#include "ResultPageRules.h"
#include "ShellOpen.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSaveFile>
#include <QStackedWidget>

using namespace ResultRules;

namespace {

// The list's wait cursor for as long as a request runs.
class ListWait
{
public:
    // Sets the cursor on construction and removes it on destruction, so each early return in a
    // request method restores it without extra code. Nesting is not counted: when UploadNoticeFile
    // reloads the list, the inner ListWait of LoadNoticeList already removes the cursor.
    explicit ListWait(QWidget *list)
        : list(list)
    {
        list->setCursor(Qt::WaitCursor);
    }
    ~ListWait() { list->unsetCursor(); }
    // A copy would remove the cursor when it is destroyed, while the original is still waiting.
    ListWait(const ListWait &) = delete;
    ListWait &operator=(const ListWait &) = delete;

private:
    // Not owned; the list must outlive this object.
    QWidget *list;
};

} // namespace

// The mode has to be set before the refresh, because LoadNoticeList compares AccessMode with 3 to
// decide whether it asks for the managing view.
void TFrmResult::StartNoticeManageMode()
{
    NoteActivation(QStringLiteral("StartNoticeManageMode"));
    activatePage(tabNotice);
    SetAccessMode(3);
    RefreshNoticeList();
}

// Same steps as the manage mode, but with 4: the list is read without managing details and the
// delete entry stays hidden.
void TFrmResult::StartNoticeQueryMode()
{
    NoteActivation(QStringLiteral("StartNoticeQueryMode"));
    activatePage(tabNotice);
    SetAccessMode(4);
    RefreshNoticeList();
}

// Derives the scope from the user's data and loads the list. When no scope applies, nothing is
// requested and the list stays as it was.
void TFrmResult::RefreshNoticeList()
{
    const TDM *dm = DM();
    if (const auto scope = NoticeScopeFor(NoticeKind, dm->UserFlag, dm->Unit, dm->SchoolID))
        LoadNoticeList(scope->scope, scope->documentsFlag);
}

// Replaces the whole list with the server's answer. No reply, no rows and rows that are not an
// array all give n = 0, so each ends with an empty list and the text for no matches; a missing
// reply also shows the last error message.
void TFrmResult::LoadNoticeList(const QString &scope, int documentsFlag)
{
    TDM *dm = DM();
    const bool manage = AccessMode == 3;
    const QString url = NoticeListUrl(dm->OrgID, scope, documentsFlag, manage, chkAllNotices->isChecked());
    {
        const ListWait wait(ListNotices);
        const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Notice_List"), url);
        // Stops repainting while rows are added one by one. It must be paired with the call that
        // turns updates on again, so do not return in between.
        ListNotices->setUpdatesEnabled(false);
        ListNotices->clear();
        QString message;
        const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr;
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        if (n > 0) {
            lbNoticeCounts->setText(QStringLiteral("共有：") + QString::number(n) + NoticeCountSuffix(NoticeKind));
            for (int i = 0; i < n; ++i) {
                auto *item = new QListWidgetItem(TDM::ReadArrayText(rows, i, QStringLiteral("docname")));
                item->setData(ListDetailRole, NoticeDetail(rows, i, manage));
                item->setData(ListButtonRole, QStringLiteral("操作"));
                Json data = Json::object();
                // Keeps these fields with the row as JSON. ListNoticesItemClick reads docid back
                // from it, so that key must stay.
                for (const char *key : {"docid", "docname", "docunit", "docstatus"})
                    data[key] = JsonStr(TDM::ReadArrayText(rows, i, QString::fromLatin1(key)));
                SetItemJson(item, data);
                ListNotices->addItem(item);
            }
        } else {
            lbNoticeCounts->setText(QStringLiteral("没有符合条件通知或文档"));
        }
        ListNotices->setUpdatesEnabled(true);
        // Shown after updates are on again, so the list can repaint behind the message.
        if (!reply)
            dm->ShowMessage(dm->GetLastMessage());
    }
    // A list read anew has no notice chosen: it highlights none.
    SelectedDocID.clear();
}

// Uploads in two calls: the first registers the file name and returns a document id, the second
// sends the content under that id. Returns true only after the content is stored; each failure is
// reported in the form title and returns false.
bool TFrmResult::UploadNoticeFile(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        SetFormTitle(QStringLiteral("文件不存在！"));
        return false;
    }
    const WriteSubject subject(FileUploadSubject(path));
    TDM *dm = DM();
    // Fetched once per upload and used by both calls.
    dm->FunctionPass = dm->GetFunctionPass();
    // The check hands out the id of a new document.
    const JsonPtr checked = dm->CallInterfaceSecure(
        QStringLiteral("APP_Notice_Func"), QString(),
        NoticeCheckBody(dm->UserID, dm->OrgID, dm->StaffID, dm->FunctionPass, NoticeKind, QFileInfo(path).fileName()),
        false);
    if (!checked) {
        SetFormTitle(dm->FailureText(QStringLiteral("登记通知文档"), QStringLiteral("上传规则检查失败-")));
        return false;
    }
    SetFormTitle(QStringLiteral("正在上传，请稍候......"));
    const ListWait wait(ListNotices);
    const QString docID = dm->ReadRowText(checked, 0, QStringLiteral("docid"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetFormTitle(QStringLiteral("上传失败-") + file.errorString());
        return false;
    }
    // The whole file is held in memory, and Base64 makes it a third larger: 3 MB becomes 4 MB of
    // text.
    const QString content = QString::fromLatin1(file.readAll().toBase64());
    const JsonPtr stored = dm->CallInterfaceSecureExtra(
        QStringLiteral("APP_Notice_Func"), QString(),
        NoticeContentBody(dm->UserID, dm->OrgID, dm->StaffID, dm->FunctionPass, docID), content, true);
    if (!stored) {
        SetFormTitle(dm->FailureText(QStringLiteral("上传通知文档"), QStringLiteral("上传失败-")));
        return false;
    }
    RefreshNoticeList();
    SetFormTitle(QString());
    return true;
}

// Remembers the id of the chosen row. Download and delete work on SelectedDocID, not on the list's
// own selection.
void TFrmResult::ListNoticesItemClick(QListWidgetItem *item)
{
    SelectedDocID = ItemValue(item, QStringLiteral("docid"));
}

// popup returns at once, so the chosen entry's action runs later and uses SelectedDocID as it is
// then.
void TFrmResult::ListNoticesButtonClick(const QPoint &menuPos)
{
    // The delegate gives the point 10 below the pointer.
    LastMenuPos = menuPos;
    pmFunc_Notice->popup(menuPos);
}

void TFrmResult::pmFunc_NoticePopup()
{
    mNotice_Delete->setVisible(AccessMode == 3);
    mNotice_Download->setVisible(true);
}

// Does nothing without a chosen notice. The reply's photo field holds the document as Base64; if
// it is empty, nothing is opened. The title is cleared on success and failure alike.
void TFrmResult::mNotice_DownloadClick()
{
    if (SelectedDocID.isEmpty())
        return;
    TDM *dm = DM();
    SetFormTitle(QStringLiteral("正在下载，请稍候......"));
    const ListWait wait(ListNotices);
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Notice_Doc"),
                                               NoticeDocUrl(dm->OrgID, dm->StaffID, dm->FunctionPass, SelectedDocID));
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
    } else {
        const QString content = dm->ReadRowText(reply, 0, QStringLiteral("photo"));
        if (!content.isEmpty())
            dm->SaveAndOpenDocument(QByteArray::fromBase64(content.toLatin1()),
                                    dm->ReadRowText(reply, 0, QStringLiteral("filename")));
    }
    SetFormTitle(QString());
}

void TFrmResult::mNotice_DeleteClick()
{
    TDM *dm = DM();
    // Any answer other than 6 leaves the notice alone.
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该通知或公告文档。\r请谨慎操作！\r是否要继续修改？")) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    // Deleting is a manage-mode right, whatever the menu showed.
    if (SelectedDocID.isEmpty() || AccessMode != 3)
        return;
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Delete_Notice"),
                                               NoticeDocUrl(dm->OrgID, dm->StaffID, dm->FunctionPass, SelectedDocID));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除通知文档")));
        return;
    }
    // Reading the list again also clears SelectedDocID, so the deleted id cannot be used a second
    // time.
    RefreshNoticeList();
}

// LoadNoticeList reads the check box itself, so a refresh is enough.
void TFrmResult::chkAllNoticesChange()
{
    RefreshNoticeList();
}

void TFrmResult::btnOpen_NoticeClick()
{
    const QString file = DialogService::Instance().OpenFileName(
        QString(), QString(),
        QStringLiteral("PDF Files (*.PDF *.pdf);;Word 97-2003 Files (*.Doc *.doc);;Word Files (*.Docx *.docx);;"
                       "Excel 97-2003 Files (*.xls *.Xls);;Excel Files (*.Xlsx *.xlsx)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    SetFormTitle(QString());
    UploadNoticeFile(file);
}

// Judges a drag by its first file alone and clears the title, which removes a message left by an
// earlier attempt.
bool TFrmResult::DropTarget1DragOver(const QStringList &files)
{
    if (files.isEmpty())
        return false;
    SetFormTitle(QString());
    return NoticeFileAccepted(files.first());
}

// Checks the type again before uploading, with a message for a refused file. Only the first of
// several dropped files is uploaded.
void TFrmResult::DropTarget1DragDrop(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!NoticeFileAccepted(files.first())) {
        SetFormTitle(QStringLiteral("暂不支持该类文档上传！"));
        return;
    }
    UploadNoticeFile(files.first());
}
