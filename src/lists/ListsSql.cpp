/*
 * Builds the SQL texts, URL paths and JSON bodies for the data module's requests; nothing here
 * runs a query or sends anything. Values enter the SQL through SqlStr or SqlInt, while ready-made
 * condition fragments are appended as they stand and rely on the table aliases of the query they
 * join. The semicolon-separated lists beside the tree and list queries name result columns, so a
 * renamed column must change in both places. Where a SQL builder takes a number as text, it
 * returns no value when SqlInt rejects that text.
 */
#include "ListsSql.h"

#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace ListsSql {

namespace {

// As a session sport this means no sport filter. The staff sport queries below spell the same
// words inside their SQL, so a change here must be made there too.
const char *const AllSports = "全部项目";

// The school's group teams and groups, joined to the staff table under the given alias.
QString StaffGroupJoins(const QString &alias)
{
    // The alias fills each %1 in the text. The joins take up the aliases d and e, and callers read
    // e.groupname. Left joins keep staff whose sport matches no team; their e.groupname is null,
    // and callers then fall back to the sport.
    return QStringLiteral("from info_staff %1 left outer join ( school..Info_Master_Group_Team d  "
                          "left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid and "
                          "d.GroupID=e.GroupID )  on %1.OrgSchoolID=d.schoolid and %1.Sport=d.TeamName  ")
        .arg(alias);
}

// Coaches of one organisation and school, under the given alias.
QString CoachWhere(const QString &alias, const QString &orgId, const QString &schoolId)
{
    // Opens the where clause, so it must follow the joins, and further conditions are appended
    // with " and ".
    return " where " + alias + ".OrgID=" + SqlStr(orgId) + " and " + alias + ".StaffType=23   " + " and " + alias +
           ".OrgSchoolID=" + SqlStr(schoolId) + ' ';
}

// " and ( column='sport' or column in (the sports assigned to the staff member) ) "
QString SportOrAssigned(const QString &column, const QString &sport, const QString &orgId, const QString &staffId)
{
    // The outer parentheses hold the "or" together; without them it would let rows past the
    // organisation and school conditions that come before it.
    return " and ( " + column + '=' + SqlStr(sport) + ' ' + " or " + column +
           " in ( select SportName from Info_Staff_Sports  where OrgID=" + SqlStr(orgId) + ' ' +
           " and StaffID=" + SqlStr(staffId) + " ) ) ";
}

// Builds a flat JSON object whose values are all strings, so callers turn numbers into text first.
// An empty value still puts its key into the object, and a key given twice keeps the later value.
Json TextPairs(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    Json object = Json::object();
    for (const auto &[key, value] : pairs)
        object[key] = ToUtf8(value);
    return object;
}

} // namespace

// ---- entry and special-list trees ----------------------------------------------------------

EntryTables EntryTablesFor(int testMode)
{
    // The names fill EntryTables by position, so each case must list them in the same order:
    // athletes, entries, athlete details.
    switch (testMode) {
    case 0:
        return {"Entry_Game_Event_Athletes", "Entry_Game_Event_Entries", "Entry_Game_AthleteInfo"};
    case 8:
        return {"VRS_Entry_Game_Event_Athletes", "VRS_Entry_Game_Event_Entries", "VRS_Entry_Game_AthleteInfo"};
    case 9:
        return {"Entry_Game_Event_Athletes_IRS", "Entry_Game_Event_Entries_IRS", "Entry_Game_AthleteInfo_IRS"};
    // A mode without a case of its own, negative ones included, reads the test tables.
    default:
        return {"Entry_Game_Event_Athletes_Test", "Entry_Game_Event_Entries_Test", "Entry_Game_AthleteInfo_Test"};
    }
}

QString EntrySourceTypeSql(const QString &orgId, int gameId)
{
    // EventEntryTreeSql takes a value of this name in its scope, where it decides how a school
    // user's rows are limited.
    return " select OrgID,GameID,EntrySourceType from Info_Games a where OrgID=" + SqlStr(orgId) +
           " and a.GameID=" + SqlInt(gameId);
}

QString SportGroupCountSql(const QString &orgId, int gameId, const QString &sportId, bool fromSource)
{
    // The two ranges overlap: a group with EntrySourceType 1 is counted either way, one with 0
    // only without fromSource, one with 2 only with it. A null matches neither.
    return " select Count(*) as Counts from Info_Game_Sport_Groups a where OrgID=" + SqlStr(orgId) +
           " and a.GameID=" + SqlInt(gameId) + " and SportID=" + SqlStr(sportId) +
           (fromSource ? "  and EntrySourceType>=1 " : "  and EntrySourceType<=1 ");
}

// Gender is the Chinese title that the query makes from the stored letter, not the letter itself.
const QString EventEntryFields = QStringLiteral(
    "EventID;GroupID;DelegationID;EventName;DelegationName;Gender;GroupName;EntryID;EntryName;EntryNo;IsReserved;"
    "IsTeamMember;IsNonQuota;Name;Bone;RankNo;Result");

