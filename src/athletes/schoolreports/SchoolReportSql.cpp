/*
 * Builds the texts of the school printouts: a session's rights and the chosen school, year or
 * group go in, and headings, column lists and one SQL statement come out, without a query being
 * run here. The May... functions and CertificateOffered decide whether a user gets a printout; the
 * job builders do not ask them, so that check belongs before the call. A session is first mapped
 * to a RoleFilter, which RoleFilterText turns into a condition on the columns of the statement at
 * hand. In a TableJob, Fields, Captions and Widths are semicolon lists matched by position, so a
 * column is added to or removed from all three together. Nothing is kept between calls; the
 * results depend on the arguments alone.
 */
#include "SchoolReportSql.h"

#include "SqlText.h"

namespace SchoolReportSql {

namespace {

// Gives a value the form of an SQL literal. The statement texts around it carry no quote marks of
// their own, so a string appended without this call would be read as SQL instead of as data.
QString Q(const QString &value)
{
    return SqlStr(value);
}

// Appends the server's date to a heading, so "X" and "2024-05-01" give "X-2024-05-01". It feeds
// PrnTitle while Title stays undated.
QString Dated(const QString &title, const QString &serverDate)
{
    return title + QStringLiteral("-") + serverDate;
}

// Column names for RoleFilterText; the alias must be the one the statement gives to
// tbAthlete_info, b here and a in AthleteAWide. The Wide variants differ only by a second blank
// after "and", which SQL ignores.
const FilterColumns AthleteB{QStringLiteral(" and b.fCSXM"), QStringLiteral("b.fCSXM"), QStringLiteral("b.fGlid")};
const FilterColumns AthleteBWide{QStringLiteral(" and  b.fCSXM"), QStringLiteral("b.fCSXM"), QStringLiteral("b.fGlid")};
const FilterColumns AthleteAWide{QStringLiteral(" and  a.fCSXM"), QStringLiteral("a.fCSXM"), QStringLiteral("a.fGlid")};
// Filters on the team of the line-up row itself and names no athlete column. It therefore fits
// CoachGroup and StaffSports but not TrainedAthletes, a value LineupFilter never returns.
const FilterColumns LineupTeam{QStringLiteral(" and a.SportName"), QStringLiteral("a.SportName"), QString()};

} // namespace

// ==== role filters =============================================================================

QString RoleFilterText(RoleFilter filter, const FilterColumns &columns, const Session &s, const QString &schoolID)
{
    // Each fragment opens with " and", so it can only follow a where clause that already holds a
    // condition. GroupLead brings that word along itself, while Sport and Athlete are bare column
    // names and get it added below.
    switch (filter) {
    case RoleFilter::CoachGroup:
        // Accepts the teams that belong to the session's coach group within this school. The
        // condition on h.GroupName discards team rows without a group, although the join is an
        // outer one.
        return columns.GroupLead +
               QStringLiteral(" in ( select  distinct g.TeamName from School..Info_Master_Group_Team  g left outer "
                              "join School..Info_Master_Group  h on g.SchoolID=h.SchoolID and g.GroupID=h.GroupID "
                              "where g.SchoolID=") +
               Q(schoolID) + QStringLiteral(" and h.GroupName=") + Q(s.CoachGroup) + QStringLiteral("  ) ");
    case RoleFilter::StaffSports:
        // Accepts the sports listed for the staff member, with the session's own sport joined on
        // by the union. That sport therefore counts even when Info_Staff_Sports has no row for the
        // person.
        return QStringLiteral(" and ") + columns.Sport +
               QStringLiteral(" in ( select SportName from Info_Staff_Sports  where OrgID=") + Q(s.OrgID) +
               QStringLiteral("  and StaffID=") + Q(s.StaffID) + QStringLiteral("  union select ") + Q(s.Sport) +
               QStringLiteral(" as SportName ) ");
    case RoleFilter::TrainedAthletes:
        // Accepts the athletes linked to this staff member by ID. Links whose IsInDuty is 0 or
        // null do not count, so a past assignment gives no access to the athlete.
        return QStringLiteral(" and ") + columns.Athlete +
               QStringLiteral(" in ( select AthleteID from Info_Athlete_Staff where OrgID=") + Q(s.OrgID) +
               QStringLiteral("  and StaffID=") + Q(s.StaffID) + QStringLiteral(" and IsInDuty<>0 ) ");
    case RoleFilter::None:
        break;
    }
    // An empty fragment leaves the statement without a role condition, which is what
    // RoleFilter::None stands for.
    return QString();
}

// Maps a coach to the narrowest fitting filter. Any UserPower other than 3 sees only the athletes
// linked to the coach; with 3 it is the whole coach group or, if the session names none, the staff
// member's sports. Users who are not coaches get no restriction from here, even with SportsFlag
// set.
RoleFilter CoachRestriction(const Session &s)
{
    if (!s.IsCoach())
        return RoleFilter::None;
    if (s.UserPower != 3)
        return RoleFilter::TrainedAthletes;
    return s.CoachGroup.isEmpty() ? RoleFilter::StaffSports : RoleFilter::CoachGroup;
}

// Asks for the coach role first, so SportsFlag has no effect on a coach. For other users the flag
// limits the rows to their sports.
RoleFilter CoachOrSportsFilter(const Session &s)
{
    if (s.IsCoach())
        return CoachRestriction(s);
    return s.SportsFlag ? RoleFilter::StaffSports : RoleFilter::None;
}

// Goes by the session's group instead of the coach role: a group name wins over SportsFlag,
// whoever the user is. CoachRestriction is not used because it may return TrainedAthletes, for
// which the line-up has no column.
RoleFilter LineupFilter(const Session &s)
{
    if (!s.CoachGroup.isEmpty())
        return RoleFilter::CoachGroup;
    return s.SportsFlag ? RoleFilter::StaffSports : RoleFilter::None;
}

// ==== result certificate =======================================================================

const QString CertificateFields =
    QStringLiteral("GameYear;gameClass;GameName;gameDate;gameAddr;EventName;gameResult;gameRank");
// Nine columns: the athlete's name, then the eight values of CertificateRowKeys in that order.
// CertificateWidths follows the same nine positions, while CertificateFields lists its names in
// another order and cannot be paired with these captions.
const QString CertificateCaptions = QStringLiteral("姓名;年份;比赛时间;比赛名称;比赛地点;比赛类别;小项;成绩;名次");
const QString CertificateWidths = QStringLiteral("56C;32C;48C;100C;48C;48C;48C;40C;32C");
const QString CertificateHeading = QStringLiteral("成  绩  证  明");
const QString CertificateClosing = QStringLiteral("    特此证明。\r");

// Picks the source by organisation. With IsSchoolOrg 0 the athlete's results come from the
// school's own Result_Game table, otherwise from IRS_GameResult_Athlete with Type 0 or 1. In both
// cases a known ID card number adds results stored under a different athlete ID.
QString CertificateSql(const CertificateInput &in)
{
    // Without this test an empty card number would match the rows of other athletes whose card
    // number is blank too, and their results would land on this certificate.
    const bool withCard = !in.IDCard.isEmpty();
    if (in.IsSchoolOrg == 0) {
        // The constant 0 as Type and the aliases bring Result_Game into the column order of the
        // second select. A union needs the same number of columns in the same order on both sides,
        // so a change here has to be made there as well. The staff join supplies the master's
        // name; a result with several masters comes back once for each.
        QString sql =
            QStringLiteral(
                "select 0 as Type,athleteID,a.id as ResultID,left(gameDate,4) as GameYear,gameClass,gameName,gameDate,"
                "GameAddr,GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,"
                "e.TeamName as SportName,c.Name as masterName from ( school..Result_Game a left outer join "
                "school..Info_Team e on a.schoolid=e.schoolID and a.TeamID=e.TeamID )  left outer join ( "
                "school..result_game_master b left outer join Info_Staff c on b.schoolid=c.Orgschoolid and "
                "b.masterid=c.Staffid and c.StaffType=23 ) on a.id=b.id and a.schoolid=b.schoolid  where a.SchoolID=") +
            Q(in.SchoolID) + QStringLiteral(" and a.AthleteID=") + Q(in.AthleteID) + QStringLiteral(" ");
        // Adds the Type 2 rows that carry the same card number under another athlete ID; the <>
        // condition keeps the athlete's own rows from being fetched again. Since Type is not 0
        // here, the class gets an asterisk, so a class "A" is printed as "A*".
        if (withCard)
            sql += QStringLiteral(
                       " union select Type,athleteID,a.ResultID,EnrollYear as GameYear,case when Type=0 then gameClass "
                       "else gameClass+'*' end  as gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
                       "EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,b.Name as masterName  "
                       "from  IRS_GameResult_Athlete a  left outer join IRS_GameResult_Athlete_Coach b on "
                       "a.OrgID=b.OrgID and a.ResultID=b.ResultID  where a.OrgID=") +
                   Q(in.OrgID) + QStringLiteral("  and a.IDCardNo=") + Q(in.IDCard) +
                   QStringLiteral(" and Type=2  and a.AthleteID<>") + Q(in.AthleteID) + QStringLiteral(" ");
        // The ordering has to come after the optional union, because it applies to the combined
        // rows. Results of the same date are put in order by ResultID, the higher one first.
        return sql + QStringLiteral(" order by gameDate DESC, ResultID DESC");
    }
    // Type 0 keeps its class as stored and Type 1 gets the asterisk. The coaches are already one
    // text in this table, so no join is needed for masterName.
    QString sql =
        QStringLiteral("select Type,athleteID,a.ResultID,EnrollYear as GameYear,case when Type=0 then gameClass else "
                       "gameClass+'*' end  gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as EventName,"
                       "gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,Coaches as masterName from  "
                       "IRS_GameResult_Athlete a where a.OrgID=") +
        Q(in.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(in.SchoolID) + QStringLiteral(" and a.AthleteID=") +
        Q(in.AthleteID) + QStringLiteral(" and Type in (0,1) ");
    // The same card lookup as in the other branch, with the columns in the order of the select
    // above. The union also drops rows that are equal in all columns.
    if (withCard)
        sql += QStringLiteral(" union select Type,athleteID,a.ResultID,left(gameDate,4) as GameYear,case when Type=0 "
                              "then gameClass else gameClass+'*' end  gameClass,gameName,gameDate,gameAddr,"
                              "GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,"
                              "SportName,Coaches as masterName  from  IRS_GameResult_Athlete a  where a.OrgID=") +
               Q(in.OrgID) + QStringLiteral("  and a.IDCardNo=") + Q(in.IDCard) +
               QStringLiteral(" and Type=2  and a.AthleteID<>") + Q(in.AthleteID) + QStringLiteral(" ");
    return sql + QStringLiteral(" order by ResultID DESC");
}

QString CertificatePaperTitle(const CertificateInput &in)
{
    return in.AthleteName + QStringLiteral("参赛成绩证明");
}

// The opening sentence names school, sport and athlete and ends in a colon, since the result table
// follows it. The carriage returns set it apart as its own paragraph and the four blanks indent
// it.
QString CertificateSentence(const CertificateInput &in)
{
    return QStringLiteral("\r    兹有") + in.SchoolName + QStringLiteral("的") + in.Sport +
           QStringLiteral("项目运动员 ") + in.AthleteName + QStringLiteral(" 在训练期间，获得如下成绩：\r");
}

// Month and day are written without leading zeros: 5 March 2024 becomes "2024年3月5日". The four
// blanks at the end are part of the text and keep it off the edge when it is set to the right.
QString CertificateDateLine(const QDate &day)
{
    return QStringLiteral("%1年%2月%3日    ").arg(day.year()).arg(day.month()).arg(day.day());
}

// The keys by which a result row is read, in the order of CertificateCaptions after the name. The
// list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &CertificateRowKeys()
{
    static const QStringList keys = {QStringLiteral("GameYear"),   QStringLiteral("gameDate"),
                                     QStringLiteral("GameName"),   QStringLiteral("gameAddr"),
                                     QStringLiteral("gameClass"),  QStringLiteral("EventName"),
                                     QStringLiteral("gameResult"), QStringLiteral("gameRank")};
    return keys;
}

// ==== yearly level and result totals ===========================================================

RoleFilter YearlyTotalFilter(const Session &s, TotalKind kind)
{
    // Both totals restrict coaches in the same way. Only the result total also limits other users
    // who have SportsFlag set; the level total shows them the whole school.
    return kind == TotalKind::Result ? CoachOrSportsFilter(s) : CoachRestriction(s);
}

// Takes the year as text, so "2024" gives "2023" and "2000" gives "1999". If SqlInt cannot read
// the text as a number there is no year before it, and the caller receives nullopt to handle
// instead of a made-up year.
std::optional<QString> YearBefore(const QString &serverYear)
{
    const std::optional<QString> year = SqlInt(serverYear);
    if (!year)
        return std::nullopt;
    return QString::number(year->toLongLong() - 1);
}

// Expects the year that is to be printed, already moved back when last year is wanted. The
// lastYear flag does not change the year; it only picks the column set with the wider spacing.
TableJob YearlyTotalJob(TotalKind kind, const QString &year, bool lastYear, const Session &s, const School &school,
                        const QString &serverDate)
{
    TableJob job;
    // Works for both statements below because each of them calls tbAthlete_info b.
    const QString filter = RoleFilterText(YearlyTotalFilter(s, kind), lastYear ? AthleteBWide : AthleteB, s, school.ID);
    if (kind == TotalKind::Level) {
        job.Title = school.Name + year + QStringLiteral("年度运动员等级申报汇总表");
        job.Fields = QStringLiteral(
            "fCSXM;fXM;fXB;Birthyear;level;levelDate;GameName;LevelEvent;levelResult;LevelRank;RequestDate");
        job.Captions = QStringLiteral("项目;姓名;性别;出生;申报等级;比赛时间;比赛名称;项目;成绩;名次;申报时间");
        job.Widths = QStringLiteral("48KC;48C;32C;32C;48C;64C;100C;60C;40C;32C;48C");
        job.B = 0;
        // The year is that of the request, not of the competition: a level earned in December 2023
        // and requested in January 2024 belongs to 2024. The condition on b.OrgID also drops level
        // records that have no matching athlete, in spite of the outer join.
        job.Sql = QStringLiteral("select b.fCSXM, b.fXM,b.fXB,left(b.fcsly,4) as Birthyear,[level],[levelDate],"
                                 "[GameName],[LevelEvent],[levelResult],[LevelRank],left([RequestTime],7) as "
                                 "RequestDate,a.[Remark]   from school..[Result_level] a left outer join "
                                 "tbAthlete_info b on a.SchoolID=b.schoolID and a.athleteID=b.fGlid  where b.OrgID=") +
                  Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) +
                  QStringLiteral("   and left(RequestTime,4)=") + Q(year) + QStringLiteral(" ") + filter +
                  QStringLiteral(" order by b.fCSXM,b.fXM");
    } else {
        job.Title = school.Name + year + QStringLiteral("年度运动员成绩汇总表");
        job.Fields = QStringLiteral("SportName;fXM;fXB;EnrollYear;GameDate1;GameName;gameAddr;gameClass;"
                                    "GameEventName;gameResult;gameRank;Coaches;Remark");
        job.Captions = QStringLiteral("项目;姓名;性别;年份;比赛时间;比赛名称;地点;类别;小项;成绩;名次;教练;备注");
        job.Widths = QStringLiteral("48KC;48C;32C;32C;48C;120C;60C;40C;80C;40C;40C;48C;60C");
        job.B = 1;
        // GameDate1 is the date with the report's year cut off, as the heading already shows it.
        // For 2024, "2024年5月1日" becomes "5月1日" and "2024-05-01" becomes "05-01", while a date from
        // another year stays whole. The untouched gameDate is selected too, because the sorting
        // uses it.
        job.Sql = QStringLiteral("select Type,b.fCSXM, b.fXM ,b.fXB,[SportName],[EnrollYear],[gameName],case when "
                                 "Type=0 then gameClass else gameClass+'*' end  gameClass,[gameDate],"
                                 "replace(replace(gameDate,") +
                  Q(year + QStringLiteral("年")) + QStringLiteral(",''),") + Q(year + QStringLiteral("-")) +
                  QStringLiteral(",'' ) as GameDate1,Ismain,[gameAddr],[GameGroup]+[EventName] as GameEventName,"
                                 "[gameResult],[gameRank],[Remark],[Coaches] from IRS_GameResult_Athlete a  left "
                                 "outer join tbAthlete_info b on a.OrgID=b.OrgID and a.athleteID=b.fGlid  where "
                                 "b.OrgID=") +
                  Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) +
                  QStringLiteral("   and EnrollYear=") + Q(year) + QStringLiteral(" ") + filter +
                  QStringLiteral(" order by SportName,[EnrollYear] DESC,[gameDate] DESC,b.fXM");
    }
    // Set after the branches, as it needs the Title that one of them has just filled in.
    job.PrnTitle = Dated(job.Title, serverDate);
    return job;
}

