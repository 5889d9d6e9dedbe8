// The competition-setup page's pictures: the game's title picture, emblem and mascot and the
// sport's icon set or deleted by a double click, and the two QR codes saved as PNG files.
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "GameSideTables.h"
#include "TextUtil.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A picture file chosen through the page's one picture dialog; "" when cancelled.
QString ChoosePicture(const ParaOpenDialog &dialog)
{
    // The first filter entry is the one preselected, so the entry list must not be empty.
    return DialogService::Instance().OpenFileName(dialog.title, QString(), dialog.filter,
                                                  ParaReq::PictureFilterEntries().at(0));
}

} // namespace

// Gives the picture labels their hints and double-click handlers. The three game labels share one
// handler and are told apart by their PhotoType property, which must be set before this runs
// because the hints are made from it here.
void TParaGameSetup::hookPictures()
{
    for (QLabel *image : {imgGameTitle, imgEmblem, imgMascot}) {
        image->setToolTip(GameSide::GamePictureHint(image->property("PhotoType").toInt()));
        // QLabel has no double-click signal, so the event itself is watched; the label is captured
        // so that the shared handler knows which picture was meant.
        new EventWatcher(image, {QEvent::MouseButtonDblClick}, this,
                         [this, image](QEvent *) { imgGameTitleDblClick(image); });
    }
    imgQRCode->setToolTip(QStringLiteral("赛事信息发布二维码，双击保存"));
    imgQRCode2->setToolTip(QStringLiteral("微信报名二维码，双击保存"));
    imgSportLogo->setToolTip(QStringLiteral("鼠标双击图片区域可操作图片"));
    new EventWatcher(imgSportLogo, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { imgSportLogoDblClick(); });
    new EventWatcher(imgQRCode, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { imgQRCodeDblClick(); });
    new EventWatcher(imgQRCode2, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { imgQRCode2DblClick(); });
}

// The label's own content decides what a double click does: an empty label offers to set a
// picture, a filled one to delete it. It must therefore show only what is really stored.
void TParaGameSetup::imgGameTitleDblClick(QLabel *sender)
{
    TDM *dm = DM();
    if (!dm || !sender)
        return;
    const int type = sender->property("PhotoType").toInt();
    const QString game = QString::number(CurrentGameID);
    QString message;
    if (sender->pixmap().isNull()) {
        if (dm->ConfirmYesNo(GameSide::GamePictureQuestion(type, false)) != DialogService::Yes)
            return;
        const QString file = ChoosePicture(paraPage.PictureDialog());
        if (file.isEmpty())
            return;
        // A result other than 0 means the picture was not stored, and message then holds the
        // reason. The label stays empty, so the next double click offers setting it again.
        if (dm->SetGameLogo(dm->OrgID, game, file, type, message) != 0) {
            sender->clear();
            dm->ShowMessage(message);
            return;
        }
        // The picture is read back instead of being shown from the chosen file, so the label shows
        // what was stored.
        dm->LoadGameLogo(dm->OrgID, game, type, sender);
        return;
    }
    if (dm->ConfirmYesNo(GameSide::GamePictureQuestion(type, true)) != DialogService::Yes)
        return;
    // The label is cleared only after the deletion succeeded; on failure the picture stays and can
    // be deleted again.
    if (dm->DeleteGameLogo(dm->OrgID, game, type, message) != 0) {
        dm->ShowMessage(message);
        return;
    }
    sender->clear();
}

// Works like the game pictures, but needs a selected sport as well as a game, since the icon is
// stored under both.
void TParaGameSetup::imgSportLogoDblClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || CurrentSportID.isEmpty())
        return;
    const QString game = QString::number(CurrentGameID);
    QString message;
    if (imgSportLogo->pixmap().isNull()) {
        if (dm->ConfirmYesNo(QStringLiteral("是否设置该赛事大项图标？")) != DialogService::Yes)
            return;
        const QString file = ChoosePicture(paraPage.PictureDialog());
        if (file.isEmpty())
            return;
        if (dm->SetSportLogo(dm->OrgID, game, CurrentSportID, file, message) != 0) {
            imgSportLogo->clear();
            dm->ShowMessage(message);
            return;
        }
        // Read back after storing, for the same reason as the game pictures.
        dm->LoadSportLogo(dm->OrgID, game, CurrentSportID, imgSportLogo);
        return;
    }
    if (dm->ConfirmYesNo(QStringLiteral("是否删除该赛事大项图标？")) != DialogService::Yes)
        return;
    if (dm->DeleteSportLogo(dm->OrgID, game, CurrentSportID, message) != 0) {
        dm->ShowMessage(message);
        return;
    }
    imgSportLogo->clear();
}

namespace {

// Saves a QR image as a PNG file in Documents under the game's name and opens it; a game
// without the address has no code to save.
void SaveQrImage(TDM *dm, QLabel *qr, const QString &address, const QString &gameName, bool entryCode)
{
    if (!dm)
        return;
    // An address made of blanks counts as none. The pixmap is tested as well, because an address
    // alone does not mean that a code was drawn.
    if (TrimText(address).isEmpty() || qr->pixmap().isNull()) {
        dm->ShowMessage(QStringLiteral("该赛事未设置网址，没有可保存的二维码！"));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is built in memory; bytes belongs to this function and has to outlive the buffer
    // that writes into it.
    buffer.open(QIODevice::WriteOnly);
    if (!qr->pixmap().save(&buffer, "PNG")) {
        dm->ShowMessage(QStringLiteral("二维码图片生成失败！"));
        return;
    }
    // entryCode lets the file name tell the entry code from the publication code of the same game.
    dm->SaveAndOpenDocument(bytes, GameSide::QrFileName(gameName, entryCode));
}

} // namespace

void TParaGameSetup::imgQRCodeDblClick()
{
    // The address is taken from the same field LoadGameInfo draws this code from, as it reads at
    // the moment of the double click.
    SaveQrImage(DM(), imgQRCode, GameParaWidget<QPlainTextEdit>("edtGame_Web_Address")->toPlainText(),
                GameParaWidget<QLineEdit>("edtGameName")->text(), false);
}

void TParaGameSetup::imgQRCode2DblClick()
{
    SaveQrImage(DM(), imgQRCode2, GameParaWidget<QPlainTextEdit>("edtEntry_Web_Address")->toPlainText(),
                GameParaWidget<QLineEdit>("edtGameName")->text(), true);
}
