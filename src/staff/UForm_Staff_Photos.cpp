// The record's pictures by title: status line, showing, taking or importing through the photo
// frame, the picture menu, the enlarged view and deleting.
#include "UForm_Staff.h"

#include "DataModule.h"
#include "Frame_ImageProcess.h"
#include "PanelOver.h"
#include "PictureNote.h"
#include "StaffInterfaces.h"
#include "StaffLinkedRequests.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTransform>

namespace {

bool HoldsPicture(const QLabel *image)
{
    return !image->pixmap().isNull();
}

// Shown means not hidden by the page: the page itself may be off screen.
bool Shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

// Asks the service for the person's photo status and puts it in the label. A failed request shows
// the service's message and leaves the label as it was; an empty status in a good reply shows the
// "no pictures yet" text instead.
void TFrmStaff::ShowPhotoStatus(const QString &staffID)
{
    TDM *dm = DM();
    const JsonPtr reply = dm->CallInterfaceGet(StaffIf::PhotoStatus, UrlPath({dm->OrgID, staffID}));
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    QString message;
    const QString status = dm->GetFirstRowText(reply, QStringLiteral("photostatus"), message);
    lbPhotoStatus->setText(status.isEmpty() ? QStringLiteral("尚未录入图片资料") : status);
}

// Refreshes only what the uploaded type affects. Types 20 to 22 have the status line read again,
// 23 and 24 switch the add and delete buttons of their own section, and other types change
// nothing. Type 21, for example, leads to ShowPhotoStatus.
void TFrmStaff::StaffPhotoUploaded(const QString &staffID, int photoType)
{
    if (photoType >= 20 && photoType <= 22) {
        ShowPhotoStatus(staffID);
    } else if (photoType == 23) {
        btnAddPic_Training->setEnabled(false);
        btnDelPic_Training->setEnabled(true);
    } else if (photoType == 24) {
        // The research picture buttons follow the new picture as the training ones do.
        btnAddPic_Publish->setEnabled(false);
        btnDelPic_Publish->setEnabled(true);
    }
}

void TFrmStaff::cmbPhotoTitlesChange()
{
    const int i = cmbPhotoTitles->currentIndex();
    if (i < 0)
        return;
    // Without a person the choice is taken back. Should that reset fire this handler again, the i
    // < 0 test above ends it.
    if (!RequireShownPerson()) {
        cmbPhotoTitles->setCurrentIndex(-1);
        return;
    }
    // The enlarged view keeps its own copy of the previous picture, so it is closed before another
    // title is shown.
    if (Shown(plBigImage))
        btnCloseBigImageClick();
    // Emptied before the request, so the picture of the title left behind cannot stay under the
    // new one.
    imgPhoto->clear();
    TDM *dm = DM();
    const JsonPtr reply = dm->CallInterfaceGet(StaffIf::PhotoGet,
                                               StaffLinked::PhotoUrlPart(dm->OrgID, CurrentStaffID, PhotoIDs.value(i)));
    if (reply) {
        QString message;
        dm->ShowBase64Image(dm->GetFirstRowText(reply, QStringLiteral("photo"), message), imgPhoto);
        // A stored picture must be deleted before a new one is taken, even one without data.
        if (Shown(btnPhotoTake))
            btnPhotoTake->setEnabled(false);
    } else {
        // No picture of that title: no message box, the picture's place says so.
        ShowPictureMissing(imgPhoto, cmbPhotoTitles->currentText(), dm->GetLastMessage());
        if (Shown(btnPhotoTake))
            btnPhotoTake->setEnabled(true);
    }
}

void TFrmStaff::btnPhotoTakeClick()
{
    if (!RequireShownPerson())
        return;
    TDM *dm = DM();
    // One title holds one picture: the old one has to be deleted before the frame opens for a new
    // one.
    if (HoldsPicture(imgPhoto)) {
        dm->ShowMessage(QStringLiteral("需要先删除原有图片才能录入！"));
        return;
    }
    const int i = cmbPhotoTitles->currentIndex();
    if (i < 0) {
        dm->ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    // Row i of the combo is entry i of PhotoIDs, PhotoWidths and PhotoHeights, which
    // ShowStaffRecord fills together. They must stay in step, or a picture would be stored under
    // another title.
    const QString photoID = PhotoIDs.value(i);
    const int width = ParseInt(TrimText(PhotoWidths.value(i)), 0);
    const int height = ParseInt(TrimText(PhotoHeights.value(i)), 0);
    imgPhoto->clear();
    frrmImage1->InitPhotoFrame(StaffIf::PhotoSave, StaffLinked::PhotoUrlPart(dm->OrgID, CurrentStaffID, photoID), true,
                               width, height, imgPhoto, plPhoto);
    const int photoType = ParseInt(TrimText(photoID), 0);
    if (Mode == 9)
        frrmImage1->SetUploadTargetForEntry(CurrentStaffType, photoType, CurrentStaffID, 0, true, true);
    else
        frrmImage1->SetUploadTarget(CurrentStaffType, photoType, CurrentStaffID, 0, true);
    ShowPanelOver(plPhoto, tbEntry);
}

// Opens the picture menu only over a picture, at PopupX, PopupY measured from the label's corner
// and mapped to the screen.
void TFrmStaff::imgPhotoDblClick()
{
    if (!HoldsPicture(imgPhoto))
        return;
    // A choice in either combo is enough to open the menu. Deleting still needs a photo title:
    // with only cmbFingers chosen, mImageDeleteClick stops at its own i < 0 test.
    if (cmbPhotoTitles->currentIndex() < 0 && cmbFingers->currentIndex() < 0) {
        DM()->ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    // The take button's visibility also stands for the right to delete; mImageDeleteClick tests it
    // again.
    mImageDelete->setEnabled(Shown(btnPhotoTake));
    pmImageFunc->popup(imgPhoto->mapToGlobal(QPoint(PopupX, PopupY)));
}

// Copies the picture into ImageBigSource unturned and draws a turned copy from it. The turn
// buttons start from that source too, so angles do not add up and repeated turning does not wear
// the picture down.
void TFrmStaff::ShowBigImage(const QLabel *source)
{
    const QPixmap picture = source->pixmap();
    if (picture.width() < 1 || picture.height() < 1)
        return;
    // Placed only when it opens, so a view already open keeps its position and its current angle.
    if (plBigImage->isHidden()) {
        plBigImage->move(80, 20);
        plBigImage->raise();
        plBigImage->show();
    }
    ImageBigSource = picture;
    ImageBig->setPixmap(ImageBigSource.transformed(QTransform().rotate(ImageBigAngle)));
}

void TFrmStaff::mImageViewClick()
{
    ShowBigImage(imgPhoto);
}

// The turn is set, not added: pressing again keeps the picture where it is.
void TFrmStaff::btnTurnRightClick()
{
    ImageBigAngle = 90;
    ImageBig->setPixmap(ImageBigSource.transformed(QTransform().rotate(ImageBigAngle)));
}

void TFrmStaff::btnTurnLeftClick()
{
    // Measured from the unturned source: after a right turn the angle goes from 90 to -90, so the
    // picture seen swings by 180 degrees.
    ImageBigAngle = -90;
    ImageBig->setPixmap(ImageBigSource.transformed(QTransform().rotate(ImageBigAngle)));
}

// Drops both copies of the picture and sets the angle back to 0, so the next picture opens
// upright.
void TFrmStaff::btnCloseBigImageClick()
{
    if (plBigImage->isHidden())
        return;
    plBigImage->hide();
    ImageBig->clear();
    ImageBigSource = QPixmap();
    ImageBigAngle = 0;
}

void TFrmStaff::mImageDeleteClick()
{
    if (!Shown(btnPhotoTake) || !HoldsPicture(imgPhoto))
        return;
    TDM *dm = DM();
    const int i = cmbPhotoTitles->currentIndex();
    if (i < 0) {
        dm->ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    // Only the answer 6 goes on to delete; another answer leaves the picture and the server
    // untouched.
    if (dm->ConfirmYesNo(
            QStringLiteral("继续操作将删除该图片资料！\r\r图片删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    imgPhoto->clear();
    // The signed-in user's StaffID goes along with the person and the title.
    const JsonPtr reply =
        dm->CallInterfaceGet(StaffIf::PhotoDelete, StaffLinked::PhotoDeleteUrlPart(dm->OrgID, CurrentStaffID,
                                                                                   PhotoIDs.value(i), dm->StaffID));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除照片")));
        return;
    }
    imgPhoto->clear();
    // The title is free again, so taking is allowed, the reverse of what cmbPhotoTitlesChange does
    // when it finds a stored picture.
    if (Shown(btnPhotoTake))
        btnPhotoTake->setEnabled(true);
    ShowPhotoStatus(CurrentStaffID);
}