// Gives one row per athlete entry, with the entry, event, group and delegation joined on. The left
// joins keep an athlete whose details or delegation are absent. testMode picks the tables; the
// sport is always a condition, and event, group and unit narrow it further.
QString EventEntryTreeSql(const QString &orgId, int gameId, const QString &sportId, const QString &groupId,
                          const QString &eventId, const QString &unitFilter, int testMode, const EntryUnitScope &scope)
{
    const EntryTables tables = EntryTablesFor(testMode);
    // Only M and F have titles of their own; any other value, null included, becomes 混合. An
    // athlete without a matching delegation shows 未知.
    QString sql = "select a.EventID,a.GroupID,e.EventName, a.DelegationID,isnull(c.DelegationName,'未知') as "
                  "DelegationName,case when Upper(f.Gender)='M' then '男子' when Upper(f.Gender)='F' then "
                  "'女子'else '混合' end as Gender, ";
    // When the entry belongs to another delegation than the athlete, the name gets a mark: name A
    // with CrossDelegationName B becomes A【B组队】. With no entry row the comparison is not true, so
    // the plain name stays. The two parentheses opened after "from" are closed by the next two
    // joins.
    sql += "  f.GroupName,a.EntryID,a.EntryNo,a.IsReserved,a.IsTeamMember,a.IsNonQuota,case when "
           "d.DelegationID<>a.DelegationID then b.Name+'【'+a.CrossDelegationName+'组队】' else b.Name end as "
           "Name,b.Bone,d.RankNo,d.EntryName,d.Result, c.DelegationEnroll from (( " +
           tables.athletes + " a ";
    sql += " left outer join " + tables.athleteInfo +
           " b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.SportID=b.SportID and a.AthleteID=b.AthleteID )";
    sql += " left outer join Info_Game_Delegations c on  a.OrgID=c.OrgID and a.GameID=c.GameID and "
           "a.DelegationID=c.DelegationID ) ";
    // Event and group are joined to the entry first and reach the athlete through it, so an
    // athlete without an entry row has no event or group name either.
    sql += " left outer join ( " + tables.entries +
           " d left outer join ( Info_Game_Sport_Events e left outer join Info_Game_Sport_Groups f on "
           "e.OrgID=f.OrgID and e.GameID=f.GameID and e.SportID=f.SportID and e.GroupID=f.GroupID  ) on "
           "d.OrgID=e.OrgID and d.GameID=e.GameID and d.SportID=e.SportID and d.EventID=e.EventID ) ";
    sql += " on a.OrgID=d.OrgID and a.gameID=d.GameID and a.SportID=d.SportID and a.EventID=d.EventID and "
           "a.EntryID=d.EntryID ";
    sql += " where a.OrgID=" + SqlStr(orgId);
    sql += " and a.GameID=" + SqlInt(gameId);
    sql += " and a.SportID=" + SqlStr(sportId);

    // The event is the narrower choice and wins: with event 12 and group 3 only the event
    // condition is added. When both are blank, the whole sport is listed.
    const QString event = TrimText(eventId);
    const QString group = TrimText(groupId);
    if (!event.isEmpty())
        sql += " and a.EventID=" + SqlStr(event);
    else if (!group.isEmpty())
        sql += " and a.GroupID=" + SqlStr(group);

    const QString unit = TrimText(unitFilter);
    // For a school user the session's own unit or school name replaces the caller's unitFilter.
    // With entrySourceType 1 either name may match, with 21 only the school name; with 20 neither
    // case applies and unitFilter is used as for other users.
    const bool schoolUser = scope.userFlag == 30 && !scope.sessionSchoolName.isEmpty();
    if (schoolUser && scope.entrySourceType == 1)
        sql += " and ( c.DelegationEnroll=" + SqlStr(scope.sessionUnit) + ' ' +
               " or  c.DelegationEnroll=" + SqlStr(scope.sessionSchoolName) + " ) ";
    else if (schoolUser && scope.entrySourceType > 20)
        sql += " and ( c.DelegationEnroll=" + SqlStr(scope.sessionSchoolName) + " ) ";
    else if (!unit.isEmpty())
        sql += " and c.DelegationEnroll=" + SqlStr(unit) + ' ';

    // Keeps the rows of one event and delegation together and puts reserves after the regular
    // members of the same entry number.
    sql += " order by f.GroupShowOrder,a.EventID,c.DelegationEnroll,a.DelegationID,d.EntryNoDelegation,a.IsReserved,"
           "b.Name";
    return sql;
}

// Both variants of the query give their columns these four names, so one list serves the two.
const QString SpecialListFields = QStringLiteral("fXM;fDBDW;fCSXM;fsfz");

QString EntrySpecialListSql(const QString &orgId, int gameId, bool whiteList, int listType,
                            const QString &extraCondition)
{
    // The white list holds name, unit and ID number itself, so only the sport's title is joined.
    // The black list holds an AthleteID, and the person's details come from the athlete table;
    // they are null when no athlete matches.
    QString sql;
    if (whiteList) {
        sql = "select a.Name as fXM,a.Unit as fDBDW,b.SportEnroll as fCSXM,a.IDCardNo fsfz from "
              "Entry_Game_WhiteList_IDCard a ";
        sql += "  left outer join Info_Game_Sports b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
               "a.SportID=b.SportID ";
    } else {
        sql = "select a.* ,b.fXM,b.fDBDW,b.fCSXM,b.fsfz from Entry_Game_BlackList a ";
        sql += "  left outer join tbAthlete_Info b on a.OrgID=b.OrgID and a.AthleteID=b.fGlid ";
    }
    sql += " where a.OrgID=" + SqlStr(orgId);
    sql += " and a.GameID=" + SqlInt(gameId);
    sql += " and a.Type=" + SqlInt(listType) + ' ';
    // The text goes in unchanged after the where conditions, so it must start with " and " and may
    // use the alias a, which stands for the list table in both variants.
    if (!extraCondition.isEmpty())
        sql += extraCondition;
    // In the white list these names exist only as select aliases, so they take no table prefix; in
    // the black list they are real columns of b.
    sql += whiteList ? "  order by fCSXM,fDBDW,fXM " : "  order by b.fCSXM,b.fDBDW,b.fXM ";
    return sql;
}

QString SpecialListSportCondition(const QString &sportId)
{
    // Made to be passed as extraCondition of EntrySpecialListSql, whose alias a it uses.
    return " and a.SportID=" + SqlStr(sportId) + ' ';
}

// ---- age-group and score-type trees --------------------------------------------------------

const QString GroupAgeFields = QStringLiteral(
    "OrgID;GameID;SportID;GroupID;Gender;GroupGender;GenderTitle;GroupName;GroupTitle;DelegationID;DelegationName;"
    "StartBirthYear;EndBirthYear;DelegationAthletes;DelegationEvents;AthletesLimited;EventsLimited;"
    "EventAthletesLimited;AthletesPercent");

