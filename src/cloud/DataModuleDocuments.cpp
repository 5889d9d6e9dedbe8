// The data module's ready-made requests: report documents, verify code, web address,
// declarations, medical texts, photos, binary columns and ID-card records.
#include "DataModule.h"

#include "ShellOpen.h"
#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSaveFile>
#include <initializer_list>
#include <utility>

// This only declares the category. One source file of the program has to define it with
// Q_LOGGING_CATEGORY, or linking fails.
Q_DECLARE_LOGGING_CATEGORY(lcDataModule)

namespace {
using Pairs = std::initializer_list<std::pair<const char *, QString>>;

// A request object with every value a JSON string, keys in the order given.
Json requestOf(Pairs pairs)
{
    Json object = Json::object();
    for (const auto &[key, value] : pairs)
        object[key] = ToUtf8(value);
    return object;
}

void addPairs(Json &object, Pairs pairs)
{
    for (const auto &[key, value] : pairs)
        object[key] = ToUtf8(value);
}

// The card's fields as the service takes them when saving or registering ("adress" is its spelling).
void addCardPairs(Json &object, const IDCardDataStru &card, const QString &photo)
{
    // KeyText, StatusText and ReadFlag are left out, so a changed KeyText does not reach the
    // service. photo is the base64 text the caller made from card.Photo, not the raw bytes.
    addPairs(object, {{"name", card.Name},
                      {"idcard", card.IDNumber},
                      {"birthday", card.Birthday},
                      {"nation", card.Nation},
                      {"gender", card.Gender},
                      {"org", card.IssuingOrg},
                      {"term", card.Validity},
                      {"adress", card.Address},
                      {"photo", photo}});
}

QByteArray fromBase64Text(const QString &text)
{
    // Without further options Qt skips characters that are not base64 and reports no error, so
    // damaged text yields wrong or fewer bytes, not a failure.
    return QByteArray::fromBase64(text.toLatin1());
}

// Writes the whole content through a temporary file; the old file stays until the new one is complete.
bool writeWholeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Returning before commit() discards the temporary file when file is destroyed, so a full disk
    // leaves whatever was at path untouched.
    if (file.write(content) != content.size())
        return false;
    return file.commit();
}

// Slots count from 1: 1 gives Described, 6 gives Adviced, and 0 or 7 gives null, which both
// callers answer with -1. LoadMedicalImage sends the name as imagefield, so the spelling is part
// of the request.
const char *medicalColumn(int slot)
{
    static const char *const columns[] = {"Described", "Checked", "Special", "Physiological", "Diagnose", "Adviced"};
    return slot >= 1 && slot <= 6 ? columns[slot - 1] : nullptr;
}

// Bytes that Qt cannot read as a picture empty the label, so an earlier photo does not stay on
// show. A null label is allowed.
void showPicture(QLabel *image, const QByteArray &bytes)
{
    if (!image)
        return;
    QPixmap picture;
    if (picture.loadFromData(bytes))
        image->setPixmap(picture);
    else
        image->clear();
}
} // namespace

// ---- reports --------------------------------------------------------------------------------

int TDM::OpenReportReply(const JsonPtr &reply, const QString &subject)
{
    // These values come from the last call's rows, not from reply, so no other call may come
    // between getting the reply and this. The reply's own returndoc picks the route: 0 opens
    // docurl, any other number decodes content and saves it.
    const int returnDoc = ReadRowInt(reply, 0, QStringLiteral("returndoc"));
    const int docType = ReadRowInt(reply, 0, QStringLiteral("doctype"));
    if (returnDoc == 0) {
        OpenDocumentAddress(ReadRowText(reply, 0, QStringLiteral("docurl")));
        return 0;
    }
    const QString content = ReadRowText(reply, 0, QStringLiteral("content"));
    return SaveAndOpenDocument(fromBase64Text(content),
                               SafeFileName(DocumentTitle(ReadRowText(reply, 0, QStringLiteral("title")), subject),
                                            QStringLiteral("report")) +
                                   ReportFileExtension(docType));
}

QString TDM::DocumentTitle(const QString &title, const QString &subject)
{
    // Two reports may come back under one title: what was asked for tells them apart.
    const QString head = TrimText(title);
    const QString tail = TrimText(subject);
    // Title "Results" with subject "Relay" gives "Results-Relay", "Relay results" stays as it is,
    // and an empty title gives "Relay". The comparison is case-sensitive, so "relay results" would
    // become "relay results-Relay".
    if (tail.isEmpty() || head.contains(tail))
        return head;
    return head.isEmpty() ? tail : head + u'-' + tail;
}

