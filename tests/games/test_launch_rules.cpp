// What each launcher hands its page, for every launcher and the role and item variants that
// change it.
#include "GameLaunchRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A declaring-game item (athlete type 16, game 7) selected by an organisation manager.
LaunchInput baseInput()
{
    // Fields not set here keep the defaults of LaunchInput, and the rows rely on that for
    // isSchoolCoach, the choice boxes and the school picker. The values are meant to be recognised
    // in the expected texts: QA is the query addon, 16 the athlete type, 7 the game. A change here
    // shifts the meaning of rows in both the athlete and the staff table.
    LaunchInput in;
    in.userFlag = 22;
    in.userPower = 9;
    in.orgFuncType = 1;
    in.staffID = QStringLiteral("S1");
    in.schoolID = QStringLiteral("SC0");
    in.schoolName = QStringLiteral("本校");
    in.unit = QStringLiteral("市体育局");
    in.enrollAthleteType = 16;
    in.gameID = 7;
    in.approveType = -1;
    in.enableEnroll = 1;
    in.enableInfo = true;
    in.queryAddon = QStringLiteral("QA");
    in.gameName = QStringLiteral("市运会");
    return in;
}

// Flattens a launch to one line, so one comparison covers the printed fields and a failure shows
// them together. Inside the brackets stand opener arguments in a fixed order, with three flags run
// together: 011 means queryWithoutSport off, mayAdd on, idCardEntry on.
QString render(const AthleteLaunch &l)
{
    // Without an opener the text ends here, so a row that expects "none" says nothing about the
    // remaining fields.
    if (!l.opener)
        return QStringLiteral("none");
    // The opener's numeric value is the index, so the names must stand in the order of the
    // enumerators. A new opener needs its name at the matching place; a value of 8 or more would
    // read past the end.
    static const char *const names[] = {"Plain",  "WithFilter", "QueryAll",    "WithRights",
                                        "InMode", "WithAccess", "ForApproval", "ForToDo"};
    // Each arg() fills the lowest-numbered marker still left. An addon that itself held a percent
    // sign and a digit would therefore be filled by the later arguments; the addons in the table
    // hold none.
    QString text = QStringLiteral("%1(%2,%3,%4,%5%6%7,%8,%9)")
                       .arg(QLatin1String(names[int(*l.opener)]))
                       .arg(l.athleteType)
                       .arg(l.gameID)
                       .arg(l.queryAddon)
                       .arg(int(l.queryWithoutSport))
                       .arg(int(l.mayAdd))
                       .arg(int(l.idCardEntry))
                       .arg(l.mode)
                       .arg(l.last);
    // From here on a word is added only when its value is set. Because the whole text is compared,
    // a word missing from an expected text asserts that the flag is off.
    if (l.querySchool)
        text += QStringLiteral(" school");
    if (l.accessMode3)
        text += QStringLiteral(" access3");
    if (l.enableInfo)
        text += QStringLiteral(" info");
    if (l.busy)
        text += QStringLiteral(" busy");
    return text;
}

// One row of the athlete table: the launcher, a change to the base input, and the rendered launch.
// Rows are brace-initialised, so the order of the members matters.
struct AthleteCase
{
    const char *handler;
    // Called for every row, so it must hold a callable: an empty std::function would throw. Rows
    // without a change pass none.
    std::function<void(LaunchInput &)> tweak;
    const char *expected;
};

void none(LaunchInput &) {}

} // namespace

