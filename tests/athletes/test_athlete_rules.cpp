// The athlete page's decisions, as plain functions.
#include "AthleteRules.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// Checks the page's rules without creating a window: a test fills a plain input struct, calls one
// function and compares the returned struct or text. The cases run from opener state and
// dictionary URLs through buttons, layouts and filter boxes to the query body, and end with sizes
// and row menus. Inputs are often reused within a test, so a field set for one check stays in
// force for those after it, and reordering checks can change their meaning. The query tests go
// back to BaseQuery where a new group of conditions begins.
QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(AthleteOpeners, EachOpenerSetsItsContextAndPage)
{
    // Mode 10, approve type 2 and the filter text differ from the 1, -1 and empty text that an
    // opener yields when it ignores them, so the table shows which arguments each opener takes
    // over.
    AthleteOpenArgs a;
    a.userType = 22;
    a.staffID = Q("S9");
    a.athleteType = 11;
    a.gameID = 7;
    a.queryAddon = Q(" x=1 ");
    a.queryWithoutSport = true;
    a.mayAddAthletes = true;
    a.idCardEntry = false;
    a.mode = 10;
    a.editable = false;
    a.approveType = 2;
    struct Case
    {
        AthleteOpener opener;
        const char *addon;
        bool withoutSport, mayAdd;
        int mode, access, approve;
        const char *page;
        QStringList hidden;
    };
    // Access 3 goes with the right to add athletes, except for WithAccess, which gives 4 here
    // because editable is false. ForToDo ignores mode 10 and so ends in mode 1 on tbEntry, but it
    // does keep approve type 2. The hidden back button belongs to the rows that stay in mode 10.
    const Case cases[] = {
        {AthleteOpener::Plain, "", false, false, 1, 4, -1, "tbEntry", {}},
        {AthleteOpener::WithFilter, " x=1 ", false, false, 1, 4, -1, "tbEntry", {}},
        {AthleteOpener::QueryAll, " x=1 ", true, false, 1, 4, -1, "tbEntry", {}},
        {AthleteOpener::WithRights, " x=1 ", true, true, 1, 3, -1, "tbEntry", {}},
        {AthleteOpener::InMode, " x=1 ", true, true, 10, 3, -1, "tabCultrueResult", {Q("btnToEntry3")}},
        {AthleteOpener::WithAccess, " x=1 ", true, true, 10, 4, -1, "tabCultrueResult", {Q("btnToEntry3")}},
        {AthleteOpener::ForApproval, " x=1 ", true, true, 10, 3, 2, "tabCultrueResult", {Q("btnToEntry3")}},
        {AthleteOpener::ForToDo, " x=1 ", true, false, 1, 4, 2, "tbEntry", {}},
    };
    for (const Case &c : cases) {
        const AthleteOpenState s = AthleteOpenerState(c.opener, a);
        SCOPED_TRACE(static_cast<int>(c.opener));
        EXPECT_EQ(s.userType, 22);
        EXPECT_EQ(s.userStaffID, Q("S9"));
        EXPECT_EQ(s.athleteType, 11);
        EXPECT_EQ(s.gameID, 7);
        EXPECT_EQ(s.queryAddon, Q(c.addon));
        EXPECT_EQ(s.queryWithoutSport, c.withoutSport);
        EXPECT_EQ(s.mayAddAthletes, c.mayAdd);
        EXPECT_FALSE(s.idCardEntry);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.accessMode, c.access);
        EXPECT_EQ(s.approveType, c.approve);
        EXPECT_EQ(s.page, Q(c.page));
        EXPECT_EQ(s.hiddenBackButtons, c.hidden);
    }
}