// 0 means the file was written, even if no program could show it; -91 means it was not. A document
// saved under a name already in the folder replaces the older one.
int TDM::SaveAndOpenDocument(const QByteArray &bytes, const QString &name, const QString &folderName)
{
    QString folder = DocumentsFolder();
    if (!TrimText(folderName).isEmpty())
        folder = QDir(folder).filePath(SafeFileName(folderName, QStringLiteral("documents")));
    // The result of mkpath is not needed: without the folder writeWholeFile fails, and the user
    // gets the message with the path.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(SafeFileName(name, QStringLiteral("document")));
    if (!writeWholeFile(path, bytes)) {
        ShowMessage(QStringLiteral("保存文件失败：") + QDir::toNativeSeparators(path));
        return -91;
    }
    OpenSavedDocument(path);
    return 0;
}

void TDM::OpenSavedDocument(const QString &path)
{
    if (ShellOpen(path))
        return;
    // Saved but not shown (no program for it, or a kind we do not open): say where it is.
    qCInfo(lcDataModule) << "document saved, not opened" << path;
    ShowMessage(QStringLiteral("文档已保存，未能打开：\r") + QDir::toNativeSeparators(path));
    ShellOpen(QFileInfo(path).absolutePath());
}

bool TDM::OpenDocumentAddress(const QString &url)
{
    if (ShellOpen(url))
        return true;
    ShowMessage(QStringLiteral("无法打开文档：") + url);
    return false;
}

void TDM::CreateReportDocument(const QString &sql, const QString &fieldList, const QString &colTitles,
                               const QString &colWidths, const QString &pageKey, const QString &title,
                               const QString &subtitle, const QString &bottom, int orientation, int numberColWidth,
                               bool portable, bool returnDoc)
{
    // Comes first because requestOf copies FunctionPass at once, and a later refresh would not
    // reach the request. The query behind it must also precede the report call, whose rows
    // OpenReportReply reads as the last call's.
    GetFunctionPass();
    Json request = requestOf({{"reporttype", QStringLiteral("900")},
                              {"doctype", QStringLiteral("0")},
                              {"orgid", OrgID},
                              {"staffid", StaffID},
                              {"functionpass", FunctionPass},
                              {"sqlquery", sql},
                              {"fieldnames", fieldList},
                              {"coltitles", colTitles},
                              {"colwidths", colWidths},
                              {"pagekey", pageKey},
                              {"title", title},
                              {"subtitle", subtitle},
                              {"bottom", bottom},
                              {"numbercolwidth", QString::number(numberColWidth)},
                              {"orientation", QString::number(orientation)}});
    if (portable)
        addPairs(request, {{"portable", QStringLiteral("1")}});
    addPairs(request, {{"returndoc", returnDoc ? QStringLiteral("1") : QStringLiteral("0")}});
    const JsonPtr reply = CallInterfaceEx(QStringLiteral("APP_Create_Report"), UrlSegment(OrgID), request, true);
    if (!reply) {
        ShowMessage(FailureText(QStringLiteral("生成报表")));
        return;
    }
    OpenReportReply(reply);
}

// Returns the last code when the call fails, otherwise OpenReportReply's result: 0, or -91 when a
// returned document could not be saved. The request sends returndoc 0, but the value in the reply
// decides the route.
int TDM::CreateGameReport(int gameID, const QString &sportID, int reportType)
{
    GetFunctionPass();
    const Json request = requestOf({{"reporttype", QString::number(reportType)},
                                    {"doctype", QStringLiteral("0")},
                                    {"orgid", OrgID},
                                    {"gameid", QString::number(gameID)},
                                    {"sportid", sportID},
                                    {"staffid", StaffID},
                                    {"functionpass", FunctionPass},
                                    {"returndoc", QStringLiteral("0")},
                                    {"testmode", QStringLiteral("0")}});
    const JsonPtr reply = CallInterfaceEx(QStringLiteral("APP_Create_Report"), UrlSegment(OrgID), request, true);
    if (!reply) {
        ShowMessage(FailureText(QStringLiteral("生成报表")));
        return GetLastCode();
    }
    return OpenReportReply(reply);
}

// ---- verify code, web address, declaration --------------------------------------------------

int TDM::RequestVerifyCode(const QString &mobile)
{
    // Base64 can contain /, + and =, which have their own meaning in an address, so the encoded
    // number still goes through UrlSegment.
    if (!CallCentralAnonGet(QStringLiteral("APP_User_Get_VerifyCode"), UrlSegment(EncodeBase64(mobile))))
        ShowMessage(GetLastMessage());
    // The last code is returned after success as well, where DeclareAthleteNew below returns a
    // plain 0.
    return GetLastCode();
}

