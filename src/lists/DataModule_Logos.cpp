// The data module's pictures: Base64 pictures in image controls, image columns, and the
// pictures of organisations, games and sports.
#include "DataModule.h"
#include "ListsShared.h"
#include "ListsSql.h"
#include "UrlPath.h"

#include <QLabel>
#include <QPixmap>
#include <functional>

namespace {

// Loads pictures into labels and uploads or deletes them. Loading empties the label, asks the
// service and hands the reply's Base64 text to ShowBase64Image, so a failed call leaves an empty
// label. Uploads and deletions go through SendPicture, which gets the actual call as a lambda and
// turns its outcome into a message and a code. Requests that change a picture carry FunctionPass
// as the data module holds it at that moment.
const QString SetLogoInterface = QStringLiteral("APP_Game_Set_Logo");
const QString OrgLogoInterface = QStringLiteral("APP_Org_Set_Logo");

// Shows the reply's "photo" of row 0 in the image, which the caller emptied before the call.
void ShowReplyPhoto(TDM &dm, const JsonPtr &reply, QLabel *image)
{
    // Without a reply the image stays empty, and no error is shown.
    if (!reply)
        return;
    QString message;
    // The text goes straight on to the image; message only fills the parameter and is dropped.
    dm.ShowBase64Image(dm.GetRowText(reply, 0, QStringLiteral("photo"), message), image);
}

// Run before the request, so that the previous record's picture does not stay on screen when the
// new one has none. A null image is accepted.
void EmptyImage(QLabel *image)
{
    if (image)
        image->clear();
}

// The upload and delete steps every picture shares: the message text emptied first, the
// file read whole (when there is one), the call, and its code.
int SendPicture(TDM &dm, const QString *fileName, QString &message,
                const std::function<JsonPtr(const QString &photo)> &call)
{
    message.clear();
    QString photo;
    // A null fileName means a deletion: photo stays empty, and the same test later picks the
    // wording of the failure text.
    if (fileName) {
        // An unreadable file ends here with -92, before the call is made, so the stored picture is
        // not touched.
        if (!ReadFileBase64(*fileName, photo)) {
            message = QStringLiteral("文件读入错误！");
            return -92;
        }
    }
    // A non-null reply is the only sign of success; message is then still empty from the clear
    // above.
    if (call(photo))
        return 0;
    message = dm.FailureText(fileName ? QStringLiteral("上传图片") : QStringLiteral("删除图片"));
    return CallFailureCode(dm);
}

} // namespace

int TDM::ShowBase64Image(const QString &base64, QLabel *image)
{
    // Empty text counts as no picture: the image is left as it is, which after EmptyImage means
    // blank.
    if (!image || base64.isEmpty())
        return 0;
    // A picture that cannot be read leaves the image as it was.
    QPixmap picture;
    // fromBase64 skips characters outside the Base64 alphabet, so loadFromData is what decides
    // whether the bytes are a picture.
    if (picture.loadFromData(QByteArray::fromBase64(base64.toLatin1())))
        image->setPixmap(picture);
    return 0;
}

int TDM::LoadImageFieldToImage(const QString &tableName, const QString &imageField, const QString &otherField,
                               const QString &condition, QLabel *image)
{
    // Emptied before the request, as ShowReplyPhoto sets a picture only when one arrives. The
    // return value is 0 in either case, so a caller cannot tell a missing picture from a failed
    // call.
    EmptyImage(image);
    const Json request =
        ListsSql::ImageFieldRequest(OrgID, UserID, StaffID, FunctionPass, tableName, imageField, condition, otherField);
    ShowReplyPhoto(*this, CallInterfaceSecure(QStringLiteral("Interface_Image_Func"), QString(), request, false),
                   image);
    return 0;
}

int TDM::LoadOrgLogo(const QString &orgID, int photoType, QLabel *image)
{
    EmptyImage(image);
    ShowReplyPhoto(*this, CallCentralGet(QStringLiteral("APP_Get_Org_Logo"), ListsSql::OrgLogoPath(orgID, photoType)),
                   image);
    return 0;
}