TEST(AthleteOpeners, ModesAndUserTypesDecideModeAccessAndPage)
{
    AthleteOpenArgs a;
    a.userType = 21;
    // User types 21 and 0 start in mode 0, where type 22 got mode 1 from the same openers above.
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::Plain, a).mode, 0);
    a.userType = 0;
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::ForToDo, a).mode, 0);
    a.userType = 30;
    // Mode 5 gives access 3 without either right, mode 7 gives 4 with both.
    a.mode = 5;
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::InMode, a).accessMode, 3);
    a.mode = 7;
    a.mayAddAthletes = a.idCardEntry = true;
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::InMode, a).accessMode, 4);
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::InMode, a).page, Q("tabCultureResult_Enroll"));
    // Only "editable" decides the access of WithAccess.
    a.mode = 1;
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::WithAccess, a).accessMode, 4);
    a.mayAddAthletes = a.idCardEntry = false;
    a.editable = true;
    EXPECT_EQ(AthleteOpenerState(AthleteOpener::WithAccess, a).accessMode, 3);
    // To-do never allows adding, whatever the game allows.
    a.mayAddAthletes = a.idCardEntry = true;
    const AthleteOpenState todo = AthleteOpenerState(AthleteOpener::ForToDo, a);
    EXPECT_FALSE(todo.mayAddAthletes);
    EXPECT_FALSE(todo.idCardEntry);
    // Modes 21 and 23 have pages of their own while 22 between them gives tbEntry, so the page
    // can't be chosen by a range of modes. Mode 40 gives tbEntry too.
    const std::pair<int, const char *> pages[] = {{9, "tabGameResult"},  {19, "tabGameResult"},   {11, "tabTestResult"},
                                                  {12, "tabMedical"},    {16, "tabOutlineResult"}, {17, "tabLevel"},
                                                  {21, "tabGuns"},       {22, "tbEntry"},          {23, "tabGunBuyPlan"},
                                                  {40, "tbEntry"}};
    for (const auto &[mode, page] : pages) {
        a.mode = mode;
        EXPECT_EQ(AthleteOpenerState(AthleteOpener::WithAccess, a).page, Q(page)) << mode;
    }
    a.mode = 13;
    EXPECT_TRUE(AthleteOpenerState(AthleteOpener::WithAccess, a).openImport);
}

TEST(AthleteDictionaries, UnitAndSportUrlParts)
{
    struct Case
    {
        int userType, mode, athleteType;
        const char *querySchool;
        const char *units;  // nullptr: no call
        const char *sports; // nullptr: no call
    };
    // The usual part is organisation, game, staff and athlete type, and type 0 drops the last
    // piece. Mode 6 sends game 0 and leaves the type off the sports part but not off the units
    // part; mode 15 sends type 1 for units and keeps 12 for sports. With a query school the part
    // is built from schoolID, whose slash becomes %2F so that it can't split the path, and XX
    // takes the place of the staff. User type 21 asks for no units, and for sports in mode 8 but
    // not in mode 1.
    const Case cases[] = {
        {22, 1, 0, "", "100/7/S1", "100/7/S1"},
        {22, 1, 12, "", "100/7/S1/12", "100/7/S1/12"},
        {22, 6, 12, "", "100/0/S1/12", "100/0/S1"},
        {22, 15, 12, "", "100/7/S1/1", "100/7/S1/12"},
        {22, 1, 12, "Q5", "100/SC%2F1/XX", "100/SC%2F1/XX"},
        {21, 1, 12, "", nullptr, nullptr},
        {21, 8, 12, "", nullptr, "100/0/S1"},
    };
    for (const Case &c : cases) {
        DictionaryContext ctx;
        ctx.orgID = Q("100");
        ctx.schoolID = Q("SC/1");
        ctx.querySchoolID = Q(c.querySchool);
        ctx.userType = c.userType;
        ctx.mode = c.mode;
        ctx.athleteType = c.athleteType;
        ctx.gameID = 7;
        ctx.staff = Q("S1");
        SCOPED_TRACE(c.mode);
        const auto units = DelegationUrlPart(ctx);
        const auto sports = SportsUrlPart(ctx);
        // Presence is asserted first because the conditions below would silently skip a missing
        // value. No value means that no call is made, which is not the same as an empty URL part.
        ASSERT_EQ(units.has_value(), c.units != nullptr);
        ASSERT_EQ(sports.has_value(), c.sports != nullptr);
        if (units) {
            EXPECT_EQ(*units, Q(c.units));
        }
        if (sports) {
            EXPECT_EQ(*sports, Q(c.sports));
        }
    }
    EXPECT_EQ(SchoolParaUrlPart(Q("100"), Q("SC1"), 42), Q("100/SC1/42"));
    // School and staff share one segment, joined by a bar, and an empty segment stays before the
    // year, which gives the double slash.
    EXPECT_EQ(TrainingPlanUrlPart(Q("100"), Q("SC1"), Q("S1"), 2026), Q("100/SC1|S1/2//2026"));
}

