// The record's rules as plain functions: rights, request panels, edit rights, request bodies.
#include "AthleteRecordRules.h"
#include "DataModuleFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives a baseline that the tests then alter field by field. userType takes the same value as
// userFlag, so these tests don't tell the two apart. Fields not set here keep the defaults of
// RecordRightsInput, and changing a value below shifts the starting point of the tests built on
// it.
RecordRightsInput Rights(int userFlag, int power)
{
    RecordRightsInput in;
    in.userFlag = userFlag;
    in.userType = userFlag;
    in.userPower = power;
    in.mode = 1;
    // Access mode 3 stands for full access in the tables; rows that need view only set it to 4.
    in.accessMode = 3;
    in.athleteType = 11;
    return in;
}

} // namespace

TEST(AthleteRecordRules, ModifyButtonByRulesM1ToM8)
{
    struct Case
    {
        // Printed when a check fails, since the table loop would otherwise not show which row
        // broke.
        const char *name;
        RecordRightsInput in;
        bool shown;
        int kind;
    };
    // Takes the input by value, so a row changes its own copy and the rows stay independent. The
    // second parameter is auto because each lambda in the table has a type of its own.
    auto with = [](RecordRightsInput in, auto change) {
        change(in);
        return in;
    };
    // A row states just its difference from the baseline. M2 shows how the fields combine: with
    // enableModify 1, access mode 4 hides the button, and adding approveBack 1 brings it back with
    // kind 1. For a school athlete (type 12) the kind follows the role, 3 for role 30 and 6 for
    // role 23. Without enableModify, role 30 gets kind 5, 4 or 7 for power 5, 4 or 6.
    const Case cases[] = {
        {"M1 role 22 power 9 ignores enablemodify", Rights(22, 9), true, 1},
        {"M2 editable, unit athlete", with(Rights(20, 6), [](auto &i) { i.enableModify = 1; }), true, 1},
        {"M2 school athlete, role 30", with(Rights(30, 6), [](auto &i) { i.enableModify = 1; i.athleteType = 12; }), true, 3},
        {"M2 school athlete, role 23", with(Rights(23, 1), [](auto &i) { i.enableModify = 1; i.athleteType = 12; }), true, 6},
        {"M2 view only without approve-back", with(Rights(20, 6), [](auto &i) { i.enableModify = 1; i.accessMode = 4; }), false, 0},
        {"M2 view only, approved back", with(Rights(20, 6), [](auto &i) { i.enableModify = 1; i.accessMode = 4; i.approveBack = 1; }), true, 1},
        {"M3 approval, status 2", with(Rights(22, 6), [](auto &i) { i.mode = 2; i.status = 2; }), true, 2},
        {"M3 approval, status 1", with(Rights(22, 6), [](auto &i) { i.mode = 2; i.status = 1; }), false, 0},
        {"M3 declaration, type 20", with(Rights(22, 6), [](auto &i) { i.mode = 4; i.status = 2; i.athleteType = 20; }), false, 0},
        {"M4 school power 5", with(Rights(30, 5), [](auto &i) { i.athleteType = 12; i.accessMode = 4; }), true, 5},
        {"M5 school power 4", with(Rights(30, 4), [](auto &i) { i.athleteType = 12; i.accessMode = 4; }), true, 4},
        {"M6 school power 6 editable", with(Rights(30, 6), [](auto &i) { i.athleteType = 12; }), true, 7},
        {"M6 school power 6 view only", with(Rights(30, 6), [](auto &i) { i.athleteType = 12; i.accessMode = 4; }), false, 0},
        {"none", Rights(24, 1), false, 0},
    };
    for (const Case &c : cases) {
        // Both results are compared, so a hidden button must also come back with kind 0 and not
        // with a kind left from a rule that didn't apply.
        const ModifyRight r = ModifyRightFor(c.in);
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.kind, c.kind) << c.name;
    }
    // Late rules: M7 by the school request's approve type and the power text, M8 by a shown approve button.
    RecordRightsInput school = Rights(30, 4);
    school.athleteType = 12;
    school.requestID = 5;
    // The power text is a field apart from userPower. Further down it changes to "6" while
    // userPower stays 4, and the result turns false, so M7 has to read the text.
    school.userPowerText = QStringLiteral("4");
    EXPECT_TRUE(LateModifyShown(school, false, 0, false));
    // Starting from the accepted call, this one and the next change one argument at a time: a true
    // second argument or a third argument of -1 is enough to hide the button.
    EXPECT_FALSE(LateModifyShown(school, true, 0, false));
    EXPECT_FALSE(LateModifyShown(school, false, -1, false));
    school.userPowerText = QStringLiteral("6");
    EXPECT_FALSE(LateModifyShown(school, false, 0, false));
    RecordRightsInput unit = Rights(20, 6);
    // The third argument is -1, which rules out the school path, so the true last argument has to
    // show the button by itself. Enrol type 1 then blocks it even with that argument still true.
    EXPECT_TRUE(LateModifyShown(unit, false, -1, true));
    unit.enrollType = 1;
    EXPECT_FALSE(LateModifyShown(unit, false, -1, true));
}

