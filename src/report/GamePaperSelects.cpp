/*
 * Builds the SQL Server text of the selects that the game papers run; it connects to nothing and
 * returns plain strings. Each function joins fixed SQL with its arguments, text through SqlStr and
 * the game id through SqlInt, and the shared fragments for the game condition, the unit filter,
 * the name marks and the female test are spliced in where several selects need them. These
 * fragments rely on fixed table aliases, chiefly a for the main table, b for athlete info, e for
 * the delegation, f for the group and h for the register. The papers read columns by name, so an
 * alias given here is part of the contract with them, and so is the row order where a paper groups
 * its rows.
 */
#include "GamePaperSelects.h"

#include "SqlText.h"

namespace Paginex {

EntryTables EntryTableSet(EntrySet set)
{
    // Only the prefix differs between the two sets, so both sets of tables need the same columns.
    // The braces fill EntryTables by position: event athletes, athlete info, event entries.
    const QString prefix = set == EntrySet::Vrs ? QStringLiteral("VRS_") : QString();
    return {prefix + QStringLiteral("Entry_Game_Event_Athletes"), prefix + QStringLiteral("Entry_Game_AthleteInfo"),
            prefix + QStringLiteral("Entry_Game_Event_Entries")};
}

namespace {

// Opens the where clause on the organisation and game. The alias is passed with its dot, "a."
// giving " where a.OrgID=... and a.GameID=... ", while an empty alias suits a select from a single
// unaliased table. Further conditions must follow with " and", never a second where.
QString gameCondition(const QString &alias, const QString &orgID, int gameID)
{
    return QStringLiteral(" where ") + alias + QStringLiteral("OrgID=") + SqlStr(orgID) + QStringLiteral(" and ") +
           alias + QStringLiteral("GameID=") + SqlInt(gameID) + u' ';
}

QString unitFilter(const std::optional<QString> &unit)
{
    // No value means no restriction, but a value that is set and empty still filters, to
    // delegations whose DelegationEnroll is empty. The fragment needs Info_Game_Delegations joined
    // as e and a where clause already open.
    return unit ? QStringLiteral(" and e.DelegationEnroll=") + SqlStr(*unit) + u' ' : QString();
}

// The athlete's name with its marks, over the athlete-info alias b and the register alias h.
const char *const MarkedName =
    " b.Name+case when b.IsFirstClass=1 then '☆' when b.IsFirstClass=2 then '★' when b.IsFirstClass=3 then '◎' else "
    "'' end+case  when b.IsNonLocal=1 then '*' else '' end+case  when b.IsNonQuota=2 then '※' when b.IsNonQuota=6 "
    "then '□' when b.IsFetchin<>0 then 'Θ'  else '' end+case when h.ScoreType=2 then '#' when h.ScoreType=5 then '&'  "
    "when h.ScoreType=7 then '&' else '' end  as Name1,";

// Puts the gender word before the group name: gender M with group "甲组" gives "男子甲组", F gives
// "女子甲组", and anything else, null included, gives "混合甲组".
const char *const GroupTitle = " f.GroupName,f.gender,case  when f.gender='M' then '男子'+f.GroupName when "
                               "f.gender='F' then '女子'+f.GroupName  else '混合'+f.GroupName end as GroupName1, ";

// Two tests joined by "or" without brackets. That is enough between "case when" and "then", as it
// is used below, but it needs brackets if it is ever combined with an "and". A gender that matches
// neither, null included, falls to the male branch of its users.
const char *const FemaleTest = "upper(a.Gender)='F' or upper(a.Gender)='女'";

} // namespace

QString GameTitleSql(const QString &orgID, int gameID, const QString &sportID)
{
    // Without a sport the column is still selected, as an empty text, so the caller reads the same
    // three fields in both cases.
    if (sportID.isEmpty())
        return QStringLiteral("select a.GameName,a.GameType,'' as SportName from Info_Games a") +
               gameCondition(QStringLiteral("a."), orgID, gameID);
    // The sport id stands in the join condition and not in the where clause. An unknown sport
    // therefore still returns the game's row, with a null SportName, instead of losing the game's
    // name as well.
    return QStringLiteral("select a.GameName,a.GameType,b.SportName from Info_Games a left outer join "
                          "Info_Game_Sports b on a.OrgID=b.OrgID and a.GameID=b.GameID and b.SportID=") +
           SqlStr(sportID) + gameCondition(QStringLiteral("a."), orgID, gameID);
}

QString OwnStaffSql(const QString &orgID, const QString &staffID)
{
    return QStringLiteral("select StaffType,Unit from Info_Staff where OrgID=") + SqlStr(orgID) +
           QStringLiteral(" and StaffID=") + SqlStr(staffID);
}

QString EntryEventsSql(EntrySet set, const QString &orgID, int gameID, const QString &sportID,
                       const std::optional<QString> &unit, bool schoolGame, EntryOrder order)
{
    // The set chooses only the three entry tables. Events, delegations, groups, the game and the
    // register come from the same tables for either set.
    const EntryTables t = EntryTableSet(set);
    QString sql = QStringLiteral("select g.EnrollYear,g.gameName,a.SportEnroll,left(a.SavedTime,10) as "
                                 "GameDate,a.AthleteID,BibID,b.IDCardNo,");
    // Both branches name the column EnrollID, so the readers need not know which of the two
    // numbers they get. The register's number comes from alias h, joined last.
    sql += schoolGame ? QStringLiteral("h.fZJZCH as EnrollID,") : QStringLiteral("b.EnrollID,");
    sql += QStringLiteral("b.Name,b.Gender as AthleteGender,e.DelegationName,b.Bone,b.SchoolGrade, ");
    sql += QStringLiteral("a.DelegationID,e.ShowOrder,a.GroupID,f.GroupShowOrder,a.EventID,a.EntryID,a.EntryNo, ");
    // The partner mark joins up to three parts, and rtrim removes the single space that stands for
    // a part left out. An entry named "A队" in an event of type 2, for a reserve who is not a team
    // member, gives "[A](R)". Types 3 to 5 show the letter only when EntriesLimited is not 1.
    sql += QStringLiteral(
        " d.eventName,rtrim( case  when d.EventTypeNo=2 then '['+left(c.EntryName,1)+']' when (d.EventTypeNo=3 or "
        "d.EventTypeNo=4 or d.EventTypeNo=5 ) and d.EntriesLimited<>1 then '['+left(c.EntryName,1)+']' else ' ' end ) "
        " +rtrim(case  when a.IsReserved<>0 then '(R)' else ' ' end) +rtrim(case  when a.IsTeamMember<>0 then '(T)' "
        "else ' ' end  ) as partner,");
    // The fragments hold Chinese text and symbols in plain char literals, so they must be
    // converted with fromUtf8; fromLatin1 would garble the marks.
    sql += QString::fromUtf8(MarkedName);
    sql += QString::fromUtf8(GroupTitle);
    sql += QStringLiteral(
        " b.Height,b.Weight,b.IsNonLocal,b.IsFirstClass,d.eventName,d.EventTypeNo,a.IsReserved,a.IsTeamMember, ");
    // Up to five results are packed into one column, with "~^~" between them, which resultLines in
    // GamePapers.cpp turns into line breaks. The first title is left out when it is empty or
    // "报名成绩": title "预赛" with 11.20 and second title "决赛" with 11.05 gives "预赛11.20~^~决赛11.05",
    // while "报名成绩" with 11.20 gives just "11.20".
    sql += QStringLiteral(
        " case when c.ResultTitle<>'' and c.ResultTitle<>'报名成绩' then c.ResultTitle+c.Result else c.Result "
        "end+case when c.Result2<>'' then '~^~'+c.ResultTitle2+c.Result2 else '' end+case when c.Result3<>'' then "
        "'~^~'+c.ResultTitle3+c.Result3 else '' end+case when c.Result4<>'' then '~^~'+c.ResultTitle4+c.Result4 else "
        "'' "
        "end+case when c.Result5<>'' then '~^~'+c.ResultTitle5+c.Result5 else '' end as Result, ");
    // Isnull guards the parts that are joined directly, because adding null to text with +
    // normally makes the whole text null in SQL Server. A RankNo of 3 adds " 排位:3", while null or
    // 0 adds only a space.
    sql += QStringLiteral(
        " rtrim(Isnull(b.ShirtNo,' ')) + rtrim(Isnull( b.Position,' '))+rtrim(Isnull( b.LeftRight,' '))+rtrim(Isnull("
        "b.HandleType,' ') ) +case  when Isnull(c.RankNo,0)=0 then ' ' else ' 排位:'+Convert(varchar(10),c.RankNo) "
        "end+case  when rtrim(Isnull(b.HitNo,' '))='' then ' ' else '击球顺序:'+b.HitNo end+case  when "
        "b.IsGoalKeeper=0 then ' ' else '(守门员)' end as Remark ");
    // The six opening brackets are closed one by one after the joins of b, d, c, e, f and g; the
    // register h is joined outside them. Adding or removing a join inside the group means changing
    // this count too.
    sql += QStringLiteral(" from ((((((") + t.eventAthletes + QStringLiteral(" a  left outer join ") + t.athleteInfo +
           QStringLiteral(" b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.AthleteID=b.AthleteID  and "
                          "a.SportID=b.SportID)  ");
    sql += QStringLiteral(" left outer join Info_Game_Sport_Events d on a.OrgID=d.OrgID and a.GameID=d.GameID and "
                          "a.SportID=d.SportID and a.EventID=d.EventID ) ");
    sql += QStringLiteral(" left outer join ") + t.eventEntries +
           QStringLiteral(" c on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and a.EventID=c.EventID "
                          "and a.EntryID=c.EntryID )");
    sql += QStringLiteral(
        " left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
        "a.DelegationID=e.DelegationID )   left outer join Info_Game_Sport_Groups f on a.OrgID=f.OrgID and "
        "a.GameID=f.GameID and a.SportID=f.SportID and a.GroupID=f.GroupID )   left outer join Info_Games g on "
        "a.OrgID=g.OrgID and a.GameID=g.GameID )  left outer join tbAthlete_Info h on a.OrgID=h.OrgID and "
        "a.AthleteID=h.fglid ");
    // The test on d runs after the outer joins, so an entry whose event row is missing is dropped
    // here, as null never equals 0. A unit filter does the same to entries without a delegation
    // row.
    sql += QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + QStringLiteral("  and a.GameID=") + SqlInt(gameID) +
           QStringLiteral(" and a.SportID=") + SqlStr(sportID) + QStringLiteral("  and d.OnlyResultFlag=0 ");
    sql += unitFilter(unit);
    // The entry list starts a new band whenever the group or event changes, so ByEvent must keep
    // the rows of one event together. ByDelegation puts the delegations in show order and one
    // athlete's events side by side.
    if (order == EntryOrder::ByEvent)
        sql += QStringLiteral(" order by f.GroupShowOrder,a.GroupID,a.EventID,e.ShowOrder,a.DelegationID,a.EntryID,"
                              "a.EntryNo  ");
    else
        sql += QStringLiteral(" order by e.ShowOrder,a.DelegationID,f.GroupShowOrder,a.GroupID,b.Name,a.AthleteID,"
                              "a.EventID ");
    return sql;
}

QString SportStaffSql(const QString &orgID, int gameID, const QString &sportID, const std::optional<QString> &unit)
{
    // Type and TypeOrder are two separate mappings of StaffType. TypeOrder sorts heads of
    // delegation first (11, then 12), team leaders (1, 5, 6) third, coaches (2, 7, 8, 10) fourth,
    // doctors fifth and contacts last. Types it doesn't list share rank 4 with the coaches, so a
    // new type needs a look at both. There is no entry set here: staff come from Entry_Game_Staff
    // in either case.
    return QStringLiteral("select a.DelegationID,e.DelegationName,e.ShowOrder,a.StaffType,a.Name,a.telephone ") +
           QStringLiteral(
               ",case when StaffType=1 then '领队' when StaffType=2 then '教练' when StaffType=3 then '医生' when "
               "StaffType=4 then '联系人' when StaffType=5 then '男队领队' when StaffType=6 then '女队领队' when "
               "StaffType=7 then '男队教练' when StaffType=8 then '女队教练' when StaffType=9 then '工作人员'  when "
               "StaffType=10 then '男女队教练'  when StaffType=11 then '团长'   when StaffType=12 then '副团长'  "
               "when StaffType=13 then '团部官员'   when StaffType=15 then '超编人员'   when StaffType=14 then "
               "'机械员' else '其他人员' end as Type ") +
           QStringLiteral(",case when ") + QString::fromUtf8(FemaleTest) +
           QStringLiteral(" then '女子' else '男子' end as Gender1") +
           QStringLiteral(",case when StaffType=11 then 1 when StaffType=12 then 2 when StaffType in (1,5,6) then 3 "
                          "when StaffType in (2,7,8,10) then 4 when staffType=3 then 5 when StaffType=4 then 9 else 4 "
                          "end as TypeOrder") +
           QStringLiteral(" from Entry_Game_Staff a  left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and "
                          "a.GameID=e.GameID and a.DelegationID=e.DelegationID ") +
           gameCondition(QStringLiteral("a."), orgID, gameID) + QStringLiteral(" and a.StaffType<18 and a.SportID=") +
           SqlStr(sportID) + u' ' + unitFilter(unit) +
           QStringLiteral(" order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name");
}

QString SportEventNamesSql(const QString &orgID, int gameID, const QString &sportID)
{
    // Events of different groups often share a name, so they are folded by name and ordered by
    // their lowest id. With "100米" under ids 3 and 9 and "跳远" under 5, the result is "100米" (3),
    // then "跳远" (5).
    return QStringLiteral("select a.EventName,min(a.EventID) as FirstEventID from Info_Game_Sport_Events a") +
           gameCondition(QStringLiteral("a."), orgID, gameID) + QStringLiteral(" and a.SportID=") + SqlStr(sportID) +
           QStringLiteral(" and a.OnlyResultFlag=0 group by a.EventName order by FirstEventID");
}

QString GameSportsSql(const QString &orgID, int gameID, bool endedOnly)
{
    QString sql =
        QStringLiteral("select SportID,SportName,showorder,EntryStartDate,EntryEndDate from Info_Game_Sports") +
        gameCondition(QString(), orgID, gameID);
    // Compares dates as text: style 120 cut to ten characters gives year-month-day, so the stored
    // end date must have that shape to compare rightly. The test is strict, so a period ending
    // today has not ended, and sports without an end date are left out.
    if (endedOnly)
        sql += QStringLiteral(" and isnull(EntryEndDate,'')<>'' and EntryEndDate<convert(varchar(10),getdate(),120) ");
    return sql + QStringLiteral(" order by showorder,SportID");
}

QString EntryCountsSql(const QString &orgID, int gameID)
{
    const QString female = QString::fromUtf8(FemaleTest);
    // count(distinct ...) skips nulls, so each case turns the other gender into null to count one
    // side. The entries are counted per athlete in a subselect before the join, which keeps one
    // row per athlete and lets sum add them up. An athlete with two entries and one with none give
    // AthleteCount 2 and EntryCount 2.
    return QStringLiteral("select a.SportID,a.DelegationID,max(e.DelegationName) as DelegationName,max(e.ShowOrder) "
                          "as ShowOrder") +
           QStringLiteral(",count(distinct case when ") + female +
           QStringLiteral(" then null else a.AthleteID end) as MaleCount") +
           QStringLiteral(",count(distinct case when ") + female +
           QStringLiteral(" then a.AthleteID else null end) as FemaleCount") +
           QStringLiteral(",count(distinct a.AthleteID) as AthleteCount,sum(isnull(c.EntryCount,0)) as EntryCount") +
           QStringLiteral(" from (Entry_Game_AthleteInfo a left outer join Info_Game_Delegations e on a.OrgID=e.OrgID "
                          "and a.GameID=e.GameID and a.DelegationID=e.DelegationID ) ") +
           QStringLiteral(" left outer join (select OrgID,GameID,SportID,AthleteID,count(*) as EntryCount from "
                          "Entry_Game_Event_Athletes") +
           gameCondition(QString(), orgID, gameID) +
           QStringLiteral(" group by OrgID,GameID,SportID,AthleteID) c on a.OrgID=c.OrgID and a.GameID=c.GameID and "
                          "a.SportID=c.SportID and a.AthleteID=c.AthleteID ") +
           gameCondition(QStringLiteral("a."), orgID, gameID) +
           QStringLiteral(" group by a.SportID,a.DelegationID order by a.SportID,ShowOrder,a.DelegationID");
}

QString StaffCountsSql(const QString &orgID, int gameID)
{
    // Returns one row for each staff type of a delegation, so a delegation can span several rows;
    // StaffTotalPaper folds them into columns. The name and show order go through max only because
    // they are not grouped.
    return QStringLiteral("select a.SportID,a.DelegationID,max(e.DelegationName) as DelegationName,max(e.ShowOrder) "
                          "as ShowOrder,a.StaffType,count(*) as StaffCounts from Entry_Game_Staff a  left outer join "
                          "Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
                          "a.DelegationID=e.DelegationID ") +
           gameCondition(QStringLiteral("a."), orgID, gameID) +
           QStringLiteral(" and a.StaffType<18 group by a.SportID,a.DelegationID,a.StaffType order by "
                          "a.SportID,ShowOrder,a.DelegationID");
}

QString JudgeCountsSql(const QString &orgID, int gameID)
{
    // The test on b.StaffType undoes the outer join: only people whose register row has type 27
    // are counted. Someone is taken in by a post from the list, by type 27 itself or by
    // StaffType1=27. Grouping by both types can give several rows for one post, which the paper
    // adds together.
    return QStringLiteral("select b.Sport,b.Unit,a.StaffType,a.StaffType1,count(*) as JudgeCounts from ( "
                          "Entry_Game_Staff a left outer join Info_Staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID "
                          ") ") +
           gameCondition(QStringLiteral("a."), orgID, gameID) +
           QStringLiteral(" and b.StaffType=27 and ( a.StaffType in (18,19,20,21,22,23,24,25,26,28,29) or "
                          "a.StaffType=27 or a.StaffType1=27 ) group by b.Sport,b.Unit,a.StaffType,a.StaffType1 "
                          "order by b.Sport,b.Unit");
}

QString GunPlanSql(const QString &orgID, const QString &unit, const QString &year)
{
    QString sql = QStringLiteral("select EnrollYear,UnitName,PlanType,Madein,GunType,Brand,Model,Price,Counts,Producer,"
                                 "Status,GunUnit,PlanID,Total,Remark  from Info_Gun_BuyPlan a  where a.orgid=") +
                  SqlStr(orgID) + QStringLiteral(" and EnrollYear=") + SqlStr(year) + u' ';
    // Unlike unitFilter, an empty unit here means no restriction. The order keeps each unit's rows
    // together, by plan type and then plan id.
    if (!unit.isEmpty())
        sql += QStringLiteral(" and a.UnitName=") + SqlStr(unit) + u' ';
    return sql + QStringLiteral(" order by UnitName,PlanType,PlanID");
}

QString CoachHeadSql(const QString &orgID, const QString &staffID)
{
    // The school table is in another database, School, named with its schema left out. Both joins
    // are outer, so a coach without a school or power row still gets a head row. StatusStr is null
    // for a status above 4.
    return QStringLiteral("select a.*,b.SchoolName,c.PowerName,left(a.birthday,7) as birthMonth,left(a.GraduateTime,4) "
                          "as graduateYear,left(a.TeacherAge,7) as masterYear ") +
           QStringLiteral(",case when a.Status<2 then '未提交' when a.Status=2 then '待审核' when a.Status=3 then "
                          "'审核否决' when a.Status=4 then '正常用户' end as StatusStr ") +
           QStringLiteral(" from  (Info_Staff a left outer join School..Info_School b on a.OrgSchoolID=b.SchoolID ) ") +
           QStringLiteral(" left outer join Info_Staff_Power c on a.StaffType=c.StaffType and "
                          "a.OrgUserpower=c.PowerID ") +
           QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + QStringLiteral(" and a.StaffID=") + SqlStr(staffID) +
           u' ';
}

} // namespace Paginex