// ==== coach lists ==============================================================================

bool MayPrintCoachLists(const Session &s)
{
    // Coaches need UserPower 3 for the lists of their colleagues; users who are not coaches pass
    // whatever their UserPower is.
    return !(s.IsCoach() && s.UserPower != 3);
}

// A missing group means the whole school, which is different from a group with an empty name: the
// latter would still be compared in the filter. The chosen group also becomes the subtitle.
TableJob CoachListJob(const Session &s, const School &school, const std::optional<QString> &group,
                      const QString &serverDate)
{
    TableJob job;
    job.Title = school.Name + QStringLiteral("教练员名单");
    job.SubTitle = group.value_or(QString());
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Fields = QStringLiteral("GroupSport;Name;coachclass;Gender;Birth;Nation;Local;Education;Degree;GraduateTime;"
                                "WorkTime;UnitTime;Duty;DutyTime;Professional;ProfessionalTime;DutyType;DutyLevel;"
                                "Politics;PoliticsTime;Remark");
    job.Captions = QStringLiteral("部门;姓名;类别;性别;出生;民族;籍贯;学历;学位;毕业时间;参加工\r作时间;入本单\r位时间;"
                                  "岗位职务;任职时间;职称职级;职称时间;岗位类别;岗位等级;政治面貌;党团时间;备注");
    job.Widths = QStringLiteral("48KC;48C;40C;32C;40C;40C;40C;40C;40C;40C;40C;40C;80C;40C;60C;40C;60C;60C;40C;32C;40C");
    // Kept apart from group because a coach of UserPower 3 who chose no group is limited to the
    // own CoachSportGroup. The subtitle above still follows the choice made, so it stays empty in
    // that case.
    std::optional<QString> filterGroup = group;
    if (!group && s.IsCoach() && s.UserPower == 3)
        filterGroup = s.CoachSportGroup;
    // A sport that belongs to no group counts as a group of its own name. With "Judo" in no group,
    // the filter value "Judo" finds its coaches; once it is put into the group "Combat", only
    // "Combat" does.
    const QString filter =
        filterGroup ? QStringLiteral(" and isnull(e.GroupName,a.sport)=") + Q(*filterGroup) + QStringLiteral(" ")
                    : QString();
    // The group tables are joined from the outside, so coaches whose sport has no group remain on
    // the list and show their sport in the first column. StaffType 23 limits Info_staff to the
    // coaches.
    job.Sql =
        QStringLiteral(
            "select isnull(e.GroupName,a.sport) as GroupSport,a.Name,a.coachclass,Gender,left(a.Birthday,7) as Birth,"
            "[Nation],[Local],[School],[Major],[Education],[Degree],left([GraduateTime],7) as GraduateTime,[Politics],"
            "left([PoliticsTime],4) as PoliticsTime  ,left([TeacherAge],7) as WorkTime,left([UnitTime],7) as "
            "UnitTime,[Duty],left([DutyTime],7) as DutyTime,[Professional],left([ProfessionalTime],7) as "
            "ProfessionalTime,[DutyType],[DutyLevel],idcard,[Remark] from Info_staff a  left outer join "
            "(school..Info_Master_Group_Team d left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid "
            "and d.GroupID=e.GroupID )  on a.OrgSchoolID=d.schoolid and a.Sport=d.TeamName  where a.OrgID=") +
        Q(s.OrgID) + QStringLiteral(" and StaffType=23  and a.OrgSchoolID=") + Q(school.ID) + QStringLiteral(" ") +
        filter + QStringLiteral(" order by GroupSport,Name ");
    return job;
}