TEST(AthleteDictionaries, GunListsQuoteTheirValuesAndGameClassesFollowTheOrganisation)
{
    EXPECT_EQ(GunTypesSql(), Q(" select a.* from Info_Gun_Types a  order by GunTypeID "));
    // The quote in O'Brien must come out doubled, or it would end the SQL literal early. The
    // statements are compared in full, so their blanks count as well.
    EXPECT_EQ(GunHoldersSql(Q("100"), Q("O'Brien")),
              Q(" select a.fGlid,a.fXM from tbAthlete_Info a  where a.OrgID='100'  and a.AthleteType=29 and "
                "a.fDBDW='O''Brien'  order by a.fXM "));
    EXPECT_EQ(UnitGunsSql(Q("100"), Q("U1")),
              Q(" select GunID,GunType from Info_Guns a  where a.OrgID='100'  and a.UnitName='U1'  order by "
                "GunType,GunID "));
    // Function type 6 has the shorter lists, 12 against 16 and 14 against 18, but for the line-up
    // it is type 1 that has none. Single entries are checked too, since a swapped entry would
    // leave the sizes unchanged.
    EXPECT_EQ(ResultGameClasses(6).size(), 12);
    EXPECT_EQ(ResultGameClasses(1).size(), 16);
    EXPECT_EQ(TrainingGameClasses(6).size(), 14);
    EXPECT_EQ(TrainingGameClasses(1).size(), 18);
    EXPECT_EQ(LineUpGameClasses(6).size(), 13);
    EXPECT_TRUE(LineUpGameClasses(1).isEmpty());
    EXPECT_EQ(TrainingGameClasses(1).last(), Q("其他比赛"));
    EXPECT_EQ(ResultGameClasses(1).at(11), Q("省运会"));
}

TEST(AthleteSetup, UnitFilterAndButtonsByRole)
{
    AthleteSetupInput in;
    in.gameID = 5;
    in.athleteType = 16;
    EXPECT_EQ(UnitFilterWidth(in), 170);
    in.gameID = 0;
    EXPECT_EQ(UnitFilterWidth(in), 180);
    in.athleteType = 1;
    EXPECT_EQ(UnitFilterWidth(in), 90);

    struct Case
    {
        int userType, power, athleteType, idCardFlag;
        bool mayAdd;
        bool add, start, query;
    };
    // A higher power does not mean more buttons: user type 30 gets add and start with power 6, but
    // neither with 8. Having mayAdd set is not enough either, as the rows for types 20, 23 and 27
    // show. The query button appears in the two rows where mayAdd is false.
    const Case cases[] = {
        {20, 8, 12, 1, true, false, false, false}, {30, 8, 12, 1, true, false, false, false},
        {30, 6, 12, 1, true, true, true, false},   {30, 2, 12, -1, false, false, false, true},
        {22, 0, 20, 1, true, true, false, false},  {23, 0, -4, 1, true, false, false, false},
        {29, 0, 12, 1, true, true, false, false},  {27, 9, 12, 1, true, false, false, false},
        {24, 3, -3, 1, false, false, false, true},
    };
    for (const Case &c : cases) {
        in.userType = c.userType;
        in.userPower = c.power;
        in.athleteType = c.athleteType;
        in.idCardFlag = c.idCardFlag;
        in.mayAddAthletes = c.mayAdd;
        const AddButtons b = AddButtonsOf(in);
        EXPECT_EQ(b.add, c.add) << c.userType << '/' << c.power;
        EXPECT_EQ(b.startIDCard, c.start) << c.userType << '/' << c.power;
        EXPECT_EQ(b.idCardQuery, c.query) << c.userType << '/' << c.power;
    }
}

TEST(AthleteSetup, PageArrangementCases)
{
    AthleteSetupInput in;
    // In mode 9 the page is not arranged, and Unchanged tells the caller to leave the image's
    // alignment as it is.
    in.mode = 9;
    PageArrangement a = PageArrangementOf(in);
    EXPECT_FALSE(a.arrange);
    EXPECT_EQ(a.imageAlign, ImageAlign::Unchanged);
    EXPECT_FALSE(a.leftShown);
    in.mode = 1;
    in.orgFuncType = 6;
    in.userFlag = 30;
    in.userPower = 9;
    a = PageArrangementOf(in);
    EXPECT_EQ(a.caseNo, 6);
    EXPECT_EQ(a.imageAlign, ImageAlign::Client);
    EXPECT_EQ(a.coachWidth, 200);
    // The inputs add up from here: access 3 with power 5 gives case 5, mode 14 on top of that
    // gives 4, and organisation type 1 with infoType 0, still in mode 14, gives 7.
    in.accessMode = 3;
    in.userPower = 5;
    EXPECT_EQ(PageArrangementOf(in).caseNo, 5);
    in.mode = 14;
    EXPECT_EQ(PageArrangementOf(in).caseNo, 4);
    in.orgFuncType = 1;
    in.infoType = 5;
    EXPECT_EQ(PageArrangementOf(in).captions, CaptionSet::TrainingSite);
    in.infoType = 0;
    EXPECT_EQ(PageArrangementOf(in).caseNo, 7);
}

