// The record's pictures: a title's stored picture, taking one through the photo frame,
// deleting pictures and fingers, the picture menu and the enlarged view.
#include "AthletePhotos.h"

#include "AthletePageLink.h"
#include "BigImage.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "PanelOver.h"
#include "PictureNote.h"
#include "UrlPath.h"
#include "actions/AthleteActionRequests.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace {

// Reads a number from a text list without failing: a missing entry, a negative index or a text
// that is no number gives 0. " 480 " gives 480.
int IntOr0(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index).trimmed().toInt() : 0;
}

} // namespace

TAthletePhotos::TAthletePhotos(TAthletePageLink &page, QObject *parent)
    : QObject(parent)
    , Page(page)
{}

TDM &TAthletePhotos::dm() const
{
    return Page.PageDM();
}

// Expects the public widgets, actions and frrmImage1 to be set, and runs once, as it also builds
// the enlarged view. The title box leads to cmbPhotoTitlesChange, the picture to its menu, and
// three delete controls to one handler that decides by ShownPictureKind what to delete.
void TAthletePhotos::BindHandlers()
{
    QLabel *imgPhoto = Page.ShownPicture();
    QPushButton *btnPhotoTake = Page.PhotoTakeButton();
    QFrame *plBigImage = Page.BigImagePanel();
    chkAutoShowPhoto->setText(QStringLiteral("自动显示运动员照片"));
    // Without tracking Qt reports moves only while a button is held, and the last pointer place
    // would be out of date.
    imgPhoto->setMouseTracking(true);
    new EventWatcher(imgPhoto, {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *event) {
                         // The cast holds because the watcher is given mouse event types only. A
                         // new type in that list needs its own test first.
                         const auto *mouse = static_cast<QMouseEvent *>(event);
                         MouseX = static_cast<int>(mouse->position().x());
                         MouseY = static_cast<int>(mouse->position().y());
                         // The window's other row menus open at the pointer's last place too.
                         Page.PointerMoved(MouseX, MouseY);
                         if (event->type() == QEvent::MouseButtonDblClick ||
                             (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton))
                             imgPhotoDblClick();
                     });
    connect(pmImageFunc, &QMenu::aboutToShow, this, [this] { pmImageFuncPopup(); });
    connect(mImageView, &QAction::triggered, this, [this] { mImageViewClick(); });
    connect(mImageDelete, &QAction::triggered, this, [this] { mImageDeleteClick(); });
    connect(mFingerDelete, &QAction::triggered, this, [this] { mImageDeleteClick(); });
    connect(btnPhotoTake, &QPushButton::clicked, this, [this] { btnPhotoTakeClick(); });
    connect(btnPhotoDelete, &QPushButton::clicked, this, [this] { mImageDeleteClick(); });
    connect(chkAutoShowPhoto, &QCheckBox::toggled, this, [this] { chkAutoShowPhotoChange(); });
    // The record load fills the titles and may choose the first: one look-up once it is done.
    connect(cmbPhotoTitles, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        // Several index changes in one go lead to one look-up. If a load moves the box from -1 to
        // 0 and then to 3, the first change queues the call, the second returns here, and the call
        // later reads index 3.
        if (std::exchange(PhotoTitleChangeQueued, true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Reset before the look-up, so that a change made during it queues another one and
                // is not lost.
                PhotoTitleChangeQueued = false;
                cmbPhotoTitlesChange();
            },
            Qt::QueuedConnection);
    });
    // After an upload the status line is read again for the athlete the picture was sent for, and
    // the kind becomes 1, so the menu and the delete treat it as a stored picture.
    frrmImage1->SetAfterUpload([this](const QString &athleteID, int) {
        RefreshPhotoStatus(athleteID);
        Page.ShownPictureKind() = 1;
    });
    // A picture is saved for the athlete on screen only.
    frrmImage1->SetUploadCheck(
        [this](const QString &athleteID) { return !athleteID.isEmpty() && athleteID == Page.ShownAthleteID(); });
    auto *viewArea = new QScrollArea(plBigImage);
    viewArea->setObjectName(QStringLiteral("plBigImageScroll"));
    plImageView = new QWidget;
    plImageView->setObjectName(QStringLiteral("plImageView"));
    ImageBig = new TBigImage(plImageView);
    (new QVBoxLayout(plImageView))->addWidget(ImageBig);
    plImageView->layout()->setContentsMargins(0, 0, 0, 0);
    // The scroll area takes ownership of the view. By default it does not resize its widget, so
    // the fixed sizes set by viewing and zooming decide when scroll bars appear.
    viewArea->setWidget(plImageView);
    viewArea->setMinimumSize(720, 620);
    plBigImage->layout()->addWidget(viewArea);
    const std::pair<QPushButton *, const char *> viewButtons[] = {{btnCloseBigImage, "关闭"},
                                                                  {btnTurnLeft, "向左旋转"},
                                                                  {btnTurnRight, "向右旋转"},
                                                                  {btnZoomUp, "放大显示"},
                                                                  {btnZoomDown, "缩小显示"}};
    for (const auto &[button, hint] : viewButtons)
        button->setToolTip(QString::fromUtf8(hint));
    connect(btnCloseBigImage, &QPushButton::clicked, this, [this] { btnCloseBigImageClick(); });
    connect(btnTurnLeft, &QPushButton::clicked, this, [this] { btnTurnLeftClick(); });
    connect(btnTurnRight, &QPushButton::clicked, this, [this] { btnTurnRightClick(); });
    connect(btnZoomUp, &QPushButton::clicked, this, [this] { btnZoomUpClick(); });
    connect(btnZoomDown, &QPushButton::clicked, this, [this] { btnZoomDownClick(); });
}