// The coach ID selects the athletes and the name serves only as the subtitle. No role filter is
// applied, so the rows depend on the given coach and not on who prints.
TableJob CoachAthletesJob(const Session &s, const School &school, const QString &coachID, const QString &coachName,
                          const QString &serverDate)
{
    TableJob job;
    job.Title = school.Name + QStringLiteral("教练员带训运动员名单");
    job.SubTitle = coachName;
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Fields =
        QStringLiteral("fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;TriningStart;TrainingEnd;Quality;"
                       "Remark");
    job.Captions = QStringLiteral("项目;类别;姓名;性别;出生;籍贯;文化程度;招收地区;入队时间;集训时间;身份证号;集训开始;"
                                  "集训截止;集训状态;备注");
    job.Widths = QStringLiteral("60KC;40C;48C;32C;48C;48C;48C;48C;48C;48C;120C;48C;48C;48C;60C");
    // The place of origin is FromCounty and falls back to fromUnit when that is null or blank.
    // Type turns AthleteFlag into words for 0, 1, 2, 8 and 9 and is null for other values. Sorting
    // by the flag puts the regular athletes (0) of each sport before those in training (1 and 2)
    // and those who have left (8 and 9).
    job.Sql =
        QStringLiteral(
            "select a.fCSXM,a.fXM,a.fXB,left(fCSly,7) as Birth,fQG,fBKDD,case when isnull(b.FromCounty,'')<>'' then "
            "b.FromCounty else b.fromUnit end as FromUnit   ,left(a.fcxsj,7) as fCXSJ,left(a.fXRXSJ,7) as fXRXSJ,fSFZ,"
            "Remark,left(TeamDate,7) as TriningStart,left(TeamDateEnd,7) as TrainingEnd,Quality,a.fXJLXM   ,case when "
            "b.AthleteFlag=0 then '正式' when b.AthleteFlag=1 then '集训' when b.AthleteFlag=2 then '临时集训' when "
            "b.AthleteFlag=8 then '已输送' when b.AthleteFlag=9 then '已退役' end as Type   from tbAthlete_info a left "
            "outer join tbAthlete_info_School b on a.OrgID=b.OrgID and a.fGlid=b.AthleteID  where a.OrgID=") +
        Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) +
        QStringLiteral("  and a.fGlid in ( select AthleteID from Info_Athlete_Staff where OrgID=") + Q(s.OrgID) +
        QStringLiteral("  and StaffID=") + Q(coachID) +
        QStringLiteral(" and IsInDuty<>0 )  order by a.fCSXM,b.AthleteFlag,a.fXM ");
    return job;
}