namespace {

// Gives no value both for a group the layout doesn't list and for one listed without a row, so a
// check against a number fails in either case.
std::optional<int> RowOf(const RecordLayout &l, FieldGroup g)
{
    const GroupPlace *p = l.Find(g);
    return p ? p->row : std::nullopt;
}

// A group the layout doesn't list counts as Keep, since its visibility is then left alone; a check
// for Keep passes for an unlisted group as well.
Visibility ShownOf(const RecordLayout &l, FieldGroup g)
{
    const GroupPlace *p = l.Find(g);
    return p ? p->visibility : Visibility::Keep;
}

} // namespace

TEST(AthleteSetup, RecordLayoutsPlaceTheGroups)
{
    using G = FieldGroup;
    using V = Visibility;
    AthleteSetupInput in;
    in.athleteType = 12;
    // L4 without the dormitory, function type 0.
    RecordLayout l = RecordLayoutOf(in, 0);
    EXPECT_EQ(l.number, 4);
    // Rows run downwards: 550, then 576, and from there steps of 30 to 606, 636 and 666. The
    // hidden groups NonLocal and EnrollID take up no row in between.
    EXPECT_EQ(RowOf(l, G::AthleteRemark), 550);
    EXPECT_EQ(RowOf(l, G::GenderBirth), 576);
    EXPECT_EQ(RowOf(l, G::StatusFinger), 606);
    EXPECT_EQ(RowOf(l, G::StatusAthlete), 636);
    EXPECT_EQ(RowOf(l, G::CoachHistory), 666);
    EXPECT_EQ(ShownOf(l, G::NonLocal), V::Hide);
    EXPECT_EQ(ShownOf(l, G::EnrollID), V::Hide);
    EXPECT_EQ(ShownOf(l, G::StatusFinger), V::Show);
    // L4 with the dormitory, function type 2.
    in.orgFuncType = 2;
    in.schoolAdminMode = 1;
    l = RecordLayoutOf(in, 0);
    EXPECT_EQ(ShownOf(l, G::Dormitory), V::Show);
    EXPECT_EQ(ShownOf(l, G::AthleteRemark), V::Hide);
    // From 628 the rows go on in steps of 30 up to 778. NonLocal and Professional share row 658,
    // so the two together use one step.
    EXPECT_EQ(RowOf(l, G::GenderBirth), 628);
    EXPECT_EQ(RowOf(l, G::NonLocal), 658);
    EXPECT_EQ(RowOf(l, G::Professional), 658);
    EXPECT_EQ(RowOf(l, G::StatusFinger), 688);
    EXPECT_EQ(RowOf(l, G::StatusAthlete), 718);
    EXPECT_EQ(RowOf(l, G::EnrollID), 748);
    EXPECT_EQ(RowOf(l, G::CoachHistory), 778);
    // Placing and showing are separate decisions: the group has row 688 above, yet its visibility
    // is kept as it was.
    EXPECT_EQ(ShownOf(l, G::StatusFinger), V::Keep);
    // L2 with a declaring-unit user: the gun panel, then the coach history below it.
    in.infoType = 5;
    in.userFlag = 20;
    l = RecordLayoutOf(in, 120.7);
    EXPECT_EQ(l.number, 2);
    EXPECT_EQ(RowOf(l, G::Guns), 250);
    // The coach history starts at 250 + 120.7 with the fraction dropped, so 370 and not 371.
    EXPECT_EQ(RowOf(l, G::CoachHistory), 370);
    EXPECT_EQ(l.listTitle, Q("运动员持枪信息"));
    EXPECT_EQ(l.coachEditWidth, 110);
    // L1 (school organisation) and L5: captions and shared rows.
    in.infoType = 6;
    l = RecordLayoutOf(in, 0);
    EXPECT_EQ(l.number, 1);
    EXPECT_EQ(RowOf(l, G::NativePlace), 108);
    EXPECT_EQ(RowOf(l, G::Nationality), 108);
    EXPECT_EQ(l.gradeCaption, Q("文化程度"));
    EXPECT_EQ(l.countyCaption, Q("招收地区"));
    EXPECT_TRUE(l.coach2Shown);
    EXPECT_TRUE(l.hideReadResultByID);
    // infoType goes back to 0 because 5 and 6 chose layouts 2 and 1 above. With organisation type
    // 1 the athlete type then makes the difference: 1 gives layout 5 and 25 gives layout 3.
    in.infoType = 0;
    in.orgFuncType = 1;
    in.athleteType = 1;
    l = RecordLayoutOf(in, 0);
    EXPECT_EQ(l.number, 5);
    EXPECT_EQ(RowOf(l, G::EntryTime), 160);
    EXPECT_EQ(RowOf(l, G::TrainingTime), 160);
    EXPECT_EQ(RowOf(l, G::DeclaringUnit), 446);
    EXPECT_EQ(RowOf(l, G::Remark), 446);
    EXPECT_TRUE(l.declaringUnitCombo);
    EXPECT_EQ(l.birthCaption, Q("参赛年龄"));
    in.athleteType = 25;
    EXPECT_EQ(RecordLayoutOf(in, 0).number, 3);
    EXPECT_EQ(RecordLayoutOf(in, 0).nationRegCaption, Q("注册号:"));
}

