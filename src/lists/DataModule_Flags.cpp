// The data module's identity-check flags of athletes and its group counts.
#include "DataModule.h"
#include "ListsShared.h"
#include "ListsSql.h"
#include "UrlPath.h"

namespace {

// Sends identity-check marks for athletes to one flags interface and reads two group figures, one
// through an anonymous GET and one through a counting query.
const QString FlagsInterface = QStringLiteral("APP_Athlete_Set_Flags");

} // namespace

// Returns 0 once the service accepts, otherwise the failure code. GetFunctionPass has to run first
// because the request carries FunctionPass.
int TDM::SetVerifyFlag(const QString &athleteID, int gameOrGroup, int verifyType, int verifyMode, const QString &finger,
                       bool passed)
{
    GetFunctionPass();
    const Json request = ListsSql::VerifyFlagRequest(OrgID, athleteID, gameOrGroup, verifyType, verifyMode, finger,
                                                     passed, FunctionPass);
    return CallInterface(FlagsInterface, UrlSegment(StaffID), request) ? 0 : CallFailureCode(*this);
}

// Unlike SetVerifyFlag, success yields the "no" column of the reply's row 0 instead of a fixed 0.
int TDM::SetBoneAgeVerifyFlag(const QString &athleteID, int groupNo, const QString &finger)
{
    GetFunctionPass();
    const Json request = ListsSql::BoneAgeVerifyRequest(OrgID, athleteID, groupNo, finger, FunctionPass);
    const JsonPtr reply = CallInterface(FlagsInterface, UrlSegment(StaffID), request);
    return reply ? ReadRowInt(reply, 0, QStringLiteral("no")) : CallFailureCode(*this);
}

// A failed call gives 0, not a failure code.
int TDM::GetStaffGroupNo()
{
    const JsonPtr reply = CallInterfaceAnonGet(QStringLiteral("APP_Staff_Get_GroupNo"),
                                               ListsSql::StaffGroupNoPath(UserID, StaffID, OrgID));
    return reply ? ReadRowInt(reply, 0, QStringLiteral("groupno")) : 0;
}

int TDM::CountSportGroups(const QString &orgID, int gameID, const QString &sportID)
{
    // The query returns one column named Counts, and its row 0 is the result.
    const JsonPtr rows = QueryRows(QStringLiteral("Counts"), ListsSql::CountSportGroupsSql(orgID, gameID, sportID));
    return ReadArrayInt(rows, 0, QStringLiteral("Counts"));
}