// Rows for the same launcher differ in as few inputs as possible, so a pair of neighbours shows
// which input a rule depends on. Where a rule has a power limit, the two rows stand on either side
// of it.
TEST(LaunchRules, AthleteLaunchersHandTheirPageWhatTheRoleAndItemCallFor)
{
    const AthleteCase cases[] = {
        // Default type and may-add: a game's type stands; below 10 the role picks one.
        {"btnAthleteMangeClick", none, "WithRights(16,7,QA,001,0,0) info busy"},
        {"btnAthleteMangeClick", [](LaunchInput &in) { in.userFlag = 20; }, "WithRights(16,7,QA,011,0,0) info busy"},
        {"btnAthleteMangeClick",
         [](LaunchInput &in) {
             // Type 0 leaves the choice to the role. User flag 23 with isSchoolCoach gives 12, the
             // same flag without it gives 13, and the base flag 22 gives 11.
             in.enrollAthleteType = 0;
             in.isSchoolCoach = true;
             in.userFlag = 23;
         },
         "WithRights(12,7,QA,011,0,0) info busy"},
        {"btnAthleteMangeClick",
         [](LaunchInput &in) {
             in.enrollAthleteType = 0;
             in.userFlag = 23;
         },
         "WithRights(13,7,QA,011,0,0) info busy"},
        {"btnAthleteMangeClick", [](LaunchInput &in) { in.enrollAthleteType = 0; },
         "WithRights(11,7,QA,011,0,0) info busy"},
        {"btnAthleteMangeClick",
         [](LaunchInput &in) {
             in.enrollAthleteType = 0;
             // With enrolment closed the type is still picked as 11, but may-add drops out: the
             // flags go from 011 to 001.
             in.enableEnroll = 0;
         },
         "WithRights(11,7,QA,001,0,0) info busy"},
        {"btnAddAthleteClick", [](LaunchInput &in) { in.enrollAthleteType = 3; },
         "WithRights(11,7,,110,0,0) info busy"},
        // Approval kinds: the query-without-sport flag follows approve type -2.
        {"btnAthleteDeclareClick", none, "ForApproval(16,7,QA,001,4,-1) info"},
        {"btnAthleteDeclareClick", [](LaunchInput &in) { in.approveType = -2; }, "ForApproval(16,7,QA,101,4,-2) info"},
        {"btnAthleteApproveClick", none, "ForApproval(16,7,QA,000,2,-1) info busy"},
        {"btnAthleteQueryClick", none, "WithRights(16,7,QA,000,0,0) info busy"},
        {"btnAthleteQuery_EnrollClick", [](LaunchInput &in) { in.approveType = -2; },
         "InMode(16,7,QA,100,4,0) info"},
        {"btnAthleteQuery_PublicClick", none, "InMode(16,7,QA,000,15,0) info busy"},
        {"btnModifyAthleteClick", none, "WithRights(16,7,QA,101,0,0) busy"},
        // To-do work never carries the item's game, and no enable-info.
        {"btnApproveDoClick", [](LaunchInput &in) { in.approveType = 3; }, "ForApproval(16,0,QA,101,3,3) busy"},
        {"btnApproveBackClick", none, "ForApproval(16,0,QA,001,1,-1) access3 info busy"},
        {"btnApproveBackClick", [](LaunchInput &in) { in.userFlag = 20; },
         "ForApproval(16,0,QA,101,1,-1) access3 info busy"},
        {"btnApproveDoSchoolClick", [](LaunchInput &in) { in.approveType = 0; }, "ForToDo(12,0,QA,100,0,0) busy"},
        {"btnApproveDoSchoolClick", [](LaunchInput &in) { in.approveType = 8; }, "ForToDo(12,0,QA,100,0,8) busy"},
        {"btnApproveDoSchoolClick", [](LaunchInput &in) { in.approveType = 9; }, "none"},
        {"btnApproveDoSchoolClick", none, "none"},
        {"btnApproveDoSchoolClick", [](LaunchInput &in) { in.approveType = -2; }, "none"},
        {"btnApproveAthleteSchoolClick", [](LaunchInput &in) { in.userPower = 3; },
         "WithRights(12,0, SchoolStatus<8 and approvestatus<9 and approvestatus=3,100,0,0) info busy"},
        {"btnApproveAthleteSchoolClick", none,
         "WithRights(12,0, SchoolStatus<8 and approvestatus<9 ,100,0,0) info busy"},
        // School athletes by organisation, role and power.
        {"btnAthleteSchoolClick", none, "WithRights(12,0,QA,000,0,0) school info busy"},
        {"btnAthleteSchoolClick",
         [](LaunchInput &in) {
             // Organisation type 6 splits flag 30 by power: at 5 the page opens through WithRights
             // without may-add, at 6 through InMode with it. The base organisation type 1 gives
             // flag 30 WithRights and may-add even though its power is 9.
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 5;
         },
         "WithRights(12,0,QA,000,0,0) school info busy"},
        {"btnAthleteSchoolClick",
         [](LaunchInput &in) {
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 6;
         },
         "InMode(12,0,QA,010,0,0) school info busy"},
        {"btnAthleteSchoolClick",
         [](LaunchInput &in) {
             // For flag 23 in an organisation of type 6 it is queryWithoutSport that is set, not
             // may-add: 100 against the 010 of flag 30 with power 6.
             in.orgFuncType = 6;
             in.userFlag = 23;
         },
         "InMode(12,0,QA,100,0,0) school info busy"},
        {"btnAthleteSchoolClick", [](LaunchInput &in) { in.userFlag = 30; },
         "WithRights(12,0,QA,010,0,0) school info busy"},
        {"btnAthleteSchoolClick",
         [](LaunchInput &in) {
             // The same flag 23 under organisation type 1 goes through WithRights with may-add,
             // the result flag 30 gets there.
             in.userFlag = 23;
             in.isSchoolCoach = true;
         },
         "WithRights(12,0,QA,010,0,0) school info busy"},
        {"btnCultureResultClick", none, "InMode(16,7,QA,000,5,0) info busy"},
        {"btnCultureQueryClick", none, "InMode(16,7,QA,000,7,0) info busy"},
        // Editable flags of the record pages.
        {"btnAthleteGameResultClick", [](LaunchInput &in) { in.userFlag = 23; },
         "WithAccess(16,7,QA,000,19,1) info busy"},
        {"btnAthleteGameResultClick",
         [](LaunchInput &in) {
             // Under organisation type 6 the item's athlete type 16 gives way to 12 and the mode
             // is 9 instead of 19, while game 7 stays. The last number is the editable flag: 0
             // here for flag 23, though the same flag has 1 under organisation type 1.
             in.orgFuncType = 6;
             in.userFlag = 23;
             in.userPower = 2;
         },
         "WithAccess(12,7,QA,000,9,0) info busy"},
        {"btnAthleteGameResultClick",
         [](LaunchInput &in) {
             // Only the user flag differs from the row before, and it alone turns the editable
             // flag on.
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 2;
         },
         "WithAccess(12,7,QA,000,9,1) info busy"},
        {"btnAthleteGameResultClick", none, "WithAccess(16,7,QA,000,19,0) info busy"},
        {"btnAthleteMedicalClick",
         [](LaunchInput &in) {
             // For flag 30 the record pages grant editing by power, each with its own limit.
             // Medical is editable at power 1 and not at 5.
             in.userFlag = 30;
             in.userPower = 1;
         },
         "WithAccess(16,7,QA,000,12,1) info busy"},
        {"btnAthleteMedicalClick",
         [](LaunchInput &in) {
             in.userFlag = 30;
             in.userPower = 5;
         },
         "WithAccess(16,7,QA,000,12,0) info busy"},
        {"btnAthleteTechincalClick",
         [](LaunchInput &in) {
             // The technical page is editable at power 0 and no longer at 3.
             in.userFlag = 30;
             in.userPower = 0;
         },
         "WithAccess(16,7,QA,000,11,1) info busy"},
        {"btnAthleteTechincalClick",
         [](LaunchInput &in) {
             in.userFlag = 30;
             in.userPower = 3;
         },
         "WithAccess(16,7,QA,000,11,0) info busy"},
        {"btnSchoolTeamClick",
         [](LaunchInput &in) {
             // The team page reaches higher than the two before: power 6 may still edit, 7 may
             // not.
             in.userFlag = 30;
             in.userPower = 6;
         },
         "WithAccess(16,7,QA,000,14,1) info busy"},
        {"btnSchoolTeamClick",
         [](LaunchInput &in) {
             in.userFlag = 30;
             in.userPower = 7;
         },
         "WithAccess(16,7,QA,000,14,0) info busy"},
        {"btnGunManageClick", none, "WithAccess(16,7,QA,000,21,1) info busy"},
        {"btnAthleteManage_GunClick", none, "WithAccess(16,7,QA,010,22,1) info busy"},
        {"btnGunBuyPlanClick", none, "WithAccess(16,7,QA,000,23,1) info busy"},
        {"btnNoSuchClick", none, "none"},
    };
    for (const AthleteCase &c : cases) {
        // Built anew for every row; a shared input would carry one row's tweak into the next and
        // make the results depend on the order of the table.
        LaunchInput in = baseInput();
        c.tweak(in);
        // Expected texts can hold Chinese and are read as UTF-8; handler names are plain ASCII,
        // for which Latin-1 is enough.
        EXPECT_EQ(render(AthleteLaunchFor(QString::fromLatin1(c.handler), in)), QString::fromUtf8(c.expected))
            << c.handler << " expected " << c.expected;
    }
}

