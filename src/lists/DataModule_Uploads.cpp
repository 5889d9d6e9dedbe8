// The data module's picture uploads to the photo store and the team score recomputations.
#include "DataModule.h"
#include "ListsShared.h"
#include "ListsSql.h"
#include "UrlPath.h"

#include <functional>

namespace {

// Both photo uploads pass through here: the callback gets the Base64 text and builds the JSON,
// while reading, sending and the messages stay in one place. Returns 0 on success, -92 when the
// file cannot be opened, and otherwise the client's code, which CallFailureCode keeps from being
// 0.
int UploadPhoto(TDM &dm, const QString &fileName, const std::function<Json(const QString &)> &request)
{
    QString photo;
    if (!ReadFileBase64(fileName, photo)) {
        dm.ShowMessage(fileName + QStringLiteral("-读取文件出错！"));
        return -92;
    }
    if (dm.CallInterface(QStringLiteral("APP_Upload_Staff_Photo"), UrlSegment(dm.StaffID), request(photo)))
        return 0;
    dm.ShowMessage(dm.FailureText(QStringLiteral("上传照片"), fileName + u'-'));
    return CallFailureCode(dm);
}

// A recount: sent twice it gives the same totals, so it is no write to guard (a timer sends it too).
int SumScore(TDM &dm, const QString &interfaceName, const QString &path)
{
    // A failed recount shows the client's own last message, with no interface title added as the
    // uploads do.
    if (dm.CallInterfaceGetEx(interfaceName, path, true))
        return 0;
    dm.ShowMessage(dm.GetLastMessage());
    return CallFailureCode(dm);
}

} // namespace

int TDM::UploadStaffPhotoFile(const QString &fileName, const QString &orgID, const QString &schoolID,
                              const QString &personID, int staffType)
{
    // The bare name goes into the request, but the full path is still needed to open the file.
    const QString name = ListsSql::PhotoFileName(fileName);
    return UploadPhoto(*this, fileName, [&](const QString &photo) {
        return ListsSql::StaffPhotoRequest(orgID, schoolID, personID, staffType, name, photo);
    });
}

int TDM::UploadAthletePhotoFile(const QString &fileName, const QString &orgID, const QString &schoolID, int athleteType)
{
    const QString name = ListsSql::PhotoFileName(fileName);
    // Capturing by reference is sound because UploadPhoto calls the lambda before it returns.
    return UploadPhoto(*this, fileName, [&](const QString &photo) {
        return ListsSql::AthletePhotoRequest(orgID, schoolID, athleteType, name, photo);
    });
}

int TDM::SumSchoolScore(const QString &orgID, const QString &gameID)
{
    return SumScore(*this, QStringLiteral("APP_Get_SchoolScore"),
                    ListsSql::SchoolScorePath(orgID, gameID, StaffID, FunctionPass));
}

int TDM::SumSportScore(const QString &orgID, const QString &gameID, const QString &sportID)
{
    // The sport comes last in the argument list, since SportScorePath appends it to the school
    // path.
    return SumScore(*this, QStringLiteral("IRS_Sum_Score_Sport"),
                    ListsSql::SportScorePath(orgID, gameID, StaffID, FunctionPass, sportID));
}
