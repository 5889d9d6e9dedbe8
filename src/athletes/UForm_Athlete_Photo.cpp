// The record's pictures: a title's stored picture, taking one through the photo frame,
// deleting pictures and fingers, the picture menu and the enlarged view.
#include "BigImage.h"
#include "DataModule.h"
#include "Frame_ImageProcess.h"
#include "UForm_Athlete.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Reads a number from a list that may be shorter than the titles. " 480 " gives 480; a missing
// place or a text that is no number gives 0.
int IntOr0(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index).trimmed().toInt() : 0;
}

} // namespace

// Fetches the stored picture of the chosen title and sets the take and delete buttons to match.
// PhotoTitleIDs, PhotoTitleWidths and PhotoTitleHeights are read by the combo's index, so they
// must keep the order of its items.
void TFrmAthlete::cmbPhotoTitlesChange()
{
    const int index = cmbPhotoTitles->currentIndex();
    if (index < 0)
        return;
    TDM &d = dm();
    if (CurrentAthleteID.isEmpty()) {
        d.ShowMessage(QStringLiteral("请先保存资料或选择运动员！"));
        return;
    }
    // The enlarged view still holds the previous picture, so it closes before another title is
    // loaded.
    if (!plBigImage->isHidden()) {
        plBigImage->hide();
        ImageBig->Clear();
    }
    imgPhoto->clear();
    const QString code = PhotoTitleIDs.value(index);
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_Get_Athlete_Photo"), UrlPath({d.OrgID, CurrentAthleteID, code}));
    // A hidden take button means that pictures may not be registered for this record, and the
    // delete code relies on the same sign. Only its enabled state changes here, never its
    // visibility.
    const bool takeShown = !btnPhotoTake->isHidden();
    if (reply) {
        QString message;
        const JsonPtr rows = d.GetDataRows(reply, message);
        const QString photo = rows ? TDM::ReadArrayText(rows, 0, QStringLiteral("photo")) : QString();
        if (!photo.isEmpty())
            d.ShowBase64Image(photo, imgPhoto);
        // A title holds one picture: while one is stored, taking is off, and deleting is offered
        // in access mode 3 only.
        if (takeShown) {
            btnPhotoTake->setEnabled(false);
            btnPhotoDelete->setVisible(AccessMode == 3);
        }
        // Set to 1 for a title's picture and to 0 for none; mImageDeleteClick treats 2 as a
        // fingerprint. A reply whose photo text is empty still counts as 1, though the image area
        // stays blank.
        ShownImageKind = 1;
    } else {
        // No picture of that title is stored: the normal case, without a message.
        if (takeShown) {
            btnPhotoTake->setEnabled(true);
            btnPhotoDelete->hide();
        }
        ShownImageKind = 0;
    }
}

// On a failed call the label keeps its old text and the message is shown. A reply without rows or
// with an empty status gives the text for no pictures.
void TFrmAthlete::RefreshPhotoStatus(const QString &athleteID)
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