// The same input is changed step by step, so every check builds on the settings above it. The unit
// and sport choices stay filled throughout, which shows that approve type and visibility decide
// whether they count.
TEST(LaunchRules, AthleteQueryAddsUnitAndSportOnlyForQueryAllItems)
{
    LaunchInput in = baseInput();
    in.conditionVisible = true;
    in.unitChoice = QStringLiteral("O'Neil队");
    in.sportChoice = QStringLiteral("田径");
    EXPECT_EQ(AthleteQueryText(in), QStringLiteral("QA")); // approve type -1: the boxes are ignored

    in.approveType = -2;
    // Each added condition starts and ends with a blank, hence the two blanks before the second
    // "and". The quote in the unit is doubled to stay inside the SQL literal: O'Neil队 becomes
    // 'O''Neil队'.
    EXPECT_EQ(AthleteQueryText(in), QStringLiteral("QA and a.fDBDW='O''Neil队'  and a.fCSXM='田径' "));

    // An addon that already limits the unit keeps its own limit, and the chosen unit is left out.
    // The field is written in lower case here while the added condition uses a.fDBDW, so the test
    // for it must ignore case. The sport is still added.
    in.queryAddon = QStringLiteral(" and a.fdbdw='A' ");
    EXPECT_EQ(AthleteQueryText(in), QStringLiteral(" and a.fdbdw='A'  and a.fCSXM='田径' "));

    // With the boxes hidden the addon comes back unchanged, even for approve type -2 and with
    // choices still stored.
    in.conditionVisible = false;
    EXPECT_EQ(AthleteQueryText(in), in.queryAddon);
}

