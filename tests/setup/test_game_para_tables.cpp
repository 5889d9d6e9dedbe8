// The competition-setup page's data: the item-code tables both ways, the request bodies and
// SQL texts as the service receives them, the editors' table and the controls' table.
#include "gamesetup/GameParaTables.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace GamePara;

namespace {
// Flattens a body to "key=value" texts in iteration order, so comparing two lists checks the order
// of the keys as well as their values. get<std::string>() throws on a value that is not a string,
// so a number such as gameid must already be stored as text.
QStringList KeysOf(const Json &body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key()) + '=' + QString::fromStdString(it.value().get<std::string>());
    return keys;
}
} // namespace

// Each row is looked up from code to item, and back again where there is an item. Codes and items
// are separate numberings: in EventType, code 8 is item 6, while 6 is no code at all and gives -1.
TEST(GameParaTables, CodesAndItemsBothWays)
{
    const struct
    {
        CodeTable table;
        int code, item;
    } cases[] = {{CodeTable::EntrySourceType, 28, 1}, {CodeTable::EntrySourceType, 0, 0},
                 {CodeTable::EntrySourceType, 24, 7}, {CodeTable::EntrySourceType, 3, -1},
                 {CodeTable::EventType, 8, 6},        {CodeTable::EventType, 6, -1},
                 {CodeTable::EventType, 10, 8},       {CodeTable::EventClass, 6, 2},
                 {CodeTable::EventClass, 19, 10},     {CodeTable::GameType, 8, 0},
                 {CodeTable::GameType, 0, -1},        {CodeTable::GameType, 49, 19}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ItemOfCode(c.table, c.code), c.item);
        // A row with item -1 stands for an unknown code, so there is no way back to test.
        if (c.item >= 0) {
            EXPECT_EQ(CodeOfItem(c.table, c.item), c.code);
        }
    }
    // Both ends of the index: -1 is what a QComboBox reports with nothing chosen, and 9 lies just
    // past item 8, which the rows above tie to code 10.
    EXPECT_EQ(CodeOfItem(CodeTable::EventType, -1), -1);
    EXPECT_EQ(CodeOfItem(CodeTable::EventType, 9), -1);
    // The trailing space belongs to the text and is compared too.
    EXPECT_EQ(CodeItems(CodeTable::GameType).at(13), "24-市级排名赛 ");
    EXPECT_EQ(CodeItems(CodeTable::EventType).at(6), "团体项目");
    // Each game type's text begins with its code.
    for (const CodeItem &item : GameTypeCodes())
        EXPECT_TRUE(QString::fromUtf8(item.text).startsWith(QString::number(item.code) + '-')) << item.text;
}

TEST(GameParaTables, RequestBodiesInTheServicesOrder)
{
    EXPECT_EQ(KeysOf(LoadBody("eventinfo", "O1", "U1", "S1", "P", 7, {{"sportid", "S2"}, {"eventid", "E3"}})),
              (QStringList{"functitle=eventinfo", "orgid=O1", "userid=U1", "mstaffid=S1", "functionpass=P", "gameid=7",
                           "sportid=S2", "eventid=E3"}));
    // The delegation D5 is set but must not appear in the event's body below: only the keys that
    // own the level go between gameid and staffid.
    const Chosen chosen{7, "S2", "G3", "E4", "D5"};
    EXPECT_EQ(KeysOf(SetParaBody("O1", chosen, Level::Event, "S1", "EventName", "50米", "标题", "P")),
              (QStringList{"orgid=O1", "gameid=7", "sportid=S2", "groupid=G3", "eventid=E4", "staffid=S1",
                           "functype=5", "paratype=0", "fieldname=EventName", "fieldvalue=50米", "fieldtitle=标题",
                           "functionpass=P"}));
    const struct
    {
        Level level;
        const char *funcType;
        // The number of owner keys. Venue shares the sport's single key and differs in its
        // funcType alone; Team also has one, but it is the delegation.
        int owners;
    } levels[] = {{Level::Game, "1", 0}, {Level::Sport, "2", 1}, {Level::Venue, "7", 1},
                  {Level::Group, "3", 2}, {Level::Event, "5", 3}, {Level::Team, "6", 1}};
    for (const auto &l : levels) {
        EXPECT_EQ(FuncType(l.level), l.funcType);
        EXPECT_EQ(int(OwnerKeys(l.level, chosen).size()), l.owners);
    }
    EXPECT_EQ(OwnerKeys(Level::Team, chosen)[0].first, "delegationid");
    // A quote inside the id is doubled, so O'1 becomes 'O''1' and stays within its literal. The
    // spacing is compared exactly, double blanks included.
    EXPECT_EQ(ScoreTypeSql("O'1", 7),
              "select '不计分' as ScoreTypeName,0 as ScoreTypeNo union select ScoreTypeName,ScoreTypeNo from "
              "Info_Rank_ScoreType where OrgID='O''1'  and GameID=7 order by ScoreTypeNo");
    EXPECT_EQ(DelegationEnrollSql("O'1"), "select OrgID,fUnitID,fUnitName,fUnitShortName from Info_Unit a  where "
                                          "a.orgid='O''1' and Type=0  order by a.fUnitName ");
}