TEST(AthleteSetup, ListLookAndFilterBoxesByMode)
{
    AthleteSetupInput in;
    in.mode = 2;
    in.athleteType = 16;
    FilterBoxes f = FilterBoxesOf(in);
    EXPECT_TRUE(f.allInfo.shown);
    // In mode 2 the same box is shown for both athlete types, but starts unticked for 16 and
    // ticked for 11.
    EXPECT_EQ(f.allInfo.checked, false);
    in.athleteType = 11;
    f = FilterBoxesOf(in);
    EXPECT_EQ(f.allInfo.checked, true);
    EXPECT_EQ(f.toDo.caption, Q("仅包含待审核"));
    EXPECT_TRUE(f.allInfo.shown);
    // Approve type -2 takes the allInfo box away although mode and athlete type are the same as
    // before.
    in.approveType = -2;
    f = FilterBoxesOf(in);
    EXPECT_TRUE(f.toDo.shown);
    EXPECT_FALSE(f.allInfo.shown);
    in.mode = 4;
    in.userFlag = 30;
    f = FilterBoxesOf(in);
    EXPECT_EQ(f.toDo.caption, Q("仅包含待申报"));
    EXPECT_FALSE(f.fail.shown);
    EXPECT_FALSE(f.ok.shown);

    ListLook look = ListLookOf(in);
    EXPECT_TRUE(look.checks);
    EXPECT_EQ(look.title, Q("运动员注册申报"));
    in.mode = 2;
    look = ListLookOf(in);
    EXPECT_EQ(look.countText, Q("勾选以后可批量审核"));
    in.mode = 1;
    in.orgFuncType = 6;
    in.isSchoolCoach = true;
    in.sessionSchoolName = Q("体校");
    look = ListLookOf(in);
    EXPECT_TRUE(look.textButton);
    EXPECT_FALSE(look.checks);
    EXPECT_EQ(look.title, Q("体校"));
    EXPECT_FALSE(look.infoStatusShown);
    in.orgFuncType = 1;
    // sessionSchoolName still holds its value from above, so this check also shows that the title
    // now comes from schoolName instead.
    in.isSchoolCoach = false;
    in.querySchoolID = Q("Q1");
    in.schoolName = Q("选中学校");
    EXPECT_EQ(ListLookOf(in).title, Q("选中学校"));
}

namespace {

// The starting point for the query tests: user type 23 gets a body without choosing a unit or
// sport, so a test that wants a refusal switches to another type. initialLoadDone is true because
// a refusal before the first load carries no text.
AthleteQueryInput BaseQuery()
{
    AthleteQueryInput in;
    in.orgID = Q("O1");
    in.userID = Q("U1");
    in.staffID = Q("S1");
    in.functionPass = Q("FP");
    in.userType = 23;
    in.mode = 1;
    in.athleteType = 12;
    in.initialLoadDone = true;
    return in;
}

// Returns the keys in the body's own order. The expected lists are not alphabetical, so Json has
// to keep the order of insertion, and the order of the parameters is part of what is tested.
QStringList Keys(const Json &body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// The marker tells a missing key from one sent with an empty value. Reading as a string throws for
// a number, so codes such as the status must be in the body as text.
QString Value(const Json &body, const char *key)
{
    return body.contains(key) ? FromUtf8(body[key].get<std::string>()) : QStringLiteral("<none>");
}

} // namespace

TEST(AthleteQuery, RefusalsAreSilentBeforeTheFirstQuery)
{
    AthleteQueryInput in = BaseQuery();
    in.userType = 22;
    AthleteQueryRequest r = BuildAthleteQuery(in);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.refusal, Q("请先选择注册单位或项目！"));
    // Before the first load the query is still refused, but without a text to show. A caller
    // therefore has to test refused and not whether refusal is empty.
    in.initialLoadDone = false;
    r = BuildAthleteQuery(in);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.refusal.isEmpty());
    // A name bypasses every refusal and the forced wait.
    in.nameSearch = Q(" 张三 ");
    r = BuildAthleteQuery(in);
    EXPECT_FALSE(r.refused);
    EXPECT_FALSE(r.forceWait);
    EXPECT_EQ(Value(r.body, "name"), Q("张三"));
    // A chosen school: the first class entry does not count, but is still sent.
    in = BaseQuery();
    in.userType = 22;
    in.querySchoolID = Q("Q1");
    in.schoolID = Q("Q1");
    in.classShown = true;
    in.classIndex = 0;
    in.classID = Q("C0");
    EXPECT_EQ(BuildAthleteQuery(in).refusal, Q("请先选择注册项目！"));
    // A county counts as a choice at index 0 already, unlike the class, so the same query now
    // passes.
    in.countyShown = true;
    in.countyIndex = 0;
    in.countyText = Q("东区");
    r = BuildAthleteQuery(in);
    ASSERT_FALSE(r.refused);
    EXPECT_EQ(Value(r.body, "classid"), Q("C0"));
    in = BaseQuery();
    in.userType = 20;
    in.athleteType = 16;
    EXPECT_FALSE(BuildAthleteQuery(in).refused);
    // For user type 20 the athlete type decides: 16 passes without a sport and 11 does not, until
    // organisation type 10 lifts the refusal.
    in.athleteType = 11;
    EXPECT_EQ(BuildAthleteQuery(in).refusal, Q("请先选择注册项目！"));
    in.orgFuncType = 10;
    EXPECT_FALSE(BuildAthleteQuery(in).refused);
}