namespace {

// Prints only what applies to the setter, so a row leaves the omitted fields unchecked: a refused
// launch shows just its busy flag, and Filtered shows no add flag.
QString render(const StaffLaunch &l)
{
    if (l.refused)
        return QStringLiteral("refused") + (l.busy ? QStringLiteral(" busy") : QString());
    // Indexed by the setter's numeric value, so the order must follow the enumerators.
    static const char *const names[] = {"None", "Filtered", "Editable", "Approval"};
    // The square brackets make blanks at either end of the filter visible, as in "[ status<=4 ]";
    // they are part of what is checked.
    QString text = QStringLiteral("%1(%2,%3,[%4]").arg(QLatin1String(names[int(l.setter)])).arg(l.staffType).arg(l.mode).arg(l.filter);
    if (l.setter != StaffSetter::Filtered)
        text += QStringLiteral(",%1").arg(int(l.add));
    if (l.setter == StaffSetter::Approval)
        text += QStringLiteral(",%1,%2").arg(int(l.own)).arg(l.approveType);
    text += QLatin1Char(')');
    // A school that is present but empty prints " school=/", which differs from no school at all,
    // where nothing is printed.
    if (l.school)
        text += QStringLiteral(" school=%1/%2").arg(l.school->id, l.school->name);
    // Tests whether a game is present, not whether it is nonzero: btnGameStaffClick with game 0
    // expects " game=0".
    if (l.game)
        text += QStringLiteral(" game=%1").arg(*l.game);
    if (l.busy)
        text += QStringLiteral(" busy");
    return text;
}

struct StaffCase
{
    const char *handler;
    // The third argument of StaffLaunchFor. Button rows pass 0; the mUser rows pass a staff type,
    // which the role may still change: tag 23 gives type 23 for user flag 20 but 24 for user flag
    // 24.
    int tag;
    std::function<void(LaunchInput &)> tweak;
    const char *expected;
};

// The quote in the id shows up doubled in filters, 'SC''9', but unchanged in the school handed to
// the page.
void picker(LaunchInput &in)
{
    in.schoolPickerVisible = true;
    in.pickedSchool = PickedSchool{QStringLiteral("SC'9"), QStringLiteral("九中")};
}

// Shows the picker without touching pickedSchool. It stands for "nothing picked" only on an input
// that picker has not filled before.
void pickerEmpty(LaunchInput &in)
{
    in.schoolPickerVisible = true;
}

} // namespace