// Lists the age ranges of a sport, each repeated for every delegation that has limits of its own.
// A range without such limits still gives one row, with null delegation columns.
QString GroupAgeTreeSql(const QString &orgId, int gameId, const QString &sportId)
{
    // The delegation's limits are renamed because a.* already brings an AthletesLimited and an
    // EventsLimited for the range itself.
    QString sql = "select a.*,b.Gender as GroupGender,d.DelegationName,d.DelegationID,c.AthletesLimited as "
                  "DelegationAthletes,c.EventsLimited as DelegationEvents ";
    // GroupTitle puts the gender title before the group name: M with 甲组 gives 男子甲组. Here 混合 needs
    // an X; any other value gives a blank, unlike the entry tree, where it is the fallback.
    sql += ",case when upper(b.Gender)='M' then '男子' when upper(b.gender)='F' then '女子' when upper(b.Gender)='X' "
           "then  '混合' else ' ' end as GenderTitle,b.GroupName,case when upper(b.Gender)='M' then '男子' when "
           "upper(b.gender)='F' then '女子' when upper(b.Gender)='X' then  '混合' else ' ' end+b.GroupName as "
           "GroupTitle from ( Info_Game_Sport_Group_Ages a ";
    sql += " left outer join Info_Game_Sport_Groups b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
           "a.SportID=b.SportID and a.GroupID=b.GroupID ) ";
    sql += " left outer join ( Info_Game_Sport_GroupAge_Delegations c left outer join Info_Game_Delegations d on "
           "c.OrgID=d.OrgID and c.GameID=d.GameID and c.DelegationID=d.DelegationID ) ";
    sql += " on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and a.StartBirthYear=c.StartBirthYear "
           "and a.EndBirthYear=c.EndBirthYear ";
    sql += "  where a.OrgID=" + SqlStr(orgId) + ' ';
    sql += "  and a.GameID='" + SqlInt(gameId) + "' ";
    sql += "  and a.SportID=" + SqlStr(sportId) + ' ';
    // Rows of one group and start year come out next to each other, with their delegations in
    // order.
    sql += "  order by b.GroupShowOrder,b.GroupID,a.StartBirthYear,c.DelegationID ";
    return sql;
}

const QString ScoreTypeFields = QStringLiteral(
    "GameID;ScoreTypeNo;ScoreTypeName;Place;Score;MedalType;MedalAmount;MaxRank;ScoreRank1;ScoreDiff1;ScoreDiff2;"
    "ScoreMulti;MedalRatio;TiedScoreType;AgreementScoreType;AgreementScore;AgreementMedal;DoubleScoreType;"
    "DoubleScore;DoubleMedal");

// Each score type comes once per place, with the type's own columns repeated: a type with eight
// places gives eight rows. A type without places gives one row whose Place, Score and medal
// columns are null.
QString ScoreTypeTreeSql(const QString &orgId, int gameId)
{
    QString sql = "select a.*,b.Place,b.Score,b.MedalType,b.MedalAmount from Info_Rank_ScoreType a left outer join "
                  "Info_Rank_Score b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.ScoreTypeNo=b.ScoreTypeNo ";
    sql += "  where a.OrgID=" + SqlStr(orgId) + ' ';
    sql += "  and a.GameID='" + SqlInt(gameId) + "' ";
    // Sorting by type and then place lets a reader build a type's places in one pass.
    sql += "  order by a.ScoreTypeNo,b.Place ";
    return sql;
}

// ---- game and arranged-event trees ---------------------------------------------------------

QString StaffSportCountSql(const QString &orgId, const QString &staffId)
{
    // The entry for all sports is not counted, so a staff member who has nothing but that entry
    // gives 0.
    return "  select Count(*) as Counts from Info_Staff_Sports  where OrgID=" + SqlStr(orgId) + ' ' +
           " and StaffID=" + SqlStr(staffId) + ' ' + " and SportName<>'全部项目' ";
}

QString StaffSportsCondition(const QString &orgId, const QString &staffId)
{
    // Needs the alias c on the game's sports table, as both trees below have it. The assigned name
    // is compared with SportEnroll, not with the sport's SportName. A staff member without any
    // assigned sport matches no row.
    return " and c.SportEnroll in ( select distinct SportName from  Info_Staff_Sports  where OrgID=" + SqlStr(orgId) +
           ' ' + " and StaffID=" + SqlStr(staffId) + ' ' + " and SportName<>'全部项目' ) ";
}

QString GameNameSql(const QString &orgId, int gameId)
{
    return "  select GameName from Info_Games  where OrgID=" + SqlStr(orgId) + ' ' + " and GameID=" + SqlInt(gameId) +
           ' ';
}

// The pieces are joined as they stand, so each one after the first must begin with a semicolon;
// otherwise the last name of one piece and the first of the next would run together.
const QString GameEventFields =
    QStringLiteral("GameID;GameName;GameAddress;GameCode;OrgID;GameType;SportID;SportName;TestStartDate;TestEndDate;"
                   "EntryStartDate;EntryEndDate;SportNameEn;SportEnroll;GameName") +
    QStringLiteral(";NeedBIbID;EnrollYear;NationalRankQuota;GroupID;Gender;GroupName;StartBirthYear;EndBirthYear;"
                   "SportID;StartDate;EndDate;AthletesLimited;EndDateUp;GroupNameUp") +
    QStringLiteral(";SubstituteLimited;NonLocalGroupsAge;NonLocalStartBirthYear;NonLocalEndBirthYear;EventClassNo;"
                   "SpecialQuotaFlag;ResultTypeNo") +
    QStringLiteral(";EventID;EventName;EventNameEn;EntryIDCode;EventRemark;EntriesLimited;EntryReservesLimited;"
                   "EntryAthletesLimited;EventTypeNo;ScoreTypeNo") +
    QStringLiteral(";NeedTeamEvent;TeamEventName;NonQuotaLimited;SpecialLimited;NeedWeightAgain;HasRecord;"
                   "NeedSchoolGrade;NeedShirtNo;NeedBallCapNo") +
    QStringLiteral(";NeedPosition;NeedLeftRight;NeedBoatNo;NeedHitNo;NeedGoalKeeper;NeedGrip;NeedRank;"
                   "NeedSubEventResult") +
    QStringLiteral(";NeedResult;NeedResult2;NeedResult3;NeedResult4;ResultTitle;ResultTitle2;ResultTitle3;"
                   "ResultTitle4;GroupEntrySourceType;EntrySourceType");