TEST(AthleteQuery, FilterBarRequest)
{
    AthleteQueryInput in = BaseQuery();
    in.unitText = Q(" 一中 ");
    in.sportIndex = 0;
    in.sportText = Q("游泳");
    in.schoolID = Q("SC1");
    in.flagShown = true;
    in.flagIndex = 1;
    in.flagCode = Q("7");
    AthleteQueryRequest r = BuildAthleteQuery(in);
    EXPECT_EQ(Keys(r.body), (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass", "declareflag",
                                         "athletetype", "status", "schoolid", "athleteflag", "unit", "sport", "addon"}));
    EXPECT_EQ(Value(r.body, "unit"), Q("一中"));
    EXPECT_EQ(Value(r.body, "status"), Q("-1"));
    // With no filter from the opener the addon is a condition that is true for any row, so further
    // parts can be joined to it with "and", as in the mode 4 check below.
    EXPECT_EQ(Value(r.body, "addon"), Q(" 1=1 "));
    EXPECT_EQ(r.queryAddon, Q(" 1=1 "));
    EXPECT_TRUE(r.forceWait);
    // No addon outside school athlete types, whatever the opener's filter.
    in.athleteType = 20;
    in.queryAddon = Q(" a.x=1 ");
    EXPECT_FALSE(BuildAthleteQuery(in).body.contains("addon"));

    // School-status conditions.
    in = BaseQuery();
    in.queryAddon = Q(" a.SchoolStatus<8 ");
    in.isSchoolCoach = true;
    in.sessionSchoolName = Q("体校");
    EXPECT_EQ(Value(BuildAthleteQuery(in).body, "addon"),
              Q(" a.SchoolStatus<8  and ( a.SchoolStatus<8 or a.SchoolStatus=19 )"));
    // leaveSchool replaces the condition instead of adding to it. Joined with the opener's filter
    // of below 8, the new limit of 10 would never let statuses 8 to 10 through.
    in.leaveSchool = true;
    EXPECT_EQ(Value(BuildAthleteQuery(in).body, "addon"), Q(" a.SchoolStatus<=10 "));
    in.isSchoolCoach = false;
    in.leaveSchool = false;
    in.querySchoolID = Q("Q1");
    // The quote must come out doubled in the literal. A chosen school adds the plain limit of
    // below 8, without the status 19 that the school coach's condition admits.
    in.unitDeclareTitle = Q("二'级");
    EXPECT_EQ(Value(BuildAthleteQuery(in).body, "addon"),
              Q(" a.SchoolStatus<8  and a.SchoolStatus<8  and  a.fDBDW2='二''级' "));

    // Status boxes by mode, a later box winning; the coach filter of a school.
    in = BaseQuery();
    in.mode = 4;
    in.toDo = true;
    r = BuildAthleteQuery(in);
    EXPECT_EQ(Value(r.body, "declareflag"), Q("1"));
    EXPECT_EQ(Value(r.body, "status"), Q("0"));
    EXPECT_EQ(Value(r.body, "addon"), Q(" 1=1  and  isnull(a.fsfz,'')<>'' "));
    in.mode = 2;
    in.ok = true;
    in.allInfo = true;
    r = BuildAthleteQuery(in);
    EXPECT_EQ(Value(r.body, "status"), Q("4"));
    EXPECT_TRUE(Value(r.body, "addon").contains(Q("a.Have_IDCard>0  and a.Have_FingerPrint>0")));
    in.mode = 1;
    in.toDo = in.ok = in.allInfo = false;
    in.coachIndex = 0;
    in.coachText = Q("王教练");
    EXPECT_FALSE(BuildAthleteQuery(in).body.contains("coach"));
    // The coach text was left out of the body just above; choosing a school is what gets it sent.
    in.querySchoolID = Q("Q1");
    r = BuildAthleteQuery(in);
    EXPECT_EQ(Value(r.body, "coach"), Q("王教练"));
    EXPECT_FALSE(r.forceWait);
    in.mode = 15;
    EXPECT_EQ(Value(BuildAthleteQuery(in).body, "declareflag"), Q("8"));
}

