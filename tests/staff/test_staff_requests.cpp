// The staff page's request bodies, conditions and SQL, as exact texts.
#include "StaffRequests.h"
#include "StaffSql.h"

#include <gtest/gtest.h>

namespace {

// Four different values, so a body that mixes them up fails. They appear as orgid, userid,
// mstaffid and functionpass.
const StaffSession Session{QStringLiteral("O1"), QStringLiteral("U1"), QStringLiteral("S1"), QStringLiteral("FP")};

// Bodies are compared as text, so the order of the keys and the quoting of numbers as strings are
// part of each expectation, not just the values.
QString Dump(const Json &body)
{
    return DumpJsonText(body);
}

} // namespace

TEST(StaffSqlTest, GamesQueryAndConditionsQuoteTheirValues)
{
    EXPECT_EQ(StaffSql::StaffGamesSql(QStringLiteral("320100")),
              QStringLiteral("  select GameID,GameName from Info_Games  where OrgID='320100'  and ResultStatus>0  and "
                             "GameType<48 "));
    // Each quote in the value is doubled, so the whole input stays one text literal and its "or"
    // does not become part of the condition.
    EXPECT_EQ(StaffSql::StaffGamesSql(QStringLiteral("x' or '1'='1")),
              QStringLiteral("  select GameID,GameName from Info_Games  where OrgID='x'' or ''1''=''1'  and "
                             "ResultStatus>0  and GameType<48 "));
    EXPECT_EQ(StaffSql::OwnRecordCondition(QStringLiteral("S'9")), QStringLiteral(" a.staffid='S''9' "));
    // Only the leading "and " goes; a value holding "and " keeps it.
    EXPECT_EQ(StaffSql::WithoutLeadingAnd(QStringLiteral(" and isnull(e.groupname,a.sport)='Sand and sea' ")),
              QStringLiteral(" isnull(e.groupname,a.sport)='Sand and sea' "));
    // Text that does not start with "and" comes back unchanged, with its leading blank.
    EXPECT_EQ(StaffSql::WithoutLeadingAnd(QStringLiteral(" a.x='1' ")), QStringLiteral(" a.x='1' "));
}

// Shows which source of conditions wins. The own record condition comes before all others, then
// the tree condition, then the opener's filter or a typed name together with the separate filter
// keys.
TEST(StaffRequestsTest, ListRequestKeysAndAddonPerCase)
{
    struct Case
    {
        const char *what;
        StaffListQuery query;
        QString extra;
        QString expectedTail; // everything after "workmmode"
    };
    // Unit, sport and school are all filled in, so a row whose expected body lacks these keys
    // proves that they were held back and not merely empty.
    StaffListQuery base;
    base.mode = 3;
    base.staffType = 23;
    base.userType = 30;
    base.userStaffID = QStringLiteral("S1");
    base.schoolID = QStringLiteral("SC1");
    base.unit = QStringLiteral("U");
    base.sport = QStringLiteral("篮球");
    // Works on a copy of base, so a change made for one row does not reach the next.
    auto with = [&](auto change) {
        StaffListQuery q = base;
        change(q);
        return q;
    };
    const QString filter = QStringLiteral(" status<=4 ");
    // Starts with "and" so that it can follow another condition. When it stands alone, that word
    // has to go, as the second row shows; after the opener's filter it stays.
    const QString tree = QStringLiteral(" and a.Sport='篮球' ");
    // Rows with a tree condition carry it in addon and send no unit, sport or schoolid. The
    // workmmode value depends on user type and mode: 22 gives 0 in mode 1 and 9 in mode 0, and the
    // other rows give 1.
    const std::vector<Case> cases = {
        {"own record wins over everything", with([](StaffListQuery &q) { q.ownRecordOnly = true; q.name = "张"; }),
         tree, R"("workmmode":"1","addon":" a.staffid='S1' "})"},
        {"tree condition without opener filter",
         base, tree, R"("workmmode":"1","addon":" a.Sport='篮球' "})"},
        {"tree condition after opener filter", with([&](StaffListQuery &q) { q.queryFilter = filter; }), tree,
         R"("workmmode":"1","addon":" status<=4  and a.Sport='篮球' "})"},
        {"opener filter with only-approve and clerk power",
         with([&](StaffListQuery &q) {
             // Three conditions are chained in a fixed order: the filter, Status=2 for
             // only-approve with user type 20, and OrgUserPower=2 for staff type 20 with login
             // power 6. The row for user type 22 in mode 1 gets the wider range Status>=2 and
             // Status<4 instead.
             q.queryFilter = filter;
             q.onlyApprove = true;
             q.userType = 20;
             q.staffType = 20;
             q.loginUserPower = 6;
         }),
         QString(),
         R"("workmmode":"1","unit":"U","sport":"篮球","schoolid":"SC1","addon":" status<=4  and Status=2  and OrgUserPower=2 "})"},
        {"typed name: the opener filter is not sent",
         with([&](StaffListQuery &q) { q.queryFilter = filter; q.name = "张三"; }), QString(),
         R"("workmmode":"1","unit":"U","sport":"篮球","name":"张三","schoolid":"SC1"})"},
        {"organisation user in mode 1 with only-approve",
         with([](StaffListQuery &q) { q.mode = 1; q.userType = 22; q.onlyApprove = true; q.schoolID.clear(); }),
         QString(), R"("workmmode":"0","unit":"U","sport":"篮球","addon":" Status>=2  and  Status<4 "})"},
        {"mode 0 organisation user without only-approve",
         with([](StaffListQuery &q) { q.mode = 0; q.userType = 22; q.loginUserPower = 9; q.unit.clear(); q.sport.clear(); }),
         QString(), R"("workmmode":"9","schoolid":"SC1","addon":" Status in (2,4) "})"},
        {"athlete users: no condition and no filter keys", with([](StaffListQuery &q) { q.staffType = 21; }),
         QString(), R"("workmmode":"1"})"},
    };
    for (const Case &c : cases) {
        const QString body = Dump(StaffRequests::ListRequest(Session, c.query, c.extra));
        // The same in all rows except for the staff type. Head and tail together make up the whole
        // body, so a key that should be absent also fails the comparison.
        const QString head = QStringLiteral(R"({"functype":"0","orgid":"O1","userid":"U1","mstaffid":"S1",)"
                                            R"("functionpass":"FP","stafftype":"%1","status":"-1","gameid":"0",)")
                                 .arg(c.query.staffType);
        EXPECT_EQ(body, head + c.expectedTail) << c.what;
    }
}