TEST(LaunchRules, StaffLaunchersAndMenuItemsHandTheirPageTypeModeAndFilter)
{
    // A visible picker without a choice refuses the approval and coach launchers, while
    // mSchool_LeaderClick goes on with an empty school. For the two add buttons, open enrolment
    // raises the mode by 20 and allows adding: coaches 21 against 1, judges 22 against 2.
    const StaffCase cases[] = {
        {"btnApproveCoachClick", 0, none, "Filtered(23,0,[ status<=4 ]) busy"},
        {"btnApproveCoachClick", 0, picker, "Filtered(23,0,[ status<=4  and a.OrgSchoolID='SC''9' ]) school=SC'9/九中 busy"},
        {"btnApproveCoachClick", 0, pickerEmpty, "refused busy"},
        {"btnApproveSchoolClick", 0, none, "Filtered(30,0,[ status<=4 ]) school=SC0/本校 busy"},
        {"btnApproveSchoolClick", 0, picker,
         "Filtered(-30,0,[ status<=4  and a.OrgSchoolID='SC''9' ]) school=SC'9/九中 busy"},
        {"btnApproveSchoolClick", 0, pickerEmpty, "refused busy"},
        {"btnApproveDeclareClick", 0, none, "Filtered(20,0,[ status<=4 ]) busy"},
        {"btnApproveCoachNoSchoolClick", 0, none,
         "Filtered(23,0,[ status<=4  and (a.OrgSchoolID=''  or a.OrgSchoolID is null )]) busy"},
        {"btnCoachSchoolClick", 0, picker, "Editable(23,3,[ a.OrgSchoolID='SC''9' ],0) school=SC'9/九中"},
        {"btnCoachSchoolClick", 0, pickerEmpty, "refused"},
        {"btnCoachSchoolClick", 0,
         [](LaunchInput &in) {
             // In an organisation of type 6 the add flag of the coach page hangs on role and
             // power: flag 23 gets 0, flag 30 gets 1 at power 2 and 0 at power 5. Organisation
             // type 1 gets 1 with the base input.
             in.orgFuncType = 6;
             in.userFlag = 23;
         },
         "Editable(23,3,[],0)"},
        {"btnCoachSchoolClick", 0,
         [](LaunchInput &in) {
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 2;
         },
         "Editable(23,3,[],1)"},
        {"btnCoachSchoolClick", 0,
         [](LaunchInput &in) {
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 5;
         },
         "Editable(23,3,[],0)"},
        {"btnCoachSchoolClick", 0, none, "Editable(23,3,[],1)"},
        {"btnCoachEnrollClick", 0,
         [](LaunchInput &in) {
             // Power 6 drops the query addon and allows adding; power 5 in the next row keeps QA
             // and may not add. Both use mode 3, whereas organisation type 1 uses mode 1.
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 6;
         },
         "Approval(23,3,[],1,0,-1)"},
        {"btnCoachEnrollClick", 0,
         [](LaunchInput &in) {
             in.orgFuncType = 6;
             in.userFlag = 30;
             in.userPower = 5;
         },
         "Approval(23,3,[QA],0,0,-1)"},
        {"btnCoachEnrollClick", 0, none, "Approval(23,1,[QA],0,0,-1)"},
        {"btnApproveCoachEnrollClick", 0, [](LaunchInput &in) { in.approveType = -2; }, "Approval(23,1,[],0,0,-2)"},
        {"btnApproveCoachEnrollClick", 0, none, "Editable(23,1,[],0)"},
        {"gbtnCoachAddClick", 0, none, "Editable(23,21,[QA],1)"},
        {"gbtnCoachAddClick", 0, [](LaunchInput &in) { in.enableEnroll = 0; }, "Editable(23,1,[QA],0)"},
        {"btnJudgeEnrollClick", 0, none, "Approval(27,2,[QA],1,0,-1)"},
        {"btnJudgeEnrollClick", 0, [](LaunchInput &in) { in.enableEnroll = 0; }, "Approval(27,2,[QA],0,0,-1)"},
        {"btnApproveJudgeEnrollClick", 0, [](LaunchInput &in) { in.approveType = -2; }, "Approval(27,2,[],0,0,-2)"},
        {"btnApproveJudgeEnrollClick", 0, none, "Editable(27,2,[],0)"},
        {"gbtnJudgeAddClick", 0, none, "Editable(27,22,[QA],1)"},
        {"gbtnJudgeAddClick", 0, [](LaunchInput &in) { in.enableEnroll = 0; }, "Editable(27,2,[QA],0)"},
        {"gbtnJudgeResumeClick", 0, none, "Editable(27,23,[QA],0)"},
        {"gbtnJudgeResumeClick", 0, [](LaunchInput &in) { in.enableJudgeResume = 1; }, "Editable(27,23,[QA],1)"},
        {"gbtnJudgeResumeClick", 0, [](LaunchInput &in) { in.userPower = 99; }, "Editable(27,23,[QA],1)"},
        {"btnGameStaffClick", 0, [](LaunchInput &in) { in.gameID = 0; }, "Editable(26,9,[],1) game=0"},
        {"gbtnDeclareGameApproveClick", 0, none, "Filtered(24,0,[ status<=4 ]) game=7"},
        // The approval menus: two blanks where the texts meet.
        {"mUser_OrgClick", 27, none, "Approval(27,0,[ status<=4  and a.OrgUserPower in (6,9,99) ],0,0,-2)"},
        {"mUser_JudgeClick", 27, none, "Approval(27,0,[ status<=4  and a.OrgUserPower=0 ],0,0,-2)"},
        {"mUser_OrgClick", 22, none, "Approval(22,0,[ status<=4 ],0,0,-2)"},
        {"mUser_OrgClick", 23, [](LaunchInput &in) { in.userFlag = 24; }, "Approval(24,0,[ status<=4 ],0,0,-2)"},
        {"mUser_OrgClick", 30,
         [](LaunchInput &in) {
             // User flag 34 is held to its own unit, so a condition on a.Unit joins the filter,
             // with the quote doubled: 'O''区'.
             in.userFlag = 34;
             in.unit = QStringLiteral("O'区");
         },
         "Approval(30,0,[ status<=4  and a.Unit='O''区' ],0,0,-2)"},
        {"mUser_OrgClick", 23, [](LaunchInput &in) { in.userFlag = 20; }, "Approval(23,0,[ status<=4 ],0,0,-2)"},
        // School staff pages: a supervising organisation reads, a school edits its own.
        {"mSchool_TechnicalClick", 0, none, "Editable(33,5,[],1)"},
        {"mSchool_TeacherClick", 0, picker, "Editable(32,4,[ a.OrgSchoolID='SC''9' ],0) school=SC'9/九中"},
        {"mSchool_LeaderClick", 0, pickerEmpty, "Editable(31,6,[],0) school=/"},
    };
    for (const StaffCase &c : cases) {
        LaunchInput in = baseInput();
        c.tweak(in);
        EXPECT_EQ(render(StaffLaunchFor(QString::fromLatin1(c.handler), in, c.tag)), QString::fromUtf8(c.expected))
            << c.handler << " tag " << c.tag;
    }
}