// Checks that a picture may be taken, then hands the work to the photo frame. The upload is left
// to the frame, which is told the target here.
void TFrmAthlete::btnPhotoTakeClick()
{
    TDM &d = dm();
    if (!imgPhoto->pixmap().isNull()) {
        d.ShowMessage(QStringLiteral("需要先删除原有图片才能录入！"));
        return;
    }
    const int index = cmbPhotoTitles->currentIndex();
    if (index < 0) {
        d.ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    const QString code = PhotoTitleIDs.value(index);
    // Whether a title may be registered depends on its code together with the separate rights for
    // photos and for attachments.
    if (!PhotoCodeAllowed(code, EnableTakePhoto != 0, EnableTakeAddon != 0)) {
        d.ShowMessage(QStringLiteral("该图片现阶段不允许登记！"));
        return;
    }
    imgPhoto->clear();
    // A title without a stored size passes 0 for width or height.
    frrmImage1->InitPhotoFrameEx(QString(), QString(), true, IntOr0(PhotoTitleWidths, index),
                                 IntOr0(PhotoTitleHeights, index), false, imgPhoto, plPhoto);
    // Title and athlete are fixed at this moment, so the target does not follow a later choice in
    // the combo by itself.
    frrmImage1->SetUploadTarget(21, code.trimmed().toInt(), CurrentAthleteID, 0, true);
    // The panel must have its final size before it is centred. A 400 by 300 panel on a 1000 by 700
    // form goes to (300, 200).
    plPhoto->adjustSize();
    plPhoto->move((LayoutForm->width() - plPhoto->width()) / 2, (LayoutForm->height() - plPhoto->height()) / 2);
    plPhoto->show();
    plPhoto->raise();
}

// Deletes what the image area shows, a fingerprint for kind 2 and otherwise the title's picture. A
// blank image area ends the call, except for a fingerprint, which can be deleted without an image.
void TFrmAthlete::mImageDeleteClick()
{
    if (ShownImageKind == 0 || (imgPhoto->pixmap().isNull() && ShownImageKind != 2))
        return;
    TDM &d = dm();
    if (cmbPhotoTitles->currentIndex() < 0 && cmbFingers->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    if (ShownImageKind == 2) {
        // Only the answer 6 goes on; any other result leaves the fingerprint in place.
        if (d.ConfirmYesNo(QStringLiteral("继续操作将删除该指纹资料！\r\r指纹删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
            return;
        const Json body = FingerDeleteRequest(d.OrgID, d.UserID, d.StaffID, CurrentAthleteID, d.FunctionPass,
                                              cmbFingers->currentText());
        if (!d.CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body)) {
            d.ShowMessage(d.GetLastMessage());
            return;
        }
        imgPhoto->clear();
        // Reloads the whole record after the fingerprint is gone, while deleting a picture below
        // updates only its buttons and the status text.
        ShowAthleteInfo(CurrentAthleteID);
        return;
    }
    if (btnPhotoTake->isHidden())
        return;
    const QString code = PhotoTitleIDs.value(cmbPhotoTitles->currentIndex());
    if (!PhotoCodeAllowed(code, EnableTakePhoto != 0, EnableTakeAddon != 0)) {
        d.ShowMessage(QStringLiteral("该图片现阶段不允许删除！"));
        return;
    }
    if (d.ConfirmYesNo(QStringLiteral("继续操作将删除该图片资料！\r\r图片删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    // Has to come before the request is built, because the request carries FunctionPass.
    d.GetFunctionPass();
    const Json body = PhotoDeleteRequest(d.OrgID, d.UserID, d.StaffID, CurrentAthleteID, d.FunctionPass, code);
    if (!d.CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body)) {
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    // Leaves the buttons as for a title without a picture. ShownImageKind stays 1, but the blank
    // image area makes a second delete stop at the first check.
    imgPhoto->clear();
    btnPhotoTake->setEnabled(true);
    btnPhotoDelete->hide();
    RefreshPhotoStatus(CurrentAthleteID);
}

// Opens the picture menu at the mouse and returns it, or null when there is nothing to act on.
// Kind 1 needs an actual image; a fingerprint does not.
QMenu *TFrmAthlete::imgPhotoDblClick()
{
    if (ShownImageKind == 0 || (ShownImageKind == 1 && imgPhoto->pixmap().isNull()))
        return nullptr;
    if (cmbPhotoTitles->currentIndex() < 0 && cmbFingers->currentIndex() < 0) {
        dm().ShowMessage(QStringLiteral("请选择图片类别！"));
        return nullptr;
    }
    // Enabling follows what is shown, so a title's picture turns on its own delete item and turns
    // off the one for fingers. pmImageFuncPopup then decides by rights which items are visible at
    // all.
    mImageDelete->setEnabled(!btnPhotoTake->isHidden() && ShownImageKind == 1);
    mFingerDelete->setEnabled(EnableTakeFinger != 0 && ShownImageKind != 1);
    pmImageFuncPopup();
    LastPopupMenu = pmImageFunc;
    LastPopupPosition = imgPhoto->mapToGlobal(QPoint(MouseX, MouseY));
    pmImageFunc->popup(LastPopupPosition);
    return pmImageFunc;
}

// In access mode 3, user type 23 sees the picture delete item whenever the take button is there,
// but not the finger one. Other user types need MayDeletePictures for either.
void TFrmAthlete::pmImageFuncPopup()
{
    const bool mayDelete = MayDeletePictures(UserType, dm().UserPower);
    mImageDelete->setVisible(!btnPhotoTake->isHidden() && AccessMode == 3 && (UserType == 23 || mayDelete));
    mFingerDelete->setVisible(EnableTakeFinger != 0 && AccessMode == 3 && UserType != 23 && mayDelete);
    mImageView->setVisible(true);
}

void TFrmAthlete::mImageViewClick()
{
    const QPixmap shown = imgPhoto->pixmap();
    if (shown.width() < 1 || shown.height() < 1)
        return;
    // Position is set only on opening, so a view already open stays where it is. Its size is
    // computed anew for each picture, which undoes earlier zooming.
    if (plBigImage->isHidden()) {
        plBigImage->move(80, 20);
        plBigImage->show();
        plBigImage->raise();
    }
    plImageView->setFixedSize(BigImageViewSize(shown.width(), shown.height()));
    ImageBig->SetPicture(shown);
}

void TFrmAthlete::btnCloseBigImageClick()
{
    if (plBigImage->isHidden())
        return;
    plBigImage->hide();
    ImageBig->Clear();
    // Turns the view back to upright, so the next picture does not open rotated.
    ImageBig->SetRotationAngle(0);
}

void TFrmAthlete::btnTurnLeftClick()
{
    ImageBig->SetRotationAngle(-90);
}

void TFrmAthlete::btnTurnRightClick()
{
    ImageBig->SetRotationAngle(90);
}

void TFrmAthlete::btnZoomUpClick()
{
    // Each side is rounded to whole pixels, so zooming in and out does not return exactly: 400
    // grows to 420, and 420 shrinks to 399.
    plImageView->setFixedSize(qRound(plImageView->width() * 1.05), qRound(plImageView->height() * 1.05));
}

void TFrmAthlete::btnZoomDownClick()
{
    plImageView->setFixedSize(qRound(plImageView->width() * 0.95), qRound(plImageView->height() * 0.95));
}

void TFrmAthlete::chkAutoShowPhotoChange()
{
    // Kept in the data module, not in the page, so other code can read the choice without the
    // check box.
    dm().AutoShowPhoto = chkAutoShowPhoto->isChecked();
}