TEST(AthleteQuery, CoachTreeRequests)
{
    AthleteQueryInput in = BaseQuery();
    // With XX the condition is built from groupSport, while the staff ID further down leads to a
    // condition on that person's athletes. Filter bar keys such as declareflag and schoolid are
    // absent from this body.
    in.selectedCoachStaffID = Q("XX");
    in.groupSport = Q("游'泳");
    AthleteQueryRequest r = BuildAthleteQuery(in);
    EXPECT_EQ(Keys(r.body), (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass", "athletetype",
                                         "status", "addon"}));
    // 1=2 is never true, so without a school to limit the group the query is still sent but
    // matches no athlete.
    EXPECT_EQ(Value(r.body, "addon"), Q(" 1=2 "));
    EXPECT_TRUE(r.forceWait);
    in.isSchoolCoach = true;
    // The session's school limits the inner select, and the sport's quote has to be doubled in
    // both places where the name is used.
    in.sessionSchoolID = Q("SC1");
    EXPECT_EQ(Value(BuildAthleteQuery(in).body, "addon"),
              Q(" ( a.fCSXM='游''泳' or a.fCSXM in (  select distinct d.TeamName from school..Info_Master_Group_Team d "
                " left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid and d.GroupID=e.GroupID   "
                "where d.schoolid='SC1'  and e.GroupName='游''泳'  ) )"));
    in.isSchoolCoach = false;
    in.querySchoolID = in.schoolID = Q("Q1");
    EXPECT_TRUE(Value(BuildAthleteQuery(in).body, "addon").endsWith(Q(" and a.Schoolid='Q1' ")));

    in = BaseQuery();
    in.userType = 22;
    in.userPower = 8;
    in.selectedCoachStaffID = Q("C'1");
    r = BuildAthleteQuery(in);
    EXPECT_EQ(Value(r.body, "status"), Q("-2"));
    EXPECT_EQ(Value(r.body, "addon"), Q(" a.fGlid in ( select athleteID from Info_Athlete_Staff  where Orgid='O1'  and "
                                        "StaffID='C''1'  and IsInDuty<>0  ) "));
    EXPECT_FALSE(r.forceWait);
    // The duty condition is dropped, not reversed, so athletes are found whether or not the
    // assignment is still active.
    in.notInDuty = true;
    EXPECT_FALSE(Value(BuildAthleteQuery(in).body, "addon").contains(Q("IsInDuty")));
}

