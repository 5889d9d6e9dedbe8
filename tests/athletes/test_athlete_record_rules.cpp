// The record's rules as plain functions: rights, request panels, edit rights, request bodies.
#include "AthleteRecordRules.h"
#include "DataModuleFixture.h"

#include <gtest/gtest.h>

namespace {

RecordRightsInput Rights(int userFlag, int power)
{
    RecordRightsInput in;
    in.userFlag = userFlag;
    in.userType = userFlag;
    in.userPower = power;
    in.mode = 1;
    in.accessMode = 3;
    in.athleteType = 11;
    return in;
}

} // namespace

TEST(AthleteRecordRules, ModifyButtonByRulesM1ToM8)
{
    struct Case
    {
        const char *name;
        RecordRightsInput in;
        bool shown;
        int kind;
    };
    auto with = [](RecordRightsInput in, auto change) {
        change(in);
        return in;
    };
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
        const ModifyRight r = ModifyRightFor(c.in);
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.kind, c.kind) << c.name;
    }
    // Late rules: M7 by the school request's approve type and the power text, M8 by a shown approve button.
    RecordRightsInput school = Rights(30, 4);
    school.athleteType = 12;
    school.requestID = 5;
    school.userPowerText = QStringLiteral("4");
    EXPECT_TRUE(LateModifyShown(school, false, 0, false));
    EXPECT_FALSE(LateModifyShown(school, true, 0, false));
    EXPECT_FALSE(LateModifyShown(school, false, -1, false));
    school.userPowerText = QStringLiteral("6");
    EXPECT_FALSE(LateModifyShown(school, false, 0, false));
    RecordRightsInput unit = Rights(20, 6);
    EXPECT_TRUE(LateModifyShown(unit, false, -1, true));
    unit.enrollType = 1;
    EXPECT_FALSE(LateModifyShown(unit, false, -1, true));
}