// The six flags fill CoachMenuEnabling by position, so reordering its members would silently
// switch other menu items. Level 3 enables all six, level 2 leaves out the third and sixth, and
// any other level keeps only the first and fifth.
CoachMenuEnabling CoachMenuEnablingFor(int level)
{
    if (level == 2)
        return {true, true, false, true, true, false};
    if (level == 3)
        return {true, true, true, true, true, true};
    return {true, false, false, false, true, false};
}

// ==== group and school rosters =================================================================

namespace {

// One kind of roster: its heading, its condition on AthleteFlag and the letter that SetRosterLists
// turns into a column set.
struct RosterRow
{
    const char16_t *title, *status;
    char lists;
};

// The order is the status number: status 1 reads the first row, status 5 the last. The fourth
// covers the flags below 8, which joins the first three rosters, and the fifth takes 8 and above.
// An athlete without a school row has a null flag and appears in none of them. A further row also
// needs a higher limit in RosterJob.
const RosterRow RosterRows[] = {
    {u"正式运动员名单", u" and b.AthleteFlag=0 ", 'A'},         {u"集训运动员名单", u" and b.AthleteFlag=1 ", 'B'},
    {u"临时集训运动员名单", u" and b.AthleteFlag=2 ", 'B'},     {u"在训运动员名单", u" and b.AthleteFlag<8 ", 'B'},
    {u"已退役/输送运动员名单", u" and b.AthleteFlag>=8 ", 'C'},
};

// Every roster starts with the same eleven columns and the letter decides what follows. 'A' adds
// the remark for 12 columns, 'B' puts the three training columns before it for 15, and any other
// letter adds the leaving date and the remark for 13.
void SetRosterLists(TableJob &job, char lists)
{
    const QString head = QStringLiteral("fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;");
    const QString captionHead =
        QStringLiteral("项目;类别;姓名;性别;出生;籍贯;文化程度;招收地区;入队时间;集训时间;身份证号;");
    const QString widthHead = QStringLiteral("60KC;48C;48C;32C;48C;48C;48C;48C;48C;48C;120C;");
    if (lists == 'A') {
        job.Fields = head + QStringLiteral("Remark");
        job.Captions = captionHead + QStringLiteral("备注");
        job.Widths = widthHead + QStringLiteral("60C");
    } else if (lists == 'B') {
        job.Fields = head + QStringLiteral("TriningStart;TrainingEnd;Quality;Remark");
        job.Captions = captionHead + QStringLiteral("集训开始;集训截止;集训状态;备注");
        job.Widths = widthHead + QStringLiteral("48C;48C;48C;60C");
    } else {
        job.Fields = head + QStringLiteral("leaveschoolDate;Remark");
        job.Captions = captionHead + QStringLiteral("退役时间;备注");
        job.Widths = widthHead + QStringLiteral("48C;60C");
    }
}

} // namespace