TEST(AthleteRecordRules, FingerPhotoAndInfoEntryRights)
{
    // One input serves the whole finger table. Role 22 with power 9, capture enabled and no mark
    // set is the state in which the rows can differ by stored fingers and approve type.
    RecordRightsInput in = Rights(22, 9);
    in.enableTakeFinger = 1;
    in.noFingerFlag = QStringLiteral("0");
    struct Case
    {
        const char *name;
        bool missing;
        int counts;
        int approveType;
        FingerButtons expected;
    };
    // The expected values stand in the order finger1, finger2, setNoFinger, matchFinger. With one
    // finger stored, the first button goes, the second stays and matching becomes possible.
    // Missing pictures bring both capture buttons back although the count is 2. With approve type
    // 3 both capture buttons and the no-finger mark are off, and matching depends on the count: on
    // for 2, off for 0.
    const Case cases[] = {
        {"pictures missing", true, 2, -1, {true, true, false, true}},
        {"one finger", false, 1, -1, {false, true, false, true}},
        {"two fingers", false, 2, -1, {false, false, false, true}},
        {"none stored: may mark no finger", false, 0, -1, {true, true, true, false}},
        {"approving for a game, fingers stored", false, 2, 3, {false, false, false, true}},
        {"approving for a game, none stored", false, 0, 3, {false, false, false, false}},
    };
    for (const Case &c : cases) {
        // The input is shared by the rows, so all three varying fields are written on each pass; a
        // field left out would keep the value of the row before.
        in.fingerPicturesMissing = c.missing;
        in.fingerCounts = c.counts;
        in.approveType = c.approveType;
        const FingerButtons b = FingerButtonsFor(in);
        // Arrays let the four flags be compared in one check without an equality operator on
        // FingerButtons. The extra parentheses are needed: the preprocessor would take the commas
        // inside the braces as separators between macro arguments.
        EXPECT_EQ((std::array{b.finger1, b.finger2, b.setNoFinger, b.matchFinger}),
                  (std::array{c.expected.finger1, c.expected.finger2, c.expected.setNoFinger, c.expected.matchFinger}))
            << c.name;
    }
    // The no-finger mark for a school user needs an enrol type 4, 5 or 0 with status up to 2.
    RecordRightsInput school = Rights(30, 9);
    school.enableTakeFinger = 1;
    school.noFingerFlag = QStringLiteral("0");
    school.enrollType = 1;
    EXPECT_FALSE(FingerButtonsFor(school).setNoFinger);
    school.enrollType = 5;
    EXPECT_TRUE(FingerButtonsFor(school).setNoFinger);
    // Same input as the accepted one except for the flag: once the athlete carries the no-finger
    // mark, setting it again isn't offered.
    school.noFingerFlag = QStringLiteral("1");
    EXPECT_FALSE(FingerButtonsFor(school).setNoFinger);

    RecordRightsInput photo = Rights(20, 6);
    EXPECT_FALSE(PhotoTakeShown(photo));
    photo.needDiploma = 1;
    EXPECT_TRUE(PhotoTakeShown(photo));
    // needDiploma is still 1 here, so approve type 0 has to override it.
    photo.approveType = 0;
    EXPECT_FALSE(PhotoTakeShown(photo));

    RecordRightsInput info = Rights(20, 6);
    info.mode = 4;
    EXPECT_FALSE(InfoEntryFor(info).shown); // power 6 is no entry user
    // The changes to info add up from here on. Power 9 in mode 4 gives kind 1; then mode 1 with
    // info type 2 and enrol type 8 gives kind 2; going to enrol type 2 alone hides the entry.
    // Reordering these lines changes what the checks test.
    info.userPower = 9;
    EXPECT_EQ(InfoEntryFor(info).kind, 1);
    info.mode = 1;
    info.infoType = 2;
    info.enrollType = 8;
    EXPECT_EQ(InfoEntryFor(info).kind, 2);
    info.enrollType = 2;
    EXPECT_FALSE(InfoEntryFor(info).shown);
}