// Shows the stored picture of the chosen title and sets the take and delete buttons to match. An
// index of -1, as after clearing the box, leaves everything as it is.
void TAthletePhotos::cmbPhotoTitlesChange()
{
    const int index = cmbPhotoTitles->currentIndex();
    if (index < 0)
        return;
    TDM &d = dm();
    if (Page.ShownAthleteID().isEmpty()) {
        d.ShowMessage(QStringLiteral("请先保存资料或选择运动员！"));
        return;
    }
    // An open enlarged view still holds the previous title's picture, so it is closed before the
    // new one is fetched.
    if (!Page.BigImagePanel()->isHidden()) {
        Page.BigImagePanel()->hide();
        ImageBig->Clear();
    }
    Page.ShownPicture()->clear();
    const QString code = PhotoTitleIDs.value(index);
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_Get_Athlete_Photo"), UrlPath({d.OrgID, Page.ShownAthleteID(), code}));
    // isHidden tells whether the button itself was hidden, whatever its parents do. Where the page
    // hides it, both buttons are left alone below.
    const bool takeShown = !Page.PhotoTakeButton()->isHidden();
    if (reply) {
        QString message;
        const JsonPtr rows = d.GetDataRows(reply, message);
        const QString photo = rows ? TDM::ReadArrayText(rows, 0, QStringLiteral("photo")) : QString();
        if (!photo.isEmpty())
            d.ShowBase64Image(photo, Page.ShownPicture());
        if (takeShown) {
            // A title holds one picture: with one stored, taking is off until it is deleted, and
            // deleting is offered in access mode 3.
            Page.PhotoTakeButton()->setEnabled(false);
            btnPhotoDelete->setVisible(Page.PageAccessMode() == 3);
        }
        Page.ShownPictureKind() = 1;
    } else {
        // No picture of that title is stored: the normal case, without a message box; the
        // picture's place says so.
        ShowPictureMissing(Page.ShownPicture(), cmbPhotoTitles->currentText(), d.GetLastMessage());
        if (takeShown) {
            Page.PhotoTakeButton()->setEnabled(true);
            btnPhotoDelete->hide();
        }
        // Kind 0 makes the menu and the delete return at once, so the note in the picture's place
        // is not handled as a picture.
        Page.ShownPictureKind() = 0;
    }
}

// Ends photo work begun for another athlete when the record shown changes. The same athlete's work
// goes on, so showing a record again does not interrupt it.
void TAthletePhotos::FollowShownAthlete(const QString &athleteID)
{
    if (frrmImage1->AthleteID != athleteID)
        frrmImage1->EndPhotoWork();
}