TableJob RosterJob(int status, const std::optional<QString> &group, const Session &s, const School &school,
                   const QString &serverDate)
{
    TableJob job;
    // Protects the table access below: 0 or 6 would read outside the five rows. The job goes back
    // with no heading and no statement set.
    if (status < 1 || status > 5)
        return job;
    const RosterRow &row = RosterRows[status - 1];
    job.Title = school.Name + QString::fromUtf16(row.title);
    job.SubTitle = group.value_or(QString());
    job.PrnTitle = Dated(job.Title, serverDate);
    SetRosterLists(job, row.lists);
    // A chosen group is the only narrowing in its roster; the role filter is used for the whole
    // school alone. As in CoachListJob, a sport without a group answers to its own name. The
    // columns are those with alias a, which tbAthlete_info has in this statement.
    const QString narrowing = group ? QStringLiteral(" and isnull(e.GroupName,a.fCSXM)=") + Q(*group)
                                    : RoleFilterText(CoachRestriction(s), AthleteAWide, s, school.ID);
    // One select serves all five rosters, so it also fetches columns that some of them do not
    // print, such as leaveschoolDate. The status text and the narrowing both begin with "and" and
    // must stay between the where conditions and the order by.
    job.Sql =
        QStringLiteral(
            "select isnull(e.GroupName,a.fCSXM) as GroupSport, a.fCSXM,a.fXM,a.fXB,left(fCSly,7) as Birth,fQG,fBKDD,"
            "case when isnull(b.FromCounty,'')<>'' then b.FromCounty else b.fromUnit end as FromUnit   "
            ",left(a.fcxsj,7) "
            "as fCXSJ,left(a.fXRXSJ,7) as fXRXSJ,fSFZ,Remark,left(TeamDate,7) as TriningStart,left(TeamDateEnd,7) as "
            "TrainingEnd,Quality,a.fXJLXM,left(b.leaveschoolDate,7) as leaveschoolDate   ,case when b.AthleteFlag=0 "
            "then '正式' when b.AthleteFlag=1 then '集训' when b.AthleteFlag=2 then '临时集训' when b.AthleteFlag=8 "
            "then '已输送' when b.AthleteFlag=9 then '已退役' end as Type   from (tbAthlete_info a left outer join "
            "tbAthlete_info_School b on a.OrgID=b.OrgID and a.fGlid=b.AthleteID )  left outer join "
            "(school..Info_Master_Group_Team d left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid "
            "and d.GroupID=e.GroupID ) on a.SchoolID=d.schoolid and a.fCSXM=d.TeamName  where a.OrgID=") +
        Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) + QStringLiteral(" ") +
        QString::fromUtf16(row.status) + narrowing + QStringLiteral(" order by a.fCSXM,b.AthleteFlag,a.fXM ");
    return job;
}

// ==== plan summaries and the national-team roster ==============================================

bool MayPrintPlanSummaries(const Session &s)
{
    // The same rule as for the coach lists: a coach needs UserPower 3, other users are not held
    // back.
    return !(s.IsCoach() && s.UserPower != 3);
}

// Takes the year twice: year is compared with PlanYear, titleYear only appears in the heading.
// They may therefore differ in form without affecting the rows.
TableJob PlanSummaryJob(int planType, const QString &year, const QString &titleYear, const Session &s,
                        const School &school, const QString &serverDate)
{
    // The two selects differ in GameName alone. Type 1 has no such column and uses s1; types 2 and
    // 3 print it and need s2.
    const QString s1 = QStringLiteral("select  [PlanYear],[GroupSport],a.[TeamName],a.[Address],a.[StartDate],"
                                      "a.[EndDate],[Counts1],[Counts2],[Counts3],a.[Remark],[IsFinished] from "
                                      "Info_School_Plans a ");
    const QString s2 = QStringLiteral("select  [PlanYear],[GroupSport],a.[TeamName],a.[GameName],a.[Address],"
                                      "a.[StartDate],a.[EndDate],[Counts1],[Counts2],[Counts3],a.[Remark],"
                                      "[IsFinished] from Info_School_Plans a ");
    const QString counts = QStringLiteral("运动员\r人数;教练员\r人数;工作人\r员人数");
    TableJob job;
    job.B = 0;
    QString select, titleText;
    switch (planType) {
    case 1:
        select = s1;
        titleText = QStringLiteral("年度队伍外训计划及情况记录表");
        job.Fields = QStringLiteral("GroupSport;TeamName;Address;StartDate;EndDate;Counts1;Counts2;Counts3;Remark");
        job.Captions = QStringLiteral("项目;队伍;训练地点;起始日期;截止日期;") + counts + QStringLiteral(";备注");
        job.Widths = QStringLiteral("60KC;60C;80C;60C;60C;40C;40C;40C;100C");
        break;
    case 2:
        select = s2;
        titleText = QStringLiteral("年度队伍外赛计划表");
        job.Fields = QStringLiteral("GroupSport;TeamName;GameName;Address;StartDate;EndDate;Counts1;Counts2;Counts3");
        job.Captions = QStringLiteral("项目;队伍;赛事;比赛地点;起始日期;截止日期;") + counts;
        job.Widths = QStringLiteral("60KC;60C;120C;60C;60C;60C;40C;40C;40C");
        break;
    // Uses the plan table for visiting teams: GameName is printed as the name of the visiting
    // unit, ahead of the team, where type 2 prints it as the competition.
    case 3:
        select = s2;
        titleText = QStringLiteral("年度外单位来训情况");
        job.Fields = QStringLiteral("GroupSport;GameName;TeamName;StartDate;EndDate;Counts1;Counts2;Counts3;Remark");
        job.Captions = QStringLiteral("项目(中心);单位名称;队伍;起始日期;截止日期;") + counts + QStringLiteral(";备注");
        job.Widths = QStringLiteral("60KC;80C;60C;60C;60C;40C;40C;40C;80C");
        break;
    default:
        // Returns a fresh job, because the local one has already been written to. An unknown plan
        // type thus yields no half-filled printout.
        return TableJob();
    }
    job.Title = school.Name + titleYear + titleText;
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Sql = select + QStringLiteral(" where a.OrgID=") + Q(s.OrgID) + QStringLiteral(" and a.PlanType=") +
              QString::number(planType) + QStringLiteral("    and a.SchoolID=") + Q(school.ID) +
              QStringLiteral("   and PlanYear=") + Q(year) + QStringLiteral(" ");
    // Applies to coaches of any UserPower and compares GroupSport with the session's
    // CoachSportGroup directly, without RoleFilterText. It has to be added before the order by
    // that closes the statement.
    if (s.IsCoach())
        job.Sql += QStringLiteral(" and GroupSport=") + Q(s.CoachSportGroup) + QStringLiteral(" ");
    job.Sql += QStringLiteral(" order by [GroupSport],PlanYear DESC,[StartDate] DESC");
    return job;
}