// Turns the power chosen by its label into a condition appended to the opener's filter. That
// filter is set in each round, which is why the added part can begin with "and".
TEST(StaffRequestsTest, UserPowerFilterInModeZero)
{
    StaffListQuery q;
    q.mode = 0;
    q.staffType = 22;
    q.queryFilter = QStringLiteral(" x=1 ");
    // Two labels, 审核管项 and 市级项目中心, lead to the same power 6. The label for all powers and an empty
    // label add nothing.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("所有权限"), QString()},
        {QStringLiteral("管理员"), QStringLiteral(" and OrgUserPower=9 ")},
        {QStringLiteral("审核管项"), QStringLiteral(" and OrgUserPower=6 ")},
        {QStringLiteral("市级项目中心"), QStringLiteral(" and OrgUserPower=6 ")},
        {QStringLiteral("裁判管理"), QStringLiteral(" and OrgUserPower=7 ")},
        {QStringLiteral("资料员"), QStringLiteral(" and OrgUserPower=2 ")},
        {QString(), QString()},
    };
    for (const auto &[item, condition] : cases) {
        q.userPowerFilter = item;
        bool keys = false;
        EXPECT_EQ(StaffRequests::ListAddon(q, QString(), &keys), QStringLiteral(" x=1 ") + condition) << item.toStdString();
    }
}