TEST(AthleteLayout, SizesAtTheirBounds)
{
    // The image is never lower than 690, so 689 gives 690 as well. The result query has 320 up to
    // a height of 720 and 400 from 721.
    EXPECT_EQ(InfoHeightsFor(690).image, 690);
    EXPECT_EQ(InfoHeightsFor(689).image, 690);
    EXPECT_EQ(InfoHeightsFor(720).resultQuery, 320);
    EXPECT_EQ(InfoHeightsFor(721).resultQuery, 400);

    EXPECT_EQ(MinimumRecordWidth(false, false), 460);
    EXPECT_EQ(MinimumRecordWidth(true, true), 420);
    EXPECT_EQ(MinimumRecordWidth(true, false), 360);
    // The record needs 460 and has 401, so 59 are missing and each column gives half, cut to 29. A
    // further 10 move from the image to the left column: 300 - 29 + 10 = 281 and 330 - 29 - 10 =
    // 291. Fractions of the old widths are dropped.
    ColumnWidths w = ArrangeColumns(false, false, true, 401, 300.6, 330.2, 1200, 0);
    EXPECT_EQ(w.left, 300 - 29 + 10);
    EXPECT_EQ(w.image, 330 - 29 - 10);
    w = ArrangeColumns(false, false, true, 460, 300, 330, 1200, 0);
    // At exactly 460 nothing is missing, so no new width is given and the column stays as it is.
    EXPECT_FALSE(w.left.has_value());
    // Controls that need more than the minimum: the columns give way to them.
    w = ArrangeColumns(false, false, true, 460, 300, 330, 1200, 0, 520);
    EXPECT_EQ(w.left, 300 - 30 + 10);
    EXPECT_EQ(w.image, 330 - 30 - 10);
    // Here the left column takes what 200 and the image's 330 leave of 1200, which is 670, and the
    // image gets no new width.
    w = ArrangeColumns(true, true, false, 0, 300, 330, 1200, 200);
    EXPECT_EQ(w.left, 1200 - 200 - 330);
    EXPECT_FALSE(w.image.has_value());

    // The record: the whole box while it fits, the bar at its foot; scrolling, no more than it
    // needs, unless a block would lie across the box's edge: then it starts just below it.
    EXPECT_EQ(RecordPanelHeight(800, 600, {{560, 600}}), 800);
    // The edge at 500 cuts the block at 480, so it moves down by 20 and 600 becomes 620. A block
    // that starts on the edge or ends above it moves nothing. In the last case the second block
    // moves from 460 to 500, which gives 640.
    EXPECT_EQ(RecordPanelHeight(500, 600, {{480, 520}}), 620);
    EXPECT_EQ(RecordPanelHeight(500, 600, {{500, 540}}), 600);
    EXPECT_EQ(RecordPanelHeight(500, 600, {{420, 460}}), 600);
    EXPECT_EQ(RecordPanelHeight(500, 600, {{420, 460}, {460, 560}}), 640);

    // A block scrolling its own rows (at 300..500, 100 at least, the bar under it at 510..540):
    // it takes the room to spare, gives what the box lacks down to its least, else ends at the
    // box's edge with the bar below it; only where not even its least stands above the edge is
    // it pushed wholly below, as any block.
    const QList<QPair<int, int>> blocks{{300, 500}, {510, 540}};
    // At 450 the box lacks 100, so the block shrinks from 200 to its least. At 440 it ends at the
    // edge with 140 rows of height, 60 less than before, and the panel is 550 - 60 = 490. At 390
    // even 300 + 100 passes the edge, so the block moves down by 90 and the height is 640.
    for (const auto &[shown, height, takes] : {std::tuple{700, 700, true},
                                               {550, 550, true},
                                               {450, 450, true},
                                               {440, 490, true},
                                               {420, 470, true},
                                               {390, 640, false}}) {
        const RecordFit fit = FitRecordPanel(shown, 550, blocks, ScrollingBlock{300, 500, 100});
        EXPECT_EQ((std::pair{fit.height, fit.blockTakes}), (std::pair{height, takes})) << shown;
    }
    // Without a scrolling block the result must equal that of RecordPanelHeight, so a change to
    // one function has to be matched in the other.
    EXPECT_EQ(FitRecordPanel(450, 550, blocks, std::nullopt).height, RecordPanelHeight(450, 550, blocks));
    EXPECT_FALSE(FitRecordPanel(450, 550, blocks, std::nullopt).blockTakes);

    // The photo column: a short box scrolls down, and its content then leaves the bar its room;
    // controls wider than the room keep their width.
    EXPECT_EQ(PhotoPanelSize(340, 679, 320, 15).height, 680);
    EXPECT_EQ(PhotoPanelSize(340, 679, 320, 15).width, 325);
    EXPECT_EQ(PhotoPanelSize(340, 680, 320, 15).height, 680);
    EXPECT_EQ(PhotoPanelSize(340, 680, 320, 15).width, 340);
    EXPECT_EQ(PhotoPanelSize(340, 900, 320, 15).height, 900);
    EXPECT_EQ(PhotoPanelSize(330, 600, 324, 15).width, 324);
}

TEST(AthleteLayout, RowMenuByOrganisationModeRoleAndPower)
{
    EXPECT_EQ(AthleteRowMenu(1, 14, 30, 9), Q("pmReport_School"));
    EXPECT_EQ(AthleteRowMenu(6, 14, 22, 0), Q("pmTeamManage"));
    // In mode 1 the power is read per role: role 30 gets the team menu with 6, the entry menu with
    // 1 and the training report with 4, while role 23 has the team menu with 3. Role 22 gets the
    // training report even with power 9.
    EXPECT_EQ(AthleteRowMenu(6, 1, 30, 6), Q("pmTeamManage"));
    EXPECT_EQ(AthleteRowMenu(6, 1, 23, 3), Q("pmTeamManage"));
    EXPECT_EQ(AthleteRowMenu(6, 1, 30, 1), Q("pmInfoEntry_School"));
    EXPECT_EQ(AthleteRowMenu(6, 1, 23, 2), Q("pmInfoEntry_School"));
    EXPECT_EQ(AthleteRowMenu(6, 1, 30, 4), Q("pmReport_Training"));
    EXPECT_EQ(AthleteRowMenu(6, 1, 22, 9), Q("pmReport_Training"));
}