QString TDM::GetOrgWebAddress()
{
    const JsonPtr reply = CallCentralGet(QStringLiteral("APP_Get_Org_Server_Address"), UrlSegment(OrgID));
    if (!reply)
        return QString();
    QString message;
    // An empty result means either a failed call or an empty field, and the user is shown nothing
    // in both cases.
    return GetRowText(reply, 0, QStringLiteral("platform_web_address"), message);
}

// Sends the FunctionPass already held, without the refresh SaveAthleteIdCard makes first. A
// failure is returned but not shown, so telling the user is left to the caller.
int TDM::DeclareAthleteNew(const QString &athleteID)
{
    const Json request = requestOf({{"orgid", OrgID},
                                    {"userid", UserID},
                                    {"mstaffid", StaffID},
                                    {"athleteid", athleteID},
                                    {"functionpass", FunctionPass},
                                    {"functitle", QStringLiteral("declarenew")},
                                    {"phototype", QStringLiteral("0")}});
    return CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Enroll_Function"), QString(), request)
               ? 0
               : GetLastCode();
}

// ---- medical texts --------------------------------------------------------------------------

int TDM::SaveMedicalImage(const QString &athleteID, const QString &trainingDate, int slot, const QStringList *lines)
{
    if (!lines || !medicalColumn(slot))
        return -1;
    // The lines travel as CP936 bytes in base64, and LoadMedicalImage undoes both steps in
    // reverse. A change of encoding has to be made on both sides and would garble texts stored
    // earlier.
    const QString content = EncodeStreamBase64(LinesToCp936(*lines));
    GetFunctionPass();
    // The pass travels in the second part, joined to StaffID by a bar, so the refresh has to come
    // before this line. The slot goes out as its number here, while loading sends the column name.
    const QString urlPart =
        UrlPath({OrgID, StaffID + u'|' + FunctionPass, athleteID, trainingDate, QString::number(slot)});
    if (!CallInterfaceText(QStringLiteral("APP_School_Save_Medical"), urlPart, content)) {
        ShowMessage(FailureText(QStringLiteral("保存医务记录")));
        return GetLastCode();
    }
    return 0;
}

int TDM::LoadMedicalImage(const QString &athleteID, const QString &trainingDate, int slot, QStringList *lines)
{
    if (!lines)
        return -1;
    // Emptied before the slot check and the call, so a failure does not leave another athlete's
    // lines in place. After a result of 0, no lines means that no text came back.
    lines->clear();
    const char *column = medicalColumn(slot);
    if (!column)
        return -1;
    // The pieces join into one condition on organisation, athlete and day. The blanks between them
    // matter: without them a value would run into the word "and" that follows it.
    const QString condition = QStringLiteral(" OrgID=") + SqlStr(OrgID) + QStringLiteral(" ") +
                              QStringLiteral(" and AthleteID=") + SqlStr(athleteID) + QStringLiteral(" ") +
                              QStringLiteral(" and TrainingDate=") + SqlStr(trainingDate) + QStringLiteral(" ");
    const Json request = requestOf({{"functype", QStringLiteral("0")},
                                    {"orgid", OrgID},
                                    {"userid", UserID},
                                    {"mstaffid", StaffID},
                                    {"functionpass", FunctionPass},
                                    {"tablename", QStringLiteral("tbAthlete_Medical")},
                                    {"imagefield", QString::fromLatin1(column)},
                                    {"addon", condition}});
    const JsonPtr reply = CallInterfaceSecure(QStringLiteral("Interface_Image_Func"), QString(), request, false);
    if (!reply)
        return GetLastCode();
    QString message;
    const QString photo = GetRowText(reply, 0, QStringLiteral("photo"), message);
    if (!photo.isEmpty())
        *lines = LinesFromCp936(fromBase64Text(photo));
    return 0;
}

// ---- photos ---------------------------------------------------------------------------------

Json TDM::photoRequest(bool coach, const QString &id) const
{
    // For a coach, id goes out as staffid and the module's own StaffID as mstaffid; swapping them
    // would ask for the wrong person. For an athlete, id goes out as athleteid.
    if (coach)
        return requestOf({{"orgid", OrgID},
                          {"userid", UserID},
                          {"mstaffid", StaffID},
                          {"staffid", id},
                          {"functionpass", FunctionPass},
                          {"functitle", QStringLiteral("photo")},
                          {"phototype", QStringLiteral("20")},
                          {"phototid", QStringLiteral("0")}});
    return requestOf({{"orgid", OrgID},
                      {"userid", UserID},
                      {"mstaffid", StaffID},
                      {"athleteid", id},
                      {"functionpass", FunctionPass},
                      {"functitle", QStringLiteral("photo")},
                      {"phototype", QStringLiteral("0")}});
}