// Mode 0 gives functype 1 with entryflag 9, mode 9 gives 1 with 1, and mode 3 gives 2 with 0. The
// keys between them are compared in full for the first two.
TEST(StaffRequestsTest, DetailRequestAndApprovalInterfacesByMode)
{
    EXPECT_EQ(Dump(StaffRequests::DetailRequest(Session, 0, QStringLiteral("P1"))),
              QStringLiteral(R"({"functype":"1","orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP",)"
                             R"("staffid":"P1","entryflag":"9"})"));
    EXPECT_EQ(Dump(StaffRequests::DetailRequest(Session, 9, QStringLiteral("P1"))),
              QStringLiteral(R"({"functype":"1","orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP",)"
                             R"("staffid":"P1","entryflag":"1"})"));
    EXPECT_TRUE(Dump(StaffRequests::DetailRequest(Session, 3, QStringLiteral("P1"))).startsWith(R"({"functype":"2")"));
    EXPECT_TRUE(Dump(StaffRequests::DetailRequest(Session, 3, QStringLiteral("P1"))).endsWith(R"("entryflag":"0"})"));
    // Actions 0, 1 and 2 stand for OK, Fail and Cancel. Modes 1, 2 and 9 go to the coach
    // interfaces, and modes 0 and 3 to the staff ones.
    const std::vector<std::tuple<int, int, const char *>> approvals = {
        {1, 0, "APP_Coach_Approve_OK"},    {2, 1, "APP_Coach_Approve_Fail"}, {9, 2, "APP_Coach_Approve_Cancel"},
        {0, 0, "APP_Staff_Approve_OK"},    {0, 1, "APP_Staff_Approve_Fail"}, {3, 2, "APP_Staff_Approve_Cancel"},
    };
    for (const auto &[mode, action, name] : approvals)
        EXPECT_EQ(StaffRequests::ApprovalInterface(mode, action), QString::fromLatin1(name)) << mode << action;
}

namespace {

// A coach form that holds more than should be sent. Some values belong to boxes that are hidden or
// disabled, and the expected bodies show that these are left out.
StaffSaveInput CoachInput()
{
    StaffSaveInput in;
    in.pageStaffType = 23;
    in.currentStaffID = QStringLiteral("P9");
    in.unit = QStringLiteral("一中");
    in.sport = QStringLiteral("篮球");
    // The blanks are there to be trimmed: both bodies expect "张三".
    in.name = QStringLiteral(" 张三 ");
    in.idCard = QStringLiteral("110");
    in.mobile = QStringLiteral("139");
    in.power = QStringLiteral("二级");
    // The index counts from 0 and the body counts from 1, so index 1 is sent as coachtype "2".
    in.coachTypeIndex = 1;
    in.foreignBoxUsable = true;
    in.classShown = true;
    in.coachClass = QStringLiteral("二级");
    in.coachShown = true;
    in.nation = QStringLiteral("汉族");
    in.graduateTimeShown = true;
    in.graduateTime = QStringLiteral("2001-07");
    in.teacherAgeShown = true;
    in.professionalShown = true;
    in.professional = QStringLiteral("高级");
    in.professionalTime = QStringLiteral("2010-01");
    in.emailShown = true;
    in.email = QStringLiteral("a@b.c");
    in.remarkShown = true;
    in.remark = QStringLiteral("r1");
    // With this box hidden, the remark key takes "r1" from the other box and "r2" does not show
    // up.
    in.remark2Shown = false;
    in.remark2 = QStringLiteral("r2");
    // Sent as an empty gender, because genderEnabled is not set here. The staff test below sets it
    // and gets its value through.
    in.gender = QStringLiteral("男");
    in.impowerStart = QStringLiteral("s");
    in.impowerEnd = QStringLiteral("e");
    return in;
}

// Shared by registration and change. It includes the power key, which the change test cuts out
// again.
const char *const CoachCommon =
    R"("unit":"一中","sport":"篮球","name":"张三","idcard":"110","adress":"","department":"","duty":"",)"
    R"("mobile":"139","postalcode":"","power":"二级","coachtype":"2","isforeign":"0",)";
const char *const CoachTail =
    R"("politics":"","politicstime":"","nation":"汉族","native":"","school":"","major":"","education":"",)"
    R"("degree":"","graduatetime":"2001-07","teacherage":"","post":"","professional":"高级",)"
    R"("professionaltime":"2010-01","email":"a@b.c","remark":"r1","functionpass":"FP"})";

} // namespace

