// The loaders' SQL texts, paths and request bodies against the exact texts the service expects.
#include "ListsSql.h"

#include <gtest/gtest.h>

using namespace ListsSql;

namespace {
// Returns the keys in the object's own iteration order. The expected lists are not alphabetical,
// so the tests hold only while Json keeps the order of insertion.
QStringList KeyList(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// The value mixes a quote, a slash, a backslash, a space and Chinese text. The C++ escape stands
// for one backslash.
const QString Hostile = QStringLiteral("a'b/c\\d 体育");
// Quoting adds the outer quotes and doubles the inner one; the backslash stays single because it
// has no special meaning in this SQL dialect's strings.
const QString HostileQuoted = QStringLiteral("'a''b/c\\d 体育'");
} // namespace

TEST(ListsSql, EventEntryTreeTablesAndConditions)
{
    // The text ends with two open brackets. The joins below close them, one after the athlete
    // table and one after the delegations, so the pieces fit only in this order.
    const QString head =
        "select a.EventID,a.GroupID,e.EventName, a.DelegationID,isnull(c.DelegationName,'未知') as DelegationName,"
        "case when Upper(f.Gender)='M' then '男子' when Upper(f.Gender)='F' then '女子'else '混合' end as Gender, "
        "  f.GroupName,a.EntryID,a.EntryNo,a.IsReserved,a.IsTeamMember,a.IsNonQuota,case when "
        "d.DelegationID<>a.DelegationID then b.Name+'【'+a.CrossDelegationName+'组队】' else b.Name end as Name,"
        "b.Bone,d.RankNo,d.EntryName,d.Result, c.DelegationEnroll from (( ";
    // Only the three entry tables vary with the mode. Delegations, events and groups are read from
    // the same tables in each case, so their names are fixed here.
    auto joins = [](const char *a, const char *b, const char *d) {
        return QString::fromUtf8(a) + " a " + " left outer join " + b +
               " b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.SportID=b.SportID and a.AthleteID=b.AthleteID )" +
               " left outer join Info_Game_Delegations c on  a.OrgID=c.OrgID and a.GameID=c.GameID and "
               "a.DelegationID=c.DelegationID ) " +
               " left outer join ( " + d +
               " d left outer join ( Info_Game_Sport_Events e left outer join Info_Game_Sport_Groups f on "
               "e.OrgID=f.OrgID and e.GameID=f.GameID and e.SportID=f.SportID and e.GroupID=f.GroupID  ) on "
               "d.OrgID=e.OrgID and d.GameID=e.GameID and d.SportID=e.SportID and d.EventID=e.EventID ) " +
               " on a.OrgID=d.OrgID and a.gameID=d.GameID and a.SportID=d.SportID and a.EventID=d.EventID and "
               "a.EntryID=d.EntryID ";
    };
    // Sorting by group, event and delegation keeps rows of one branch next to each other; within
    // an entry order, IsReserved sorts ascending, so 0 comes before 1.
    const QString order = " order by f.GroupShowOrder,a.EventID,c.DelegationEnroll,a.DelegationID,"
                          "d.EntryNoDelegation,a.IsReserved,b.Name";
    // The game id is an int and stands bare, while the two text ids are quoted.
    const QString where = " where a.OrgID='O1' and a.GameID=12 and a.SportID='S7'";

    EntryUnitScope manager;
    manager.userFlag = 22;
    // Event " E3 " is trimmed and wins over the group: G1 is passed but must not appear. The unit
    // of two spaces counts as blank and adds no condition.
    EXPECT_EQ(EventEntryTreeSql("O1", 12, "S7", " G1 ", " E3 ", "  ", 0, manager),
              head + joins("Entry_Game_Event_Athletes", "Entry_Game_AthleteInfo", "Entry_Game_Event_Entries") + where +
                  " and a.EventID='E3'" + order);

    // Test modes choose the table set; the group applies when the event is blank.
    const struct
    {
        // Mode 8 puts a prefix before the table names, 9 and 1 put a suffix after them, and 0
        // above uses the plain names.
        int mode;
        const char *a, *b, *d;
    } modes[] = {{8, "VRS_Entry_Game_Event_Athletes", "VRS_Entry_Game_AthleteInfo", "VRS_Entry_Game_Event_Entries"},
                 {9, "Entry_Game_Event_Athletes_IRS", "Entry_Game_AthleteInfo_IRS", "Entry_Game_Event_Entries_IRS"},
                 {1, "Entry_Game_Event_Athletes_Test", "Entry_Game_AthleteInfo_Test", "Entry_Game_Event_Entries_Test"}};
    // With the event blank the trimmed group takes effect, and the unit " 一中 " is trimmed as well
    // before it is compared.
    for (const auto &m : modes)
        EXPECT_EQ(EventEntryTreeSql("O1", 12, "S7", " G1 ", "", " 一中 ", m.mode, manager),
                  head + joins(m.a, m.b, m.d) + where + " and a.GroupID='G1'" + " and c.DelegationEnroll='一中' " +
                      order)
            << m.mode;

    // Sports-school users: the entry source type decides the unit filter.
    EntryUnitScope school;
    // Flag 30 brings the session's unit and school name into play; which of them is used depends
    // on the source type set before each call.
    school.userFlag = 30;
    school.sessionUnit = "U'nit";
    school.sessionSchoolName = "体校";
    const QString base =
        head + joins("Entry_Game_Event_Athletes", "Entry_Game_AthleteInfo", "Entry_Game_Event_Entries") + where;
    // Type 1 accepts either session value, joined with "or" inside brackets so that the other
    // conditions still apply to both. The passed unit X is ignored.
    school.entrySourceType = 1;
    EXPECT_EQ(EventEntryTreeSql("O1", 12, "S7", "", "", "X", 0, school),
              base + " and ( c.DelegationEnroll='U''nit'  or  c.DelegationEnroll='体校' ) " + order);
    // Type 21 drops the session unit and leaves the school name alone; X is still ignored.
    school.entrySourceType = 21;
    EXPECT_EQ(EventEntryTreeSql("O1", 12, "S7", "", "", "X", 0, school),
              base + " and ( c.DelegationEnroll='体校' ) " + order);
    // Type 20 uses neither session value and filters by the passed unit, as for the manager above.
    school.entrySourceType = 20;
    EXPECT_EQ(EventEntryTreeSql("O1", 12, "S7", "", "", "X", 0, school), base + " and c.DelegationEnroll='X' " + order);
}

TEST(ListsSql, SpecialListsAndSmallLookups)
{
    EXPECT_EQ(EntrySourceTypeSql("O1", 5),
              " select OrgID,GameID,EntrySourceType from Info_Games a where OrgID='O1' and a.GameID=5");
    // The true flag reads the white list and renames its columns to fXM, fDBDW, fCSXM and fsfz, so
    // both lists answer under the same field titles. The sport condition comes in as finished SQL,
    // which means SpecialListSportCondition has to do the quoting: S'1 becomes 'S''1'.
    EXPECT_EQ(EntrySpecialListSql("O1", 5, true, 3, SpecialListSportCondition("S'1")),
              "select a.Name as fXM,a.Unit as fDBDW,b.SportEnroll as fCSXM,a.IDCardNo fsfz from "
              "Entry_Game_WhiteList_IDCard a   left outer join Info_Game_Sports b on a.OrgID=b.OrgID and "
              "a.GameID=b.GameID and a.SportID=b.SportID  where a.OrgID='O1' and a.GameID=5 and a.Type=3  and "
              "a.SportID='S''1'   order by fCSXM,fDBDW,fXM ");
    // An empty condition drops the sport filter. The black list takes the four columns from
    // tbAthlete_Info, where they already have these names.
    EXPECT_EQ(EntrySpecialListSql("O1", 5, false, 2, QString()),
              "select a.* ,b.fXM,b.fDBDW,b.fCSXM,b.fsfz from Entry_Game_BlackList a   left outer join tbAthlete_Info b "
              "on a.OrgID=b.OrgID and a.AthleteID=b.fGlid  where a.OrgID='O1' and a.GameID=5 and a.Type=2   order by "
              "b.fCSXM,b.fDBDW,b.fXM ");
    // The entry 全部项目 means all sports and is left out, so the count covers named sports only.
    EXPECT_EQ(StaffSportCountSql("O1", "S1"), "  select Count(*) as Counts from Info_Staff_Sports  where OrgID='O1' "
                                              " and StaffID='S1'  and SportName<>'全部项目' ");
    EXPECT_EQ(GameNameSql("O1", 7), "  select GameName from Info_Games  where OrgID='O1'  and GameID=7 ");
    // A sport id of one space counts as blank, so the whole game is counted.
    EXPECT_EQ(CountSportGroupsSql("O1", 7, " "),
              "select Count(*) as Counts from Info_Game_Sport_Groups where GameID=7  and OrgID='O1' ");
    // Blankness is judged on the trimmed text, but the value goes in as given: " S1" keeps its
    // leading space, unlike the ids in EventEntryTreeSql.
    EXPECT_EQ(CountSportGroupsSql("O1", 7, " S1"), "select Count(*) as Counts from Info_Game_Sport_Groups where "
                                                   "GameID=7  and OrgID='O1'  and SportID=' S1' ");
}

TEST(ListsSql, AgeGroupAndScoreTypeTrees)
{
    // Delegation limits are renamed to DelegationAthletes and DelegationEvents because the loader
    // reads the age group's own AthletesLimited and EventsLimited too. The left joins keep an age
    // group that has no delegation limits. This builder puts the numeric game id in quotes.
    EXPECT_EQ(
        GroupAgeTreeSql("O1", 4, "S2"),
        "select a.*,b.Gender as GroupGender,d.DelegationName,d.DelegationID,c.AthletesLimited as "
        "DelegationAthletes,c.EventsLimited as DelegationEvents ,case when upper(b.Gender)='M' then '男子' when "
        "upper(b.gender)='F' then '女子' when upper(b.Gender)='X' then  '混合' else ' ' end as GenderTitle,"
        "b.GroupName,case when upper(b.Gender)='M' then '男子' when upper(b.gender)='F' then '女子' when "
        "upper(b.Gender)='X' then  '混合' else ' ' end+b.GroupName as GroupTitle from ( Info_Game_Sport_Group_Ages "
        "a  left outer join Info_Game_Sport_Groups b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
        "a.SportID=b.SportID and a.GroupID=b.GroupID )  left outer join ( Info_Game_Sport_GroupAge_Delegations c "
        "left outer join Info_Game_Delegations d on c.OrgID=d.OrgID and c.GameID=d.GameID and "
        "c.DelegationID=d.DelegationID )  on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and "
        "a.StartBirthYear=c.StartBirthYear and a.EndBirthYear=c.EndBirthYear   where a.OrgID='O1'   and "
        "a.GameID='4'   and a.SportID='S2'   order by b.GroupShowOrder,b.GroupID,a.StartBirthYear,c.DelegationID ");
    // The result has one row per score type and place, sorted so that the places of a type arrive
    // together. A type without places still gives one row, with null place columns.
    EXPECT_EQ(ScoreTypeTreeSql("O1", 4),
              "select a.*,b.Place,b.Score,b.MedalType,b.MedalAmount from Info_Rank_ScoreType a left outer join "
              "Info_Rank_Score b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.ScoreTypeNo=b.ScoreTypeNo   where "
              "a.OrgID='O1'   and a.GameID='4'   order by a.ScoreTypeNo,b.Place ");
}

TEST(ListsSql, GameEventTreeSportConditions)
{
    // The first piece has to be a QString: + works from left to right, and two bare literals can't
    // be added. Sports are the left side of the joins, so a sport without groups or events still
    // returns a row.
    const QString select =
        QStringLiteral(
            "select b.OrgID,a.EventID,[EventName],[EventNameEn],[EventTypeNo],[ScoreTypeNo] ,[EventClassNo] "
            ",[EntriesLimited],a.[EntryAthletesLimited] ,[EntryReservesLimited] ,[EntryIDCode],[EventRemark] ") +
        ",[EntriesTypeLimited],[NeedTeamEvent] ,[TeamEventName],[TeamAthletesLimited],[HaveToEntryFlag] ,[IsOnlyOne],"
        "[OnlyOneCode],[OnlyOneExclude] ,[EntryAthletesNoLess] ,[EntryAthletesMale] " +
        ",[EntryAthletesFemale],[OnlyResultFlag],[OnlyEntryFlag],[ResultTypeNo],[SpecialQuotaFlag],[EntryEventID],"
        "[IsAllAround]  " +
        ",b.GameName,b.GameID,c.Sportid,d.GroupID,b.EnrollYear,b.GameType,b.GameAddress,b.GameCode,c.SportID,"
        "c.SportName,c.SportNameEn,c.SportEnroll,c.EntryStartDate,c.EntryEndDate,c.TestStartDate,c.TestEndDate,"
        "d.gender,d.GroupName,d.SubstituteLimited,StartBirthYear,EndBirthYear,d.StartDate,d.EndDate,"
        "d.AthletesLimited,NonLocalGroupsAge,NonLocalStartBirthYear,NonLocalEndBirthYear,d.EndDateUp,d.GroupNameUp " +
        ",HasRecord,NeedWeightAgain,NeedSchoolGrade,NeedShirtNo,NeedBallCapNo,NeedPosition,NeedLeftRight,NeedBoatNo,"
        "NeedHitNo,NeedGoalKeeper,NeedGrip,NeedRank,NeedSubEventResult,NeedShirtColor,NeedBIbID " +
        ",NeedResult,NeedResult2,NeedResult3,NeedResult4,ResultTitle,ResultTitle2,ResultTitle3,ResultTitle4,"
        "NonQuotaLimited,SpecialLimited,NationalRankQuota,b.EntrySourceType,d.EntrySourceType as "
        "GroupEntrySourceType " +
        " from (Info_Game_Sports c left outer join Info_Games b on c.OrgID=b.OrgID and c.GameID=b.GameID ) " +
        " left outer join (Info_Game_Sport_Groups d left outer join Info_Game_Sport_Events a on a.OrgID=d.OrgID and "
        "a.GameID=d.GameID and a.SportID=d.SportID and a.GroupID=d.GroupID)  " +
        "  on d.OrgID=c.OrgID and d.GameID=c.GameID and d.SportID=c.SportID " + " where c.orgID='O2' and b.GameID=9";
    // Newest years come first. A group without a show order is treated as 0 and so sorts ahead of
    // those numbered from 1.
    const QString order = " order by b.EnrollYear DESC, b.GameType,b.GameID DESC,c.SportEnroll,c.showorder, "
                          "c.SportID,isnull(d.GroupShowOrder,0),d.GroupID,a.eventID ";
    SportScope scope;
    scope.sessionOrgId = "O1";
    scope.staffId = "S'1";
    // After trimming, 全部项目 stands for all sports and adds no condition.
    scope.sessionSport = " 全部项目 ";
    EXPECT_EQ(GameEventTreeSql("O2", 9, scope), select + order);
    // One named sport is trimmed and compared directly with SportEnroll.
    scope.sessionSport = " 田径 ";
    EXPECT_EQ(GameEventTreeSql("O2", 9, scope), select + " and c.SportEnroll='田径' " + order);
    // The restriction outranks the session sport: 田径 is still set here but no longer appears in
    // the text.
    scope.restricted = true;
    // The staff member's sports are looked up under the session's organisation O1, although the
    // games belong to O2. Mixing up the two ids would return the wrong sports or none.
    EXPECT_EQ(GameEventTreeSql("O2", 9, scope),
              select + " and c.SportEnroll in ( select distinct SportName from  Info_Staff_Sports  where OrgID='O1' " +
                  " and StaffID='S''1'  and SportName<>'全部项目' ) " + order);
    // The comparison covers the whole string, so order and repeats matter too: GameName and
    // SportID each stand in it twice.
    EXPECT_EQ(GameEventFields,
              "GameID;GameName;GameAddress;GameCode;OrgID;GameType;SportID;SportName;TestStartDate;TestEndDate;"
              "EntryStartDate;EntryEndDate;SportNameEn;SportEnroll;GameName;NeedBIbID;EnrollYear;NationalRankQuota;"
              "GroupID;Gender;GroupName;StartBirthYear;EndBirthYear;SportID;StartDate;EndDate;AthletesLimited;"
              "EndDateUp;GroupNameUp;SubstituteLimited;NonLocalGroupsAge;NonLocalStartBirthYear;NonLocalEndBirthYear;"
              "EventClassNo;SpecialQuotaFlag;ResultTypeNo;EventID;EventName;EventNameEn;EntryIDCode;EventRemark;"
              "EntriesLimited;EntryReservesLimited;EntryAthletesLimited;EventTypeNo;ScoreTypeNo;NeedTeamEvent;"
              "TeamEventName;NonQuotaLimited;SpecialLimited;NeedWeightAgain;HasRecord;NeedSchoolGrade;NeedShirtNo;"
              "NeedBallCapNo;NeedPosition;NeedLeftRight;NeedBoatNo;NeedHitNo;NeedGoalKeeper;NeedGrip;NeedRank;"
              "NeedSubEventResult;NeedResult;NeedResult2;NeedResult3;NeedResult4;ResultTitle;ResultTitle2;"
              "ResultTitle3;ResultTitle4;GroupEntrySourceType;EntrySourceType");
}

TEST(ListsSql, ArrangedEventsDocumentsAndAwards)
{
    // Matchno and grouping turn null into a single space, so readers get text in both columns. The
    // sport is again the left side, and one without arranged events keeps its row.
    const QString head =
        "select c.OrgID, c.GameID,c.SportID ,c.SportName, a.EventID,a.Arrange_No,a.GameDate,a.StartTime,d.groupID,"
        "d.gender,a.Round,isnull(a.Matchno,' ') as Matchno,isnull(a.grouping,' ') as grouping,  a.ScoreTypeNo,"
        "h.ScoreTypeName,a.Isfinal,a.IsScheduleFinal,a.OnlyDocType,d.groupName,e.Eventname  from (Info_Game_Sports c "
        "left outer join Info_Games f on c.OrgID=f.OrgID and c.GameID=f.GameID ) left outer join  (( "
        "IRS_Arrange_Event a left outer join Info_Rank_ScoreType h on a.OrgID=h.OrgID and a.GameID=h.GameID and "
        "a.ScoreTypeNo=h.ScoreTypeNo ) left outer join ( Info_Game_Sport_Events e left outer join "
        "Info_Game_Sport_Groups d on e.OrgID=d.OrgID and e.GameID=d.GameID and e.SportID=d.SportID and "
        "e.GroupID=d.GroupID ) on a.OrgID=e.OrgID and a.GameID=e.GameID and a.SportID=e.SportID and "
        "a.EventID=e.EventID ) on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID   where "
        "c.OrgID='O2'  and c.GameID=3";
    const QString order = " order by c.GameID DESC,c.SportID,a.GameDate,a.StartTime,a.Arrange_no";
    SportScope scope;
    scope.sessionOrgId = "O1";
    scope.staffId = "S1";
    scope.restricted = true;
    // A given sport replaces the staff restriction altogether, even though the scope is
    // restricted.
    EXPECT_EQ(ArrangedEventTreeSql("O2", 3, "S5", scope), head + " and c.SportID='S5' " + order);
    // Without a sport the restricted scope applies, again with the session's organisation O1
    // inside the sub-select and O2 outside.
    EXPECT_EQ(ArrangedEventTreeSql("O2", 3, "", scope),
              head +
                  " and c.SportEnroll in ( select distinct SportName from  Info_Staff_Sports  where OrgID='O1'  "
                  "and StaffID='S1'  and SportName<>'全部项目' ) " +
                  order);
    scope.restricted = false;
    // With no sport and no restriction, just organisation and game limit the rows.
    EXPECT_EQ(ArrangedEventTreeSql("O2", 3, "", scope), head + order);

    // HasRecord is reduced to 1 or 0. A null fails the <> 0 test and lands in the else branch, so
    // a document without a matching sport row reports 0.
    const QString docHead =
        "select a.OrgID,a.GameID,a.SportID,a.Arrange_No,a.DocType,b.DocTypeName,[FileName],a.Arrange_No,[DocTime],"
        "DocSize,[DocStatus],c.[Gamedate],c.[StartTime],f.SportName,case when f.HasRecord<>0 then 1 else 0 end as "
        "HasRecord,d.EventName,  e.Gender,e.GroupName,c.round+c.MatchNo+c.Grouping as remark from ( "
        "[IRS_Processing_Docs] a    left outer join [Info_Doc_Type] b on a.DocType=b.DocType )  left outer join (( "
        "[IRS_Arrange_Event] c  left outer join ( [Info_Game_Sport_Events] d   left outer join "
        "[Info_Game_Sport_Groups] e on d.OrgID=e.OrgID and d.GameID=e.GameID and d.SportID=e.SportID and "
        "d.GroupID=e.GroupID  )    on d.OrgID=c.OrgID and d.GameID=c.GameID and d.SportID=c.SportID and "
        "d.EventID=c.EventID )  left outer join [Info_Game_Sports] f on f.OrgID=c.OrgID and f.GameID=c.GameID and "
        "f.SportID=c.SportID )  on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and "
        "a.Arrange_No=c.Arrange_No   where a.orgid='O2' ";
    const struct
    {
        // Modes 2 and 7 share the filter >=1 and differ only in sorting: mode 2 puts the status
        // before the document type.
        int mode;
        const char *status;
        const char *order;
    } modes[] = {{0, " and [DocStatus]=11   ", " order by a.DocType "},
                 {1, " and [DocStatus]=1   ", " order by a.DocType "},
                 {2, " and [DocStatus]>=1   ", " order by DocStatus,a.DocType "},
                 {3, " and [DocStatus]>=0   ", " order by a.DocType "},
                 {7, " and [DocStatus]>=1   ", " order by a.DocType "}};
    // The game id " 3 " is trimmed before it is placed bare. The builder returns an optional, and
    // "none" makes a refused call show up as a plain text mismatch.
    for (const auto &m : modes)
        EXPECT_EQ(ResultDocListSql("O2", " 3 ", "S5", "41", m.mode).value_or("none"),
                  docHead + m.status + " and a.gameid=3 and a.sportid='S5'    and a.Arrange_No=41" + m.order)
            << m.mode;
    // Numbers placed bare are checked as numbers first.
    EXPECT_FALSE(ResultDocListSql("O2", "3 or 1=1", "S5", "41", 0));
    // The arrangement number goes through the same check as the game id, and either one failing
    // means no statement at all. Callers have to handle the empty result.
    EXPECT_FALSE(ResultDocListSql("O2", "3", "S5", "41;drop table x", 0));

    // The game id stands bare after its check, while the sport id is quoted with its quote
    // doubled.
    EXPECT_EQ(AwardListSql("O2", "3", "S'5").value_or("none"),
              "select a.*,b.DelegationName from Info_Game_Award_Event a    left outer join Info_Game_Delegations b on "
              "a.OrgID=b.OrgID and a.GameID=b.GameID and a.DelegationID=b.DelegationID  where a.orgid='O2'  and "
              "a.gameid=3 and a.sportid='S''5'    order by a.DelegationID ");
    EXPECT_FALSE(AwardListSql("O2", "x", "S5"));
}

TEST(ListsSql, CoachTreesAndStaffStatistics)
{
    // Coaches are matched to a group by school and by team name equal to their sport. The left
    // join keeps those without a group, and isnull then shows the sport in place of the group
    // name.
    const QString joinsC = "from info_staff c left outer join ( school..Info_Master_Group_Team d  left outer join  "
                           "School..Info_Master_Group e on d.schoolid=e.schoolid and d.GroupID=e.GroupID )  on "
                           "c.OrgSchoolID=d.schoolid and c.Sport=d.TeamName  ";
    CoachScope coach;
    coach.orgId = "O1";
    coach.staffId = "S1";
    coach.sport = "游泳";
    coach.userFlag = 23;
    coach.userPower = 3;
    // This look-up finds the user's own group by staff id and has no school condition.
    EXPECT_EQ(CoachGroupLookupSql(coach), "select isnull(e.groupname,c.sport) as groupname,c.StaffID,c.Name " + joinsC +
                                              " where c.OrgID='O1' and c.StaffType=23    and c.StaffID='S1' ");
    // The group name is selected twice, once with the sport as fallback and once raw, so the
    // loader can tell a real group from a sport standing in for one.
    const QString treeHead = "select isnull(e.groupname,c.sport) as groupname,e.groupname as GroupName1,c.Sport,"
                             "c.StaffID,c.Name,c.CoachClass,c.Professional " +
                             joinsC + " where c.OrgID='O1' and c.StaffType=23    and c.OrgSchoolID='SC1' ";
    // The filter repeats the selected expression, so a coach without a group is matched by sport.
    EXPECT_EQ(CoachGroupTreeSql(coach, "SC1", "XX"),
              treeHead + " and isnull(e.groupname,c.sport)='XX' " + " order by isnull(e.groupname,c.sport),c.name ");
    // Power 3 is still set in the scope, yet no filter appears: the builder relies on its group
    // argument, and the caller has to supply the restriction.
    EXPECT_EQ(CoachGroupTreeSql(coach, "SC1", ""), treeHead + " order by isnull(e.groupname,c.sport),c.name ");

    // The first matching branch wins, so the order counts: 省运会 gets 7 because %省运% is tested
    // before %省%, while 省赛 gets 8. Names that match nothing get 9.
    const QString gameType =
        "case when  gameClass like '%奥运%' then 1 when gameClass like '%世界%' then 2 when gameClass like '%国际%' "
        "then 3  when gameClass like '%亚洲%' then 4 when gameClass like '%全运%' then 5 when gameClass like "
        "'%全国%' then 6 when gameClass like '%省运%' then 7 when gameClass like '%省%' then 8  else 9 end";
    // Rows are grouped by the numeric type and not by gameClass, so the class name has to be an
    // aggregate; min picks one name for each group.
    const QString schoolHead = "select EnrollYear,min(gameClass) as gameClass,gameName,Count(*) as Counts ," +
                               gameType +
                               " as GameType   from IRS_GameResult_Athlete a where a.OrgID='O1'  and "
                               "a.SchoolID='SC1' and Type in (0,1) ";
    // The whole case expression is repeated because SQL Server does not accept a column alias in
    // group by. All copies must stay identical or the query is rejected.
    const QString schoolTail =
        " group by  EnrollYear," + gameType + ",gameName  order by EnrollYear DESC," + gameType + ",gameName ";
    // Power 3 covers the coach's own sport and the sports listed for that staff member.
    EXPECT_EQ(AthleteGameResultSql(coach, true, "SC1"),
              schoolHead +
                  " and ( SportName='游泳'  or SportName in ( select SportName from Info_Staff_Sports  where "
                  "OrgID='O1'  and StaffID='S1' ) ) " +
                  schoolTail);
    // Power 0 narrows the rows to athletes linked to this staff member with IsInDuty set.
    coach.userPower = 0;
    EXPECT_EQ(AthleteGameResultSql(coach, true, "SC1"),
              schoolHead +
                  " and Athleteid in ( select AthleteID from Info_Athlete_Staff where OrgID='O1'  and "
                  "StaffID='S1' and IsInDuty<>0 ) " +
                  schoolTail);
    // The other table is read by school alone, with no organisation or coach condition, although
    // the scope still holds power 0. The year is the first four characters of gameDate and sorts
    // ascending here.
    EXPECT_EQ(AthleteGameResultSql(coach, false, "SC1"),
              "select left(gameDate,4) as EnrollYear,min(gameClass) as gameClass,gameName,Count(*) as Counts ," +
                  gameType + " as GameType   from School..Result_Game a where a.SchoolID='SC1'  group by  " +
                  "left(gameDate,4)," + gameType + ",gameName  order by left(gameDate,4)," + gameType + ",gameName ");

    // StaffType stays 23 even for the manager scope with flag 22 below: it selects the people
    // counted and does not follow the user's flag.
    const QString where = " where a.OrgID='O1' and a.StaffType=23    and a.OrgSchoolID='SC1' ";
    const QString order = " order by type,groupid,groupname  ";
    CoachScope manager = coach;
    // Only the flag changes and the copied power stays 0, so the missing staff condition shows
    // that power matters for coach users, not for this one.
    manager.userFlag = 22;
    EXPECT_EQ(StaffStatisticsSql(0, manager, "SC1"),
              "select 0 as Type,isnull(e.groupname,a.sport) as GroupName,0 as groupid,count(*) as Counts from "
              "info_staff a left outer join ( school..Info_Master_Group_Team d  left outer join  "
              "School..Info_Master_Group e on d.schoolid=e.schoolid and d.GroupID=e.GroupID )  on "
              "a.OrgSchoolID=d.schoolid and a.Sport=d.TeamName  " +
                  where + " group by isnull(e.groupname,a.sport)   " + order);
    // Null and blank both end up as 无职称. The first branch catches blanks; a null is not equal to
    // '' and reaches the else, where isnull replaces it.
    const QString professional =
        "case when rtrim(a.Professional)='' then '无职称' else isnull(a.Professional,'无职称')  end";
    coach.userPower = 3;
    // A title missing from the lookup table gets the sort number 98, which places it after titles
    // with smaller ids. Power 3 limits the count by sport, in the same way as the game results.
    EXPECT_EQ(StaffStatisticsSql(1, coach, "SC1"),
              " select 1 as type," + professional +
                  "  as groupname, isnull(f.ID,98) as groupid,count(*) as Counts  from info_staff a left outer join "
                  "Info_Staff_Professionals f on a.StaffType=f.StaffType and a.Professional=f.Professional " +
                  where +
                  " and ( a.Sport='游泳'  or a.Sport in ( select SportName from Info_Staff_Sports  where OrgID='O1'  "
                  "and StaffID='S1' ) ) " +
                  " group by " + professional + ",isnull(f.ID,98) " + order);
    const QString coachClass = "case when rtrim(a.CoachClass)='' then '未分类' else isnull(a.CoachClass,'未分类')  end";
    coach.userPower = 1;
    // Power 1 counts just the coach's own row, where power 3 above went by sport.
    EXPECT_EQ(StaffStatisticsSql(2, coach, "SC1"),
              "  select 2 as type," + coachClass +
                  " as groupname, isnull(f.ID,98) as groupid,count(*) as Counts from info_staff a  left outer join "
                  "Info_Staff_CoachClass f on a.StaffType=f.StaffType and a.CoachClass=f.CoachClass " +
                  where + " and a.StaffID='S1' " + " group by " + coachClass + ",isnull(f.ID,98) " + order);
    // Each condition repeats the expression its query groups by, so it selects the same people
    // that were counted under that name. For kind 0 this needs the joined group table e in the
    // query that uses it.
    EXPECT_EQ(StaffStatisticsGroupCondition(0, "田'径"), " and isnull(e.groupname,a.sport)='田''径' ");
    EXPECT_EQ(StaffStatisticsGroupCondition(1, "无职称"), " and " + professional + "='无职称' ");
    EXPECT_EQ(StaffStatisticsGroupCondition(2, "一级"), " and " + coachClass + "='一级' ");
}

// The field lists name the columns each loader reads; the service answers under these titles.
TEST(ListsSql, FieldListsNameTheColumnsRead)
{
    // Order and letter case are part of the comparison: arranged events read "Eventname" and
    // "groupID", while event entries read "EventName" and "GroupID".
    const struct
    {
        const QString &fields;
        const char *golden;
    } lists[] = {
        {EventEntryFields, "EventID;GroupID;DelegationID;EventName;DelegationName;Gender;GroupName;EntryID;EntryName;"
                           "EntryNo;IsReserved;IsTeamMember;IsNonQuota;Name;Bone;RankNo;Result"},
        {SpecialListFields, "fXM;fDBDW;fCSXM;fsfz"},
        {GroupAgeFields, "OrgID;GameID;SportID;GroupID;Gender;GroupGender;GenderTitle;GroupName;GroupTitle;"
                         "DelegationID;DelegationName;StartBirthYear;EndBirthYear;DelegationAthletes;DelegationEvents;"
                         "AthletesLimited;EventsLimited;EventAthletesLimited;AthletesPercent"},
        {ScoreTypeFields, "GameID;ScoreTypeNo;ScoreTypeName;Place;Score;MedalType;MedalAmount;MaxRank;ScoreRank1;"
                          "ScoreDiff1;ScoreDiff2;ScoreMulti;MedalRatio;TiedScoreType;AgreementScoreType;"
                          "AgreementScore;AgreementMedal;DoubleScoreType;DoubleScore;DoubleMedal"},
        {ArrangedEventFields, "OrgID;GameID;SportID;SportName;EventID;Eventname;Arrange_No;GameDate;StartTime;groupID;"
                              "gender;Round;Matchno;grouping;ScoreTypeNo;ScoreTypeName;Isfinal;groupName;"
                              "IsScheduleFinal;OnlyDocType"},
        {ResultDocFields, "OrgID;GameID;SportID;Arrange_No;DocType;DocTypeName;FileName;DocTime;DocStatus;DocSize;"
                          "Gamedate;StartTime;SportName;HasRecord;EventName;Gender;GroupName;remark"},
        {AwardFields, "OrgID;GameID;SportID;DelegationID;DelegationName;AwardScore;AwardGolden;remark"},
        {CoachGroupFields, "GroupName;StaffID;Name;GroupName1;Sport;CoachClass;Professional"},
        {GameResultFields, "EnrollYear;gameClass;gameName;Counts"},
        {StaffStatisticsFields, "GroupName;Counts;Type"},
    };
    for (const auto &l : lists)
        EXPECT_EQ(l.fields, QString::fromUtf8(l.golden));
}

TEST(ListsSql, ProfessionalAbbreviation)
{
    // Rules are tried in order and the first hit ends the search: 高级教练(国家教练) loses only the inner
    // 教练, and its leading 高级教练 stays whole. A bare 教练 matches no rule and comes back unchanged.
    const struct
    {
        const char *in, *out;
    } cases[] = {{"国家教练", "国家"}, {"高级教练(国家教练)", "高级教练(国家)"}, // only the first rule that applies
                 {"高级教练", "高教"}, {"助理教练", "助教"},
                 {"教练", "教练"},     {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(AbbreviateProfessional(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Every spliced text arrives quoted and intact, whatever it holds.
TEST(ListsSql, HostileValuesStayInsideTheirQuotes)
{
    EntryUnitScope scope;
    scope.userFlag = 30;
    // Type 1 is the one that puts both the unit and the school name into the text, so both get
    // tested.
    scope.entrySourceType = 1;
    scope.sessionUnit = Hostile;
    scope.sessionSchoolName = Hostile;
    SportScope sports;
    // Without the restriction, the organisation and staff id of this scope would never reach the
    // game event query.
    sports.restricted = true;
    sports.sessionOrgId = Hostile;
    sports.staffId = Hostile;
    // Flag 23 with power 3 leads the builders through the branch that splices the sport as well as
    // the staff id.
    CoachScope coach{Hostile, Hostile, Hostile, 23, 3};
    // Numeric arguments are valid digits here, since a refused number would yield an empty text.
    // That empty text would then fail the first check below and not pass unnoticed.
    const QString texts[] = {
        EventEntryTreeSql(Hostile, 1, Hostile, "", Hostile, Hostile, 0, scope),
        EntrySpecialListSql(Hostile, 1, true, 1, SpecialListSportCondition(Hostile)),
        GroupAgeTreeSql(Hostile, 1, Hostile),
        ScoreTypeTreeSql(Hostile, 1),
        GameEventTreeSql(Hostile, 1, sports),
        ArrangedEventTreeSql(Hostile, 1, Hostile, sports),
        ResultDocListSql(Hostile, "1", Hostile, "2", 0).value_or(""),
        AwardListSql(Hostile, "1", Hostile).value_or(""),
        CoachGroupLookupSql(coach),
        CoachGroupTreeSql(coach, Hostile, Hostile),
        AthleteGameResultSql(coach, true, Hostile),
        StaffStatisticsSql(1, coach, Hostile),
        StaffStatisticsGroupCondition(2, Hostile),
        CountSportGroupsSql(Hostile, 1, Hostile),
        SportLogoCondition(Hostile, "1", Hostile).value_or(""),
    };
    for (const QString &sql : texts) {
        EXPECT_TRUE(sql.contains(HostileQuoted)) << sql.toStdString();
        // With every quoted value taken out, no part of the value is left in the text.
        QString rest = sql;
        // Removing the correctly quoted copies must take 体育 with them. A copy with an undoubled
        // quote would not match and would leave the word behind. This works as long as no builder
        // uses 体育 in its own text.
        rest.remove(HostileQuoted);
        EXPECT_FALSE(rest.contains(QStringLiteral("体育"))) << sql.toStdString();
    }
}

TEST(ListsSql, PathsAreBuiltFromSegments)
{
    // Segments are encoded one by one, so the slash in P/1 becomes %2F and can't split the path.
    // The separators / and | are added afterwards and stay as they are.
    EXPECT_EQ(SchoolScorePath("O1", "12", "S1", "P/1"), "O1/12/S1|P%2F1");
    // An empty last segment still leaves its slash, which keeps the number of segments constant.
    EXPECT_EQ(SportScorePath("O1", "12", "S1", "P1", ""), "O1/12/S1|P1/");
    // Non-ASCII text is encoded byte by byte from UTF-8: 田 gives %E7%94%B0, the slash %2F and 径
    // %E5%BE%84.
    EXPECT_EQ(SportScorePath("O1", "12", "S1", "P1", "田/径"), "O1/12/S1|P1/%E7%94%B0%2F%E5%BE%84");
    // The staff id is needed twice, after the bar and again at the end.
    EXPECT_EQ(StaffGroupNoPath("u1", "s1", "o1"), "u1|s1/o1/s1");
    EXPECT_EQ(OrgLogoPath("O 1", 3), "O%201/3");
    EXPECT_EQ(GameLogoPath("O1", "12", 5), "O1/12/5");

    const struct
    {
        // Types 7 and 16 share one call, whose path has an empty segment before the final 1. Types
        // 9 and 15 also share an interface but pass their own number in the path. For 6 and 17
        // both texts stay empty, which is how a caller sees that there is nothing to request.
        int type;
        const char *interface, *path;
    } kinds[] = {{7, "APP_Get_RankList_Data", "O1/3/S5/41//1"},
                 {16, "APP_Get_RankList_Data", "O1/3/S5/41//1"},
                 {8, "APP_Get_RecordList_Data", "O1/3/S5/41/1"},
                 {9, "APP_Get_StartList_Result_Data", "O1/3/S5/41/9/1"},
                 {15, "APP_Get_StartList_Result_Data", "O1/3/S5/41/15/1"},
                 {6, "", ""},
                 {17, "", ""}};
    for (const auto &k : kinds) {
        const ResultDataCall call = ResultDataRequest(k.type, "O1", "3", "S5", "41");
        EXPECT_EQ(call.interfaceName, QString::fromUtf8(k.interface)) << k.type;
        EXPECT_EQ(call.path, QString::fromUtf8(k.path)) << k.type;
    }
}

TEST(ListsSql, RequestBodiesKeepTheirKeyOrder)
{
    // The key list checks the order, the dumped text below the values. Numbers are sent as
    // strings, and fields that don't apply are sent empty, not left out.
    const Json staff = StaffPhotoRequest("O1", "SC1", "P1", 23, "a.jpg", "QUJD");
    EXPECT_EQ(KeyList(staff), QStringList({"orgid", "stafftype", "athletetype", "schoolid", "sport", "addon", "name",
                                           "idcard", "athleteid", "phototype", "filename", "photo"}));
    EXPECT_EQ(DumpJsonText(staff), R"({"orgid":"O1","stafftype":"23","athletetype":"0","schoolid":"SC1","sport":"",)"
                                   R"("addon":"","name":"","idcard":"","athleteid":"P1","phototype":"20",)"
                                   R"("filename":"a.jpg","photo":"QUJD"})");
    // The athlete body has the same keys but other fixed values: stafftype 21 and phototype 0. The
    // type argument 4 goes into athletetype, and athleteid stays empty.
    const Json athlete = AthletePhotoRequest("O1", "SC1", 4, "b.png", "");
    EXPECT_EQ(DumpJsonText(athlete), R"({"orgid":"O1","stafftype":"21","athletetype":"4","schoolid":"SC1","sport":"",)"
                                     R"("addon":"","name":"","idcard":"","athleteid":"","phototype":"0",)"
                                     R"("filename":"b.png","photo":""})");
    // Outer spaces are trimmed and the folder is cut off at either kind of slash, so Windows and
    // Unix paths both work. The space inside the name is kept.
    EXPECT_EQ(PhotoFileName("  /home/u/照片 1.jpg  "), "照片 1.jpg");
    EXPECT_EQ(PhotoFileName("C:\\docs\\x.png"), "x.png");

    EXPECT_EQ(KeyList(VerifyFlagRequest("O1", "A1", 5, 30, 1, "", false, "FP")),
              QStringList({"orgid", "athleteid", "gameid", "finger", "idcardno", "functype", "verifytype", "verifymode",
                           "remark", "functionpass"}));
    // The true flag changes the meaning of the first number: 2 is sent as groupno, and gameid must
    // be missing. The functype is 31, which is neither of the other numbers passed.
    const Json bone = VerifyFlagRequest("O1", "A1", 2, 38, 9, "人脸识别", true, "FP");
    EXPECT_EQ(JsonText(bone["groupno"]), "2");
    EXPECT_FALSE(bone.contains("gameid"));
    EXPECT_EQ(JsonText(bone["functype"]), "31");
    // This body is close to the previous one but not interchangeable: verifytype comes before
    // finger, and there is no verifymode.
    EXPECT_EQ(KeyList(BoneAgeVerifyRequest("O1", "A1", 2, "f", "FP")),
              QStringList({"orgid", "athleteid", "groupno", "verifytype", "finger", "idcardno", "functype", "remark",
                           "functionpass"}));

    EXPECT_EQ(KeyList(ImageFieldRequest("O1", "U1", "S1", "FP", "T", "I", "C", "X")),
              QStringList({"functype", "orgid", "userid", "mstaffid", "functionpass", "tablename", "imagefield",
                           "addon", "otherfield"}));
    // The body carries two organisations: orgid and, separately, the user's own as userorgid.
    EXPECT_EQ(KeyList(SetOrgLogoRequest("O1", 1, "f", "p", "O2", "FP")),
              QStringList({"orgid", "phototype", "functype", "filename", "photostr", "userorgid", "functionpass"}));
    // Deleting needs no file, so filename and photostr are left out, and userorgid is not sent
    // either.
    EXPECT_EQ(KeyList(DeleteOrgLogoRequest("O1", 1, "FP")),
              QStringList({"orgid", "phototype", "functype", "functionpass"}));
    // Compared with the organisation logo, gameid is added right after orgid and userorgid is
    // absent.
    EXPECT_EQ(KeyList(SetGameLogoRequest("O1", "3", 4, "f", "p", "FP")),
              QStringList({"orgid", "gameid", "phototype", "functype", "filename", "photostr", "functionpass"}));
    EXPECT_EQ(KeyList(DeleteGameLogoRequest("O1", "3", 4, "FP")),
              QStringList({"orgid", "gameid", "phototype", "functype", "functionpass"}));
    // Sport logos take no photo type argument; the body fixes it at 9. Setting sends functype 1.
    EXPECT_EQ(DumpJsonText(SetSportLogoRequest("O1", "3", "S1", "f", "p", "FP")),
              R"({"orgid":"O1","gameid":"3","sportid":"S1","phototype":"9","functype":"1","filename":"f",)"
              R"("photostr":"p","functionpass":"FP"})");
    // Deleting sends functype 9 with the same phototype 9, so two equal numbers here have separate
    // roles.
    EXPECT_EQ(DumpJsonText(DeleteSportLogoRequest("O1", "3", "S1", "FP")),
              R"({"orgid":"O1","gameid":"3","sportid":"S1","phototype":"9","functype":"9","functionpass":"FP"})");
    // The game id is placed without quotes, so it has to pass as a number first; otherwise no
    // condition is returned, as the next check shows.
    EXPECT_EQ(SportLogoCondition("O1", "3", "S1").value_or("none"), " OrgID='O1' and GameID=3  and SportID='S1'");
    EXPECT_FALSE(SportLogoCondition("O1", "3 or 1=1", "S1"));
}