int TDM::loadPhoto(const Json &request, const QString &interfaceName, QByteArray *stream, QLabel *image)
{
    if (!stream)
        return -96;
    // Stream and label are both emptied before the call, so a failure leaves no earlier photo
    // behind.
    stream->clear();
    if (image)
        image->clear();
    const JsonPtr reply = CallInterfaceSecureSimple(interfaceName, QString(), request);
    if (!reply)
        return GetLastCode();
    // "0" and an empty text both mean: no photo.
    const QString photo = ReadRowText(reply, 0, QStringLiteral("photo"));
    if (photo != QLatin1String("0") && !photo.isEmpty()) {
        *stream = fromBase64Text(photo);
        // The stream keeps its bytes even if they cannot be shown as a picture, and the result
        // stays 0. An empty stream is the caller's sign that there is no photo.
        showPicture(image, *stream);
    }
    return 0;
}

int TDM::LoadAthletePhoto(const QString &athleteID, QByteArray *stream, QLabel *image)
{
    return loadPhoto(photoRequest(false, athleteID), QStringLiteral("Interface_Athlete_Info_Function"), stream, image);
}

int TDM::LoadCoachPhoto(const QString &staffID, QByteArray *stream, QLabel *image)
{
    return loadPhoto(photoRequest(true, staffID), QStringLiteral("Interface_Coach_Function"), stream, image);
}

// The loaders return 0 with or without a photo, so the empty picture is tested separately. The
// caller gets the loader's code, -93 for no photo, -91 for a failed write, or 0.
int TDM::savePhotoFile(bool coach, const QString &id, const QString &fileName, QLabel *image)
{
    QByteArray picture;
    const int result = coach ? LoadCoachPhoto(id, &picture, image) : LoadAthletePhoto(id, &picture, image);
    if (result != 0)
        return result;
    // No photo on the service: nothing to write, and an existing file stays as it is.
    if (picture.isEmpty())
        return -93;
    return writeWholeFile(fileName, picture) ? 0 : -91;
}

int TDM::SaveAthletePhotoFile(const QString &athleteID, const QString &fileName, QLabel *image)
{
    return savePhotoFile(false, athleteID, fileName, image);
}

int TDM::SaveCoachPhotoFile(const QString &staffID, const QString &fileName, QLabel *image)
{
    return savePhotoFile(true, staffID, fileName, image);
}

// ---- binary columns -------------------------------------------------------------------------

int TDM::LoadImageFieldToFile(const QString &tableName, const QString &imageField, const QString &otherField,
                              const QString &condition, const QString &fileName)
{
    const QFileInfo target(fileName);
    // name may get another extension below, while target keeps the folder. The file written can
    // therefore differ from fileName, and the new name is not handed back.
    QString name = target.fileName();
    const Json request = requestOf({{"functype", QStringLiteral("0")},
                                    {"orgid", OrgID},
                                    {"userid", UserID},
                                    {"mstaffid", StaffID},
                                    {"functionpass", FunctionPass},
                                    {"tablename", tableName},
                                    {"imagefield", imageField},
                                    {"addon", condition},
                                    {"otherfield", otherField}});
    const JsonPtr reply = CallInterfaceSecure(QStringLiteral("Interface_Image_Func"), QString(), request, false);
    if (!reply)
        return GetLastCode();
    QString message;
    const QString photo = GetRowText(reply, 0, QStringLiteral("photo"), message);
    const QString addon = TrimText(GetRowText(reply, 0, QStringLiteral("addon"), message));
    if (!addon.isEmpty()) {
        // The reply may change the extension only, and only to one of ours.
        const QString extension = addon.startsWith(u'.') ? addon : u'.' + addon;
        // The comparison is in lower case, but the extension is used as it came: photo.jpg with
        // PNG becomes photo.PNG, provided .png is listed.
        if (DocumentExtensions().contains(extension.toLower())) {
            // Just the part after the last dot is replaced: scan.old.jpg with png becomes
            // scan.old.png, and scan without a dot becomes scan.png.
            const qsizetype dot = name.lastIndexOf(u'.');
            name = (dot < 0 ? name : name.left(dot)) + extension;
        } else {
            qCInfo(lcDataModule) << "extension from the reply refused:" << addon;
        }
    }
    // No content is not treated as a failure: nothing is written, an existing file stays, and the
    // result is 0.
    if (photo.isEmpty())
        return 0;
    if (!writeWholeFile(target.dir().filePath(name), fromBase64Text(photo))) {
        ShowMessage(QStringLiteral("保存图片文件失败！"));
        return -91;
    }
    return 0;
}