// Takes the athlete's ID instead of reading the shown one, as an upload reports its own. A failed
// call leaves the old line standing; an answer without a status shows that no pictures are
// recorded.
void TAthletePhotos::RefreshPhotoStatus(const QString &athleteID)
{
    TDM &d = dm();
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_Get_Athlete_PhotoStatus"), UrlPath({d.OrgID, athleteID}));
    if (!reply) {
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    QString message;
    const JsonPtr rows = d.GetDataRows(reply, message);
    const QString status = rows ? TDM::ReadArrayText(rows, 0, QStringLiteral("photostatus")) : QString();
    lbPhotoStatus->setText(status.isEmpty() ? QStringLiteral("尚未录入图片资料") : status);
}

// Refuses in turn a picture already shown, a missing title and a title the user's rights don't
// cover, and opens the photo panel only after that.
void TAthletePhotos::btnPhotoTakeClick()
{
    TDM &d = dm();
    if (!Page.ShownPicture()->pixmap().isNull()) {
        d.ShowMessage(QStringLiteral("需要先删除原有图片才能录入！"));
        return;
    }
    const int index = cmbPhotoTitles->currentIndex();
    if (index < 0) {
        d.ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    const QString code = PhotoTitleIDs.value(index);
    if (!PhotoCodeAllowed(code, Page.TakePhotoRight() != 0, Page.TakeAddonRight() != 0)) {
        d.ShowMessage(QStringLiteral("该图片现阶段不允许登记！"));
        return;
    }
    // No pixmap is shown at this point, so this removes a text left in the label.
    Page.ShownPicture()->clear();
    // The size lists run parallel to the titles. A title without an entry passes 0 for that side.
    frrmImage1->InitPhotoFrameEx(QString(), QString(), true, IntOr0(PhotoTitleWidths, index),
                                 IntOr0(PhotoTitleHeights, index), false, Page.ShownPicture(), plPhoto);
    // The upload is tied to the athlete shown now. The check set in BindHandlers compares this ID
    // again, so a picture is not saved after the page has moved to someone else.
    frrmImage1->SetUploadTarget(21, code.trimmed().toInt(), Page.ShownAthleteID(), 0, true);
    ShowPanelOver(plPhoto, Page.EntryPage());
}

// Serves both menu items and the delete button. Kind 2 deletes the finger picked in FingerPicker
// and reads the whole record again; otherwise the chosen title's picture goes and only the buttons
// and status line are updated.
void TAthletePhotos::mImageDeleteClick()
{
    // A finger may be deleted without a pixmap on screen, a picture may not.
    if (Page.ShownPictureKind() == 0 || (Page.ShownPicture()->pixmap().isNull() && Page.ShownPictureKind() != 2))
        return;
    TDM &d = dm();
    if (cmbPhotoTitles->currentIndex() < 0 && Page.FingerPicker()->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    if (Page.ShownPictureKind() == 2) {
        // Answer 6 lets the delete go on; any other answer ends it with nothing sent.
        if (d.ConfirmYesNo(QStringLiteral(
                "继续操作将删除该指纹资料！\r\r指纹删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
            return;
        // Asked before the delete is sent, because success shows the record again and would
        // replace what the user has typed.
        if (!Page.ShownRecordMayBeReadAgain())
            return;
        const Json body = FingerDeleteRequest(d.OrgID, d.UserID, d.StaffID, Page.ShownAthleteID(), d.FunctionPass,
                                              Page.FingerPicker()->currentText());
        if (!d.CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body)) {
            d.ShowMessage(d.FailureText(QStringLiteral("删除照片")));
            return;
        }
        Page.ShownPicture()->clear();
        Page.ShowChangedRecord(Page.ShownAthleteID());
        return;
    }
    if (Page.PhotoTakeButton()->isHidden())
        return;
    const QString code = PhotoTitleIDs.value(cmbPhotoTitles->currentIndex());
    if (!PhotoCodeAllowed(code, Page.TakePhotoRight() != 0, Page.TakeAddonRight() != 0)) {
        d.ShowMessage(QStringLiteral("该图片现阶段不允许删除！"));
        return;
    }
    if (d.ConfirmYesNo(
            QStringLiteral("继续操作将删除该图片资料！\r\r图片删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    // Must come before the request is built, since the body copies d.FunctionPass.
    d.GetFunctionPass();
    const Json body = PhotoDeleteRequest(d.OrgID, d.UserID, d.StaffID, Page.ShownAthleteID(), d.FunctionPass, code);
    if (!d.CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("删除照片")));
        return;
    }
    // The kind stays as it was, but with the pixmap gone a second delete and the menu stop at
    // their first test.
    Page.ShownPicture()->clear();
    Page.PhotoTakeButton()->setEnabled(true);
    btnPhotoDelete->hide();
    RefreshPhotoStatus(Page.ShownAthleteID());
}

// Returns the menu that was opened, or nullptr when there is nothing to act on. Enabling follows
// the kind of picture shown; pmImageFuncPopup then hides what the user's rights exclude.
QMenu *TAthletePhotos::imgPhotoDblClick()
{
    if (Page.ShownPictureKind() == 0 || (Page.ShownPictureKind() == 1 && Page.ShownPicture()->pixmap().isNull()))
        return nullptr;
    if (cmbPhotoTitles->currentIndex() < 0 && Page.FingerPicker()->currentIndex() < 0) {
        dm().ShowMessage(QStringLiteral("请选择图片类别！"));
        return nullptr;
    }
    mImageDelete->setEnabled(!Page.PhotoTakeButton()->isHidden() && Page.ShownPictureKind() == 1);
    mFingerDelete->setEnabled(Page.TakeFingerRight() != 0 && Page.ShownPictureKind() != 1);
    pmImageFuncPopup();
    // The watcher stores positions relative to the label, so they are turned into screen
    // coordinates for the menu.
    return Page.PopupRowMenu(pmImageFunc, Page.ShownPicture()->mapToGlobal(QPoint(MouseX, MouseY)));
}

// Also runs on aboutToShow, so the items are right however the menu opens. User type 23 may delete
// pictures without the general right but is not offered the finger item; both deletes need access
// mode 3.
void TAthletePhotos::pmImageFuncPopup()
{
    const bool mayDelete = MayDeletePictures(Page.PageUserType(), dm().UserPower);
    mImageDelete->setVisible(!Page.PhotoTakeButton()->isHidden() && Page.PageAccessMode() == 3 &&
                             (Page.PageUserType() == 23 || mayDelete));
    mFingerDelete->setVisible(Page.TakeFingerRight() != 0 && Page.PageAccessMode() == 3 && Page.PageUserType() != 23 &&
                              mayDelete);
    mImageView->setVisible(true);
}

void TAthletePhotos::mImageViewClick()
{
    const QPixmap shown = Page.ShownPicture()->pixmap();
    if (shown.width() < 1 || shown.height() < 1)
        return;
    // The panel is placed only when it opens, so one that is already open stays where it is.
    if (Page.BigImagePanel()->isHidden()) {
        Page.BigImagePanel()->move(80, 20);
        Page.BigImagePanel()->show();
        Page.BigImagePanel()->raise();
    }
    // Sized afresh from the picture, which undoes earlier zooming.
    plImageView->setFixedSize(BigImageViewSize(shown.width(), shown.height()));
    ImageBig->SetPicture(shown);
}

void TAthletePhotos::btnCloseBigImageClick()
{
    if (Page.BigImagePanel()->isHidden())
        return;
    Page.BigImagePanel()->hide();
    ImageBig->Clear();
    ImageBig->SetRotationAngle(0);
}

void TAthletePhotos::btnTurnLeftClick()
{
    ImageBig->SetRotationAngle(-90);
}

void TAthletePhotos::btnTurnRightClick()
{
    ImageBig->SetRotationAngle(90);
}

// Each click scales the current size, so steps add up: 800 by 400 becomes 840 by 420. Zooming out
// from there gives 798 by 399, not the starting size.
void TAthletePhotos::btnZoomUpClick()
{
    plImageView->setFixedSize(qRound(plImageView->width() * 1.05), qRound(plImageView->height() * 1.05));
}

void TAthletePhotos::btnZoomDownClick()
{
    plImageView->setFixedSize(qRound(plImageView->width() * 0.95), qRound(plImageView->height() * 0.95));
}

// The choice is kept on the data module and not in this object. The handler itself neither loads
// nor hides a picture.
void TAthletePhotos::chkAutoShowPhotoChange()
{
    dm().AutoShowPhoto = chkAutoShowPhoto->isChecked();
}