TEST(AthleteRecordRules, RequestReportAndSchoolButtons)
{
    RecordRightsInput in = Rights(20, 6);
    in.infoType = 1;
    in.enrollType = 0;
    in.status = 4;
    in.enableRequestEnroll = 1;
    in.orgType = 1;
    in.unit = QStringLiteral("一中");
    RequestButtonRight r = RequestButtonFor(in);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.caption, QStringLiteral("业务功能申请"));
    EXPECT_TRUE(r.changeUnitEnabled);
    // No old unit has been set yet, so there is nothing to change and this entry stays off.
    EXPECT_FALSE(r.changeOldUnitEnabled);
    // This unit name turns off the change of the current unit. The old unit gets its own entry,
    // which comes on further down once oldUnit holds a name.
    in.unit = QStringLiteral("省体校");
    EXPECT_FALSE(RequestButtonFor(in).changeUnitEnabled);
    EXPECT_FALSE(RequestButtonFor(in).changeOldUnitEnabled);
    in.oldUnit = QStringLiteral("一中");
    EXPECT_TRUE(RequestButtonFor(in).changeOldUnitEnabled);
    // The organisation type acts on itemsVisible, a result separate from whether the button itself
    // is shown.
    in.orgType = 2;
    EXPECT_FALSE(RequestButtonFor(in).itemsVisible);
    // Hidden while a change request waits, for unfinished registrations and some enrol types.
    for (auto change : std::initializer_list<std::function<void(RecordRightsInput &)>>{
             [](auto &i) { i.changeDeclare = 2; }, [](auto &i) { i.status = 3; },
             [](auto &i) { i.enrollType = 1; i.status = 1; }, [](auto &i) { i.enrollType = 8; },
             [](auto &i) { i.mode = 4; i.enrollType = 4; }, [](auto &i) { i.enrollType = 9; },
             [](auto &i) { i.athleteType = 12; i.enrollType = 4; i.status = 1; }, [](auto &i) { i.enableRequestEnroll = 0; }}) {
        // A fresh copy per change keeps the changes from adding up, so a row can't pass because of
        // the one before it. The list holds std::function objects because lambdas of different
        // types can't share one initializer_list.
        RecordRightsInput hidden = in;
        change(hidden);
        EXPECT_FALSE(RequestButtonFor(hidden).shown);
    }
    // School work: the caption by enablerequest.
    RecordRightsInput school = Rights(30, 3);
    school.infoType = 2;
    EXPECT_FALSE(RequestButtonFor(school).shown);
    school.enableRequest = 1;
    EXPECT_EQ(RequestButtonFor(school).caption, QStringLiteral("业务功能申请"));
    school.enableRequest = 2;
    EXPECT_EQ(RequestButtonFor(school).caption, QStringLiteral("业务功能"));
    // enableRequest is still 2, which gave a caption just above, so mode 4 takes precedence over
    // it.
    school.mode = 4;
    EXPECT_FALSE(RequestButtonFor(school).shown);

    // Report button by role and power.
    RecordRightsInput report = Rights(30, 3);
    EXPECT_FALSE(ReportButtonFor(report).shown);
    report.userPower = 6;
    report.status = 2;
    ReportButtonRight shown = ReportButtonFor(report);
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.athleteInfo, true);
    EXPECT_EQ(shown.declareListNew, false);
    // Status 2 stays as set, so the drop from power 6 to 4 is what turns athleteInfo off.
    report.userPower = 4;
    EXPECT_EQ(ReportButtonFor(report).athleteInfo, false);
    RecordRightsInput coach = Rights(23, 0);
    EXPECT_FALSE(ReportButtonFor(coach).shown);
    // Role 23 gets the report button through this flag; with power 0 and no flag it was hidden.
    // Role 24 needs neither, as the last report check shows.
    coach.isSchoolCoach = true;
    EXPECT_EQ(ReportButtonFor(coach).athleteInfoSchool, true);
    EXPECT_EQ(ReportButtonFor(coach).athleteLog, false);
    EXPECT_TRUE(ReportButtonFor(Rights(24, 0)).shown);

    RecordRightsInput back = Rights(30, 6);
    back.infoType = 2;
    back.schoolStatus = 9;
    EXPECT_TRUE(ReturnSchoolShown(back));
    EXPECT_TRUE(QueryTotalShown(back));
    // Power 6 is enough to send a school record back and 5 is not, which pins the limit between
    // them.
    back.userPower = 5;
    EXPECT_FALSE(ReturnSchoolShown(back));
}