// ---- ID-card records ------------------------------------------------------------------------

int TDM::LoadAthleteIdCardInfo(const QString &athleteID, IDCardDataStru &card)
{
    // The card is emptied before the request, so after a failure it holds nothing of the person
    // read before, just the last message in StatusText.
    card.KeyText.clear();
    card.Name.clear();
    card.Gender.clear();
    card.Nation.clear();
    card.Birthday.clear();
    card.Address.clear();
    card.IDNumber.clear();
    card.IssuingOrg.clear();
    card.Validity.clear();
    card.StatusText.clear();
    card.Photo.clear();
    card.ReadFlag = 0;
    const Json request = requestOf({{"orgid", OrgID},
                                    {"userid", UserID},
                                    {"mstaffid", StaffID},
                                    {"athleteid", athleteID},
                                    {"functionpass", FunctionPass},
                                    {"functitle", QStringLiteral("idcardinfo")}});
    const JsonPtr reply =
        CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), request);
    if (!reply) {
        card.StatusText = GetLastMessage();
        return GetLastCode();
    }
    // Reads row 0 of the last call, so no other call may come between the fields.
    const auto field = [&](const char *key) { return ReadRowText(reply, 0, QString::fromLatin1(key)); };
    card.KeyText = field("athleteid");
    card.Name = field("name");
    card.Gender = field("gender");
    card.Nation = field("nation");
    card.Birthday = field("birthday");
    // Loading reads address and photostr, while addCardPairs sends adress and photo. One shared
    // list of names would break one of the two directions.
    card.Address = field("address");
    card.IDNumber = field("idcard");
    card.IssuingOrg = field("org");
    card.Validity = field("term");
    const QString photo = field("photostr");
    if (!photo.isEmpty())
        card.Photo = fromBase64Text(photo);
    return 0;
}

int TDM::SaveAthleteIdCard(IDCardDataStru &card, const QString &athleteID)
{
    const QString photo = EncodeStreamBase64(card.Photo);
    GetFunctionPass();
    // athleteID says whose record is saved; card.KeyText is not consulted.
    Json request = requestOf({{"orgid", OrgID}, {"userid", UserID}, {"mstaffid", StaffID}, {"athleteid", athleteID}});
    addCardPairs(request, card, photo);
    addPairs(request, {{"functionpass", FunctionPass}, {"functitle", QStringLiteral("idcardsave")}});
    if (!CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), request)) {
        ShowMessage(FailureText(QStringLiteral("保存身份证资料")));
        return GetLastCode();
    }
    return 0;
}

int TDM::RegisterAthleteByIdCard(IDCardDataStru &card, int athleteType, const QString &unit, const QString &sport,
                                 QString &newAthleteID)
{
    // Emptied before the checks, so a caller does not carry on with an old number after a refusal
    // or a failed call.
    newAthleteID.clear();
    // A blank sport is refused with -2 before anything is sent. The trimming serves this test
    // alone; sport itself goes out as given.
    if (TrimText(sport).isEmpty()) {
        ShowMessage(QStringLiteral("需要明确注册项目！"));
        return -2;
    }
    const QString photo = EncodeStreamBase64(card.Photo);
    GetFunctionPass();
    Json request = requestOf({{"orgid", OrgID},
                              {"userid", UserID},
                              {"mstaffid", StaffID},
                              {"type", QString::number(athleteType)},
                              {"unit", unit},
                              {"sport", sport}});
    addCardPairs(request, card, photo);
    // Registering uses the same interface as loading and saving the card but sends functype where
    // those send functitle.
    addPairs(request, {{"functionpass", FunctionPass}, {"functype", QStringLiteral("10")}});
    const JsonPtr reply =
        CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), request);
    if (!reply) {
        ShowMessage(FailureText(QStringLiteral("凭身份证登记注册资料")));
        return GetLastCode();
    }
    newAthleteID = ReadRowText(reply, 0, QStringLiteral("athleteid"));
    // KeyText takes the new number, as it takes the athlete's number in LoadAthleteIdCardInfo, so
    // the card then refers to the registered athlete.
    card.KeyText = newAthleteID;
    return 0;
}