int TDM::LoadGameLogo(const QString &orgID, const QString &gameID, int photoType, QLabel *image)
{
    EmptyImage(image);
    ShowReplyPhoto(
        *this, CallInterfaceGet(QStringLiteral("APP_Get_Game_Logo"), ListsSql::GameLogoPath(orgID, gameID, photoType)),
        image);
    return 0;
}

int TDM::LoadSportLogo(const QString &orgID, const QString &gameID, const QString &sportID, QLabel *image)
{
    // No condition means there is no sport logo to ask for: the image is emptied here, since
    // LoadImageFieldToImage, which otherwise does it, is not reached.
    const std::optional<QString> condition = ListsSql::SportLogoCondition(orgID, gameID, sportID);
    if (!condition) {
        EmptyImage(image);
        return 0;
    }
    return LoadImageFieldToImage(QStringLiteral("Info_Game_Sports"), QStringLiteral("SportLogo"),
                                 QStringLiteral("SportLogoSuffix"), *condition, image);
}

int TDM::SetOrgLogo(const QString &orgID, const QString &userOrgID, const QString &fileName, int photoType,
                    QString &message)
{
    // The lambda captures by reference, which works because SendPicture runs it before returning.
    // It is called only after the file was read, with photo holding the Base64 text.
    return SendPicture(*this, &fileName, message, [&](const QString &photo) {
        return CallCentral(OrgLogoInterface, UrlSegment(StaffID),
                           ListsSql::SetOrgLogoRequest(orgID, photoType, fileName, photo, userOrgID, FunctionPass));
    });
}

int TDM::DeleteOrgLogo(const QString &orgID, int photoType, QString &message)
{
    // The null file name makes SendPicture skip reading, and the lambda ignores the empty photo it
    // is given.
    return SendPicture(*this, nullptr, message, [&](const QString &) {
        return CallInterface(OrgLogoInterface, UrlSegment(StaffID),
                             ListsSql::DeleteOrgLogoRequest(orgID, photoType, FunctionPass));
    });
}

int TDM::SetGameLogo(const QString &orgID, const QString &gameID, const QString &fileName, int photoType,
                     QString &message)
{
    // The game's picture and the sport's picture below share one interface; the request built by
    // ListsSql tells them apart.
    return SendPicture(*this, &fileName, message, [&](const QString &photo) {
        return CallInterfaceEx(SetLogoInterface, UrlSegment(StaffID),
                               ListsSql::SetGameLogoRequest(orgID, gameID, photoType, fileName, photo, FunctionPass),
                               true);
    });
}

int TDM::DeleteGameLogo(const QString &orgID, const QString &gameID, int photoType, QString &message)
{
    return SendPicture(*this, nullptr, message, [&](const QString &) {
        return CallInterface(SetLogoInterface, UrlSegment(StaffID),
                             ListsSql::DeleteGameLogoRequest(orgID, gameID, photoType, FunctionPass));
    });
}

int TDM::SetSportLogo(const QString &orgID, const QString &gameID, const QString &sportID, const QString &fileName,
                      QString &message)
{
    return SendPicture(*this, &fileName, message, [&](const QString &photo) {
        return CallInterfaceEx(SetLogoInterface, UrlSegment(StaffID),
                               ListsSql::SetSportLogoRequest(orgID, gameID, sportID, fileName, photo, FunctionPass),
                               true);
    });
}

int TDM::DeleteSportLogo(const QString &orgID, const QString &gameID, const QString &sportID, QString &message)
{
    // Same interface as SetSportLogo; only the request says that the picture is to be removed.
    return SendPicture(*this, nullptr, message, [&](const QString &) {
        return CallInterface(SetLogoInterface, UrlSegment(StaffID),
                             ListsSql::DeleteSportLogoRequest(orgID, gameID, sportID, FunctionPass));
    });
}