// Starts from the game's sports and joins groups and events to them, so a sport without groups and
// a group without events still give a row, with null columns. The scope then limits the sports.
QString GameEventTreeSql(const QString &orgId, int gameId, const SportScope &scope)
{
    QString sql = "select b.OrgID,a.EventID,[EventName],[EventNameEn],[EventTypeNo],[ScoreTypeNo] ,[EventClassNo] "
                  ",[EntriesLimited],a.[EntryAthletesLimited] ,[EntryReservesLimited] ,[EntryIDCode],[EventRemark] ";
    sql += ",[EntriesTypeLimited],[NeedTeamEvent] ,[TeamEventName],[TeamAthletesLimited],[HaveToEntryFlag] "
           ",[IsOnlyOne],[OnlyOneCode],[OnlyOneExclude] ,[EntryAthletesNoLess] ,[EntryAthletesMale] ";
    sql += ",[EntryAthletesFemale],[OnlyResultFlag],[OnlyEntryFlag],[ResultTypeNo],[SpecialQuotaFlag],[EntryEventID],"
           "[IsAllAround]  ";
    // A column written without an alias must exist in only one of the joined tables; otherwise the
    // server refuses the query as ambiguous.
    sql += ",b.GameName,b.GameID,c.Sportid,d.GroupID,b.EnrollYear,b.GameType,b.GameAddress,b.GameCode,c.SportID,"
           "c.SportName,c.SportNameEn,c.SportEnroll,c.EntryStartDate,c.EntryEndDate,c.TestStartDate,c.TestEndDate,"
           "d.gender,d.GroupName,d.SubstituteLimited,StartBirthYear,EndBirthYear,d.StartDate,d.EndDate,"
           "d.AthletesLimited,NonLocalGroupsAge,NonLocalStartBirthYear,NonLocalEndBirthYear,d.EndDateUp,"
           "d.GroupNameUp ";
    sql += ",HasRecord,NeedWeightAgain,NeedSchoolGrade,NeedShirtNo,NeedBallCapNo,NeedPosition,NeedLeftRight,"
           "NeedBoatNo,NeedHitNo,NeedGoalKeeper,NeedGrip,NeedRank,NeedSubEventResult,NeedShirtColor,NeedBIbID ";
    // Game and group both have an EntrySourceType, so the group's one gets a name of its own to
    // keep the two apart.
    sql += ",NeedResult,NeedResult2,NeedResult3,NeedResult4,ResultTitle,ResultTitle2,ResultTitle3,ResultTitle4,"
           "NonQuotaLimited,SpecialLimited,NationalRankQuota,b.EntrySourceType,d.EntrySourceType as "
           "GroupEntrySourceType ";
    sql += " from (Info_Game_Sports c left outer join Info_Games b on c.OrgID=b.OrgID and c.GameID=b.GameID ) ";
    // Events are joined to groups inside the parentheses, and the pair is then joined to the
    // sport.
    sql += " left outer join (Info_Game_Sport_Groups d left outer join Info_Game_Sport_Events a on a.OrgID=d.OrgID "
           "and a.GameID=d.GameID and a.SportID=d.SportID and a.GroupID=d.GroupID)  ";
    sql += "  on d.OrgID=c.OrgID and d.GameID=c.GameID and d.SportID=c.SportID ";
    sql += " where c.orgID=" + SqlStr(orgId);
    sql += " and b.GameID=" + SqlInt(gameId);
    const QString sport = TrimText(scope.sessionSport);
    // The assigned sports of a restricted user come before the session's sport, which is not
    // looked at then. For others a blank sport or 全部项目 adds no condition, and a single named sport
    // limits the tree to it.
    if (scope.restricted)
        sql += StaffSportsCondition(scope.sessionOrgId, scope.staffId);
    else if (!sport.isEmpty() && sport != QString::fromUtf8(AllSports))
        sql += " and c.SportEnroll=" + SqlStr(sport) + ' ';
    // Newer enrolment years and higher game numbers come first. A group without a show order, or a
    // sport without groups, sorts as 0.
    sql += " order by b.EnrollYear DESC, b.GameType,b.GameID DESC,c.SportEnroll,c.showorder, "
           "c.SportID,isnull(d.GroupShowOrder,0),d.GroupID,a.eventID ";
    return sql;
}

const QString ArrangedEventFields =
    QStringLiteral("OrgID;GameID;SportID;SportName;EventID;Eventname;Arrange_No;GameDate;StartTime;groupID;gender;"
                   "Round;Matchno;grouping;ScoreTypeNo;ScoreTypeName;Isfinal;groupName;IsScheduleFinal;OnlyDocType");

// Starts from the sports like the game tree, so a sport with nothing arranged gives one row whose
// Arrange_No and event columns are null.
QString ArrangedEventTreeSql(const QString &orgId, int gameId, const QString &sportId, const SportScope &scope)
{
    // Matchno and grouping turn null into a single space, so a reader gets text in either case.
    QString sql = "select c.OrgID, c.GameID,c.SportID ,c.SportName, a.EventID,a.Arrange_No,a.GameDate,a.StartTime,"
                  "d.groupID,d.gender,a.Round,isnull(a.Matchno,' ') as Matchno,isnull(a.grouping,' ') as grouping, ";
    sql += " a.ScoreTypeNo,h.ScoreTypeName,a.Isfinal,a.IsScheduleFinal,a.OnlyDocType,d.groupName,e.Eventname ";
    sql += " from (Info_Game_Sports c left outer join Info_Games f on c.OrgID=f.OrgID and c.GameID=f.GameID ) ";
    sql += "left outer join  (( IRS_Arrange_Event a left outer join Info_Rank_ScoreType h on a.OrgID=h.OrgID and "
           "a.GameID=h.GameID and a.ScoreTypeNo=h.ScoreTypeNo ) ";
    // The event and its group are joined as a pair, then matched to the arranged event by EventID,
    // which is how the row gets its gender and group name.
    sql += "left outer join ( Info_Game_Sport_Events e ";
    sql += "left outer join Info_Game_Sport_Groups d on e.OrgID=d.OrgID and e.GameID=d.GameID and "
           "e.SportID=d.SportID and e.GroupID=d.GroupID ) ";
    sql += "on a.OrgID=e.OrgID and a.GameID=e.GameID and a.SportID=e.SportID and a.EventID=e.EventID ) ";
    sql += "on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID  ";
    sql += " where c.OrgID=" + SqlStr(orgId) + ' ';
    sql += " and c.GameID=" + SqlInt(gameId);
    // A given sport is the only sport condition; the staff member's sports count just when the
    // whole game is asked for. The scope's session sport is not used here.
    if (!sportId.isEmpty())
        sql += " and c.SportID=" + SqlStr(sportId) + ' ';
    else if (scope.restricted)
        sql += StaffSportsCondition(scope.sessionOrgId, scope.staffId);
    // Within a sport the rows follow the schedule: date, start time, then number.
    sql += " order by c.GameID DESC,c.SportID,a.GameDate,a.StartTime,a.Arrange_no";
    return sql;
}