TEST(AthleteRecordRules, ChangeRequestPanelByKind)
{
    struct Case
    {
        int kind;
        const char *newValue;
        const char *oldText, *newText, *yearText;
        bool yearRow, typeRow;
        const char *suffix;
    };
    // Kinds 6 and 7 pack several values into one text, split at "|". For kind 6, " N1 | 2020 "
    // gives "N1" and "2020" trimmed, while a third part keeps its spaces; four parts leave all
    // texts empty. For kind 7, "协议|二中|2026-12-31|50" gives the score type, old text "二中", year
    // "2026" cut from the date, and new text "50"; five parts fall back to the athlete's name as
    // old text. For kind 8, "x" reads the same as "0".
    const Case cases[] = {
        {0, "田径", "游泳", "田径", "", false, false, " 转项申请"},
        {2, "二中", "游泳", "二中", "", false, false, " 变更单位申请"},
        {4, "原因", "游泳", "原因", "", false, false, " 无身份证注册申请"},
        {6, "N1", "N1", "", "", true, false, " 全国注册号登记申请"},
        {6, " N1 | 2020 ", "N1", "2020", "", true, false, " 全国注册号登记申请"},
        {6, "N1|2020| 2024 ", "N1", "2020", " 2024 ", true, false, " 全国注册号登记申请"},
        {6, "a|b|c|d", "", "", "", true, false, " 全国注册号登记申请"},
        {7, "协议", "", "", "", true, true, " 双计分或协议计分申请"},
        {7, "协议| 二中 ", "二中", "", "", true, true, " 双计分或协议计分申请"},
        {7, "协议|二中|2026-12-31", "二中", "", "2026", true, true, " 双计分或协议计分申请"},
        {7, "协议|二中|2026-12-31|50", "二中", "50", "2026", true, true, " 双计分或协议计分申请"},
        {7, "a|b|c|d|e", "张三", "", "", true, true, " 双计分或协议计分申请"},
        {8, "0", "是省外户籍", "取消省外户籍", "", false, false, " 变更省外户籍标志申请"},
        {8, "1", "非省外户籍", "设置省外户籍", "", false, false, " 变更省外户籍标志申请"},
        {8, "x", "是省外户籍", "取消省外户籍", "", false, false, " 变更省外户籍标志申请"},
        {10, "到期", "", "", "到期", true, false, " 交流终止或到期返回申请"},
        {12, "伤病", "320101", "伤病", "", false, false, " 退役申请"},
        {13, "王教练", "游泳", "王教练", "", false, false, " 变更教练申请"},
    };
    for (const Case &c : cases) {
        // The old value, name and ID number passed here differ from one another, so the expected
        // old text reveals which argument was used: kind 12 takes the ID number, kind 13 the old
        // value. Status 2 supplies the " 待审核" ending checked below.
        const ChangeRequestView v = ChangeRequestFor(c.kind, 2, QStringLiteral("游泳"), QString::fromUtf8(c.newValue),
                                                     QStringLiteral("张三"), QStringLiteral("320101"));
        // Several rows share a kind, so the value is added to tell them apart in a failure
        // message.
        const std::string name = std::to_string(c.kind) + " " + c.newValue;
        EXPECT_TRUE(v.known) << name;
        EXPECT_EQ(v.oldText, QString::fromUtf8(c.oldText)) << name;
        EXPECT_EQ(v.newText, QString::fromUtf8(c.newText)) << name;
        EXPECT_EQ(v.yearText, QString::fromUtf8(c.yearText)) << name;
        EXPECT_EQ(v.yearRow, c.yearRow) << name;
        EXPECT_EQ(v.typeRow, c.typeRow) << name;
        EXPECT_EQ(v.title, QStringLiteral("张三") + QString::fromUtf8(c.suffix) + QStringLiteral(" 待审核")) << name;
    }
    EXPECT_EQ(ChangeRequestFor(7, 2, {}, QStringLiteral("协议|二中"), {}, {}).scoreType, QStringLiteral("协议"));
    EXPECT_FALSE(ChangeRequestFor(10, 2, {}, {}, {}, {}).oldNewShown);
    EXPECT_EQ(ChangeRequestFor(10, 2, {}, {}, {}, {}).yearCaption, QStringLiteral("原因说明"));
    EXPECT_TRUE(ChangeRequestFor(1, 3, {}, {}, QStringLiteral("张三"), {}).title.endsWith(QStringLiteral(" 已审核否决")));
    EXPECT_TRUE(ChangeRequestFor(1, 4, {}, {}, QStringLiteral("张三"), {}).title.endsWith(QStringLiteral(" 已审核通过")));
    // Compared in full, because status 5 has no ending of its own and the title must stop after
    // the request's text.
    EXPECT_EQ(ChangeRequestFor(1, 5, {}, {}, QStringLiteral("张三"), {}).title, QStringLiteral("张三 交流申请"));
    for (int unknown : {3, 9, 15, -1}) {
        // Non-empty values go in on purpose: an unknown kind must leave the texts empty and not
        // pass "a" and "b" through to the panel.
        const ChangeRequestView v = ChangeRequestFor(unknown, 2, QStringLiteral("a"), QStringLiteral("b"), {}, {});
        EXPECT_FALSE(v.known);
        EXPECT_TRUE(v.oldText.isEmpty() && v.newText.isEmpty() && v.title.isEmpty());
    }

    // Decision buttons by role.
    ChangeRequestButtons approver = ChangeRequestButtonsFor(22, 9, 2);
    // panelShown is an optional with three states, so its content is compared. EXPECT_TRUE on the
    // optional would test for presence and accept a held false.
    EXPECT_EQ(approver.panelShown, true);
    EXPECT_TRUE(approver.approveOK && approver.approveFail && approver.requestUndo && !approver.approveCancel);
    // Status 4 is already approved, so the approve button gives way to the one that cancels the
    // approval.
    approver = ChangeRequestButtonsFor(22, 9, 4);
    EXPECT_TRUE(!approver.approveOK && approver.approveCancel);
    // Role 20 may withdraw a waiting request but not decide it, and loses the panel once the
    // status is 4.
    ChangeRequestButtons unit = ChangeRequestButtonsFor(20, 1, 2);
    EXPECT_EQ(unit.panelShown, true);
    EXPECT_TRUE(unit.requestUndo && !unit.approveOK);
    EXPECT_EQ(ChangeRequestButtonsFor(20, 1, 4).panelShown, false);
    // An empty result differs from false: for role 30 with power 5 the rule makes no decision on
    // the panel, while power 6 asks for it to be shown.
    EXPECT_EQ(ChangeRequestButtonsFor(30, 5, 2).panelShown, std::nullopt);
    EXPECT_EQ(ChangeRequestButtonsFor(30, 6, 2).panelShown, true);
}