// Sends the same form twice, first as a new coach and then as a change, to show which keys and
// which url part depend on that.
TEST(StaffRequestsTest, CoachRegistrationAndChangeBodies)
{
    StaffSaveInput in = CoachInput();
    in.adding = true;
    in.password = QStringLiteral("init");
    StaffSaveRequest r = StaffRequests::SaveRequest(Session, in);
    EXPECT_EQ(r.interfaceName, QStringLiteral("APP_Coach_Registration"));
    EXPECT_EQ(r.kind, StaffSaveRequest::Kind::Anon);
    EXPECT_EQ(r.urlPart, QStringLiteral("U1"));
    // For a new coach staffid is the session's S1, not the P9 held in the form. The body carries
    // the password and has no impowertime.
    EXPECT_EQ(Dump(r.body), QStringLiteral(R"({"orgid":"O1","staffid":"S1","mstaffid":"S1","stafftype":"23",)") +
                                QString::fromUtf8(CoachCommon) +
                                QStringLiteral(R"("password":"init","gender":"","birthday":"","unittime":"",)"
                                               R"("dutytime":"","dutytype":"","dutylevel":"","class":"二级",)") +
                                QString::fromUtf8(CoachTail));

    // The password stays set from the first half, yet the change body has no such key. Now staffid
    // is P9, and the two dates go out joined as "s|e".
    in.adding = false;
    in.sendPower = false;
    r = StaffRequests::SaveRequest(Session, in);
    EXPECT_EQ(r.interfaceName, QStringLiteral("APP_Coach_Modify"));
    EXPECT_EQ(r.kind, StaffSaveRequest::Kind::Anon);
    EXPECT_EQ(r.urlPart, QStringLiteral("U1/S1"));
    QString common = QString::fromUtf8(CoachCommon);
    common.remove(QStringLiteral(R"("power":"二级",)"));
    EXPECT_EQ(Dump(r.body), QStringLiteral(R"({"orgid":"O1","mstaffid":"S1","staffid":"P9",)") + common +
                                QStringLiteral(R"("gender":"","birthday":"","unittime":"","dutytime":"",)"
                                               R"("dutytype":"","dutylevel":"","class":"二级","impowertime":"s|e",)") +
                                QString::fromUtf8(CoachTail));
}

TEST(StaffRequestsTest, StaffAndJudgeBodies)
{
    StaffSaveInput in;
    in.pageStaffType = 32;
    in.currentStaffID = QStringLiteral("P2");
    // For this staff type the remark comes from the second box, trimmed, although remark2Shown is
    // not set.
    in.remark2 = QStringLiteral(" 备注 ");
    in.genderEnabled = true;
    in.gender = QStringLiteral("女");
    in.sendPower = false;
    StaffSaveRequest r = StaffRequests::SaveRequest(Session, in);
    EXPECT_EQ(r.interfaceName, QStringLiteral("APP_Staff_Modify"));
    EXPECT_EQ(r.kind, StaffSaveRequest::Kind::Plain);
    EXPECT_EQ(r.urlPart, QStringLiteral("S1"));
    // Two empty dates still give the separator, so impowertime is "|" and not an empty text.
    EXPECT_EQ(Dump(r.body),
              QStringLiteral(R"({"orgid":"O1","mstaffid":"S1","staffid":"P2","unit":"","sport":"","name":"",)"
                             R"("idcard":"","adress":"","department":"","duty":"","mobile":"","postalcode":"",)"
                             R"("coachtype":"0","gender":"女","birthday":"","unittime":"","dutytime":"",)"
                             R"("dutytype":"","dutylevel":"","remark":"备注","class":"","impowertime":"|",)"
                             R"("functionpass":"FP"})"));
    in.adding = true;
    in.sendPower = true;
    in.password = QStringLiteral("pw");
    r = StaffRequests::SaveRequest(Session, in);
    EXPECT_EQ(r.interfaceName, QStringLiteral("APP_Staff_Registration"));
    // Staff registration goes out without functionpass, unlike the coach registration above, whose
    // body ends with it.
    EXPECT_FALSE(Dump(r.body).contains(QStringLiteral("functionpass")));

    // The judge boxes have their own inputs, nation2, email2 and remark2, but fill the same keys
    // nation, email and remark as the coach boxes. With the page's staff type left at its default,
    // the request goes to the coach interface.
    StaffSaveInput judge;
    judge.judgeShown = true;
    judge.nation2Shown = true;
    judge.nation2 = QStringLiteral("回族");
    judge.judgeCardNo = QStringLiteral("J1");
    judge.email2Shown = true;
    judge.email2 = QStringLiteral("j@x");
    judge.remark2Shown = true;
    judge.remark2 = QStringLiteral("jr");
    judge.sendPower = false;
    r = StaffRequests::SaveRequest(Session, judge);
    EXPECT_EQ(r.interfaceName, QStringLiteral("APP_Coach_Modify"));
    EXPECT_TRUE(Dump(r.body).endsWith(QStringLiteral(
        R"("judgecardno":"J1","judgecarddate":"","judgeorg":"","height":"","weight":"","shirtsize":"",)"
        R"("pantssize":"","shoesize":"","nation":"回族","email":"j@x","remark":"jr","functionpass":"FP"})")));
}