const QString ResultDocFields =
    QStringLiteral("OrgID;GameID;SportID;Arrange_No;DocType;DocTypeName;FileName;DocTime;DocStatus;DocSize;Gamedate;"
                   "StartTime;SportName;HasRecord;EventName;Gender;GroupName;remark");

// Lists the documents of one arranged event; item is its Arrange_No. Gives no value when game or
// item is not a number, so the caller must test the result before using it.
std::optional<QString> ResultDocListSql(const QString &orgId, const QString &game, const QString &sportId,
                                        const QString &item, int mode)
{
    // Both numbers go into the SQL without quotes, so they must pass SqlInt first.
    const std::optional<QString> gameNumber = SqlInt(game);
    const std::optional<QString> itemNumber = SqlInt(item);
    if (!gameNumber || !itemNumber)
        return std::nullopt;
    // These defaults hold for modes without a branch below. Of documents with status 0, 1 and 11,
    // mode 0 lists only 11, mode 1 only 1 and mode 3 all three; the default lists 1 and 11, and
    // mode 2 lists the same two but sorted by status first.
    QString status = " and [DocStatus]>=1   ";
    QString order = " order by a.DocType ";
    if (mode == 0)
        status = " and [DocStatus]=11   ";
    else if (mode == 1)
        status = " and [DocStatus]=1   ";
    else if (mode == 2)
        order = " order by DocStatus,a.DocType ";
    else if (mode == 3)
        status = " and [DocStatus]>=0   ";

    // HasRecord comes out as 0 or 1: a null or 0 in the sport's row gives 0, any other number 1.
    QString sql = "select a.OrgID,a.GameID,a.SportID,a.Arrange_No,a.DocType,b.DocTypeName,[FileName],a.Arrange_No,"
                  "[DocTime],DocSize,[DocStatus],c.[Gamedate],c.[StartTime],f.SportName,case when f.HasRecord<>0 then "
                  "1 else 0 end as HasRecord,d.EventName, ";
    sql += " e.Gender,e.GroupName,c.round+c.MatchNo+c.Grouping as remark from ( [IRS_Processing_Docs] a   ";
    sql += " left outer join [Info_Doc_Type] b on a.DocType=b.DocType ) ";
    // The arranged event is joined with its event, group and sport before the document is matched
    // to it, so a document without an arranged event is still listed, with those columns null.
    sql += " left outer join (( [IRS_Arrange_Event] c  left outer join ( [Info_Game_Sport_Events] d  ";
    sql += " left outer join [Info_Game_Sport_Groups] e on d.OrgID=e.OrgID and d.GameID=e.GameID and "
           "d.SportID=e.SportID and d.GroupID=e.GroupID  )   ";
    sql += " on d.OrgID=c.OrgID and d.GameID=c.GameID and d.SportID=c.SportID and d.EventID=c.EventID ) ";
    sql += " left outer join [Info_Game_Sports] f on f.OrgID=c.OrgID and f.GameID=c.GameID and f.SportID=c.SportID ) ";
    sql += " on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and a.Arrange_No=c.Arrange_No  ";
    sql += " where a.orgid=" + SqlStr(orgId) + ' ';
    sql += status;
    sql += " and a.gameid=" + *gameNumber;
    sql += " and a.sportid=" + SqlStr(sportId) + "   ";
    sql += " and a.Arrange_No=" + *itemNumber;
    sql += order;
    return sql;
}

// ---- award and result-data lists -----------------------------------------------------------

const QString AwardFields =
    QStringLiteral("OrgID;GameID;SportID;DelegationID;DelegationName;AwardScore;AwardGolden;remark");

// One row per award record, sorted by delegation; the name is null when the delegation is not
// found. Gives no value when game is not a number.
std::optional<QString> AwardListSql(const QString &orgId, const QString &game, const QString &sportId)
{
    const std::optional<QString> gameNumber = SqlInt(game);
    if (!gameNumber)
        return std::nullopt;
    return "select a.*,b.DelegationName from Info_Game_Award_Event a   " +
           QStringLiteral(" left outer join Info_Game_Delegations b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
                          "a.DelegationID=b.DelegationID ") +
           " where a.orgid=" + SqlStr(orgId) + ' ' + " and a.gameid=" + *gameNumber +
           " and a.sportid=" + SqlStr(sportId) + "   " + " order by a.DelegationID ";
}

// Chooses the interface and its path from the document type. The paths begin alike with
// organisation, game, sport and schedule and end with "1"; what stands between them depends on the
// interface.
ResultDataCall ResultDataRequest(int docType, const QString &orgId, const QString &game, const QString &sportId,
                                 const QString &schedule)
{
    // An empty value holds the place before the final "1", where the start list call puts its
    // document type.
    if (docType == 7 || docType == 16)
        return {"APP_Get_RankList_Data", UrlPath({orgId, game, sportId, schedule, QString(), "1"})};
    if (docType == 8)
        return {"APP_Get_RecordList_Data", UrlPath({orgId, game, sportId, schedule, "1"})};
    // One interface serves types 9 to 15, so the type itself goes into the path: for 12, the value
    // after the schedule is "12". Type 16 lies outside the range and is a ranking list, handled
    // above.
    if (docType >= 9 && docType <= 15)
        return {"APP_Get_StartList_Result_Data",
                UrlPath({orgId, game, sportId, schedule, QString::number(docType), "1"})};
    // Other types, such as 6 or 17, get an empty call that names no interface, so a caller has to
    // check for it before sending.
    return {};
}