TEST(AthleteRecordRules, SchoolRequestLayoutByApproveType)
{
    struct Case
    {
        int type;
        bool start, end, typeRow, remark;
        const char *startCaption, *remarkCaption;
        int list;
        bool readOnly;
    };
    // The list number goes with the type row: 1 for types 2 to 4, 2 for type 5, and 0 wherever the
    // row is hidden. Types 0 and 6 show the same empty layout and differ in readOnly alone, so
    // that flag can't be derived from the visible rows.
    const Case cases[] = {
        {0, false, false, false, false, "", "", 0, true},
        {1, true, false, false, true, "离校时间", "离校原因", 0, true},
        {2, true, true, true, true, "集训时间", "集训单位/地点", 1, true},
        {3, true, false, true, true, "返校时间", "集训单位/地点", 1, true},
        {4, true, false, true, true, "转正时间", "集训单位/地点", 1, true},
        {5, true, false, true, true, "输送时间", "输送单位", 2, true},
        {6, false, false, false, false, "", "", 0, false},
        {7, true, true, false, true, "起始时间", "假期名称", 0, true},
        {8, false, false, false, true, "", "转训项目", 0, true},
    };
    for (const Case &c : cases) {
        const SchoolRequestLayout l = SchoolRequestLayoutFor(c.type);
        EXPECT_TRUE(l.known) << c.type;
        EXPECT_EQ((std::array{l.startShown, l.endShown, l.typeShown, l.remarkShown}),
                  (std::array{c.start, c.end, c.typeRow, c.remark}))
            << c.type;
        EXPECT_EQ(l.startCaption, QString::fromUtf8(c.startCaption)) << c.type;
        EXPECT_EQ(l.remarkCaption, QString::fromUtf8(c.remarkCaption)) << c.type;
        EXPECT_EQ(l.typeList, c.list) << c.type;
        EXPECT_EQ(l.readOnlyWithStatus, c.readOnly) << c.type;
    }
    // These two values lie just outside the table's range of 0 to 8 and must be reported as
    // unknown.
    EXPECT_FALSE(SchoolRequestLayoutFor(-1).known);
    EXPECT_FALSE(SchoolRequestLayoutFor(9).known);
    // Reply integers: empty, absent or not a number read as the default.
    EXPECT_EQ(ReplyInt(QStringLiteral("3"), -1), 3);
    EXPECT_EQ(ReplyInt(QString(), -1), -1);
    // The whole text has to be a number: "2x" gives the default 0, not the leading 2.
    EXPECT_EQ(ReplyInt(QStringLiteral("2x"), 0), 0);
}