// Puts athletes and coaches on one list through a union, where Type is 0 for athletes and 1 for
// coaches in the training table. Both halves must keep the same twelve columns in the same order.
TableJob NationalRosterJob(const QString &year, const QString &titleYear, const Session &s, const School &school,
                           const QString &serverDate)
{
    TableJob job;
    job.B = 0;
    job.Title = school.Name + titleYear + QStringLiteral("年度在国家队集训人员名单");
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Fields = QStringLiteral("GroupSport;Name;Type;Gender;TeamName;StartDate;EndDate;Address;Remark");
    job.Captions = QStringLiteral("项目;人员;身份;性别;国家队;起始日期;截止日期;训练地点;备注");
    job.Widths = QStringLiteral("60C;60C;40C;40C;60C;72C;72C;60C;100C");
    // Takes the stays that end in the given year or later: for 2024 an end date in 2025 counts,
    // one in December 2023 or a blank one does not. The role filter belongs to this half, where b
    // is tbAthlete_info; in the second half b is Info_staff.
    job.Sql = QStringLiteral("select  '运动员' as Type,b.fXM as Name,b.fXB as Gender,left(b.fcsly,4) as Birthyear, "
                             "[TrainingType] ,[GroupSport],a.[TeamName],a.[Address],a.[StartDate],a.[EndDate],"
                             "a.[Remark],[IsFinished]  from Info_School_Training a left outer join tbAthlete_info b on "
                             "a.OrgID=b.OrgID and a.athleteID=b.fGlid  where a.OrgID=") +
              Q(s.OrgID) + QStringLiteral(" and a.Type=0    and a.SchoolID=") + Q(school.ID) +
              QStringLiteral("   and left(EndDate,4)>=") + Q(year) + QStringLiteral(" ") +
              RoleFilterText(CoachRestriction(s), AthleteBWide, s, school.ID);
    // A coach below or above UserPower 3 gets the athletes only, so the half with the coaches is
    // not added.
    if (s.IsCoach() && s.UserPower != 3)
        return job;
    // StaffType is tested in the join and not in the where clause. A training row without a
    // matching coach therefore stays on the list, with its name and gender empty.
    job.Sql += QStringLiteral(" union   select '教练员' as Type, b.Name,b.Gender,left(b.BirthDay,4) as Birthyear, "
                              "[TrainingType] ,[GroupSport],a.[TeamName],a.[Address],a.[StartDate],a.[EndDate],"
                              "a.[Remark],[IsFinished]  from Info_School_Training a left outer join Info_staff b on "
                              "a.OrgID=b.OrgID and a.athleteID=b.StaffID and b.StaffType=23   where a.OrgID=") +
               Q(s.OrgID) + QStringLiteral(" and a.Type=1   and a.SchoolID=") + Q(school.ID) +
               QStringLiteral("  and left(EndDate,4)>=") + Q(year) +
               QStringLiteral("  order by Type DESC,[GroupSport],name");
    return job;
}

// ==== result-class summaries ===================================================================

TableJob ResultClassCurrentJob(const QString &year, const Session &s, const School &school, const QString &serverDate)
{
    TableJob job;
    job.Title = school.Name + year + QStringLiteral("年度运动员成绩档次汇总表");
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Fields =
        QStringLiteral("SportName;fXM;fXB;fXRXSJ;fCXSJ;FromCounty;fXJLXM;ResultClass;BestResultClassID;BestResultYear");
    job.Captions =
        QStringLiteral("项目;姓名;性别;入队时间;集训时间;选送单位;教练;年度最佳\r成绩档次;历史最佳\r成绩档次;"
                       "历史最佳\r成绩年份");
    job.Widths = QStringLiteral("48KC;48C;32C;48C;48C;60C;48C;48C;48C;48C");
    // The year's class comes from c, and c.EnrollYear is tested in the join so that an athlete
    // without a class row for that year is kept and shown as having no result. A class of 2 is
    // printed as "第2档". The where clause admits athletes whose latest result year is the given
    // one. In the sorting a class of 0 counts as 99 and so comes after the real classes.
    job.Sql =
        QStringLiteral(
            "select b.fCSXM as SportName, b.fXM ,b.fXB,b.fXRXSJ,b.fCXSJ,b.fXJLXM,a.FromCounty , case when "
            "c.ResultClassID>0 then '第'+convert(varchar(10),c.ResultClassID)+'档' else '未获得成绩' end as "
            "ResultClass , case when c.BestResultClassID>0 then '第'+convert(varchar(10),c.BestResultClassID)+'档' "
            "else '无记录' end as BestResultClassID ,c.BestResultYear  from ( tbAthlete_Info_School a left outer join "
            "tbAthlete_info b on a.OrgID=b.OrgID and a.SchoolID=b.SchoolID and a.athleteID=b.fGlid )  left outer join "
            "tbAthlete_Info_School_ResultClass c on a.OrgID=c.OrgID and a.SchoolID=c.SchoolID and "
            "a.AthleteID=c.AthleteID and c.EnrollYear=") +
        Q(year) + QStringLiteral("  where b.OrgID=") + Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) +
        QStringLiteral("   and a.LastResultYear=") + Q(year) + QStringLiteral("  and a.ResultClassID>0 ") +
        RoleFilterText(CoachOrSportsFilter(s), AthleteB, s, school.ID) +
        QStringLiteral(" order by b.fCSXM,case when c.ResultClassID=0 then 99 else c.ResultClassID end,b.fXM");
    return job;
}

