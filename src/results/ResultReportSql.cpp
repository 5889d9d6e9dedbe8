/*
 * Builds the SQL, column lists, titles and JSON request bodies behind the score, document and
 * ranking reports, and returns them as text without running a query or sending a request. Score
 * selects are glued together from shared fragments: a source fragment opens parentheses that the
 * joins after it close, and each block of a union must give the same columns in the same order.
 * The table functions pair such a select with semicolon-separated fields, captions and widths,
 * which are matched by position. The ranking functions share one filter on game, organisation and
 * registration sport. No state is kept between calls.
 */
#include "ResultReportSql.h"

#include "SqlText.h"
#include "TextUtil.h"

#include <QFileInfo>

namespace ResultReports {

namespace {

// ==== pieces shared by the score selects ========================================================

const char *const GenderCase =
    " ,Gender=case when upper(c.Gender)='M' then '男子' when upper(c.gender)='F' then '女子' "
    "when upper(c.Gender)='X' then  '混合' else ' ' end ";
// The closing parenthesis belongs to one opened in the source fragment, so this text is valid only
// after RankSource, an AgreementSource or RecordSource.
const char *const GroupJoin = " left outer join Info_Game_Sport_Groups c on a.OrgID=c.OrgID and a.GameID=c.GameID and "
                              "a.SportID=c.SportID and a.GroupID=c.GroupID) ";
// Carries no closing parenthesis, because it comes last in each score select, after the source's
// parentheses are used up. It needs only aliases a and b, so it also works behind sources that
// join no groups or events.
const char *const DelegationJoin = " left outer join Info_Game_Delegations b on a.OrgID=b.OrgID and a.GameID=b.GameID "
                                   "and a.DelegationID=b.DelegationID ";
// EventJoin0, EventJoin1 and EventJoin differ only in the blanks around the final parenthesis and
// mean the same to the server. A change to the join condition has to be made in all three.
const char *const EventJoin0 = " left outer join Info_Game_Sport_Events e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
                               "a.SportID=e.SportID and a.EventID=e.EventID ) ";
const char *const EventJoin1 = " left outer join Info_Game_Sport_Events e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
                               "a.SportID=e.SportID and a.EventID=e.EventID)";
const char *const EventJoin = " left outer join Info_Game_Sport_Events e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
                              "a.SportID=e.SportID and a.EventID=e.EventID) ";
// Arrange_No and RankNo together pick the names of one placed row. Without RankNo, each placed row
// of an event would be paired with the names of every other place in it.
const char *const RankNamesJoin = " left outer join IRS_Result_RankList_Athlete_Names f on a.OrgID=f.OrgID and "
                                  "a.GameID=f.GameID and a.SportID=f.SportID and a.EventID=f.EventID and "
                                  "a.Arrange_No=f.Arrange_No and a.RankNo=f.RankNo )";
// Record rows are matched to their names by recordNo, where rank rows use Arrange_No and RankNo.
const char *const RecordNamesJoin = " left outer join IRS_Result_Record_Athlete_Names f on a.OrgID=f.OrgID and "
                                    "a.GameID=f.GameID and a.SportID=f.SportID and a.EventID=f.EventID and "
                                    "a.recordNo=f.recordNo )";
// Agreement rows hold one registration id, so the athlete's name comes from the entry table.
// SportID is part of the match, so an athlete entered in two sports does not double the row.
const char *const EntryJoin = " left outer join Entry_Game_AthleteInfo_IRS f on a.OrgID=f.OrgID and a.GameID=f.GameID "
                              "and a.RegistrationID=f.AthleteID and a.SportID=f.SportID ) ";
// Same join as EntryJoin apart from blanks; it ends without one, which works because
// DelegationJoin starts with one.
const char *const EntryJoinB = " left outer join Entry_Game_AthleteInfo_IRS f on a.OrgID=f.OrgID and "
                               "a.GameID=f.GameID and a.RegistrationID=f.AthleteID  and a.SportID=f.SportID )";
// Opens four parentheses and closes one after the sports join. The three left open are closed by
// GroupJoin, an event join and a names join, in that order, so adding or dropping a join here
// means changing the count of opening parentheses too.
const char *const RankSource = " from ((((IRS_Result_RankList a left outer join Info_Game_Sports d on a.OrgID=d.OrgID "
                               "and a.GameID=d.GameID and a.SportID=d.SportID) ";
// AgreementSource1 and AgreementSource read the same table with the same join and differ by one
// blank. The ScoreTypeNo condition added later decides which kind of agreement row a block
// returns.
const char *const AgreementSource1 = " from ((((IRS_Result_Agreement_Double_Score a left outer join Info_Game_Sports d "
                                     "on a.OrgID=d.OrgID and a.GameID=d.GameID and a.SportID=d.SportID) ";
const char *const AgreementSource = " from ((((IRS_Result_Agreement_Double_Score a left outer join Info_Game_Sports d "
                                    "on a.OrgID=d.OrgID and  a.GameID=d.GameID and a.SportID=d.SportID) ";
// Opens five parentheses, one more than the other sources, because the record type is joined as
// well. Two are closed here, which leaves the same three for the joins that follow.
const char *const RecordSource = " from (((((IRS_Result_Record_score a left outer join Info_Record_Type g on "
                                 "a.RecordTypeID=g.RecordTypeID) left outer join Info_Game_Sports d on "
                                 "a.OrgID=d.OrgID and  a.GameID=d.GameID and a.SportID=d.SportID) ";
// Balances its own parentheses and joins neither groups nor events, so only DelegationJoin may
// follow. Aliases c, e and f do not exist in this select.
const char *const AwardEventSource = " from (Info_Game_Award_Event a left outer join Info_Game_Sports d on "
                                     "a.OrgID=d.OrgID and a.GameID=d.GameID and a.SportID=d.SportID)  ";
// Yields MedalType, Medals, MedalsAdd, names and GroupName. The other medal fragments give these
// five in the same order, because a union matches columns by position and not by name.
const char *const RankMedals = " MedalType=case when a.MedalType=1 then '金牌' when a.MedalType=2 then '银牌' when "
                               "a.MedalType=3 then '铜牌' else ' ' end,a.Medals,0 as MedalsAdd,f.names,c.GroupName ";
// Agreement medals go to MedalsAdd while Medals stays 0, so they show as added medals and are not
// mixed with those won by rank.
const char *const AgreementMedals = " MedalType=case when a.MedalType=1 then '金牌' when a.MedalType=2 then '银牌' "
                                    "when a.MedalType=3 then '铜牌' else ' ' end,0 as Medals,a.Medals as MedalsAdd "
                                    ",f.Name as Names,c.GroupName  ";
const char *const AgreementMedals1 = " MedalType=case when a.MedalType=1 then '金牌' when a.MedalType=2 then '银牌' "
                                     "when a.MedalType=3 then '铜牌' else ' ' end,0 as Medals,a.Medals as MedalsAdd "
                                     ",f.Name as Names,c.GroupName ";
// A record row has no medal grade: with Medals above 0 it is labelled gold, otherwise the label is
// a blank. Its count goes to MedalsAdd.
const char *const RecordMedals = " MedalType=case when a.Medals>0 then '金牌'  else ' ' end,0 as Medals,a.Medals as "
                                 "MedalsAdd ,f.Names,c.GroupName ";
// Award tables hold no athlete or group, so both columns are filled with empty text to keep the
// column count of the union.
const char *const AwardMedals = " MedalType=case when a.AwardGolden>0 then '金牌'  else ' ' end,0 as Medals,"
                                "AwardGolden as MedalsAdd ,'' as Names,'' as GroupName ";
// Stands in for GenderCase where no group table is joined; both start with a comma and add exactly
// one column.
const char *const BlankGender = " ,' ' as Gender ";

// " where a.GameID=G  and a.OrgID='O'": the org value closes the text; the caller adds what follows.
QString GameOrgFilter(int gameID, const QString &orgID)
{
    // The text ends directly after the organisation value, so whatever is appended must begin with
    // a blank.
    return " where a.GameID=" + SqlInt(gameID) + " " + " and a.OrgID=" + SqlStr(orgID);
}

// ==== team-score tables =========================================================================

const char *const MedalOrder = "  order by Place_Score,Golden DESC ";

// The text set of one medal table. All five members are plain C strings filled by position, so two
// swapped initialisers would still compile and show up only as a wrong table. Fields, captions and
// widths must have equally many entries.
struct MedalKind
{
    const char *fields, *captions, *widths, *title, *link;
};

// Fourteen columns. The link entries run parallel to the fields: the tenth, a.Place<=3, belongs to
// TotalMedals, the empty eleventh to AwardScore and the twelfth, 1=1, to TotalScore. The empty
// entry must stay, or the total would take over the link of the column before it.
const MedalKind Kind4 = {
    "ShortName;Golden;Silver;Bronze;Forth;Fifth;Sixth;Seventh;Eighth;TotalMedals;AwardScore;TotalScore;Place_Score;"
    "Place_Golden",
    "代表团;金牌;银牌;铜牌;第四名;第五名;第六名;第七名;第八名;奖牌\r总数;参赛分;总积分;总分排名;金牌排名",
    "60GC;40HTC3;40HTC3;40HTC3;40HTC1;40HTC1;40HTC1;40HTC1;40HTC1;40HTC3;40TC1;60HTC3;40C;40C", "项目团体总分表",
    "a.DelegationID=%DelegationID%;#a.MedalType=1&U1 ;#a.MedalType=2&U1 ;#a.MedalType=3&U1 ;#a.Place=4&U1;"
    "#a.Place=5&U1;#a.Place=6&U1;#a.Place=7&U1;#a.Place=8&U1;#a.Place<=3&U1;;#1=1"};
// Eighteen columns, with the total split into its parts. The link list stops at the sixteenth
// entry, TotalScore, so the two ranking columns have none; the empty fifteenth entry keeps
// AwardScore in step.
const MedalKind Kind8 = {
    "ShortName;Golden;Silver;Bronze;Forth;Fifth;Sixth;Seventh;Eighth;TotalMedals;RankScore;OtherScores;RecordScore;"
    "AwardScoreSport;AwardScore;TotalScore;Place_Score;Place_Golden",
    "代表团;金牌;银牌;铜牌;第四名;第五名;第六名;第七名;第八名;奖牌\r总数;名次分;双计分;破纪录分;参赛分;大赛分;总积分;"
    "总分排名;金牌排名",
    "60GC;40HTC3;40HTC3;40HTC3;40HTC1;40HTC1;40HTC1;40HTC1;40HTC1;40HTC3;50HTC3;40HTC3;40HTC1;40HTC1;40TC1;50HTC3;40C;"
    "40C",
    "团体总分表",
    "a.DelegationID=%DelegationID%;#a.MedalType=1&U1 ;#a.MedalType=2&U1 ;#a.MedalType=3&U1 ;#a.Place=4&U1;"
    "#a.Place=5&U1;#a.Place=6&U1;#a.Place=7&U1;#a.Place=8&U1;#a.Place<=3&U1;#a.Place<=12&U1;#1=1&U2-U5;#1=1&U6-U6;"
    "#1=1&U7-U7;;#1=1"};
// Here the first three counts link by a.Place and not by a.MedalType as in the other two sets.
// Links end at the eleventh column, so the school and merged columns have none.
const MedalKind Kind9 = {
    "ShortName;Golden;Silver;Bronze;Forth;Fifth;Sixth;Seventh;Eighth;TotalMedals;TotalScore;Place_Score;SchoolScore;"
    "MergedScore;Place_Merged",
    "代表团;金牌;银牌;铜牌;第四名;第五名;第六名;第七名;第八名;奖牌\r总数;竞技组总分;竞技组排名;学校组总分;合并总分;"
    "合并排名",
    "60GC;40HTC3;40HTC3;40HTC3;40HTC1;40HTC1;40HTC1;40HTC1;40HTC1;40HTC2;40HTC2;40C;40HTC2;40HTC2;40C",
    "各代表团获得名次汇总",
    "a.DelegationID=%DelegationID%;#a.Place=1&U1 ;#a.Place=2&U1 ;#a.Place=3&U1 ;#a.Place=4&U1;#a.Place=5&U1;"
    "#a.Place=6&U1;#a.Place=7&U1;#a.Place=8&U1;#a.Place<=3&U1;#1=1&U7"};

// The rows behind a delegation's counts: nine sources of places, medals and points; the
// whole-game kinds add the game-level awards. sportID (may be empty) filters all but those.
QString MedalDetailSql(int gameID, const QString &orgID, const QString &sportID, bool gameAwards)
{
    // The shared where text must come after DelegationJoin in each block, since it refers to the
    // joined source by alias a.
    const QString where = GameOrgFilter(gameID, orgID);
    const bool bySport = !sportID.isEmpty();
    const QString sport = bySport ? " and a.SportID=" + SqlStr(sportID) + " " : QString();
    // Lacks the trailing blank of the line above. The blocks that use it are followed by text
    // starting with a blank, so the SQL stays well formed.
    const QString sportNoBlank = bySport ? " and a.SportID=" + SqlStr(sportID) : QString();
    QString sql;
    // The first literal is wrapped in QString so that + joins text; two C string pointers cannot
    // be added. Rows with a score of 0 are left out. The type number differs in each block, so the
    // duplicate removal of union never merges rows from two sources.
    sql += QString("  select type=0,'名次分' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,d.Sportname as "
                   "M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,a.Arrange_No,a.Place,"
                   "a.Score,0 as AgreementScore,0 as RecordScore,a.RecordType,a.RankNo,") +
           RankMedals + GenderCase + RankSource + GroupJoin + EventJoin0 + RankNamesJoin + DelegationJoin + where +
           " and a.Score>0.0 " + sport;
    // The points are placed in AgreementScore and Score is set to 0, so each row has its points in
    // the column of their origin and a reader can tell the sources apart.
    sql += QString(" union  select type=1,'协议分' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,"
                   "d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,"
                   "a.Arrange_No,a.Place,0 as Score,a.Score as AgreementScore,0 as RecordScore,'' as RecordType,"
                   "a.RankNo, ") +
           AgreementMedals + GenderCase + AgreementSource1 + GroupJoin + EventJoin1 + EntryJoin + DelegationJoin +
           where + "  and a.ScoreTypeNo=0 and a.Score>0.0 " + sport;
    sql += QString(" union  select type=2,'双计分' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,"
                   "d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,"
                   "a.Arrange_No,a.Place,0 as Score,a.Score as AgreementScore,0 as RecordScore,'' as RecordType,"
                   "a.RankNo,") +
           AgreementMedals + GenderCase + AgreementSource + GroupJoin + EventJoin + EntryJoin + DelegationJoin + where +
           "  and a.ScoreTypeNo=1  and a.Score>0.0 " + sport;
    // The type number is not ScoreTypeNo plus one: types 1, 2, 3, 4 and 5 read ScoreTypeNo 0, 1,
    // 4, 2 and 3. Type sets the order of the rows, ScoreTypeNo is what the table stores, so
    // neither can be derived from the other.
    sql += QString(" union   select type=3,'联合组队' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,"
                   "d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,"
                   "a.Arrange_No,a.Place,0 as Score,a.Score as AgreementScore,0 as RecordScore,'' as RecordType,"
                   "a.RankNo, ") +
           AgreementMedals + GenderCase + AgreementSource1 + GroupJoin + EventJoin1 + EntryJoin + DelegationJoin +
           where + "  and a.ScoreTypeNo=4 and a.Score>0.0 " + sport;
    // From here the points go to RecordScore instead of AgreementScore, although the rows still
    // come from the agreement table.
    sql += QString(" union  select type=4,'破纪录\r协议' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,"
                   "d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,"
                   "a.Arrange_No,a.Place,0 as Score,0 as AgreementScore,a.Score as RecordScore,'' as RecordType,"
                   "a.RankNo,") +
           AgreementMedals + GenderCase + AgreementSource + GroupJoin + EventJoin + EntryJoin + DelegationJoin + where +
           "   and a.ScoreTypeNo=2  and a.Score>0.0 " + sportNoBlank;
    sql += QString(" union  select type=5,'破纪录\r双计' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,"
                   "d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,"
                   "a.Arrange_No,a.Place,0 as Score,0 as AgreementScore,a.Score as RecordScore,'' as RecordType,"
                   "a.RankNo,") +
           AgreementMedals1 + GenderCase + AgreementSource + GroupJoin + EventJoin + EntryJoinB + DelegationJoin +
           where + "   and a.ScoreTypeNo=3  and a.Score>0.0 " + sportNoBlank;
    // Reads the record table, which supplies RecordNo for both Arrange_No and RankNo, and the
    // place is set to 0. The record type name comes from alias g, which only RecordSource joins.
    sql += QString(" union   select type=6,'破纪录\r加分' as TypeName,0 as ScoreAdd,c.groupID,a.SportID as M_EventID,"
                   "d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID,e.EventName,"
                   "a.RecordNo as Arrange_No,0 as Place,0 as Score,0 as AgreementScore,a.Score as RecordScore,"
                   "g.RecordType,a.RecordNo as RankNo,") +
           RecordMedals + GenderCase + RecordSource + GroupJoin + EventJoin + RecordNamesJoin + DelegationJoin + where +
           "  and a.Score>0.0 " + sport;
    // The points go to ScoreAdd, the column that is 0 in the blocks above. Group, date and event
    // have no source here and get constants; there is no Score condition, so awards of 0 points
    // are listed too.
    sql += QString(" union   select type=7,'单项加\r牌加分' as TypeName,AwardScore as ScoreAdd,'01' as groupID,"
                   "a.SportID as M_EventID,d.Sportname as M_EventName,b.Shortname as DelegationName,'' as GameDate,"
                   "'' as EventID, '单项加分' as EventName,0 as Arrange_No,0 as Place,0 as Score,0 as AgreementScore,"
                   "0 as RecordScore,'' as RecordType,0 as RankNo,") +
           AwardMedals + BlankGender + AwardEventSource + DelegationJoin + where + " " + sport;
    // Game-level awards belong to no sport, so the sport columns are empty and the sport filter is
    // not applied. A caller that wants one sport only must pass false, or these rows would appear
    // under it.
    if (gameAwards)
        sql += QString(" union   select type=8,'大赛加分' as TypeName,AwardScore as ScoreAdd,'01' as groupID,'' as "
                       "M_EventID,'' as M_EventName,b.Shortname as DelegationName,'' as GameDate,'' as EventID, "
                       "'大赛加分' as EventName,0 as Arrange_No,0 as Place, 0 as Score,0 as AgreementScore,0 as "
                       "RecordScore,'' as RecordType,0 as RankNo,") +
               AwardMedals + BlankGender + " from Info_Game_Award a " + DelegationJoin + where + " ";
    return sql;
}

// ==== score details =============================================================================

const char *const DetailGroupFields =
    "GroupName;Gender;EventName;GameDate;Place;MedalType;Medals;Score;RecordScore;AgreementScore;MedalsAdd;"
    "RecordType;DelegationName;names";
// Fourteen captions for the fourteen group fields. A carriage return inside a caption breaks its
// line, while the semicolon separates columns and so cannot appear in a caption.
const char *const DetailGroupCaptions =
    "年龄组;性别;项目;比赛日期;获得\r名次;获得\r奖牌;奖牌数;名次\r计分;破纪录\r加分;"
    "协议分\r双计分;加牌数;纪录\r类别;代表队;运动员";
// One width entry for each of the fourteen group fields; the plain list below has thirteen because
// GroupName is dropped.
const char *const DetailGroupWidths = "60QKC;40QKC;120QKC;100KC;60C0;60C;60TC3;60TC3;60TC3;60TC3;60TC3;40C;60C;60C";
const char *const DetailPlainFields =
    "Gender;EventName;GameDate;Place;MedalType;Medals;Score;RecordScore;AgreementScore;MedalsAdd;RecordType;"
    "DelegationName;names";
// The plain lists repeat the group lists without their first entry, so a column added to one set
// has to be added to the other.
const char *const DetailPlainCaptions = "性别;项目;比赛日期;获得\r名次;获得\r奖牌;奖牌数;名次\r计分;破纪录\r加分;"
                                        "协议分\r双计分;加牌数;纪录\r类别;代表队;运动员";
const char *const DetailPlainWidths = "40QKC;120QKC;100KC;60C0;60C;60TC3;60TC3;60TC3;60TC3;60TC3;40C;60C;60C";

// One block's conditions after the game and organisation filter, per scope.
QString DetailTail(const Selection &s, DetailScope scope, int block)
{
    // What follows the sport value (sport scope and sport-and-day scope) or the org filter.
    static const char *const sportTails[8] = {"  and a.Score>0.0 ",
                                              " and a.ScoreTypeNo=0  and a.Score>0.0 ",
                                              "  and a.ScoreTypeNo=1  and a.Score>0.0 ",
                                              "  and a.ScoreTypeNo=4 ",
                                              "  and a.ScoreTypeNo=2  and a.Score>0.0 ",
                                              "  and a.ScoreTypeNo=3  and a.Score>0.0 ",
                                              "  and a.Score>0.0 ",
                                              " "};
    // Seven entries only: the award block, number 7, has no date and is never asked for outside
    // the sport scope. Calling with block 7 here or in the event list would read past the array.
    static const char *const dateTails[7] = {
        "  and a.Score>0.0 ",    " and a.ScoreTypeNo=0  and a.Score>0.0 ", " and a.ScoreTypeNo=1  and a.Score>0.0 ",
        " and a.ScoreTypeNo=4 ", " and a.ScoreTypeNo=2  and a.Score>0.0 ", " and a.ScoreTypeNo=3  and a.Score>0.0 ",
        " and a.Score>0.0 "};
    // The event scope sets no lower limit on the score, so rows with 0 points of the chosen event
    // are listed as well.
    static const char *const eventTails[7] = {" ",
                                              " and a.ScoreTypeNo=0 ",
                                              "  and a.ScoreTypeNo=1 ",
                                              "  and a.ScoreTypeNo=4 ",
                                              "  and a.ScoreTypeNo=2 ",
                                              "  and a.ScoreTypeNo=3 ",
                                              " "};
    // The org filter ends in a blank here, before the sport filter or the scope's tail.
    const QString sport = "  and a.SportID=" + SqlStr(s.SportID);
    // Compared as text with the value in the selection, so s.GameDate must be written the way the
    // table stores it.
    const QString date = " and a.GameDate=" + SqlStr(s.GameDate) + " ";
    // For block 1 in the sport-and-day scope the result is the sport filter, then ScoreTypeNo=0
    // and Score>0.0, then the date. Block 3 has its own text there because the shared sport tail
    // leaves out the score limit.
    switch (scope) {
    case DetailScope::Sport:
        return sport + sportTails[block];
    case DetailScope::DateSport:
        return sport + (block == 3 ? QString("  and a.ScoreTypeNo=4  and a.Score>0.0 ") : sportTails[block]) + date;
    case DetailScope::Date:
        return QString(" ") + dateTails[block] + date;
    case DetailScope::Event:
        return sport + eventTails[block] + " and a.EventID=" + SqlStr(s.EventID) + " ";
    }
    // Reached only by a scope value outside the four cases; the block would then be limited by
    // game and organisation alone.
    return QString();
}

// Joins the blocks with union and leaves out the order clause, which the caller must append once
// at the very end, since a union takes a single order by.
QString ScoreDetailSql(const Selection &s, DetailScope scope)
{
    const bool event = scope == DetailScope::Event;
    // The event scope reads the bare Score column in its agreement and record blocks.
    const QString agreementScore = event ? "Score as AgreementScore" : "a.Score as AgreementScore";
    const QString recordScore = event ? "Score as RecordScore" : "a.Score as RecordScore";
    // Starts with a comma because it follows the TypeName column. Blocks 0 to 6 share it, so a
    // column added here also needs a counterpart in block 7, which spells out its own list.
    const QString head = ",c.groupID,a.SportID as M_EventID,d.Sportname as M_EventName,b.Shortname as DelegationName,"
                         "a.GameDate,a.EventID,e.EventName,";
    const QString where = GameOrgFilter(s.GameID, s.OrgID);
    // The index equals the type number and also selects the tail and the separator. Each block
    // must give the same 22 columns in the same order. Unlike MedalDetailSql there is no ScoreAdd
    // column, so block 7 puts AwardScore into Score.
    const QString blocks[8] = {
        "  select type=0,'名次分' as TypeName" + head +
            "a.Arrange_No,a.Place,a.Score,0 as AgreementScore,0 as RecordScore,a.RecordType,a.RankNo," + RankMedals +
            GenderCase + RankSource + GroupJoin + EventJoin0 + RankNamesJoin + DelegationJoin,
        " select type=1,'协议分' as TypeName" + head + "a.Arrange_No,a.Place,0 as Score," + agreementScore +
            ",0 as RecordScore,'' as RecordType,a.RankNo, " + AgreementMedals + GenderCase + AgreementSource1 +
            GroupJoin + EventJoin1 + EntryJoin + DelegationJoin,
        " select type=2,'双计分' as TypeName" + head + "a.Arrange_No,a.Place,0 as Score," + agreementScore +
            ",0 as RecordScore,'' as RecordType,a.RankNo," + AgreementMedals + GenderCase + AgreementSource +
            GroupJoin + EventJoin + EntryJoin + DelegationJoin,
        " select type=3,'联合组队\r计分' as TypeName" + head +
            "a.Arrange_No,a.Place,0 as Score,Score as AgreementScore,0 as RecordScore,'' as RecordType,a.RankNo," +
            AgreementMedals1 + GenderCase + AgreementSource + GroupJoin + EventJoin + EntryJoinB + DelegationJoin,
        " select type=4,'破纪录\r协议' as TypeName" + head + "a.Arrange_No,a.Place,0 as Score,0 as AgreementScore," +
            recordScore + ",'' as RecordType,a.RankNo," + AgreementMedals + GenderCase + AgreementSource + GroupJoin +
            EventJoin + EntryJoin + DelegationJoin,
        " select type=5,'破纪录\r双计' as TypeName" + head + "a.Arrange_No,a.Place,0 as Score,0 as AgreementScore," +
            recordScore + ",'' as RecordType,a.RankNo," + AgreementMedals1 + GenderCase + AgreementSource + GroupJoin +
            EventJoin + EntryJoinB + DelegationJoin,
        " select type=6,'破纪录\r加分' as TypeName" + head +
            "a.RecordNo as Arrange_No,0 as Place,0 as Score,0 as AgreementScore," + recordScore +
            ",g.RecordType,a.RecordNo as RankNo," + RecordMedals + GenderCase + RecordSource + GroupJoin + EventJoin +
            RecordNamesJoin + DelegationJoin,
        QString(" select type=7,'单项加\r牌加分' as TypeName,'01' as groupID,a.SportID as M_EventID,d.Sportname as "
                "M_EventName,b.Shortname as DelegationName,'' as GameDate,'' as EventID, '' as EventName,0 as "
                "Arrange_No,0 as Place,AwardScore as Score,0 as AgreementScore,0 as RecordScore,'' as RecordType,0 "
                "as RankNo,") +
            AwardMedals + BlankGender + AwardEventSource + DelegationJoin};
    // Entry k stands between block k and block k+1. The loop adds none after the last block, so a
    // scope that ends at block 6 does not leave a dangling union.
    static const char *const separators[8] = {" union ", " union ",  " union ",  " union  ",
                                              " union ", " union  ", " union  ", ""};
    // Sport-level awards belong to the sport command only.
    const int last = scope == DetailScope::Sport ? 7 : 6;
    QString sql;
    // In the sport scope k runs from 0 to 7 and joins eight selects with seven unions; in the
    // other scopes it stops at 6, which gives seven selects and six unions.
    for (int k = 0; k <= last; ++k)
        sql += blocks[k] + where + DetailTail(s, scope, k) + (k < last ? separators[k] : "");
    return sql;
}

// ==== document statistics ======================================================================

QString DocScopeFilter(const Selection &s)
{
    // The date wins: once one is chosen, the sport is ignored and documents of all sports on that
    // day are covered.
    return s.GameDate.isEmpty() ? " and a.SportID=" + SqlStr(s.SportID) + " "
                                : " and a.GameDate=" + SqlStr(s.GameDate) + " ";
}

// ==== rank summaries ============================================================================

QString RankFilter(const QString &orgID, int gameID, const QString &enroll)
{
    // Relies on alias b being Info_Game_Sports, as RankListJoin sets it. RankRowsSql uses b for
    // the rank list and therefore writes its own filter.
    return " where a.OrgID=" + SqlStr(orgID) + " " + " and a.GameID=" + SqlInt(gameID) + " " +
           " and b.SportEnroll=" + SqlStr(enroll);
}

// Places up to 8 count regardless of score, places 9 to 12 only with points. Place 10 with 2
// points stays, place 10 with 0 points is dropped, and place 13 is dropped even with points.
const char *const RankPlaceFilter = " and (  Place<=8 or (score>0 and Place<=12 ) ) ";
// Starts without a blank, so the select list in front of it has to end with one.
const char *const RankListJoin = "from IRS_Result_RankList a left outer join Info_Game_Sports b on a.OrgID=b.OrgID and "
                                 "a.GameID=b.GameID and a.SportID=b.SportID ";

} // namespace

// Fills both halves of a linked table: the summary with one row per delegation, and the detail
// select that explains its counts. Kind 4 is one sport, 9 the merged table, and any other value is
// treated as the whole-game table. sportID limits the summary, nodeSportID the details.
JumpTable MedalScoreTable(const Selection &s, const QString &sportID, const QString &sportName, int kind,
                          const QString &nodeSportID)
{
    const MedalKind &k = kind == 4 ? Kind4 : kind == 9 ? Kind9 : Kind8;
    JumpTable t;
    t.Summary.Fields = k.fields;
    t.Summary.Captions = k.captions;
    t.Summary.Widths = k.widths;
    // Only kind 4 names the sport; the other titles cover the whole game.
    t.Summary.Title = s.GameName + (kind == 4 ? sportName : QString()) + k.title;
    t.LinkSpec = k.link;
    // The sums for men, women and mixed are computed by the server from the stored counts. The
    // list ends in a comma, so both branches below must continue it with another column.
    QString sql = "select a.*,a.GoldenM+a.SilverM+a.BronzeM as MedalsM,a.GoldenF+a.SilverF+a.BronzeF as MedalsF,"
                  "a.GoldenX+a.SilverX+a.BronzeX as MedalsX,AddMedals=a.AwardGolden+a.RecordMedals,";
    // Scores per sport are kept in a table of their own. A blank sport id reads the whole-game
    // table instead, because a filter on an empty sport would look for rows with an empty id.
    if (kind == 4 && !TrimText(sportID).isEmpty())
        sql += " a.AgreementScore+a.DoubledScore+a.OtherScore as OtherScores, b.ShortName from "
               "IRS_Result_Medals_Score_Event a left outer join Info_Game_Delegations b on a.OrgID=b.OrgID and  "
               "a.GameID=b.GameID and a.DelegationID=b.DelegationID where a.GameID=" +
               SqlInt(s.GameID) + " " + " and a.SportID=" + SqlStr(sportID);
    else
        sql += " a.AgreementScore+a.DoubledScore+a.OtherScore as OtherScores, b.ShortName from IRS_Result_Medals_Score "
               "a left outer join Info_Game_Delegations b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
               "a.DelegationID=b.DelegationID where a.GameID=" +
               SqlInt(s.GameID) + " ";
    // The organisation filter and order are shared by both branches, which end right after a value
    // or a blank; the leading blank here separates them. Equal places are ordered by more golds
    // first.
    t.Summary.Sql = sql + " and a.OrgID=" + SqlStr(s.OrgID) + " " + MedalOrder;

    t.DetailFields = "M_EventName;GroupName;Gender;EventName;GameDate;Place;MedalType;Medals;Score;RecordScore;"
                     "AgreementScore;MedalsAdd;ScoreAdd;RecordType;DelegationName;names";
    t.DetailCaptions =
        "大项;年龄组;性别;小项;比赛日期;获得\r名次;获得\r奖牌;奖牌数;名次\r计分;破纪录\r加分;协议分\r双计分;"
        "加牌数;加分数;纪录\r类别;单位;运动员";
    t.DetailWidths = "60KC;60KC;40KC;100C;60C;60C;60C;60TC1;60TC1;60TC1;60TC2;60TC1;60TC1;40C;60C;60C";
    // For kind 4 the details are limited to nodeSportID and leave out game-level awards. The other
    // kinds pass an empty sport, which switches the sport filter off, and include those awards.
    t.DetailSql = MedalDetailSql(s.GameID, s.OrgID, kind == 4 ? nodeSportID : QString(), kind != 4);
    // Kept apart from the select and written with output column names, since an order by after a
    // union sorts the combined result. Within one event and day, type lists rank points before the
    // agreement and record rows.
    t.DetailOrder = " order by M_EventName,GroupID,EventID ,GameDate,type,Place";
    t.DetailTitle = "该单位计分明细";
    return t;
}

// The county counterpart of MedalScoreTable: rows are keyed by Unit2 instead of a delegation, so
// no name has to be joined, and there is no detail half.
Table CountyScoreTable(const Selection &s, const QString &sportID, const QString &sportName, int kind)
{
    Table t;
    t.Fields = "Unit2;Golden;Silver;Bronze;Forth;Fifth;Sixth;Seventh;Eighth;RecordMedals;RecordScore;TotalMedals;"
               "TotalScore;Place_Score;Place_Golden";
    t.Captions = "县区名称;金牌;银牌;铜牌;第四名;第五名;第六名;第七名;第八名;破纪录\r加牌;破纪录\r加分;奖牌\r总数;"
                 "团体总分;总分排名;金牌排名";
    t.Widths = "60GC;40HTC3;40HTC3;40HTC3;40HTC1;40HTC1;40HTC1;40HTC1;40HTC1;40HTC1;40HTC3;40HTC3;50HTC3;40C;40C";
    t.Title = kind == 4 ? s.GameName + sportName + "项目县区团体总分表" : s.GameName + "县区团体总分表";
    QString sql;
    // Uses the same test as the delegation table: kind 4 with a sport id reads the per-sport
    // totals, everything else the totals of the game.
    if (kind == 4 && !TrimText(sportID).isEmpty())
        sql = "select a.* from IRS_Result_Score_Event_Unit2 a  where a.GameID=" + SqlInt(s.GameID) + " " +
              " and a.SportID=" + SqlStr(sportID);
    else
        sql = "select a.* from IRS_Result_Score_Unit2 a  where a.GameID=" + SqlInt(s.GameID) + " ";
    t.Sql = sql + " and a.OrgID=" + SqlStr(s.OrgID) + " " + MedalOrder;
    return t;
}

// Chooses columns, order and title for one scope around the select of ScoreDetailSql. groupCount
// decides whether the age group is shown: with 0 or 1 groups the column would hold the same value
// in each row, so it is left out, except in the day scope, which always has it.
Table ScoreDetails(const Selection &s, DetailScope scope, int groupCount)
{
    Table t;
    const bool grouped = groupCount > 1;
    // A day can cover several sports, so this scope alone starts with the sport column; in the
    // others the sport is fixed by the filter.
    if (scope == DetailScope::Date) {
        t.Fields = "M_EventName;GroupName;Gender;EventName;GameDate;Place;MedalType;Medals;Score;RecordScore;"
                   "AgreementScore;MedalsAdd;RecordType;DelegationName;names";
        t.Captions =
            "大项;年龄组;性别;项目;比赛日期;获得\r名次;获得\r奖牌;奖牌数;名次\r计分;破纪录\r加分;协议分\r双计分;"
            "加牌数;纪录\r类别;代表队;运动员";
        t.Widths = "60QKC;60QKC;40QKC;120QKC;100KC;60C0;60C;60TC2;60TC2;60TC2;60TC2;60TC;40C;60C;60C";
    } else {
        t.Fields = grouped ? DetailGroupFields : DetailPlainFields;
        t.Captions = grouped ? DetailGroupCaptions : DetailPlainCaptions;
        // The event scope uses other width codes, but the number of entries must stay at fourteen
        // with the group and thirteen without.
        if (scope == DetailScope::Event)
            t.Widths = grouped ? "60KC;40KC;120KC;100KC;60C0;60C;60TC3;60TC3;60TC3;60TC3;60TC3;40C;60C;60C"
                               : "40KC;120KC;100KC;60C0;60C;60TC2;60TC3;60TC3;60TC3;60TC3;40C;60C;60C";
        else
            t.Widths = grouped ? DetailGroupWidths : DetailPlainWidths;
    }
    // Appended after the choice above, so the source of the points is the last column in each
    // layout. The three lists must grow together: the day layout goes from 15 to 16 entries.
    t.Fields += ";TypeName";
    t.Captions += ";计分\r来源";
    t.Widths += ";60C";

    // The day scope sorts by sport first because it has no sport filter. In the other scopes the
    // group leads only when its column is shown.
    QString order;
    if (scope == DetailScope::Date)
        order = " order by a.SportID,c.groupID,Gender,a.GameDate,a.EventID,type,a.Place,a.RankNo ";
    else
        order = grouped ? " order by c.groupID,Gender,a.GameDate,a.EventID,type,a.Place,a.RankNo "
                        : " order by Gender,a.GameDate,a.EventID,type,a.Place,a.RankNo  ";
    t.Sql = ScoreDetailSql(s, scope) + order;

    // The title names the sport wherever the filter fixes one, and the subtitle gives what narrows
    // the scope further. The sport scope has nothing further and leaves the subtitle empty.
    switch (scope) {
    case DetailScope::Sport:
        t.Title = s.GameName + s.SportName + "项目计牌计分明细表";
        break;
    case DetailScope::DateSport:
        t.Title = s.GameName + s.SportName + "项目计牌计分明细表";
        t.SubTitle = "比赛日期：" + s.GameDate;
        break;
    case DetailScope::Date:
        t.Title = s.GameName + "计牌计分明细表" + "【" + s.GameDate + "】";
        t.SubTitle = "比赛日期：" + s.GameDate;
        break;
    case DetailScope::Event:
        t.Title = s.GameName + s.SportName + "项目计牌计分明细表";
        t.SubTitle = "比赛小项：" + s.EventTitle;
        break;
    }
    return t;
}

// Gives either counts per day, user, sport and document type, or one line per queued document.
// Both use the same filter text, so alias a must offer GameID, OrgID, SportID and GameDate in
// either select: it is the documents table in the first and the queue in the second.
Table DocStatistics(const Selection &s, bool details)
{
    Table t;
    // Tests the same empty date as DocScopeFilter, so the subtitle names the condition that is
    // really applied.
    t.SubTitle = s.GameDate.isEmpty() ? s.SportName + "项目" : "比赛日期：" + s.GameDate;
    const QString filters =
        " where a.GameID='" + SqlInt(s.GameID) + "'" + " and a.OrgID=" + SqlStr(s.OrgID) + " " + DocScopeFilter(s);
    if (!details) {
        t.Fields = "Gamedate;ProcessedUser;M_EventName;DocTypeName;Counts;Counts_Unconfirmed;Counts_confirmed";
        t.Captions = "比赛日期;处理用户;比赛项目;上传类别;上传数量;待审核数;已审核数";
        t.Widths = "80KC;80KC;80C;80C;80TC;80TC;80TC";
        t.Title = s.GameName + "成绩上传统计表";
        // Names that are not in the group by go through max(), since the server rejects a bare
        // column there. Status 11 is the border: documents with statuses 0, 10 and 11 give a count
        // of 3, with 2 unconfirmed and 1 confirmed.
        t.Sql = QString("  select Gamedate,isnull(ProcessedUser,' 未处理') as ProcessedUser,max(SportName) as "
                        "M_EventName,a.DocType,max(DocTypeName) as DocTypeName, "
                        "  Count(*) as Counts,sum(case when DocStatus<11 then 1 else 0 end ) as Counts_Unconfirmed,"
                        "sum(case when DocStatus<11 then 0 else 1 end ) as Counts_confirmed  "
                        "  from (( IRS_Processing_Docs a left outer join Info_Game_Sports b on a.OrgID=b.OrgID and  "
                        "a.GameID=b.GameID and a.SportID=b.SportID)  "
                        "  left outer join Info_Game_Sport_Events c on a.OrgID=c.OrgID and a.GameID=c.GameID and "
                        "a.SportID=c.SportID and a.EventID=c.EventID) "
                        "  left outer join Info_Doc_Type d on a.DocType=d.DocType  ") +
                filters + "  group by Gamedate,ProcessedUser,a.SportID,a.DocType  " +
                "  order by Gamedate,ProcessedUser,max(SportName),a.DocType  ";
        return t;
    }
    t.Fields = "Gamedate;M_EventName;EventName;StartTime;DocTypeName;SavedTime;ProcessTime;UsedTime;ProcessedUser;"
               "Status;ProcessIP";
    t.Captions = "比赛日期;比赛项目;比赛小项;比赛时间;上传类别;上传时间;确认时间;审核耗时\r(分钟);处理用户;状态;审核IP";
    t.Widths = "80KC;60KC;180C;60C;60C;80C;80C;60C;80C;60C;80C";
    t.Title = s.GameName + "成绩上传明细表";
    // Starts from the queue, so an entry without a document row is still listed and shows as
    // waiting, because only status 11 counts as confirmed. Grouping and match number pass through
    // isnull, since one null part would turn the whole joined title into null. UsedTime counts
    // minute boundaries: 10:00:59 to 10:01:00 gives 1.
    t.Sql =
        QString("  select a.Gamedate,e.StartTime,Sportname as M_EventName,case when upper(f.Gender)='M' then '男子' "
                "when upper(f.Gender)='F' then '女子' when upper(f.Gender)='X' then '混合' else '' end+EventName+"
                "e.Round+isnull(e.Grouping,' ')+isnull(e.MatchNo,' ') as EventName,a.DocType,DocTypeName, "
                "  h.ProcessedUser,h.DocTime as SavedTime,h.ProcessTime,case when h.DocStatus=11 then '已确认' "
                "else '待确认' end as Status,a.ProcessIP  "
                ", datediff(minute,h.DocTime,h.ProcessTime) as UsedTime "
                "  from ((( (IRS_Processing_Queue a left outer join IRS_Processing_Docs h on  a.OrgID=h.OrgID and "
                "a.GameID=h.GameID and a.SportID=h.SportID and a.Arrange_No=h.Arrange_No and a.DocType=h.DocType ) "
                " left outer join Info_Game_Sports b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
                "a.SportID=b.SportID)  "
                "  left outer join ( Info_Game_Sport_Events c left outer join Info_Game_Sport_Groups f on "
                "c.OrgID=f.OrgID and c.GameID=f.GameID and c.SportID=f.SportID and c.GroupID=f.GroupID )"
                " on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and a.EventID=c.EventID)  "
                "  left outer join Info_Doc_Type d on a.DocType=d.DocType)  "
                "  left outer join IRS_Arrange_Event e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
                "a.SportID=e.SportID and a.Arrange_No=e.Arrange_No  ") +
        filters + "  order by a.Gamedate DESC,SportName,c.EventName,e.StartTime,a.Arrange_No,a.DocType DESC  ";
    return t;
}

QString RankHeadingSql(const QString &orgID, int gameID)
{
    // The outer join keeps the game name available when the organisation has no row; OrgName is
    // then null.
    return "select a.GameName,b.OrgName from  Info_Games a left outer join Info_Org b on a.OrgID=b.OrgID  where "
           "a.OrgID=" +
           SqlStr(orgID) + " " + " and a.GameID=" + SqlInt(gameID) + " ";
}

QString RankMaxPlaceSql(const QString &orgID, int gameID, const QString &enroll)
{
    // An aggregate without group by always returns one row, so when nothing matches the caller
    // gets a null place and not an empty result.
    return QString("select max( place ) as place ") + RankListJoin + RankFilter(orgID, gameID, enroll) +
           RankPlaceFilter;
}

QString RankPlacesSql(const QString &orgID, int gameID, const QString &enroll)
{
    // Lists only places that occur, so a place nobody holds is missing: with places 1, 2 and 4 in
    // the table there is no 3. The filter repeats RankPlaceFilter and has to be kept equal to it,
    // or the highest place and the list would disagree.
    return QString("select distinct place ") + RankListJoin + RankFilter(orgID, gameID, enroll) +
           " and (  Place<=8 or (score>0 and Place<=12 ) )order by Place";
}

// Returns the rows of the ranking sheet in the order of groups, events and places, so that the
// rows of one event follow each other. A positive placeLimit gives the places up to it; 0 or less
// gives places 9 to 12.
QString RankRowsSql(const QString &orgID, int gameID, const QString &enroll, int placeLimit)
{
    // Here b is the rank list and a the events, unlike the other rank selects. The where
    // conditions on a and h drop rank rows without an event or sport, despite the outer joins. The
    // sport name leads the title only where SportEnroll is 自行车 and the sport has another name, as
    // several sports share that registration. A positive RecordState appends ▲ to the result.
    const QString head =
        " select a.EventID,case when h.SportEnroll='自行车' and h.SportName<>'自行车' then h.SportName else '' "
        "end+g.GroupName+case when upper(g.Gender)='M' then '男子' when upper(g.gender)='F' then '女子' when "
        "upper(g.Gender)='X' then  '混合' else '' end+a.EventName as EventTitle  "
        " ,b.place,b.RankNo,c.DelegationName,case when b.RecordState>0 then b.Result+'▲' else b.Result end as "
        "Result,d.Names "
        " ,case when b.RecordTypeID>0 then case when b.RecordState=4 then '破' when b.RecordState=1 then '平' when "
        "b.RecordState=2 then '超' end+f.RecordType else '' end as RecordType  "
        "  from (((IRS_Result_RankList b left join Info_Game_Delegations c on b.OrgID=c.OrgID and "
        "b.GameID=c.GameID and b.DelegationID=c.DelegationID ) "
        "  left outer join   ((Info_Game_Sport_Events a left outer join Info_Game_Sport_Groups g on "
        "a.OrgID=g.OrgID and a.GameID=g.GameID and a.SportID=g.SportID and a.GroupID=g.GroupID  ) "
        " left outer join Info_Game_Sports h on a.OrgID=h.OrgID and a.GameID=h.GameID and a.SportID=h.SportID )"
        "   on a.OrgID=b.OrgID and a.GameID=b.GameID and a.SportID=b.SportID and a.EventID=b.EventID  ) "
        "  left outer join Info_Record_Type f on b.RecordTypeID=f.RecordTypeID )  "
        "  left outer join IRS_Result_RankList_Athlete_Names d on b.OrgID=d.OrgID and b.GameID=d.GameID and "
        "b.SportID=d.SportID and b.Arrange_No=d.Arrange_No and b.EventID=d.EventID and b.RankNo=d.RankNo  "
        " where a.OrgID=" +
        SqlStr(orgID) + " " + " and a.GameID=" + SqlInt(gameID) + " " + " and h.SportEnroll=" + SqlStr(enroll) + " ";
    // With placeLimit 8 the condition is Place<=8, and a second call with 0 continues at place 9,
    // so the two parts do not overlap.
    if (placeLimit > 0)
        return head + "  and b.Place<=" + QString::number(placeLimit) +
               " order by g.GroupShowOrder,a.EventID,b.place,b.RankNo ";
    return head + "  and b.Place>8 and b.Place<=12  order by g.GroupShowOrder,a.EventID,b.place,b.RankNo ";
}

QString RegistrationSportSql(const QString &orgID, int gameID, const QString &sportID)
{
    // Translates a sport id into its SportEnroll value, which is what the rank selects filter on;
    // they do not accept the sport id itself.
    return "select a.SportEnroll from  Info_Game_Sports a  where a.OrgID=" + SqlStr(orgID) + " " +
           " and a.GameID=" + SqlInt(gameID) + " " + " and a.SportID=" + SqlStr(sportID);
}

QString RegistrationSportsSql(const QString &orgID, int gameID)
{
    // Starts from the rank list, so a registration sport without any ranked result does not
    // appear. Distinct is needed because several sports can share one SportEnroll.
    return "select distinct c.SportEnroll from IRS_Result_RankList a left join Info_Game_Sports c on "
           "a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID  where a.OrgID=" +
           SqlStr(orgID) + " " + " and a.GameID=" + SqlInt(gameID) + " " + " order by c.SportEnroll";
}

// The first column holds group and event, then one follows per place, in the order given: places
// 1, 2 and 4 give "组别项目;第1名;第2名;第4名".
QString RankCaptions(const QList<int> &places)
{
    QString captions = "组别项目";
    for (int p : places)
        captions += ";第" + QString::number(p) + "名";
    return captions;
}

// The count excludes the first column, so it must equal the number of places passed to
// RankCaptions: 3 gives four entries, "80C;60C;60C;60C".
QString RankWidths(int count, bool narrowFirst)
{
    QString widths = narrowFirst ? "60C" : "80C";
    for (int i = 0; i < count; ++i)
        widths += ";60C";
    return widths;
}

// Stacks delegation, result and names with carriage returns. An empty result takes no line, which
// gives two lines instead of three; the line for the names is always added, even if it is empty.
QString RankCell(const QString &delegation, const QString &result, const QString &names)
{
    QString cell = delegation;
    if (!result.isEmpty())
        cell += u'\r' + result;
    return cell + u'\r' + names;
}

// The ids are sent as UTF-8 text, the game id included, so it must not be turned into a JSON
// number here.
Json CountyRecountBody(const QString &orgID, const QString &gameID, const QString &sportID, const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = ToUtf8(orgID);
    body["gameid"] = ToUtf8(gameID);
    body["sportid"] = ToUtf8(sportID);
    // Sent as an empty text and not left out, so the body always has the same five keys.
    body["eventid"] = "";
    body["functionpass"] = ToUtf8(pass);
    return body;
}

Json AwardDeleteBody(const QString &orgID, const QString &gameID, const QString &sportID, const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = ToUtf8(orgID);
    body["gameid"] = ToUtf8(gameID);
    body["sportid"] = ToUtf8(sportID);
    // A fixed document type, passed as text like the other values; the caller cannot choose
    // another one through this function.
    body["doctype"] = "99";
    body["functionpass"] = ToUtf8(pass);
    return body;
}

QString ExportDocsSql(const QString &orgID, int gameID, const QString &sportID)
{
    // Limits the list to confirmed documents, status 11, of types 31 to 39. Filename1 is a
    // readable name without extension: a match on 2023-05-01 at 09:30 ends in "_20230501_0930".
    // Both the plain and the full-width colon are removed from the time. A gender other than the
    // mixed and female spellings is written as 男子.
    return QString("select a.OrgID,a.GameID,a.SportID,a.Arrange_No,a.DocType,b.DocTypeName,f.SportName,d.EventName,"
                   "a.Arrange_No,[DocTime],DocSize,[DocStatus],c.[Gamedate],c.[StartTime],right(Filename,10) as "
                   "FileName,  "
                   "  b.DocTypeName+'_'+case when e.Gender='X'or e.Gender='混合' then '混合'  when e.Gender='F'or "
                   "e.Gender='女' or e.Gender='女子' then '女子' else '男子' end+e.GroupName+d.EventName+c.round+"
                   "c.MatchNo+c.Grouping+'_'+replace(c.[Gamedate],'-','')+'_'+replace(replace(c.[StartTime],':',''),"
                   "'：','') as Filename1   "
                   "  from ( [IRS_Processing_Docs] a   left outer join [Info_Doc_Type] b on a.DocType=b.DocType )   "
                   "  left outer join (( [IRS_Arrange_Event] c  left outer join ( [Info_Game_Sport_Events] d    "
                   "  left outer join [Info_Game_Sport_Groups] e on d.OrgID=e.OrgID and d.GameID=e.GameID and "
                   "d.SportID=e.SportID and d.GroupID=e.GroupID  )   "
                   "  on d.OrgID=c.OrgID and d.GameID=c.GameID and d.SportID=c.SportID and d.EventID=c.EventID )   "
                   "  left outer join [Info_Game_Sports] f on f.OrgID=c.OrgID and f.GameID=c.GameID and "
                   "f.SportID=c.SportID )   "
                   "  on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and a.Arrange_No=c.Arrange_No   "
                   " where a.orgid=") +
           SqlStr(orgID) + " " + " and a.gameid=" + SqlInt(gameID) + " and a.sportid=" + SqlStr(sportID) + "   " +
           "  and [DocStatus]=11 and a.DocType>30 and a.Doctype<40    " +
           " order by c.[Gamedate],c.[StartTime],a.Arrange_No ,a.DocType   ";
}

QString ExportExtension(const QString &storedName)
{
    // Looks at the last ten characters, the same cut the export select makes, so a full name and a
    // shortened one give the same answer. "20230001.doc" becomes "230001.doc" and yields ".doc".
    const QString suffix = QFileInfo(storedName.right(10)).suffix();
    // A name without a dot, or an empty one, falls back to ".PDF". Otherwise the stored upper or
    // lower case is kept, and the dot is added back because suffix() leaves it out.
    return suffix.isEmpty() ? QStringLiteral(".PDF") : "." + suffix;
}

} // namespace ResultReports