TEST(AthleteRecordRules, RecordTextsAndCoachPickers)
{
    struct Birth
    {
        const char *year, *idCard, *caption, *prompt, *text;
    };
    // With no year, the ID prefixes p-, M- and H- switch the field to a birth date and start its
    // text with "["; X- or a plain number leaves it as an age. A year that is present wins over
    // the prefix, as "15" with "p-123" shows.
    const Birth births[] = {
        {"", "p-123", "出生年月", "无出生年月", "["},
        {"", "M-9", "出生年月", "无出生年月", "["},
        {"", "H-", "出生年月", "无出生年月", "["},
        {"15", "p-123", "参赛年龄", "无参赛年龄", "15"},
        {"", "320101", "参赛年龄", "无参赛年龄", ""},
        {"", "X-1", "参赛年龄", "无参赛年龄", ""},
    };
    for (const Birth &b : births) {
        const BirthField f = BirthFieldFor(QString::fromUtf8(b.year), QString::fromUtf8(b.idCard));
        EXPECT_EQ(f.caption, QString::fromUtf8(b.caption)) << b.idCard;
        EXPECT_EQ(f.prompt, QString::fromUtf8(b.prompt)) << b.idCard;
        EXPECT_EQ(f.text, QString::fromUtf8(b.text)) << b.idCard;
    }
    // An empty finger text is replaced by the "not captured" wording, while a given text is
    // appended as it is.
    EXPECT_EQ(FingerStatusText(1, {}), QStringLiteral("已关联身份证...未采集指纹"));
    EXPECT_EQ(FingerStatusText(0, QStringLiteral("无图片")), QStringLiteral("未关联身份证...无图片"));
    for (const char *id : {"0", "11", "20"})
        EXPECT_TRUE(AutoShowFirstPhoto(true, {QString::fromLatin1(id), QStringLiteral("12")})) << id;
    // The first entry decides: "12" in front blocks the automatic display even though "0" follows.
    // The empty list below must give false without a first entry being read.
    EXPECT_FALSE(AutoShowFirstPhoto(true, {QStringLiteral("12"), QStringLiteral("0")}));
    EXPECT_FALSE(AutoShowFirstPhoto(false, {QStringLiteral("0")}));
    EXPECT_FALSE(AutoShowFirstPhoto(true, {}));

    const CoachHistoryText released = CoachHistoryTextFor(QStringLiteral("王"), QStringLiteral("0"), QStringLiteral("0"),
                                                          QStringLiteral("2020"), QStringLiteral("2022"));
    EXPECT_EQ(released.text, QStringLiteral("王\t次教练\t【已解除】"));
    EXPECT_EQ(released.detail, QStringLiteral("起始时间:2020\t截止时间:2022"));
    // The button names the opposite of the current state, so a released coach is offered the
    // return.
    EXPECT_EQ(released.button, QStringLiteral("恢复"));
    // Empty flags count as head coach and still teaching; it takes an explicit "0" to get the
    // other wording.
    const CoachHistoryText plain = CoachHistoryTextFor(QStringLiteral("李"), {}, {}, {}, {});
    EXPECT_EQ(plain.text, QStringLiteral("李\t主教练\t【在教】"));
    EXPECT_EQ(plain.button, QStringLiteral("解除"));

    // Coach views, and "may change as role 30" by access mode and power.
    CoachPickerInput school{2, 1, 30, 6, 3, 12};
    EXPECT_EQ(CoachViewFor(school), CoachView::School);
    EXPECT_TRUE(MayChangeCoachAs(school, 30));
    school.accessMode = 4;
    EXPECT_FALSE(MayChangeCoachAs(school, 30));
    EXPECT_EQ(CoachViewFor({6, 6, 23, 3, 3, 11}), CoachView::School);
    EXPECT_EQ(CoachViewFor({1, 1, 22, 9, 3, 11}), CoachView::Unit);
    // Differs from the line above in its first number alone, 5 in place of 1, and the next line
    // differs from it in the role, 24 in place of 22. Either change is enough to lose the view.
    EXPECT_EQ(CoachViewFor({5, 1, 22, 9, 3, 11}), CoachView::None);
    EXPECT_EQ(CoachViewFor({1, 1, 24, 9, 3, 11}), CoachView::None);
    // URL parts: each value one encoded segment; the condition tail as written.
    EXPECT_EQ(SchoolCoachListUrl(QStringLiteral("100"), QStringLiteral("S/1"), QStringLiteral("游泳")),
              QStringLiteral("100/S%2F1/-1/%E6%B8%B8%E6%B3%B3//a.Status in (2,4) "));
    // The unit form has one segment more than the school form: an empty one stands between the
    // unit name and -1.
    EXPECT_EQ(UnitCoachListUrl(QStringLiteral("100"), QStringLiteral("一中"), QStringLiteral("x")),
              QStringLiteral("100/%E4%B8%80%E4%B8%AD//-1/x//a.Status in (2,4) "));
}