// ---- coach, game-result and staff-statistics trees -----------------------------------------

QString CoachGroupLookupSql(const CoachScope &scope)
{
    // Finds the group name of the user's own coach record, or the sport when no group matches. The
    // school is not a condition here, unlike in the tree below.
    return "select isnull(e.groupname,c.sport) as groupname,c.StaffID,c.Name " + StaffGroupJoins("c") +
           " where c.OrgID=" + SqlStr(scope.orgId) + " and c.StaffType=23   " +
           " and c.StaffID=" + SqlStr(scope.staffId) + ' ';
}

const QString CoachGroupFields = QStringLiteral("GroupName;StaffID;Name;GroupName1;Sport;CoachClass;Professional");

QString CoachGroupTreeSql(const CoachScope &scope, const QString &schoolId, const QString &groupFilter)
{
    // GroupName always has a text to group by if the coach has a sport, while GroupName1 stays
    // null when that text is only the sport. This lets a reader tell a real group from the
    // fallback.
    QString sql = "select isnull(e.groupname,c.sport) as groupname,e.groupname as GroupName1,c.Sport,c.StaffID,"
                  "c.Name,c.CoachClass,c.Professional " +
                  StaffGroupJoins("c") + CoachWhere("c", scope.orgId, schoolId);
    // The expression is written out again because a where clause cannot use a name given in the
    // select list.
    if (!groupFilter.isEmpty())
        sql += " and isnull(e.groupname,c.sport)=" + SqlStr(groupFilter) + ' ';
    sql += " order by isnull(e.groupname,c.sport),c.name ";
    return sql;
}

QString AbbreviateProfessional(const QString &professional)
{
    static const std::pair<const char *, const char *> rules[] = {
        {"国家教练", "国家"}, {"高级教练", "高教"}, {"助理教练", "助教"}};
    // Only the first rule whose title occurs is applied, to each occurrence in the text: 高级教练
    // becomes 高教, and a text that holds none of the titles comes back unchanged.
    for (const auto &[title, shortTitle] : rules) {
        const QString from = QString::fromUtf8(title);
        // Replacing works in place, so it is done on a copy of the constant argument.
        if (professional.contains(from))
            return QString(professional).replace(from, QString::fromUtf8(shortTitle));
    }
    return professional;
}

const QString GameResultFields = QStringLiteral("EnrollYear;gameClass;gameName;Counts");

// Counts results per year, game type and game name. Other organisations read the school's results
// table and take the year from the date; a school organisation reads the athletes' results, newest
// year first, narrowed further when the user is a coach.
QString AthleteGameResultSql(const CoachScope &scope, bool schoolOrg, const QString &schoolId)
{
    // The first match wins, so the order matters: 省运 must stand before the wider 省. A class
    // containing 省运 gives 7, one with only 省 gives 8, and one that matches nothing, or is null,
    // gives 9.
    const QString gameType =
        "case when  gameClass like '%奥运%' then 1 when gameClass like '%世界%' then 2 when gameClass like '%国际%' "
        "then 3  when gameClass like '%亚洲%' then 4 when gameClass like '%全运%' then 5 when gameClass like "
        "'%全国%' then 6 when gameClass like '%省运%' then 7 when gameClass like '%省%' then 8  else 9 end";
    // The same expression is repeated in "group by" and "order by" below, so all of them have to
    // stay identical; keeping it in one string ensures that.
    const QString gameTypeColumn = "," + gameType + " as GameType  ";
    // gameClass is not grouped by, so min picks one of the class texts that share a game type and
    // name.
    if (!schoolOrg)
        return "select left(gameDate,4) as EnrollYear,min(gameClass) as gameClass,gameName,Count(*) as Counts " +
               gameTypeColumn + " from School..Result_Game a" + " where a.SchoolID=" + SqlStr(schoolId) + ' ' +
               " group by  left(gameDate,4)," + gameType + ",gameName " + " order by left(gameDate,4)," + gameType +
               ",gameName ";

    QString coach;
    // A coach with userPower 3 gets the results of the own sport and the assigned sports; other
    // coaches get only athletes linked to them and marked in duty. For users who are not coaches
    // the condition stays empty and the whole school is counted.
    if (scope.isCoach() && scope.userPower == 3)
        coach = SportOrAssigned("SportName", scope.sport, scope.orgId, scope.staffId);
    else if (scope.isCoach())
        coach = " and Athleteid in ( select AthleteID from Info_Athlete_Staff where OrgID=" + SqlStr(scope.orgId) +
                ' ' + " and StaffID=" + SqlStr(scope.staffId) + " and IsInDuty<>0 ) ";
    return "select EnrollYear,min(gameClass) as gameClass,gameName,Count(*) as Counts " + gameTypeColumn +
           " from IRS_GameResult_Athlete a" + " where a.OrgID=" + SqlStr(scope.orgId) + ' ' +
           " and a.SchoolID=" + SqlStr(schoolId) + " and Type in (0,1) " + coach + " group by  EnrollYear," + gameType +
           ",gameName " + " order by EnrollYear DESC," + gameType + ",gameName ";
}

const QString StaffStatisticsFields = QStringLiteral("GroupName;Counts;Type");

namespace {
// Blank and null both become 无职称: the first branch catches blanks, and isnull catches the null for
// which that test is not true. The statistics and the group condition share this text, so a label
// shown by one selects the same staff in the other.
const char *const ProfessionalCase =
    "case when rtrim(a.Professional)='' then '无职称' else isnull(a.Professional,'无职称')  end";
// Works like the title expression above, with 未分类 for blank or null. Both expressions need the
// staff table under the alias a.
const char *const CoachClassCase =
    "case when rtrim(a.CoachClass)='' then '未分类' else isnull(a.CoachClass,'未分类')  end";
} // namespace