// The counterpart without a year: latest and best class both come from the athlete's school row,
// so the yearly class table is not joined.
TableJob ResultClassAllJob(const Session &s, const School &school, const QString &serverDate)
{
    TableJob job;
    job.Title = school.Name + QStringLiteral("运动员历年成绩档次汇总表");
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Fields = QStringLiteral("SportName;fXM;fXB;fXRXSJ;fCXSJ;FromCounty;fXJLXM;LastResultYear;ResultClass;"
                                "BestResultClassID;BestResultYear");
    job.Captions = QStringLiteral("项目;姓名;性别;入队时间;集训时间;选送单位;教练;最新\r成绩年度;最新年度\r成绩档次;"
                                  "历史最佳\r成绩档次;历史最佳\r成绩年份");
    job.Widths = QStringLiteral("48KC;48C;32C;48C;48C;60C;48C;48C;48C;48C;48C");
    // Sorts by the smaller positive number of best and latest class. Best 1 and latest 3 sort as
    // 1, best 0 and latest 3 as 3, best 4 and latest 2 as 2. The test for a best class above 0
    // matters, since a missing one stored as 0 would otherwise move the athlete to the top.
    job.Sql =
        QStringLiteral(
            "select b.fCSXM as SportName, b.fXM ,b.fXB,b.fXRXSJ,b.fCXSJ,b.fXJLXM,a.FromCounty,a.LastResultYear , case "
            "when a.ResultClassID>0 then '第'+convert(varchar(10),a.ResultClassID)+'档' else '未获得成绩' end as "
            "ResultClass , case when a.BestResultClassID>0 then '第'+convert(varchar(10),a.BestResultClassID)+'档' "
            "else '无记录' end as BestResultClassID ,a.BestResultYear  from  tbAthlete_Info_School a left outer join "
            "tbAthlete_info b on a.OrgID=b.OrgID and a.SchoolID=b.SchoolID and a.athleteID=b.fGlid   where b.OrgID=") +
        Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) + QStringLiteral("   and a.ResultClassID>0 ") +
        RoleFilterText(CoachOrSportsFilter(s), AthleteB, s, school.ID) +
        QStringLiteral(" order by b.fCSXM,case when a.BestResultClassID>0 and a.BestResultClassID<a.ResultClassID "
                       "then a.BestResultClassID when a.ResultClassID>0 then a.ResultClassID  else 99 end,b.fXM");
    return job;
}

// ==== level record, listed athletes, line-up ===================================================

TableJob LevelRecordJob(const School &school, const QString &athleteID, const QString &athleteName,
                        const QString &sport)
{
    // Covers a single athlete, chosen by school and athlete ID; name and sport only appear in the
    // subtitle. The print title ends in the athlete's name instead of the date, which tells the
    // records of different athletes apart.
    TableJob job;
    job.C = 40;
    job.Title = school.Name + QStringLiteral("运动员运动等级申报记录");
    job.SubTitle = QStringLiteral("姓名：") + athleteName + QStringLiteral("  项目：") + sport;
    job.PrnTitle = job.Title + QStringLiteral("-") + athleteName;
    job.Fields = QStringLiteral("Leveldate;gameName;LevelEvent;levelResult;Level;RequestDate;Approve;remark");
    job.Captions = QStringLiteral("比赛时间;比赛名称;比赛项目;比赛成绩;申报等级;申报时间;批准单位;备注");
    job.Widths = QStringLiteral("56C;120C;56C;48C;48C;56C;56C;32C");
    // All columns are fetched and the request time is added once more, cut to its first seven
    // characters: "2024-05-16" is printed as "2024-05". The latest competition comes first.
    job.Sql =
        QStringLiteral("select *,left([RequestTime],7) as RequestDate from school..result_level where SchoolID=") +
        Q(school.ID) + QStringLiteral(" and AthleteID=") + Q(athleteID) + QStringLiteral("  order by Leveldate DESC");
    return job;
}

// Turns the IDs into a condition on alias a, each quoted on its own before the commas are put in.
// The list needs at least one ID, as SQL does not accept an empty "in ( )".
QString AthleteIDList(const QStringList &ids)
{
    QStringList quoted;
    for (const QString &id : ids)
        quoted << Q(id);
    return QStringLiteral(" and a.fGlid in (") + quoted.join(u',') + QStringLiteral(" )");
}