// A level needs the ids that own it, and an empty text or a game id of 0 counts as missing. The
// last argument set to true lifts the test of the delegation.
TEST(GameParaTables, GuardsByLevel)
{
    const Chosen all{7, "S", "G", "E", "D"};
    for (Level level : {Level::Game, Level::Sport, Level::Venue, Level::Group, Level::Event, Level::Team})
        EXPECT_TRUE(GuardHolds(level, all, false));
    // The game level passes even with a Chosen left at its defaults, whereas the group level below
    // fails on game id 0.
    EXPECT_TRUE(GuardHolds(Level::Game, Chosen{}, false));
    EXPECT_FALSE(GuardHolds(Level::Group, Chosen{7, "S", "", "E", "D"}, false));
    EXPECT_FALSE(GuardHolds(Level::Group, Chosen{0, "S", "G", "E", "D"}, false));
    EXPECT_FALSE(GuardHolds(Level::Event, Chosen{7, "", "G", "E", "D"}, false));
    EXPECT_TRUE(GuardHolds(Level::Event, Chosen{7, "S", "", "E", "D"}, false)) << "the group is sent, not tested";
    EXPECT_FALSE(GuardHolds(Level::Team, Chosen{7, "S", "G", "E", ""}, false));
    EXPECT_TRUE(GuardHolds(Level::Team, Chosen{7, "S", "G", "E", ""}, true));
}

// Checks the binding from both sides: a control naming an unknown editor fails the lookup, and an
// editor that no control names leaves the used set smaller than the table.
TEST(GameParaTables, EveryEditorIsBoundAndEveryControlNamedOnce)
{
    QSet<QString> names, used;
    for (const Control &c : Controls()) {
        EXPECT_FALSE(names.contains(c.name)) << c.name;
        names.insert(c.name);
        // An empty editor name marks a control without an editor. The first character is read
        // directly, so the field must never be null.
        if (*c.editor) {
            EXPECT_NE(FindEditor(c.editor), nullptr) << c.name;
            used.insert(c.editor);
        }
    }
    EXPECT_EQ(used.size(), qsizetype(Editors().size()));
    // The counts the editors' table gives.
    const std::pair<const char *, int> counts[] = {
        {"edtGameIDExit", 17},        {"edtDelegationTeamsExit", 34}, {"chkNeedResultChange", 31},
        {"edtGroupNameExit", 27},     {"edtEventNameExit", 13},       {"chkNeedTeamEventChange", 15},
        {"chkInfoStatusChange", 15},  {"chkNeedXMLApproveChange", 12}, {"chkNonLocalGroupsAgeChange", 6},
        {"edtGroupStartDateClosePicker", 3}};
    for (const auto &[editor, count] : counts) {
        // Names are compared as text; comparing the char pointers would compare addresses. Binding
        // one more control to a listed editor means raising its count above.
        int n = 0;
        for (const Control &c : Controls())
            n += QLatin1String(c.editor) == QLatin1String(editor);
        EXPECT_EQ(n, count) << editor;
    }
    // With onReturn false the Return key sends nothing and only leaving posts.
    EXPECT_EQ(FindEditor("edtGameIDExit")->onReturn, false);
    EXPECT_EQ(FindEditor("edtDelegationTeamsExit")->onReturn, true);
}

// The limits depend on how the type arrived: for type 4 a load leaves the athletes' limit enabled,
// while a user's choice disables it. Merging the two functions would break one of these
// expectations.
TEST(GameParaTables, EntryLimitsByEventType)
{
    EXPECT_EQ(LoadedEntryLimits(4, true).caption, "每单位限报队数");
    EXPECT_TRUE(LoadedEntryLimits(4, false).athletes);
    EXPECT_FALSE(LoadedEntryLimits(4, false).genders);
    EXPECT_FALSE(ChosenEntryLimits(4).athletes);
    EXPECT_TRUE(ChosenEntryLimits(5).athletes);
    EXPECT_EQ(ChosenEntryLimits(9).caption, "每单位限报数");
    EXPECT_EQ(LoadedEntryLimits(7, false).caption, "每单位限报数");
    EXPECT_EQ(ChosenEntryLimits(1).caption, "每单位限报人数");
    EXPECT_EQ(ChosenEntryLimits(3).caption, "每单位限报对数");
}
