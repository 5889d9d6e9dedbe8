/*
 * Builds printouts as plain TableReport values: the SQL, three semicolon lists for fields,
 * captions and widths, and the titles. Nothing here runs a query, opens a window or keeps state
 * between calls. A caller passes in the athlete, school or filter, may extend the columns with
 * AppendItems from items the service returned, and hands the result to the report library. The
 * three lists describe the same columns by position, so a column added to one must be added to the
 * other two at the same place. Organisation, school and athlete ids enter the SQL through SqlStr,
 * while athlete filters arrive as finished conditions that begin with "and" and refer to the alias
 * a.
 */
#include "AthleteReportSql.h"

#include "SqlText.h"
#include "SubRecordRules.h"
#include "UrlPath.h"
#include "gameresults/GameResultRules.h"

namespace AthleteReports {

namespace {

// Reads the literal as UTF-8, which the Chinese captions, titles and SQL texts below depend on.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The registration records' titles: the organisation's name before the report's, the athlete after.
TableReport Registration(const AthleteHeading &a, const char *titleText)
{
    TableReport r;
    r.title = a.orgName + S(titleText);
    r.subTitle = S("注册单位:") + a.unit + S(" 注册项目:") + a.sport + S(" 运动员:") + a.name + S(" ");
    r.printTitle = r.title + "-" + a.unit + "-" + a.sport + "-" + a.name;
    return r;
}

// The school records' titles: the school's name before the report's, the athlete after.
TableReport SchoolRecord(const SchoolAthlete &a, const QString &titleText)
{
    TableReport r;
    r.title = a.schoolName + titleText;
    r.subTitle = S("姓名：") + a.name + S("  项目：") + a.sport;
    r.printTitle = r.title + "-" + a.name;
    return r;
}

// These three lists describe the same ten body-shape columns by position. BodyShapeTable and
// TestRecordBodyShape each put their own leading columns in front, so an index added here reaches
// both printouts.
const char *const BodyShapeFields = "Weight_Height;Span_Height;Ankle_Achilles;Coxa_Shoulder;Sit_Height;Coxa_Height;"
                                    "Shoulder_Height;UpperLimbs_Height;LegLongA_Height;LegLongB_Height";
const char *const BodyShapeCaptions = "克托莱指数;指距减身高;踝围跟腱长比;髋宽肩宽比;坐高身高比;髋宽身高比;"
                                      "肩宽身高比;上肢长身高比;腿长A身高比;腿长B身高比";
const char *const BodyShapeWidths = "40C;40C;40C;40C;40C;40C;40C;40C;40C;40C";

// The year column takes the stored fGL when it has text, else characters 7 to 10 of IDCardNo in
// square brackets, else the same characters of fsfz in round brackets. An IDCardNo with 2008 in
// those places prints as [2008], so the brackets show where the year came from. Result is selected
// as an empty string to feed the blank columns. The filter is appended right after the quoted
// school id and has to bring its own leading space and "and".
QString TemplateSql(const QString &orgID, const QString &schoolID, const QString &filter)
{
    return S("select OrgID,fGlid,fCSXM,fXb,fXM,case when isnull(fGL,'')<>'' then fGL when isnull(IDCardNo,'')<>'' "
             "then '['+right(left(IDCardNo,10),4)+']' when isnull(fsfz,'')<>'' then '('+right(left(fsfz,10),4)+')' "
             "else '' end as fGL,'' as Result from tbAthlete_info a where OrgID=") +
           SqlStr(orgID) + " and SchoolID=" + SqlStr(schoolID) + filter + " order by fCSXM,fXM";
}

// Team, sex, birth year and name, then one empty column per ticked item.
TableReport TemplateColumns(const char *fields, const QStringList &itemNames)
{
    TableReport r;
    r.fields = S(fields);
    r.captions = S("队伍;性别;出生\r年份;姓名");
    r.widths = S("52C;32C;40C;60C");
    for (const QString &name : itemNames) {
        // Each blank column names the same field, Result, which TemplateSql selects as an empty
        // string. Two items therefore give "...;fXM;Result;Result", with the item names telling
        // the columns apart.
        r.fields += S(";Result");
        r.captions += ";" + name;
        r.widths += S(";60C");
    }
    return r;
}

} // namespace

ReportMenu ReportMenuFor(int mode, bool isSchoolCoach, int infoType, int orgFuncType, int athleteType)
{
    // The first matching rule wins, so the order decides mixed cases. Modes 2 and 4 override
    // everything below. A user who is no school coach, with infoType 1 and orgFuncType 6, gets
    // Report and not Training, because the infoType test comes first; a school coach with the same
    // values gets Training.
    if (mode == 4 || mode == 2)
        return ReportMenu::Report;
    if (!isSchoolCoach && infoType == 1)
        return ReportMenu::Report;
    if (orgFuncType == 6 || infoType == 6)
        return ReportMenu::Training;
    // Tested before infoType 5, so a type 12 athlete opens the School menu even in a session that
    // would otherwise get Gun.
    if (athleteType == 12)
        return ReportMenu::School;
    if (infoType == 5)
        return ReportMenu::Gun;
    return ReportMenu::Report;
}

TableReport ProcessLogReport(const AthleteHeading &athlete, int userPower)
{
    TableReport r = Registration(athlete, "青少年运动员个人注册档案");
    // Powers above 9 also see the LocalIP column. The shorter variant drops its 120 and gives 20
    // more to each of the three value columns and 40 more to the remark.
    if (userPower > 9) {
        r.fields = S("EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;LocalIP;Remark");
        r.captions = S("年度;姓名;操作时间;操作类别;操作用户;修改内容;原值;新值;操作地点;备注");
        r.widths = S("48C;56C;100C;140C;120C;80C;80C;80C;120C;180C");
    } else {
        r.fields = S("EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;Remark");
        r.captions = S("年度;姓名;操作时间;操作类别;操作用户;修改内容;原值;新值;备注");
        r.widths = S("48C;56C;100C;140C;120C;100C;100C;100C;220C");
    }
    // Function 27 entries are for the highest powers only.
    const QString functionFilter = userPower < 99 ? S(" and a.funcid<>27") : QString();
    // The outer joins keep log entries that have no matching function or athlete row. FuncUser
    // prints as "id(name)" when the two differ and as the bare id when they are equal. The newest
    // entries come first, with id settling equal times.
    r.sql = S("select a.*,c.fxm as Name,c.fDBDW,c.fCSXM,b.funcname , case when a.UserID<>a.UserName then "
              "a.UserID+'('+a.UserName+')' else a.UserID end as FuncUser  from (tbAthlete_ProcessLog a left outer "
              "join Info_Function b on a.funcid=b.funcid ) left outer join tbAthlete_Info c on a.fGlid=c.fGlid  "
              "where a.fGLID=") +
            SqlStr(athlete.athleteID) + functionFilter + S(" order by a.ModifyTime DESC,id DESC");
    return r;
}

TableReport EntryRecordReport(const AthleteHeading &athlete)
{
    TableReport r = Registration(athlete, "青少年运动员年度赛事参赛报名记录");
    // SportEnroll and eventName1 share one caption although the first is the sport and the second
    // the event with its marks. GameDate holds the first ten characters of SavedTime, which is why
    // its caption speaks of the registration date and not of the day of the game.
    r.fields = S("EnrollYear;gameName;SportEnroll;DelegationName;GroupName1;eventName1;GameDate;SchoolGrade;Remark");
    r.captions = S("年度;比赛名称;参赛项目;代表单位;参赛组别;参赛项目;报名日期;学籍年级;备注");
    r.widths = S("40KC;160KC;60C;60C;80C;120C;80C;80KC;60C");
    // Starts from the athlete's event entries and joins the game, delegation, group, event and
    // enrolment data by outer joins, so an entry without such a row still prints. The flags are
    // tested for both 1 and -1: a reserve in event X prints as "X(R)", a reserve who is also a
    // team member as "X(R)(T)". GroupName1 puts the men's, women's or mixed prefix before the
    // group, and Remark strings together shirt number, position, side, handle type and hitting
    // order.
    r.sql =
        S("select g.EnrollYear,g.gameName,a.SportEnroll,left(a.SavedTime,10) as GameDate,a.AthleteID,b.EnrollID,"
          "b.Name,e.DelegationName,b.Bone,b.SchoolGrade,  d.eventName+rtrim(case a.IsReserved when 1 then '(R)' when "
          "-1 then '(R)' else ' ' end) +rtrim(case a.IsTeamMember when 1 then '(T)' when -1 then '(T)' else ' ' end  "
          ") as eventname1, f.GroupName,f.gender,case f.gender when 'M'then '男子'+f.GroupName when 'F' then "
          "'女子'+f.GroupName  else '男女混合'+f.GroupName end as GroupName1,  b.Height,b.Weight,b.IsNonLocal,"
          "b.IsFirstClass,d.eventName,d.EventTypeNo,a.IsReserved,a.IsTeamMember,  rtrim(Isnull(b.ShirtNo,' ')) + "
          "rtrim(Isnull( b.Position,' '))+rtrim(Isnull( b.LeftRight,' '))+rtrim(Isnull(b.HandleType,' ') ) +case "
          "rtrim(Isnull(b.HitNo,' ')) when '' then ' ' else '击球顺序:'+b.HitNo end+case b.IsGoalKeeper when 0 then "
          "' ' else '(守门员)' end as Remark  from ((((Entry_Game_Event_Athletes a  left outer join "
          "Entry_Game_AthleteInfo b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.SportID=b.SportID  and "
          "a.AthleteID=b.AthleteID )   left outer join Info_Game_Sport_Events d on a.OrgID=d.OrgID and "
          "a.GameID=d.GameID and a.SportID=d.SportID and a.EventID=d.EventID )  left outer join "
          "Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and a.DelegationID=e.DelegationID )   "
          "left outer join Info_Game_Sport_Groups f on a.OrgID=f.OrgID and a.GameID=f.GameID and "
          "a.SportID=f.SportID and a.GroupID=f.GroupID )   left outer join Info_Games g on a.OrgID=g.OrgID and "
          "a.GameID=g.GameID   where a.OrgID=") +
        SqlStr(athlete.orgID) + S("  and a.AthleteID=") + SqlStr(athlete.athleteID) +
        S(" order by g.EnrollYear DESC,a.GameID,a.EventID  ");
    return r;
}

TableReport ResultRecordReport(const AthleteHeading &athlete)
{
    TableReport r = Registration(athlete, "青少年运动员年度赛事参赛成绩汇总");
    r.fields = S("EnrollYear;GameName;GroupName;Gender;EventName;Result;Place;MedalType;RecordType;DelegationName;"
                 "GameDate");
    r.captions = S("年度;比赛;年龄组;性别;项目;比赛成绩;取得名次;获得奖牌;破纪录;代表单位;比赛日期");
    r.widths = S("40KC;160KC;60KC;40C;120C;60C;60C;60C;40C;60C;100C");
    // The ranking row carries the result, and the athlete is found through
    // IRS_Result_RankList_Athlete, whose RegistrationID is compared with the athlete id. As that
    // condition sits in the where clause, ranking rows without a matching athlete row drop out
    // despite the outer join. MedalType 1, 2 and 3 become gold, silver and bronze, and other
    // values a blank. The constant columns such as type and TypeName are selected but not printed.
    r.sql =
        S("  select type=0,a.Result,g.EnrollYear,g.GameName,'名次分' as TypeName,c.groupID as groupID,a.SportID as "
          "M_EventID,d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID as "
          "EventID,e.EventName,a.Arrange_No,a.Place,a.Score,0 as AgreementScore,0 as "
          "RecordScore,a.RecordType,a.RankNo, MedalType=case when a.MedalType=1 then '金牌' when a.MedalType=2 then "
          "'银牌' when a.MedalType=3 then '铜牌' else ' ' end,a.Medals,0 as MedalsAdd,c.GroupName  ,Gender=case when "
          "upper(c.Gender)='M' then '男子' when upper(c.gender)='F' then '女子' when upper(c.Gender)='X' then  '混合' "
          "else ' ' end  from (((((IRS_Result_RankList a left outer join Info_Game_Sports d on a.OrgID=d.OrgID and "
          "a.GameID=d.GameID and a.SportID=d.SportID)  left outer join Info_Game_Sport_Groups c on a.OrgID=c.OrgID "
          "and a.GameID=c.GameID and a.SportID=c.SportID and a.GroupID=c.GroupID)  left outer join "
          "Info_Game_Sport_Events e on a.OrgID=e.OrgID and a.GameID=e.GameID and a.SportID=e.SportID and "
          "a.EventID=e.EventID )  left outer join IRS_Result_RankList_Athlete f on a.OrgID=f.OrgID and "
          "a.GameID=f.GameID and a.SportID=f.SportID and a.EventID=f.EventID and a.Arrange_No=f.Arrange_No and "
          "a.RankNo=f.RankNo ) left outer join Info_Game_Delegations b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
          "a.DelegationID=b.DelegationID )  Left Outer join Info_Games g on a.OrgID=g.OrgID and a.GameID=g.GameID  "
          "where a.OrgID=") +
        SqlStr(athlete.orgID) + S("  and f.RegistrationID=") + SqlStr(athlete.athleteID) +
        S("  order by g.EnrollYear DESC,g.GameID DESC,GroupID,EventID ,GameDate,Place");
    return r;
}

// ---- lists and declaration summaries -------------------------------------------------------

bool InDeclarePeriod(int declare, int approve)
{
    return declare > 0 || approve > 0;
}

bool ListAsksPeriod(int athleteType)
{
    return athleteType == -3 || athleteType == -2 || athleteType == 11 || athleteType == 13;
}

int AthleteListCode(bool isSchoolCoach, bool inPeriod)
{
    // The coach test comes first, so the period makes no difference to a school coach.
    // mAthleteListClick compares the result with 38 to pick the library function, so the two
    // places have to change together.
    if (isSchoolCoach)
        return 38;
    return inPeriod ? 22 : 24;
}

QString AthleteIdFilter(const QStringList &athleteIDs)
{
    // The leading space and "and" let the text follow an existing where condition directly. The
    // condition uses the alias a, so a query that takes it must give that alias to the table
    // holding fGlid, as the template and record queries do with tbAthlete_info.
    return S(" and") + FitnessQueryAddon(athleteIDs);
}

QString DeclareSummaryFilter(bool isSchoolCoach, const QString &schoolID, const QString &orgID)
{
    if (!isSchoolCoach)
        return S(" and status>=2 ");
    // A school coach sees rows of the school itself, and also rows stored elsewhere whose ID card
    // number belongs to an athlete of this school in this organisation. The outer brackets keep
    // the "or" under the status condition; without them the second half would bring in rows of
    // lower status.
    return S(" and status>=2  and ( a.SchoolID=") + SqlStr(schoolID) +
           S("  or IDCardNo in (select distinct IDcardNo from tbAthlete_Info where OrgID=") + SqlStr(orgID) +
           S("  and Schoolid=") + SqlStr(schoolID) + S("  )) ");
}

QString SchoolQueryTitle(const QString &schoolName)
{
    return schoolName + S("--综合管理系统--运动员分类统计查询");
}

// ---- one athlete's school records ----------------------------------------------------------

void AppendItems(TableReport &report, const QList<ReportItem> &items, const QString &width)
{
    // Each piece starts with a semicolon, so the report needs at least one column beforehand, or
    // the lists would begin with an empty entry. The items' order becomes the column order.
    for (const ReportItem &item : items) {
        report.fields += ";" + item.field;
        report.captions += ";" + item.caption;
        report.widths += ";" + width;
    }
}

QString SharedWidth(int total, int n)
{
    // The remainder is dropped: 320 shared by 6 items gives 53C, 318 in total. With no items the
    // whole total is returned, which also avoids dividing by zero.
    return QString::number(n > 0 ? total / n : total) + "C";
}

QString TestTypeItemsPath(const QString &orgID, const QString &typeNo, const QString &schoolID, const QString &sport)
{
    return SubRecords::TestItemsPath(orgID, typeNo, schoolID, typeNo == QLatin1String("5") ? sport : QString());
}

QString CoursesPath(const QString &orgID, const QString &schoolID)
{
    return UrlPath({orgID, schoolID});
}

QString SportOutlineItemsPath(const QString &orgID, const QString &schoolID, const QString &sport)
{
    return UrlPath({orgID, schoolID, sport});
}

TableReport SchoolTestTable(const SchoolAthlete &athlete, int typeNo, const QString &typeName)
{
    TableReport r = SchoolRecord(athlete, S("身体机能指标测试【") + typeName + S("】"));
    r.fields = S("testdate");
    r.captions = S("测试日期");
    r.widths = S("56C");
    // Selecting every column lets the caller append whichever result columns the service names for
    // this type without touching the SQL.
    r.sql = S("select * from School..Result_Test where SchoolID=") + SqlStr(athlete.schoolID) + S("  and AthleteID=") +
            SqlStr(athlete.athleteID) + S("  and TypeNo=") + SqlInt(typeNo) + S("  order by testdate");
    return r;
}

TableReport BodyShapeTable(const SchoolAthlete &athlete)
{
    TableReport r = SchoolRecord(athlete, S("运动员身体机能指标测试记录表【身形指数】"));
    r.fields = S("testdate;") + S(BodyShapeFields);
    r.captions = S("测试日期;") + S(BodyShapeCaptions);
    r.widths = S("56C;") + S(BodyShapeWidths);
    // Reads the same type 2 rows as SchoolTestTable does for type 2, but shows the fixed
    // body-shape columns in place of the service's items.
    r.sql = S("select * from school..Result_Test where SchoolID=") + SqlStr(athlete.schoolID) + S("  and AthleteID=") +
            SqlStr(athlete.athleteID) + S("  and TypeNo=2  order by testdate");
    return r;
}

TableReport CultureReport(const SchoolAthlete &athlete)
{
    TableReport r = SchoolRecord(athlete, S("运动员历年文化课成绩表"));
    // Replaces the subtitle set by SchoolRecord, since this sheet names the class where the others
    // name the sport.
    r.subTitle = S("姓名：") + athlete.name + S("  班级：") + athlete.className;
    r.fields = S("CourseYear;Term");
    r.captions = S("年度;学期");
    r.widths = S("32C;48C");
    r.sql = S("select * from school..Result_Achievement where AthleteID=") + SqlStr(athlete.athleteID) +
            S("  and SchoolID=") + SqlStr(athlete.schoolID) + S("  order by CourseYear DESC,Term DESC");
    return r;
}

TableReport GameListReport(const SchoolAthlete &athlete, int isSchoolOrg)
{
    TableReport r = SchoolRecord(athlete, S("运动员取得的比赛成绩记录"));
    r.fields = S("gameDate;gameAddr;gameName;EventName;gameResult;gameRank;RecordType;Ismain;mastername;gameClass");
    r.captions = S("比赛时间;比赛地点;比赛名称;项目;成绩;名次;破纪录;主力;教练;备注");
    r.widths = S("56C;56C;100C;48C;48C;32C;48C;32C;56C;40C");
    const QString org = SqlStr(athlete.orgID), school = SqlStr(athlete.schoolID), id = SqlStr(athlete.athleteID);
    // Without a card number the union is left out: comparing with an empty text would match other
    // athletes' results that are stored without one.
    const bool withCard = !athlete.idCard.isEmpty();
    // Results of the results service kept under other athlete ids with the same ID card.
    auto unionPart = [&](const QString &classColumn, const QString &typeCondition) {
        // The columns must match those of the select before it in number and order, fifteen on
        // both sides, or the union fails. Classes of results whose Type is not 0 get a star.
        // Excluding the athlete's own id keeps this part to results filed under other ids.
        return S(" union ") +
               S("select Type,athleteID,a.ResultID,case when Type=0 then gameClass else gameClass+'*' end  ") +
               classColumn +
               S(",gameName,gameDate,gameAddr,GameGroup+EventName as EventName,gameResult,gameRank,RecordType,"
                 "Ismain,a.SchoolID,SportName,b.Name as masterName  from  IRS_GameResult_Athlete a ") +
               S(" left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID ") +
               S(" where a.OrgID=") + org + " " + S(" and a.IDCardNo=") + SqlStr(athlete.idCard) + typeCondition +
               S(" and a.AthleteID<>") + id + " ";
    };
    // With 0 the school's own Result_Game table is the main source, marked as Type 0, and the
    // service's types 1 and 2 join through the ID card. Otherwise the service's table is the main
    // source with types 0 and 1, and the card adds type 2.
    if (isSchoolOrg == 0) {
        // Coaches come through result_game_master and staff of type 23. A result with two such
        // coaches gives two rows, one per name, and a result with none still prints.
        r.sql = S("select 0 as Type,athleteID,a.id as ResultID,gameClass,gameName,gameDate,gameAddr,"
                  "GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,e.TeamName as "
                  "SportName,c.Name as masterName from ( school..Result_Game a left outer join school..Info_Team e on "
                  "a.schoolid=e.schoolID and a.TeamID=e.TeamID ) ") +
                S(" left outer join ( school..result_game_master b left outer join Info_Staff c on "
                  "b.schoolid=c.Orgschoolid and b.masterid=c.Staffid and c.StaffType=23 ) on a.id=b.id and "
                  "a.schoolid=b.schoolid ") +
                S(" where a.SchoolID=") + school + S(" and a.AthleteID=") + id + " ";
        if (withCard)
            r.sql += unionPart(S("as gameClass"), S(" and Type in (1,2) "));
        // The sort follows the last select and so covers the whole union, which is why it uses the
        // output names without a table alias.
        r.sql += S(" order by gameDate DESC, ResultID DESC");
    } else {
        r.sql = S("select Type,athleteID,a.ResultID,case when Type=0 then gameClass else gameClass+'*' end  "
                  "gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as EventName,gameResult,gameRank,"
                  "RecordType,Ismain,a.SchoolID,SportName,b.Name as masterName from  IRS_GameResult_Athlete a") +
                S(" left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID ") +
                S(" where a.OrgID=") + org + " " + S(" and a.SchoolID=") + school + S(" and a.AthleteID=") + id +
                S(" and Type in (0,1) ");
        if (withCard)
            r.sql += unionPart(S("gameClass"), S(" and Type=2 "));
        r.sql += S(" order by ResultID DESC");
    }
    return r;
}

TableReport OutlineReport(const SchoolAthlete &athlete)
{
    TableReport r = SchoolRecord(athlete, S("运动员大纲考核成绩表"));
    r.fields = S("testdate;Result;GeneralScore");
    r.captions = S("测试日期;测试结果;综合分");
    r.widths = S("64C;52C;52C");
    // Fixed to type 1, the same type OutlineRecord falls back to when none is chosen.
    r.sql = S("select * from school..Result_Outline where SchoolID=") + SqlStr(athlete.schoolID) +
            S(" and AthleteID=") + SqlStr(athlete.athleteID) + S("  and TypeNo=1  order by testdate");
    return r;
}

TableReport LevelReport(const SchoolAthlete &athlete)
{
    TableReport r = SchoolRecord(athlete, S("运动员运动等级评定记录"));
    r.fields = S("Leveldate;gameName;LevelEvent;levelResult;Level;Approve;remark");
    r.captions = S("比赛时间;比赛名称;比赛项目;比赛成绩;获评等级;批准单位;备注");
    r.widths = S("56C;120C;56C;48C;48C;56C;32C");
    r.sql = S("select * from school..result_level where SchoolID=") + SqlStr(athlete.schoolID) + S(" and AthleteID=") +
            SqlStr(athlete.athleteID) + S("  order by Leveldate DESC");
    return r;
}

// ---- test and outline templates and records --------------------------------------------------

std::optional<QString> ChosenTypeNo(int comboIndex, const QStringList &typeNos)
{
    // The index is -1 when nothing is chosen. The upper bound covers a picker that holds more
    // entries than there are numbers.
    if (comboIndex < 0 || comboIndex >= typeNos.size())
        return std::nullopt;
    // The numbers come from the service: one that is no whole number counts as no type.
    return SqlInt(typeNos[comboIndex]);
}

TableReport TestTemplate(const QString &orgID, const QString &schoolID, const QString &schoolName,
                         const QString &typeName, const QStringList &itemNames, const QString &athleteFilter)
{
    TableReport r = TemplateColumns("fCSXM;fXB;fGL;fXM", itemNames);
    r.title = schoolName + S("运动员身体机能素质测试成绩记录表");
    r.subTitle = S("测试类别：") + typeName;
    r.printTitle = r.title + "-" + typeName;
    r.sql = TemplateSql(orgID, schoolID, athleteFilter);
    return r;
}

TableReport OutlineTemplate(const QString &orgID, const QString &schoolID, const QString &schoolName,
                            const QString &sport, const std::optional<QString> &outlineType,
                            const QStringList &itemNames, const QString &athleteFilter)
{
    TableReport r = TemplateColumns("fCSXM;fXB;fGl;fXM", itemNames);
    // Two more blank columns follow the ticked items, for the overall score and the assessment.
    // They also read the empty Result.
    r.fields += S(";Result;Result");
    r.captions += S(";综合评分;评价");
    r.widths += S(";60C;60C");
    r.title = schoolName + S("大纲考核成绩记录表");
    const QString kind = outlineType ? sport + "-" + *outlineType : sport;
    r.subTitle = S("测试类别：") + kind;
    r.printTitle = r.title + "-" + kind;
    r.sql = TemplateSql(orgID, schoolID, athleteFilter);
    return r;
}

TableReport TestRecord(const QString &schoolID, const QString &schoolName, const QString &sport, const QString &typeNo,
                       const QString &typeName, const QList<ReportItem> &items, const QString &athleteFilter)
{
    TableReport r;
    r.fields = S("fXM;testdate");
    r.captions = S("姓名;测试日期");
    r.widths = S("64KC;56C");
    AppendItems(r, items, S("60C"));
    r.title = schoolName + S("运动员身体机能素质测试成绩记录表");
    r.subTitle = S("测试类别：") + sport + "-" + typeName;
    r.printTitle = r.title + "-" + sport + "-" + typeName;
    // typeNo goes into the SQL without quotes and so has to be a number already checked by
    // ChosenTypeNo. The athlete filter tests a column of the joined athlete table, so records
    // without an athlete row are left out. Athletes come by name, each with the newest test first.
    r.sql = S("select b.*,a.fXM from school..Result_Test  b  left outer join tbAthlete_info a on b.schoolid=a.SchoolID "
              "and b.AthleteID=a.fGlid  where b.SchoolID=") +
            SqlStr(schoolID) + S("  and b.TypeNo=") + typeNo + athleteFilter + S(" order by a.fXM,testdate DESC");
    return r;
}

TableReport TestRecordBodyShape(const TableReport &records)
{
    // Keeps the SQL and both titles of the test records and swaps the columns and the subtitle, so
    // both tables show the same athletes and rows.
    TableReport r = records;
    r.fields = S("fXM;testdate;") + S(BodyShapeFields);
    r.captions = S("姓名;测试日期;") + S(BodyShapeCaptions);
    r.widths = S("64KC;56C;") + S(BodyShapeWidths);
    r.subTitle = S("测试类别：身形指数数据");
    return r;
}

TableReport OutlineRecord(const QString &schoolID, const QString &schoolName, const QString &sport,
                          const std::optional<std::pair<QString, QString>> &type, const QList<ReportItem> &items,
                          const QString &athleteFilter)
{
    TableReport r;
    r.fields = S("fXM;testdate;Result;GeneralScore");
    r.captions = S("姓名;测试日期;测试结果;综合分");
    r.widths = S("64KC;64C;52C;52C");
    // The items share 320 between them, so 5 items get 64C each; more items make narrower columns,
    // not a wider table.
    AppendItems(r, items, SharedWidth(320, int(items.size())));
    r.title = schoolName + S("运动员大纲考核成绩记录表");
    const QString kind = type ? sport + "-" + type->second : sport;
    r.subTitle = S("考核类别：") + kind;
    r.printTitle = r.title + "-" + kind;
    // The pair holds the type's number for the SQL and its name for the titles. With no type
    // chosen the query falls back to type 1 and the titles name the sport alone.
    const QString typeCondition = type ? S(" and b.TypeNo=") + type->first : S(" and b.TypeNo=1 ");
    r.sql = S("select b.*,a.fXM from school..Result_Outline  b  left outer join tbAthlete_info a on "
              "b.schoolid=a.SchoolID and b.AthleteID=a.fGlid  where b.SchoolID=") +
            SqlStr(schoolID) + " " + athleteFilter + typeCondition + S(" order by a.fXM,testdate DESC ");
    return r;
}

} // namespace AthleteReports