// An empty optional means the query cannot run yet. With the box hidden the user's own unit or
// school is used; with it shown, a choice is required.
TEST(LaunchRules, CoachPlanQueryNeedsAUnitOrSchoolOnlyWhileItsBoxShows)
{
    LaunchInput in = baseInput();
    EXPECT_EQ(CoachPlanQueryUnit(in), std::optional<QString>(QStringLiteral("市体育局")));
    in.conditionVisible = true;
    EXPECT_FALSE(CoachPlanQueryUnit(in));
    in.unitChoice = QStringLiteral("一区");
    EXPECT_EQ(CoachPlanQueryUnit(in), std::optional<QString>(QStringLiteral("一区")));

    // The unit box is still showing here, yet the own school comes back: the school depends on its
    // picker alone.
    EXPECT_EQ(CoachPlanQuerySchool(in)->id, QStringLiteral("SC0"));
    // Must come before picker, since it does not clear a school that was already picked.
    pickerEmpty(in);
    EXPECT_FALSE(CoachPlanQuerySchool(in));
    picker(in);
    EXPECT_EQ(CoachPlanQuerySchool(in)->name, QStringLiteral("九中"));
}

// Two steps are tested as one: EnrollIdentityFor picks the kind of identity from launcher and user
// flag, then EnrollUserText writes its text and power. The same flag gives different kinds by
// launcher: 34 yields "U|||S1", "U" or "S1".
TEST(LaunchRules, EnrolmentIdentityByLauncherAndUserType)
{
    struct Case
    {
        const char *handler;
        int userFlag;
        const char *identity;
        // Power 5 stays 5 for the plain identities and becomes 55, 75, 85 or 95 for the others, so
        // the tens digit tells the kind and the units digit the user's own power.
        int power;
    };
    // Power 5; unit U, school SC0/本校, staff S1, pass PW.
    const Case cases[] = {
        {"btnFitnessParaClick", 34, "U|||S1", 85},
        {"btnFitnessParaClick", 20, "U|||S1", 85},
        {"btnFitnessParaClick", 30, "U|SC0|本校|S1", 75},
        {"btnFitnessParaClick", 23, "U|SC0|本校|S1", 95},
        {"btnFitnessParaClick", 25, "S1", 55},
        {"btnFitnessParaClick", 22, "S1", 5},
        {"btnCardPrintClick", 34, "S1", 5},
        {"btnCardLostClick", 25, "S1", 55},
        {"btnFitnessResultClick", 25, "S1", 5},
        {"btnFitnessResultClick", 34, "U|||S1", 85},
        {"btnFitnessQueryClick", 34, "S1", 5},
        {"btnFitnessQuery_SchoolClick", 20, "U|||S1", 85},
        {"btnEntryQueryClick", 34, "U", 85},
        {"btnEntryQueryClick", 24, "S1", 5},
        {"btnEntryOldClick", 24, "U", 85},
        {"btnAthleteBoneAgeClick", 20, "U", 85},
        {"btnAthleteBoneAgeClick", 34, "S1", 5},
        {"btnVerify_GameClick", 20, "S1", 5},
        {"btnSchoolAttendance2Click", 30, "S1|PW", 5},
    };
    for (const Case &c : cases) {
        LaunchInput in = baseInput();
        // Set to the same flag that is passed to EnrollIdentityFor, so both steps see one user.
        in.userFlag = c.userFlag;
        in.userPower = 5;
        in.unit = QStringLiteral("U");
        // The password is passed in every row but appears only in the text for
        // btnSchoolAttendance2Click, "S1|PW".
        const EnrollUser user =
            EnrollUserText(EnrollIdentityFor(QString::fromLatin1(c.handler), c.userFlag), in, QStringLiteral("PW"));
        EXPECT_EQ(user.identity, QString::fromUtf8(c.identity)) << c.handler << " " << c.userFlag;
        EXPECT_EQ(user.power, c.power) << c.handler << " " << c.userFlag;
    }
    // A school user without a school id: the bars stay where the id would be.
    LaunchInput in = baseInput();
    in.schoolID.clear();
    in.unit = QStringLiteral("U");
    // The kind is given directly, so this checks the text alone. Compare "U|SC0|本校|S1" with an id:
    // the name stays in third place.
    EXPECT_EQ(EnrollUserText(EnrollIdentity::School30, in, QString()).identity, QStringLiteral("U||本校|S1"));
}

// At least 460 wide; as high as the box shows, or as its controls need where that is more, never
// higher: no scrolling into blank room on a small screen.
TEST(LaunchRules, InnerPanelKeepsItsLeastWidthAndTheHeightItNeeds)
{
    // One is taken off the shown height, 700 to 699, and that wins over the 620 the controls need.
    EXPECT_EQ(InnerPanelSize(QSize(400, 700), 620), QSize(460, 699));
    // The controls need 847, more than 699, so their height is used as it is.
    EXPECT_EQ(InnerPanelSize(QSize(400, 700), 847), QSize(460, 847));
    EXPECT_EQ(InnerPanelSize(QSize(1000, 900), 300), QSize(999, 899));
    EXPECT_EQ(InnerPanelSize(QSize(460, 800), 0), QSize(459, 799));
}