// Counts coaches by group (0), professional title (1) or coach class (any other category). The
// three variants give the same column names, so one reader can handle them. Type tells it which
// variant a row came from.
QString StaffStatisticsSql(int category, const CoachScope &scope, const QString &schoolId)
{
    QString sql;
    QString groupBy;
    // The grouping is kept apart because the where conditions, still to be added, must stand
    // before it.
    if (category == 0) {
        // groupid is a constant 0 here, so the groups end up sorted by name alone.
        sql = "select 0 as Type,isnull(e.groupname,a.sport) as GroupName,0 as groupid,count(*) as Counts " +
              StaffGroupJoins("a");
        groupBy = " group by isnull(e.groupname,a.sport)   ";
    } else if (category == 1) {
        // groupid is the title's ID in the lookup table and sets its place in the list. Titles not
        // found there, 无职称 among them unless it is listed, share 98 and so follow the lower IDs.
        sql = " select 1 as type," + QString::fromUtf8(ProfessionalCase) +
              "  as groupname, isnull(f.ID,98) as groupid,count(*) as Counts ";
        sql += " from info_staff a left outer join Info_Staff_Professionals f on a.StaffType=f.StaffType and "
               "a.Professional=f.Professional ";
        groupBy = " group by " + QString::fromUtf8(ProfessionalCase) + ",isnull(f.ID,98) ";
    } else {
        sql = "  select 2 as type," + QString::fromUtf8(CoachClassCase) +
              " as groupname, isnull(f.ID,98) as groupid,count(*) as Counts from info_staff a ";
        sql += " left outer join Info_Staff_CoachClass f on a.StaffType=f.StaffType and a.CoachClass=f.CoachClass ";
        groupBy = " group by " + QString::fromUtf8(CoachClassCase) + ",isnull(f.ID,98) ";
    }
    // Comes after the joins of each variant, all of which give the staff table the alias a.
    sql += CoachWhere("a", scope.orgId, schoolId);
    // A coach with userPower 3 sees the counts for the own and the assigned sports; other coaches
    // count only themselves, and users who are not coaches see the whole school.
    if (scope.isCoach() && scope.userPower == 3)
        sql += SportOrAssigned("a.Sport", scope.sport, scope.orgId, scope.staffId);
    else if (scope.isCoach())
        sql += " and a.StaffID=" + SqlStr(scope.staffId) + ' ';
    sql += groupBy;
    sql += " order by type,groupid,groupname  ";
    return sql;
}

// Turns a group name from the statistics back into a condition for the staff behind it. The query
// it is added to must use the alias a for staff, and for category 0 also the joins of
// StaffGroupJoins, which bring in e.
QString StaffStatisticsGroupCondition(int category, const QString &groupName)
{
    if (category == 0)
        return " and isnull(e.groupname,a.sport)=" + SqlStr(groupName) + ' ';
    if (category == 1)
        return " and " + QString::fromUtf8(ProfessionalCase) + '=' + SqlStr(groupName) + ' ';
    // Given 未分类, this finds staff whose class is blank or null as well, since the same expression
    // made the label.
    return " and " + QString::fromUtf8(CoachClassCase) + '=' + SqlStr(groupName) + ' ';
}

// ---- score sums ----------------------------------------------------------------------------

QString SchoolScorePath(const QString &orgId, const QString &gameId, const QString &staffId,
                        const QString &functionPass)
{
    // Staff ID and function pass share one segment, joined by a bar, so organisation 5, game 12,
    // staff S and pass P give the three values 5, 12 and S|P.
    return UrlPath({orgId, gameId, staffId + '|' + functionPass});
}

QString SportScorePath(const QString &orgId, const QString &gameId, const QString &staffId, const QString &functionPass,
                       const QString &sportId)
{
    // The sport becomes a fourth segment. It is added outside UrlPath, so it has to go through
    // UrlSegment itself.
    return SchoolScorePath(orgId, gameId, staffId, functionPass) + '/' + UrlSegment(sportId);
}

// ---- picture uploads -----------------------------------------------------------------------

QString PhotoFileName(const QString &path)
{
    const QString trimmed = TrimText(path);
    // Accepts both kinds of separator and cuts at the last one: in C:\pics\a.jpg it is at index 7,
    // and the text from 8 on is a.jpg. Without a separator both searches give -1, so the whole
    // name is kept; a path that ends in a separator gives an empty name.
    const qsizetype cut = std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\'));
    return trimmed.mid(cut + 1);
}

namespace {
// The common body of both photo uploads. Fields neither of them fills, such as name and idcard,
// are still sent as empty strings, so the set of keys is the same for staff and athletes.
Json PhotoUploadRequest(const QString &orgId, const QString &staffType, const QString &athleteType,
                        const QString &schoolId, const QString &athleteId, const QString &photoType,
                        const QString &fileName, const QString &photo)
{
    return TextPairs({{"orgid", orgId},
                      {"stafftype", staffType},
                      {"athletetype", athleteType},
                      {"schoolid", schoolId},
                      {"sport", QString()},
                      {"addon", QString()},
                      {"name", QString()},
                      {"idcard", QString()},
                      {"athleteid", athleteId},
                      {"phototype", photoType},
                      {"filename", fileName},
                      {"photo", photo}});
}
} // namespace

// The person's ID travels under the key athleteid, though the photo is of a staff member;
// athletetype is fixed at 0 and phototype at 20.
Json StaffPhotoRequest(const QString &orgId, const QString &schoolId, const QString &personId, int staffType,
                       const QString &fileName, const QString &photo)
{
    return PhotoUploadRequest(orgId, QString::number(staffType), "0", schoolId, personId, "20", fileName, photo);
}

// No athlete ID is known here, so athleteid goes out empty and the file name is the only field
// that can point to a person. The staff type is fixed at 21 and phototype at 0.
Json AthletePhotoRequest(const QString &orgId, const QString &schoolId, int athleteType, const QString &fileName,
                         const QString &photo)
{
    return PhotoUploadRequest(orgId, "21", QString::number(athleteType), schoolId, QString(), "0", fileName, photo);
}

// ---- logos and pictures --------------------------------------------------------------------

QString OrgLogoPath(const QString &orgId, int photoType)
{
    // The photo type is the last value, here and in the game's path, which puts the game between
    // it and the organisation.
    return UrlPath({orgId, QString::number(photoType)});
}