TEST(AthleteRecordRules, EditRightsByRule)
{
    // Each case: the rule, then one letter per group (1 on, 0 off, k keep) and the delete state.
    // Groups: unit sport identity school trainingtime coach schoolnumber household family grade class origin
    //         dormitory culture trainingperiod birthyear flags.
    struct Case
    {
        const char *name;
        EditRightsInput in;
        const char *rule;
        const char *groups;
        DeleteState del;
    };
    // Defaults that suit many rows: school coach, full access and flags enabled. Rows where one of
    // these matters override it through the helper below.
    auto input = [](int userFlag, int power, int athleteType, int enrollType, int status) {
        EditRightsInput in;
        in.userFlag = userFlag;
        in.userPower = power;
        in.athleteType = athleteType;
        in.enrollType = enrollType;
        in.status = status;
        in.isSchoolCoach = true;
        in.accessMode = 3;
        // Feeds the last group, flags. Rule 8 ends in 1 with it and in 0 in the final row, which
        // clears it.
        in.enableFlag = 1;
        return in;
    };
    auto with = [](EditRightsInput in, auto change) {
        change(in);
        return in;
    };
    const DeleteState H = DeleteState::Hidden, S = DeleteState::Shown;
    // Pairs of rows show what a condition moves. Under rule 3, going from status 2 to 3 turns off
    // schoolnumber alone. Under rule 5, losing X clears the first nine groups, unit to family,
    // while grade, class, origin, dormitory and trainingperiod stay on. Under rule 7, Y adds sport
    // and identity. Rule 9 without Z loses unit to grade, except coach, which is off either way.
    // Several rules can fit one user, so the rule name is part of the expectation.
    const Case cases[] = {
        {"22 power 10 on a school athlete", input(22, 10, 12, 0, 4), "1", "001k1k111kkkkkk11", H},
        {"22 power 9 on a school athlete falls to rule 9", with(input(22, 9, 12, 0, 4), [](auto &i) { i.isSchoolCoach = false; }), "9", "1111101111000k011", H},
        {"2a", input(30, 10, 12, 1, 4), "2a", "00111111111111111", H},
        {"2b", input(30, 6, 12, 3, 4), "2b", "00010100011110100", H},
        {"2c", input(30, 6, 12, 0, 1), "2c", "11111111111110101", S},
        {"2d", with(input(30, 9, 12, 0, 2), [](auto &i) { i.modifyKind = 7; }), "2d", "11111111111111101", H},
        {"2e status 2, no kind", input(30, 9, 12, 0, 2), "2e", "00010100011111100", H},
        {"2e status 4", input(30, 6, 12, 0, 4), "2e", "00010100011110100", H},
        {"3 status 2", input(30, 4, 12, 0, 2), "3", "00000010011001000", H},
        {"3 status 3", input(30, 4, 12, 0, 3), "3", "00000000011001000", H},
        {"4", input(30, 5, 12, 0, 4), "4", "00000000000010000", H},
        {"5 X on", input(23, 1, 12, 0, 2), "5", "11111111111110100", H},
        {"5 X off by status", input(23, 1, 12, 0, 3), "5", "00000000011110100", H},
        {"5 X off by school mode", with(input(23, 1, 12, 0, 1), [](auto &i) { i.schoolStatus = 18; i.schoolAdminMode = 1; }), "5", "00000000011110100", H},
        {"6", input(30, 3, 12, 0, 4), "6", "0000000100000k000", H},
        {"7 Y off", with(input(20, 6, 11, 1, 4), [](auto &i) { i.isSchoolCoach = false; }), "7", "0001111111000kk01", H},
        {"7 Y on, deletable", with(input(20, 6, 11, 0, 1), [](auto &i) { i.isSchoolCoach = false; }), "7", "0111111111000kk01", S},
        {"7 role 34 never deletes", with(input(34, 6, 11, 0, 1), [](auto &i) { i.isSchoolCoach = false; }), "7", "0111111111000kk01", H},
        {"7 Y on in function type 10", with(input(24, 2, 11, 1, 4), [](auto &i) { i.orgFuncType = 10; }), "7", "0111111111000kk01", H},
        {"8", input(22, 6, 11, 0, 4), "8", "0000000000000k001", H},
        {"9 Z off when view only", with(input(22, 9, 11, 0, 4), [](auto &i) { i.accessMode = 4; }), "9", "0000000000000k011", H},
        {"9 type 25 deletable", input(22, 9, 25, 1, 4), "9", "1111101111000k011", S},
        {"10", input(26, 1, 11, 0, 4), "10", "0011111111000k000", H},
        {"flags off without the enable flag", with(input(22, 6, 11, 0, 4), [](auto &i) { i.enableFlag = 0; }), "8", "0000000000000k000", H},
    };
    for (const Case &c : cases) {
        const EditRights r = EditRightsFor(c.in);
        EXPECT_EQ(r.rule, QString::fromLatin1(c.rule)) << c.name;
        // Joins the states in enum order into one string, so a failure shows the whole row at
        // once. EditGroup::Count bounds the loop: a group added before it needs a new letter at
        // the same place in every row.
        QString cells;
        for (size_t g = 0; g < size_t(EditGroup::Count); ++g)
            cells += r.groups[g] == GroupState::Keep ? 'k' : r.groups[g] == GroupState::On ? '1' : '0';
        EXPECT_EQ(cells, QString::fromLatin1(c.groups)) << c.name;
        EXPECT_EQ(r.deleteButton, c.del) << c.name;
    }
    EditRightsInput five;
    // Info type 5 comes before the role rules: role 22 with power 9 reaches rule 9 in the table,
    // but here rule 0 must win.
    five.infoType = 5;
    five.userFlag = 22;
    five.userPower = 9;
    const EditRights zero = EditRightsFor(five);
    EXPECT_EQ(zero.rule, QStringLiteral("0"));
    EXPECT_TRUE(zero.professionalOnly);
    // Keep is a third state beside shown and hidden: this rule makes no decision on the delete
    // button.
    EXPECT_EQ(zero.deleteButton, DeleteState::Keep);
}