// Prints the athletes handed in, as far as they belong to the organisation and school; no session
// is taken and no role filter added. The rows come sorted by sport and name, not in the order of
// the IDs, and an ID given twice does not double its row.
TableJob ListedAthletesJob(const QString &orgID, const School &school, const QStringList &ids)
{
    TableJob job;
    job.Title = school.Name + QStringLiteral("运动员名单");
    job.PrnTitle = job.Title;
    job.Fields = QStringLiteral("fxm;fxb;fcsny;fcsxm;Type;fXJLXM;fXRXSJ;fCXSJ;idcardno;FromCounty;fQG;TrainStart;"
                                "TrainEnd;SchoolStatus");
    job.Captions = QStringLiteral("姓名;性别;出生\r年月;队伍;类别;教练;入队\r时间;集训\r时间;身份证号;招收地区;籍贯;"
                                  "集训起\r始时间;集训截\r止时间;备注");
    job.Widths = QStringLiteral("48C;32C;48C;48KC;48C;48C;48C;48C;130C;80C;64C;48C;48C;56C");
    // Several columns have fallbacks. Gender comes from the athlete, then from the ID card table,
    // and is 'X' if neither has one. Birth month is read from the card number if there is one, so
    // "199003" at positions 7 to 12 gives "1990-03"; otherwise it is the start of fcsly. Type has
    // fixed words for the flags 0, 8 and 9 and shows Quality for the rest, or "集训" if that is
    // blank. Training dates appear only for flags 1 and 2.
    job.Sql =
        QStringLiteral(
            "select a.fGlid,a.fxm,a.fdbdw,a.fcsxm,a.fQG,a.fjzxm,a.fJZSJ,d.FromCounty,a.Approve_Back,' ' as SpaceField,"
            "case when (a.fxb is null or rtrim(a.fxb)='') and c.fxb is null then 'X' when a.fxb is null or "
            "rtrim(a.fxb)='' then c.fxb else a.fxb end as fxb,fzch as zch,left(fzcsj,4) as zcsj,left(a.fCXSJ,7) as "
            "fCXSJ,a.fKSH,fcsly,fgl,bz_xp,bz_zw,bz_kh,fXJDAH,fSFSWHJ,fxtxmc,fSFJL,fYDBDW,fJLKSSJ+'~'+fJLJZSJ as fJLSJ,"
            "d.fromUnit,d.FromCounty,d.fromUnitMaster ,case when a.fXJLXM is null or a.fXJLXM='' then '【无】' else "
            "a.fXJLXM end as fXJLXM ,case when a.fBKDD is not null and a.fBKDD<>'' then a.fBKDD  when e.CurrentGrade "
            "is not null and e.CurrentGrade<>''  then e.CurrentGrade else '【无】' end as Grade ,case when "
            "d.Quality='未分类' or d.Quality='null' then '' else d.Quality end as Quality ,case when d.AthleteFlag=0 "
            "then '正式' when d.AthleteFlag=8 then '已输送' when d.AthleteFlag=9 then '已退役' else case when "
            "d.Quality<>'' then d.Quality else '集训' end end as Type ,case when d.AthleteFlag=1 or d.AthleteFlag=2 "
            "then left(d.teamDate,7) else '' end as TrainStart,case when d.AthleteFlag=1 or d.AthleteFlag=2 then "
            "left(d.TeamDateEnd,7) else '' end as TrainEnd,case when a.SchoolStatus=8 then rtrim(FeedUnit)+'(转正)'  "
            "when a.SchoolStatus=10 then rtrim(FeedUnit)+'(输送)' else fBZ end as SchoolStatus ,case when "
            "rtrim(a.IDCardNo)<>'' then a.IDCardNo else a.fsfz end as idcardno ,case when rtrim(a.IDCardNo)<>'' then "
            "SubString(a.IDCardNo,7,4)+'-'+SubString(a.IDCardNo,11,2) else left(a.fcsly,7) end as fcsny ,case when "
            "isnull(SchoolCardNo,'')<>'' then '√' else '' end as HaveSchoolCardNo ,left (a.fXRXSJ,7) as fXRXSJ "
            ",BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as Dorm,e.ClassName  from  ( "
            "tbAthlete_Info a  left outer join tbAthlete_IDCard c on a.fGLID=c.fGlid )  left outer join "
            "(tbAthlete_Info_School d left outer join School..Info_Class e on d.schoolID=e.SchoolID and "
            "d.ClassID=e.ClassID ) on a.OrgID=d.OrgID and a.fGlid=d.AthleteID  where a.OrgID=") +
        Q(orgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) + QStringLiteral("  ") + AthleteIDList(ids) +
        QStringLiteral(" order by a.fCSXM,a.fXM");
    return job;
}

// Coaches need UserPower 3 here too. Which teams a permitted user then sees is settled separately
// by LineupFilter.
bool MayPrintLineup(const Session &s)
{
    return !(s.IsCoach() && s.UserPower != 3);
}

// Reads the line-up from the table of results, where its entries have Type 9. The rows are sorted
// by GameName first, the column that Fifth names, then by team and athlete.
TableJob LineupJob(const QString &serverYear, const Session &s, const School &school, const QString &serverDate)
{
    TableJob job;
    job.Fifth = QStringLiteral("GameName");
    job.Title = school.Name + serverYear + QStringLiteral("年度备战阵容汇总表");
    job.PrnTitle = Dated(job.Title, serverDate);
    job.Fields = QStringLiteral(
        "SportName;EventName;Name;fXB;Birth;fXRXSJ;TeamDate;gameResult;RecordType;Coaches;FromCounty;Remark");
    // The captions give two result columns another sense for these entries: gameResult is printed
    // as the previous result and RecordType as the target for this time.
    job.Captions =
        QStringLiteral("队伍;参赛小项;姓名;性别;出生年月;入队时间;集训时间;上届成绩;本届目标;主教练;输送地市;备注");
    job.Widths = QStringLiteral("60KC;80C;60C;40C;60C;60C;60C;60C;60C;80C;60C;60C");
    // The filter tests a.SportName, the team noted in the entry, so it does not depend on the
    // sport in the athlete's own record. Entries whose athlete is not found remain, with the
    // personal columns empty.
    job.Sql =
        QStringLiteral(
            "select Type,a.athleteID,c.fxm as Name,c.fXB,left(c.fCSLY,7) as Birth,c.fXRXSJ,d.TeamDate,d.FromCounty,"
            "gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,"
            "gameRank,RecordType,Ismain,a.Coaches,a.Remark,a.SchoolID,a.SportName from  IRS_GameResult_Athlete a left "
            "outer join (tbAthlete_info c  left outer join tbAthlete_Info_School d on c.OrgID=d.OrgID and "
            "c.fGlid=d.athleteID ) on a.OrgID=c.OrgID and a.AthleteID=c.fGlid  where a.OrgID=") +
        Q(s.OrgID) + QStringLiteral("  and a.SchoolID=") + Q(school.ID) +
        QStringLiteral(" and Type=9  and a.EnrollYear=") + Q(serverYear) + QStringLiteral(" ") +
        RoleFilterText(LineupFilter(s), LineupTeam, s, school.ID) +
        QStringLiteral(" order by a.GameName,a.SportName,c.fXM");
    return job;
}

// Milder than the other checks: only a coach with UserPower 0 is refused, so one with 1 or 2 may
// print certificates but not the coach lists, plan summaries or line-up.
bool CertificateOffered(const Session &s)
{
    return !(s.IsCoach() && s.UserPower == 0);
}

} // namespace SchoolReportSql