QString GameLogoPath(const QString &orgId, const QString &gameId, int photoType)
{
    return UrlPath({orgId, gameId, QString::number(photoType)});
}

// Gives a bare condition with neither "where" nor "and" in front, so whoever uses it must supply
// the connecting word. No value comes back when the game is not a number, because that number is
// written without quotes.
std::optional<QString> SportLogoCondition(const QString &orgId, const QString &gameId, const QString &sportId)
{
    const std::optional<QString> game = SqlInt(gameId);
    if (!game)
        return std::nullopt;
    return " OrgID=" + SqlStr(orgId) + " and GameID=" + *game + ' ' + " and SportID=" + SqlStr(sportId);
}

// The condition is sent under the key addon as given, so it must already be complete SQL text with
// its values quoted, as SportLogoCondition returns it.
Json ImageFieldRequest(const QString &orgId, const QString &userId, const QString &staffId, const QString &functionPass,
                       const QString &table, const QString &imageField, const QString &condition,
                       const QString &otherField)
{
    return TextPairs({{"functype", "0"},
                      {"orgid", orgId},
                      {"userid", userId},
                      {"mstaffid", staffId},
                      {"functionpass", functionPass},
                      {"tablename", table},
                      {"imagefield", imageField},
                      {"addon", condition},
                      {"otherfield", otherField}});
}

// Setting and deleting a logo differ in functype, 1 against 9, here and for games and sports
// below. The picture goes under photostr, not under photo as in the staff and athlete uploads. The
// user's own organisation is sent besides the logo's, as the two are separate arguments.
Json SetOrgLogoRequest(const QString &orgId, int photoType, const QString &fileName, const QString &photo,
                       const QString &userOrgId, const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"phototype", QString::number(photoType)},
                      {"functype", "1"},
                      {"filename", fileName},
                      {"photostr", photo},
                      {"userorgid", userOrgId},
                      {"functionpass", functionPass}});
}

// Needs no picture, file name or user organisation; organisation and photo type alone say which
// logo is meant.
Json DeleteOrgLogoRequest(const QString &orgId, int photoType, const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"phototype", QString::number(photoType)},
                      {"functype", "9"},
                      {"functionpass", functionPass}});
}

// Like the organisation's request with the game added, but without userorgid.
Json SetGameLogoRequest(const QString &orgId, const QString &gameId, int photoType, const QString &fileName,
                        const QString &photo, const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"gameid", gameId},
                      {"phototype", QString::number(photoType)},
                      {"functype", "1"},
                      {"filename", fileName},
                      {"photostr", photo},
                      {"functionpass", functionPass}});
}

// photoType must be the one the logo was set with, since it is part of what names the picture.
Json DeleteGameLogoRequest(const QString &orgId, const QString &gameId, int photoType, const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"gameid", gameId},
                      {"phototype", QString::number(photoType)},
                      {"functype", "9"},
                      {"functionpass", functionPass}});
}

// A sport's logo has no photo type to choose: it is fixed at 9, and the delete request below must
// send the same value.
Json SetSportLogoRequest(const QString &orgId, const QString &gameId, const QString &sportId, const QString &fileName,
                         const QString &photo, const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"gameid", gameId},
                      {"sportid", sportId},
                      {"phototype", "9"},
                      {"functype", "1"},
                      {"filename", fileName},
                      {"photostr", photo},
                      {"functionpass", functionPass}});
}

// The two nines are unrelated: phototype 9 stands for the sport's logo as in the set request, and
// functype 9 asks for the deletion.
Json DeleteSportLogoRequest(const QString &orgId, const QString &gameId, const QString &sportId,
                            const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"gameid", gameId},
                      {"sportid", sportId},
                      {"phototype", "9"},
                      {"functype", "9"},
                      {"functionpass", functionPass}});
}

// ---- verification flags and group counts ---------------------------------------------------

Json VerifyFlagRequest(const QString &orgId, const QString &athleteId, int gameOrGroup, int verifyType, int verifyMode,
                       const QString &finger, bool passed, const QString &functionPass)
{
    // One number serves two purposes: with verifyType 38 a gameOrGroup of 5 is sent as groupno,
    // with any other type as gameid, and the other key is left out. The outcome goes into
    // functype, 31 for passed and 32 for not passed.
    return TextPairs({{"orgid", orgId},
                      {"athleteid", athleteId},
                      {verifyType == 38 ? "groupno" : "gameid", QString::number(gameOrGroup)},
                      {"finger", finger},
                      {"idcardno", QString()},
                      {"functype", passed ? "31" : "32"},
                      {"verifytype", QString::number(verifyType)},
                      {"verifymode", QString::number(verifyMode)},
                      {"remark", QString()},
                      {"functionpass", functionPass}});
}

// Uses the same type 38 and group number as the flag request, but with functype 30 and without
// verifymode, and it carries no outcome.
Json BoneAgeVerifyRequest(const QString &orgId, const QString &athleteId, int groupNo, const QString &finger,
                          const QString &functionPass)
{
    return TextPairs({{"orgid", orgId},
                      {"athleteid", athleteId},
                      {"groupno", QString::number(groupNo)},
                      {"verifytype", "38"},
                      {"finger", finger},
                      {"idcardno", QString()},
                      {"functype", "30"},
                      {"remark", QString()},
                      {"functionpass", functionPass}});
}

QString StaffGroupNoPath(const QString &userId, const QString &staffId, const QString &orgId)
{
    // The staff ID appears twice, once joined to the user ID in the first segment and once alone
    // in the last.
    return UrlPath({userId + '|' + staffId, orgId, staffId});
}

QString CountSportGroupsSql(const QString &orgId, int gameId, const QString &sportId)
{
    QString sql = "select Count(*) as Counts from Info_Game_Sport_Groups where GameID=" + SqlInt(gameId) + ' ' +
                  " and OrgID=" + SqlStr(orgId) + ' ';
    // A blank sport counts the groups of the whole game. Trimming serves only this test; the sport
    // goes into the condition as given.
    if (!TrimText(sportId).isEmpty())
        sql += " and SportID=" + SqlStr(sportId) + ' ';
    return sql;
}

} // namespace ListsSql
