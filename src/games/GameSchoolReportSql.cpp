/*
 * Builds the SQL and the column lists for a school's athlete counts, cross tables, game results
 * and feed statistics; it runs nothing itself. Each job function picks a row of fixed texts by its
 * key, joins them with the Scope values into one select and sets the titles through WithTitle.
 * MonthRangeOf turns two month texts into the bounds that the result and feed selects apply. The
 * scored result tables need an order of calls: ScoreTableName, ResultFillSql, ResultStatisticJob
 * with the same scope and range, then DropTableSql.
 */
#include "GameSchoolReportSql.h"

#include "SqlText.h"

#include <QRegularExpression>

#include <algorithm>

namespace SchoolReports {

namespace {

const QString LeaversSuffix = QStringLiteral("--包含离校运动员");

// Opens the where clause, so it must come before every other condition: those all begin with " and
// ". It expects the athlete table under the alias a.
QString OrgAndSchool(const Scope &s)
{
    return QStringLiteral(" where a.OrgID=") + SqlStr(s.OrgID) + QStringLiteral(" ") + QStringLiteral(" and a.SchoolID=") +
           SqlStr(s.SchoolID) + QStringLiteral(" ");
}

// The list goes into the SQL exactly as it stands, so it must arrive as a finished, quoted and
// comma-separated list. An empty list means no restriction; without the early return it would give
// "in ()", which is a syntax error.
QString SportCondition(const QString &sportList, const char *column)
{
    if (sportList.isEmpty())
        return {};
    return QStringLiteral(" and ") + QLatin1String(column) + QStringLiteral(" in (") + sportList + QStringLiteral(") ");
}

// Window title and print title get the same text. The suffix needs both the caller's consent and a
// scope that includes leavers, so a table whose select ignores that choice can pass false and keep
// a plain title.
Job WithTitle(Job job, const Scope &s, const QString &title, bool leaversInTitle)
{
    job.Title = s.SchoolName + title + (leaversInTitle && s.IncludeLeavers ? LeaversSuffix : QString());
    job.PrnTitle = job.Title;
    return job;
}

// Gives a month two digits so that bounds compare correctly as text: "5" becomes "05", "11" stays,
// and an empty month takes the caller's default.
QString Pad(const QString &month, const char *whenEmpty)
{
    if (month.isEmpty())
        return QLatin1String(whenEmpty);
    return month.size() == 1 ? QStringLiteral("0") + month : month;
}

} // namespace

// ==== month range ===============================================================================

MonthRange MonthRangeOf(const QString &startText, const QString &endText)
{
    // Year is the first four characters and month the two after one separator of any kind:
    // "2023-5" gives "2023" and "5". Shorter text just yields empty parts.
    const QString startYear = startText.left(4).trimmed(), startMonth = startText.mid(5, 2).trimmed();
    const QString endYear = endText.left(4).trimmed(), endMonth = endText.mid(5, 2).trimmed();
    // A side without a year sets no bound, even if it has a month. A year alone covers the whole
    // year: "2023" on both sides gives 2023-01-01 and 2023-12-31.
    MonthRange r;
    if (!startYear.isEmpty())
        r.StartBound = startYear + QStringLiteral("-") + Pad(startMonth, "01") + QStringLiteral("-01");
    // The day is 31 for every month, even February. That is harmless in Conditions, which cuts the
    // bound to year and month.
    if (!endYear.isEmpty())
        r.EndBound = endYear + QStringLiteral("-") + Pad(endMonth, "12") + QStringLiteral("-31");
    // The subtitle shows the months as typed, not padded or defaulted, and a side that was left
    // empty shows only the year and month signs.
    if (!startYear.isEmpty() || !endYear.isEmpty())
        r.SubTitle = QStringLiteral("统计时间：") + startYear + QStringLiteral("年") + startMonth + QStringLiteral("月") +
                     QStringLiteral("--") + endYear + QStringLiteral("年") + endMonth + QStringLiteral("月");
    return r;
}

// Compares the first seven characters as text, both ends included: 2023-05-01 to 2023-08-31
// becomes left(column,7)>='2023-05' and <='2023-08'. This needs a column whose text starts with
// year, dash and two-digit month. With no bounds the result is empty and the select is
// unrestricted.
QString MonthRange::Conditions(const QString &column) const
{
    QString sql;
    // The boxes take any text: the bounds are quoted like every other value.
    if (!StartBound.isEmpty())
        sql += QStringLiteral(" and left(") + column + QStringLiteral(",7)>=") + SqlStr(StartBound.left(7)) +
               QStringLiteral(" ");
    if (!EndBound.isEmpty())
        sql += QStringLiteral(" and left(") + column + QStringLiteral(",7)<=") + SqlStr(EndBound.left(7)) +
               QStringLiteral(" ");
    return sql;
}

// ==== athlete counts ============================================================================

namespace {

// Splits one group by status: below 8 is training, 8 or 10 feed, 9 graduated, 19 declared. The
// tests sit inside the sums, so an athlete outside one column can still count in another, and a
// status such as 12 shows up in fEnroll alone.
const char *const CountColumns =
    " count(*) as fEnroll,sum(case when a.schoolStatus<8 then 1 else 0 end ) as Counts_Training"
    " ,sum(case when a.schoolStatus=8 or a.schoolStatus=10  then 1 else 0 end ) as Counts_Feed"
    " ,sum(case when a.schoolStatus=9  then 1 else 0 end ) as Counts_Graduated"
    " ,sum(case when a.schoolStatus=19  then 1 else 0 end ) as Counts_Declared";
// Kept as UTF-16 apart from the neighbouring pieces because of the Chinese values, which
// QLatin1String would garble. Both sums cover training athletes only, so they add up to
// Counts_Training when each of those has one of the two values.
const char16_t *const CountSexColumns = u" ,sum(case when a.schoolStatus<8 and a.fXB='男'  then 1 else 0 end ) as Counts_Male"
                                        u" ,sum(case when a.schoolStatus<8 and a.fXB='女'  then 1 else 0 end ) as Counts_Female";
// These too count only athletes in training. Two residence pictures still count the athlete once.
// The aliases must match the names in the members' field lists, including Have_SchoolCard, which
// differs from its column's spelling.
const char *const CountDocumentColumns =
    " ,sum(case when a.schoolStatus<8 and Have_Photo>0 then 1 else 0 end ) as HavePhotos"
    " ,sum(case when a.schoolStatus<8 and Have_FingerPrint>0 then 1 else 0 end ) as HaveFingers"
    " ,sum(case when a.schoolStatus<8 and Have_IDCard>0 then 1 else 0 end ) as HaveIDCards "
    " ,sum(case when a.schoolStatus<8 and (Have_Residence_1>0 or Have_Residence_2>0 ) then 1 else 0 end ) as "
    "Have_Residence "
    " ,sum(case when a.schoolStatus<8 and Have_SchollCard>0  then 1 else 0 end ) as Have_SchoolCard ";

// The outer join keeps athletes that have no school row; their b columns are null. A blank-key
// test on a b column then drops them, since a comparison with null is not true.
const char *const AthleteFrom = " from tbAthlete_info a left outer join tbAthlete_info_School b on a.OrgID=b.OrgID and "
                                "a.Schoolid=b.SchoolID and a.fGlid=b.AthleteID ";
// Adds the class table as c, joined to the school row inside the brackets because ClassID lives
// there. Selects that use c.CurrentGrade need this form.
const char *const AthleteGradeFrom =
    " from tbAthlete_info a left outer join ( tbAthlete_info_School b left outer join School..Info_Class c on "
    "b.Schoolid=c.Schoolid and b.ClassID=c.ClassID ) "
    " on a.OrgID=b.OrgID and a.Schoolid=b.SchoolID and a.fGlid=b.AthleteID ";
const char *const InTraining = " and a.schoolStatus<8 ";

// When the training filter is added: None leaves all statuses in the group, Always ignores the
// leavers choice, and UnlessLeavers adds it only when the scope excludes leavers.
enum class Status { None, Always, UnlessLeavers };

// The fixed texts of one count table. fields, captions and widths are semicolon lists read in
// parallel, so a column must be added to or removed from all three at the same position.
struct CountMember
{
    const char *head;
    Status status;
    const char *blankKey, *groupBy, *orderBy;
    const char16_t *fields, *captions, *widths, *title;
};

// Twelve entries, one key column and eleven counts. The grade table has ten columns and the team
// and coach table thirteen, so those carry their own widths.
const char16_t *const CountWidths = u"80C;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC";

// The key's number is the index, so the rows must stay in the order of CountKey: team, sending
// unit, grade, birth year, entry year, team with coach. A new key needs its row at the same
// position.
const CountMember &CountMemberOf(CountKey key)
{
    static const CountMember members[] = {
        {"select a.fCSXM ,", Status::None, " and rtrim(a.fCSXM)<>'' ", " group by a.fCSXM ",
         " order by Counts_Training DESC",
         u"fCSXM;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
         u"Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed",
         u"队伍;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数;毕业人数;输送人数",
         CountWidths, u"运动员统计表【队伍】"},
        {"select b.FromCounty,", Status::None, " and rtrim(b.FromCounty)<>'' ", " group by b.FromCounty ",
         " order by Counts_Training DESC",
         u"FromCounty;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
         u"Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed",
         u"选送单位;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数;毕业人数;输送人数",
         CountWidths, u"运动员统计表【选送单位】"},
        {"select c.CurrentGradeID,c.CurrentGrade,", Status::Always, " and rtrim(c.CurrentGrade)<>'' ",
         " group by c.CurrentGradeID,c.CurrentGrade ", " order by c.CurrentGradeID ",
         u"CurrentGrade;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
         u"Have_SchoolCard;Counts_Declared",
         u"在读年级;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数",
         u"80C;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC", u"运动员统计表【在读年级】"},
        {"select left(a.fCSLY,4) as Birthyear,", Status::UnlessLeavers, " and rtrim(a.fCSLY)<>'' ",
         " group by left(a.fCSLY,4) ", " order by left(a.fCSLY,4) DESC",
         u"Birthyear;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
         u"Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed",
         u"出生年份;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数;毕业人数;输送人数",
         CountWidths, u"运动员统计表【出生年份】"},
        {"select left(a.fXRXSJ,4) as Schoolyear,", Status::UnlessLeavers, " and rtrim(a.fXRXSJ)<>'' ",
         " group by left(a.fXRXSJ,4) ", " order by left(a.fXRXSJ,4) DESC",
         u"Schoolyear;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
         u"Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed",
         u"入校年份;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数;毕业人数;输送人数",
         CountWidths, u"运动员统计表【入校年份】"},
        {"select a.fCSXM ,a.fXJLXM,", Status::UnlessLeavers, " and rtrim(a.fXJLXM)<>'' ", " group by a.fCSXM ,a.fXJLXM",
         " order by a.fCSXM ,a.fXJLXM ",
         u"fCSXM;fXJLXM;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
         u"Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed",
         u"队伍;教练;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数;毕业人数;输送人数",
         u"80KC;60C;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC", u"运动员统计表【队伍教练】"},
    };
    return members[int(key)];
}

bool StatusApplies(Status status, const Scope &s)
{
    return status == Status::Always || (status == Status::UnlessLeavers && !s.IncludeLeavers);
}

} // namespace

// The pieces must join in SQL order. Each head ends with the comma that CountColumns relies on,
// and only the grade table takes the longer from clause, since its head names c. The blank-key
// condition removes athletes with no value to group by.
Job AthleteCountJob(CountKey key, const Scope &s)
{
    const CountMember &m = CountMemberOf(key);
    Job job;
    job.Sql = QLatin1String(m.head) + QLatin1String(CountColumns) + QString::fromUtf16(CountSexColumns) +
              QLatin1String(CountDocumentColumns) +
              QLatin1String(key == CountKey::Grade ? AthleteGradeFrom : AthleteFrom) + OrgAndSchool(s) +
              SportCondition(s.SportList, "a.fCSXM") +
              (StatusApplies(m.status, s) ? QLatin1String(InTraining) : QLatin1String()) + QLatin1String(m.blankKey) +
              QLatin1String(m.groupBy) + QLatin1String(m.orderBy);
    job.Fields = QString::fromUtf16(m.fields);
    job.Captions = QString::fromUtf16(m.captions);
    job.Widths = QString::fromUtf16(m.widths);
    // The leavers suffix is allowed only where the filter depends on that choice; the other tables
    // read the same either way.
    return WithTitle(job, s, QString::fromUtf16(m.title), m.status == Status::UnlessLeavers);
}

// ==== cross tables ==============================================================================

namespace {

// keyField and keyCaption are only the first column; CrossTableJob appends the team columns and
// the total. head has no trailing comma because each team column brings its own.
struct CrossMember
{
    const char *keyField;
    const char16_t *keyCaption, *title;
    const char *head;
    Status status;
    const char *blankKey, *groupBy, *orderBy;
};

// Indexed by the number of the key, so the row order must match CrossKey: sending unit, grade,
// birth year, entry year.
const CrossMember &CrossMemberOf(CrossKey key)
{
    static const CrossMember members[] = {
        {"FromCounty", u"选送单位", u"运动员统计表【队伍及选送单位】", "select b.FromCounty,count(*) as fEnroll ",
         Status::Always, " and rtrim(b.FromCounty)<>'' ", " group by b.FromCounty ", " order by fEnroll DESC"},
        {"CurrentGrade", u"在读年级", u"运动员统计表【队伍及在读年级】",
         "select c.CurrentGradeID,c.CurrentGrade,count(*) as fEnroll ", Status::Always,
         " and rtrim(c.CurrentGrade)<>'' ", " group by  c.CurrentGradeID,c.CurrentGrade ",
         " order by c.CurrentGradeID"},
        {"Birthyear", u"出生年份", u"运动员统计表【队伍及出生年份】",
         "select left(a.fCSLY,4) as Birthyear,count(*) as fEnroll ", Status::UnlessLeavers, " and rtrim(a.fCSLY)<>'' ",
         " group by left(a.fCSLY,4) ", " order by left(a.fCSLY,4) DESC"},
        {"Schoolyear", u"入校年份", u"运动员统计表【队伍及入校年份】",
         "select left(a.fXRXSJ,4) as Schoolyear,count(*) as fEnroll ", Status::UnlessLeavers,
         " and rtrim(a.fXRXSJ)<>'' ", " group by left(a.fXRXSJ,4) ", " order by left(a.fXRXSJ,4) DESC"},
    };
    return members[int(key)];
}

} // namespace

// Lists the team names of the school within the chosen sports. There is no status condition, so a
// team whose athletes have all left is listed too.
QString TeamQuerySql(const Scope &s)
{
    return QStringLiteral("select distinct(a.fCSXM) as XM from tbAthlete_info a ") + OrgAndSchool(s) +
           SportCondition(s.SportList, "a.fCSXM") + QStringLiteral(" order by XM ");
}

// Turns teams into columns: with teams A and B and column names T1 and T2 the fields become
// key;T1;T2;fEnroll, and T1 sums the rows whose team is A. The column names are written unquoted
// as SQL aliases, so they must be valid identifiers and distinct.
Job CrossTableJob(CrossKey key, const Scope &s, const QStringList &teams, const QStringList &columnNames)
{
    const CrossMember &m = CrossMemberOf(key);
    Job job;
    job.Fields = QLatin1String(m.keyField);
    job.Captions = QString::fromUtf16(m.keyCaption);
    job.Widths = QStringLiteral("80KC");
    QString teamColumns;
    // The shortest of the two lists and the MaxCrossTeams limit decides. Teams beyond it get no
    // column, but their athletes still count in fEnroll, so the total can exceed the sum of the
    // columns shown.
    const int n = std::min({int(teams.size()), MaxCrossTeams, int(columnNames.size())});
    for (int j = 0; j < n; ++j) {
        job.Fields += QLatin1Char(';') + columnNames[j];
        job.Captions += QLatin1Char(';') + teams[j];
        job.Widths += QStringLiteral(";60TC");
        // Team names come back from the server and are quoted like any other value.
        teamColumns += QStringLiteral(",sum(case when a.fCSXM=") + SqlStr(teams[j]) +
                       QStringLiteral(" then 1 else 0 end ) as ") + columnNames[j];
    }
    job.Fields += QStringLiteral(";fEnroll");
    job.Captions += QStringLiteral(";总计");
    job.Widths += QStringLiteral(";80TC");

    // The unit and grade tables put the status first or last; the year tables only without leavers.
    const QString status = StatusApplies(m.status, s) ? QLatin1String(InTraining) : QString();
    // Athletes without a team are left out, as they would raise the total without appearing under
    // a team.
    const QString named = QStringLiteral(" and rtrim(a.fCSXM)<>'' ");
    QString conditions;
    if (key == CrossKey::County)
        conditions = QLatin1String(m.blankKey) + named + status;
    else
        conditions = status + QLatin1String(m.blankKey) + named;
    job.Sql = QLatin1String(m.head) + teamColumns +
              QLatin1String(key == CrossKey::Grade ? AthleteGradeFrom : AthleteFrom) + OrgAndSchool(s) +
              SportCondition(s.SportList, "a.fCSXM") + conditions + QLatin1String(m.groupBy) +
              QLatin1String(m.orderBy);
    return WithTitle(job, s, QString::fromUtf16(m.title), m.status == Status::UnlessLeavers);
}

// ==== game-result statistics ====================================================================

namespace {

// Opens with a comma because it follows FirstPlaces. Each sum counts the results of one rank,
// which turns ranks into columns.
const char *const PlaceColumns =
    ",sum(case when gamerank=3 then 1 else 0 end ) as Counts3, sum(case when gamerank=4 then 1 else 0 end ) as "
    "Counts4 "
    ",sum(case when gamerank=5 then 1 else 0 end ) as Counts5, sum(case when gamerank=6 then 1 else 0 end ) as "
    "Counts6 "
    ",sum(case when gamerank=7 then 1 else 0 end ) as Counts7, sum(case when gamerank=8 then 1 else 0 end ) as "
    "Counts8 ";
// The class id is wrapped in min() because the statistics group by class name and not by id; it
// also serves to order the classes. There is no leading comma, so the head before it must end with
// one.
const char *const FirstPlaces = "min(isnull(b.id,99)) as id,sum(case when gamerank=1 then 1 else 0 end ) as Counts1, "
                                "sum(case when gamerank=2 then 1 else 0 end ) as Counts2 ";
// Opens three brackets and closes one. Exactly two of the joins that follow must close one each,
// and a last join without a closing bracket may come after them.
const char *const ResultsThree =
    " from ((( school..Result_game a left outer join school..info_gameClass b on a.gameClass=b.gameclass ) ";
// One bracket more than ResultsThree, for the selects that add a further join: three of the
// following pieces must each close one.
const char *const ResultsFour =
    " from (((( school..Result_game a left outer join school..info_gameClass b on a.gameClass=b.gameclass ) ";
// Both team joins are the same but for the closing bracket. The open form goes last in a chain
// whose brackets are already closed; the other closes one.
const char *const TeamJoinOpen = " left outer join School..Info_Team d on a.schoolID=d.SchoolID and a.teamid=d.TeamID ";
const char *const TeamJoinClosing =
    " left outer join School..Info_Team d on a.schoolID=d.SchoolID and a.teamid=d.TeamID ) ";

// Links a result to its coaches through Result_Game_Master and closes one bracket of the from
// clause. A result with two rows there yields two rows here and counts once for each coach. The
// staff tests sit in the join, so a mismatch leaves c null rather than dropping the result at this
// point.
QString CoachJoin(const Scope &s)
{
    return QStringLiteral(" left outer join (School..Result_Game_Master e left outer join  Info_Staff c on "
                          "e.schoolid=c.OrgSchoolid and e.MasterID=c.Staffid and c.StaffType=23 and c.OrgID=") +
           SqlStr(s.OrgID) + QStringLiteral(" ) on a.id=e.id and a.schoolid=e.schoolid)");
}

// Supplies h, the athlete's school row with FromCounty, and g, the athlete with team and status,
// and closes one bracket. The sport and leavers conditions of the result selects refer to g, so
// they need this join or one with the same alias.
QString AthleteJoin(const Scope &s)
{
    return QStringLiteral(" left outer join ( tbAthlete_info_School h left outer join tbAthlete_Info g on "
                          "h.orgid=g.OrgID and h.AthleteID=g.fGlid ) on a.schoolid=h.Schoolid and "
                          "a.AthleteID=h.Athleteid and h.OrgID=") +
           SqlStr(s.OrgID) + QStringLiteral(" )");
}

// Both branches state the same condition; they differ in letter case and the trailing blank.
// Whatever follows must therefore start with its own blank.
QString ResultSchool(const Scope &s)
{
    if (s.ChooserShown)
        return QStringLiteral(" where a.SchoolID=") + SqlStr(s.SchoolID) + QStringLiteral(" ");
    return QStringLiteral(" where a.schoolid=") + SqlStr(s.SchoolID);
}

// The school, month, member filter, sport and leavers conditions in the order the fill and the
// rated selects share.
QString ResultConditions(const Scope &s, const MonthRange &range, const char *filter)
{
    // A result without a matching athlete has a null g.schoolStatus, so the status test drops it
    // as well; with leavers included it stays unless a sport list removes it.
    return ResultSchool(s) + range.Conditions(QStringLiteral("gameDate")) + QLatin1String(filter) +
           SportCondition(s.SportList, "g.fCSXM") + (s.IncludeLeavers ? QString() : QStringLiteral(" and g.schoolStatus<8 "));
}

struct ResultLists
{
    const char16_t *fields, *captions, *widths, *title;
};

// Indexed by the number of the key, so the row order must match ResultKey: school, team, team with
// coach, sending unit. Only the last three have a score column, as only they have a score table.
const ResultLists &ResultListsOf(ResultKey key)
{
    static const ResultLists lists[] = {
        {u"gameClass;Counts1;Counts2;counts3;Counts4;Counts5;Counts6;Counts7;Counts8",
         u"赛事类别;第一名;第二名;第三名;第四名;第五名;第六名;第七名;第八名", u"120C;60C;60C;60C;60C;60C;60C;60C;60C",
         u"运动员参赛成绩统计表【按赛事类别】"},
        {u"TeamName;gameClass;Counts1;Counts2;counts3;Counts4;Counts5;Counts6;Counts7;Counts8;Score",
         u"运动队;赛事类别;第一名;第二名;第三名;第四名;第五名;第六名;第七名;第八名;系统评价分",
         u"80KQC;120C;60C;60C;60C;60C;60C;60C;60C;60C;80KC", u"运动队参赛成绩统计表【按赛事类别】"},
        {u"TeamName;Name;gameClass;Counts1;Counts2;counts3;Counts4;Counts5;Counts6;Counts7;Counts8;Score",
         u"运动队;教练姓名;赛事类别;第一名;第二名;第三名;第四名;第五名;第六名;第七名;第八名;系统评价分",
         u"60KQC;80KC;100C;60C;60C;60C;60C;60C;60C;60C;60C;80KC", u"运动队参赛成绩统计表【按带训教练】"},
        {u"FromCounty;gameClass;Counts1;Counts2;counts3;Counts4;Counts5;Counts6;Counts7;Counts8;Score",
         u"选送单位;赛事类别;第一名;第二名;第三名;第四名;第五名;第六名;第七名;第八名;系统评价分",
         u"80KQC;120C;60C;60C;60C;60C;60C;60C;60C;60C;80KC", u"选送单位参赛成绩统计表【按赛事类别】"},
    };
    return lists[int(key)];
}

// Keeps ranks 1 to 8 with a known class, a named team and a named coach. Since null fails these
// tests, the outer joins to class, team and staff behave like inner ones.
const char *const RatedFilter = " and gamerank>0 and gamerank<9 and rtrim(d.TeamName)<>'' and c.StaffType=23 and "
                                "c.Name<>'' and b.id is not null";

} // namespace

std::optional<QString> ScoreTableName(const QString &schoolID, const QString &userID, int draw)
{
    // Both become part of an identifier, where no quoting applies.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]*$"));
    // Anything but letters, digits and underscores gives no name at all, and the caller must stop
    // there. An empty id passes the pattern.
    if (!plain.match(schoolID).hasMatch() || !plain.match(userID).hasMatch())
        return std::nullopt;
    // School 12, user 7 and draw 345 give School..Temp_Athlete_Total_12_7_345. The draw tells
    // apart the tables of one user.
    return QStringLiteral("School..Temp_Athlete_Total_") + schoolID + QStringLiteral("_") + userID +
           QStringLiteral("_") + QString::number(draw);
}

// Creates and fills the score table with "select into", so the table must not exist yet. It holds
// one score per team, coach or sending unit over all game classes. The school table has no scores
// and gets an empty string, which must not be run.
QString ResultFillSql(ResultKey key, const Scope &s, const MonthRange &range, const QString &table)
{
    const char *head = nullptr, *filter = nullptr, *grouping = nullptr;
    switch (key) {
    case ResultKey::School:
        return {};
    case ResultKey::Team:
        // A result earns its class's base score plus 100 minus ten per rank: with a base of 50,
        // rank 1 gives 140 and rank 8 gives 70. The rank condition in each filter keeps unplaced
        // results out of the sum.
        head = "select a.TeamID,sum(b.BaseScore+100-gameRank*10) as score into ";
        filter = RatedFilter;
        grouping = " group by a.TeamID ";
        break;
    case ResultKey::TeamCoach:
        head = "select e.MasterID,sum(b.BaseScore+100-gameRank*10) as score into ";
        filter = " and gamerank>0 and gamerank<9 and c.Name<>'' and b.id is not null ";
        grouping = " group by e.MasterID ";
        break;
    case ResultKey::County:
        head = "select h.FromCounty,sum(b.BaseScore+100-gameRank*10) as score into ";
        filter = RatedFilter;
        grouping = " group by h.FromCounty ";
        break;
    }
    // The conditions must match those of the statistic that reads the table. A fill with other
    // months or sports would show scores that do not belong to the places beside them.
    return QLatin1String(head) + table + QLatin1String(ResultsThree) + CoachJoin(s) + AthleteJoin(s) +
           QLatin1String(TeamJoinOpen) + ResultSchool(s) + range.Conditions(QStringLiteral("gameDate")) +
           QLatin1String(filter) + SportCondition(s.SportList, "g.fCSXM") +
           (s.IncludeLeavers ? QString() : QStringLiteral(" and g.schoolStatus<8 ")) + QLatin1String(grouping);
}

// Builds the select that counts places per class and, except for the school table, joins the score
// table f. f has one score per key, repeated on each class line of that key; min() around it only
// satisfies the grouping. If two team ids share a name, the team table shows the lower score.
Job ResultStatisticJob(ResultKey key, const Scope &s, const MonthRange &range, const QString &table)
{
    const ResultLists &l = ResultListsOf(key);
    Job job;
    job.Fields = QString::fromUtf16(l.fields);
    job.Captions = QString::fromUtf16(l.captions);
    job.Widths = QString::fromUtf16(l.widths);
    job.SubTitle = range.SubTitle;
    const QString places = QLatin1String(FirstPlaces) + QLatin1String(PlaceColumns);
    switch (key) {
    case ResultKey::School:
        // Here c is the athlete's school row, not the coach as in the other cases. No coach join
        // is made, so coaches cannot multiply the results. table is not used.
        job.Sql = QStringLiteral("select a.gameClass,") + places + QLatin1String(ResultsThree) +
                  QStringLiteral(" left outer join ( tbAthlete_info_School c left outer join tbAthlete_Info g on "
                                 "c.orgid=g.OrgID and c.AthleteID=g.fGlid ) on a.schoolid=c.Schoolid and "
                                 "a.AthleteID=c.Athleteid and c.OrgID=") +
                  SqlStr(s.OrgID) + QStringLiteral(" )") + QLatin1String(TeamJoinClosing) + ResultSchool(s) +
                  SportCondition(s.SportList, "g.fCSXM") + range.Conditions(QStringLiteral("gameDate")) +
                  QStringLiteral(" and gamerank>0 and gamerank<9  and rtrim(d.TeamName)<>'' and b.id is not null ") +
                  (s.IncludeLeavers ? QString() : QStringLiteral(" and g.schoolStatus<8 ")) +
                  QStringLiteral(" group by a.gameClass ") + QStringLiteral(" order by min(isnull(b.id,99)),a.gameClass");
        break;
    case ResultKey::Team:
        // The score table is the fourth join, after all brackets are closed, which is why this
        // case starts from ResultsFour. Teams come best score first, and the classes within a team
        // by id.
        job.Sql = QStringLiteral("select d.TeamName,a.gameClass,") + places + QStringLiteral(",min(f.Score) as score ") +
                  QLatin1String(ResultsFour) + CoachJoin(s) + AthleteJoin(s) + QLatin1String(TeamJoinClosing) +
                  QStringLiteral(" left outer join ") + table + QStringLiteral(" f on a.TeamID=f.TeamID ") +
                  ResultConditions(s, range,
                                   " and gamerank>0 and gamerank<9  and rtrim(d.TeamName)<>'' and c.StaffType=23 and "
                                   "c.Name<>'' and b.id is not null ") +
                  QStringLiteral(" group by d.TeamName,a.gameClass ") +
                  QStringLiteral(" order by min(f.Score) DESC,d.TeamName,min(isnull(b.id,99)),a.gameClass");
        break;
    case ResultKey::TeamCoach:
        // The scores hang on the coach, so f is joined to e inside the coach brackets and
        // CoachJoin cannot be used. The chain stays at three brackets. Sorting is by team first,
        // then by the coach's score.
        job.Sql =
            QStringLiteral("select d.TeamName,e.MasterID,c.Name,a.gameClass,") + places +
            QStringLiteral(",min(f.score) as Score ") + QLatin1String(ResultsThree) +
            QStringLiteral(" left outer join ((School..Result_Game_Master e left outer join ") + table +
            QStringLiteral(" f on e.MasterID=f.MasterID ) ") +
            QStringLiteral(" left outer join  Info_Staff c on e.schoolid=c.OrgSchoolid and e.MasterID=c.Staffid and "
                           "c.StaffType=23 and c.OrgID=") +
            SqlStr(s.OrgID) + QStringLiteral(" ) on a.id=e.id and a.schoolid=e.schoolid )") + AthleteJoin(s) +
            QLatin1String(TeamJoinOpen) +
            ResultConditions(s, range, " and gamerank>0 and gamerank<9 and c.Name<>'' and b.id is not null") +
            QStringLiteral(" group by d.TeamName,e.MasterID,c.Name,a.gameClass ") +
            QStringLiteral(" order by d.TeamName,min(f.score) DESC,c.Name,min(isnull(b.id,99)),a.gameClass");
        break;
    case ResultKey::County:
        // The scores hang on the sending unit, so f is joined to h inside the athlete brackets and
        // this text stands in for AthleteJoin, keeping the same aliases.
        job.Sql = QStringLiteral("select h.FromCounty,a.gameClass,") + places +
                  QStringLiteral(",min(f.Score) as score ") + QLatin1String(ResultsFour) + CoachJoin(s) +
                  QStringLiteral(" left outer join (( tbAthlete_info_School h left outer join tbAthlete_Info g on "
                                 "h.orgid=g.OrgID and h.AthleteID=g.fGlid ) ") +
                  QStringLiteral(" left outer join ") + table + QStringLiteral(" f on h.FromCounty=f.FromCounty ) ") +
                  QStringLiteral(" on a.schoolid=h.Schoolid and a.AthleteID=h.Athleteid and h.OrgID=") +
                  SqlStr(s.OrgID) + QStringLiteral(" )") + QLatin1String(TeamJoinClosing) +
                  ResultConditions(s, range,
                                   " and gamerank>0 and gamerank<9  and rtrim(d.TeamName)<>'' and c.StaffType=23 and "
                                   "c.Name<>'' and b.id is not null ") +
                  QStringLiteral(" group by h.FromCounty,a.gameClass ") +
                  QStringLiteral(" order by min(f.Score) DESC,h.FromCounty,min(isnull(b.id,99)),a.gameClass");
        break;
    }
    return WithTitle(job, s, QString::fromUtf16(l.title), true);
}

// The score table is an ordinary table without the # of a session table, so the server keeps it
// until this runs. Run it only after the statistic has been read.
QString DropTableSql(const QString &table)
{
    return QStringLiteral(" drop table ") + table;
}

// ==== feed statistics ===========================================================================

namespace {

// No status test is needed here, unlike in CountSexColumns, because each feed table already
// restricts the rows to fed athletes.
const char16_t *const FeedSexColumns = u" ,sum(case when  a.fXB='男'  then 1 else 0 end ) as Counts_Male"
                                       u" ,sum(case when  a.fXB='女'  then 1 else 0 end ) as Counts_Female";
// The patterns are independent of each other, so one feed type can match several columns or none,
// and the columns need not add up to Counts_Feed. The two provincial columns each need a second
// word to tell school from team.
const char16_t *const FeedClassColumns =
    u" ,sum(case when b.FeedType like '%高等院校%'  then 1 else 0 end ) as Counts_HighSchool"
    u" ,sum(case when b.FeedType like '%省%' and b.FeedType like '%体校%' then 1 else 0 end ) as Counts_ProvinceSchool"
    u" ,sum(case when b.FeedType like '%国家%'  then 1 else 0 end ) as Counts_Nation"
    u" ,sum(case when b.FeedType like '%解放军%'  then 1 else 0 end ) as Counts_Army"
    u" ,sum(case when b.FeedType like '%省%' and b.FeedType like '%集训%' then 1 else 0 end ) as Counts_ProvinceTeam";
// Adds the coaches to the athlete join. An athlete linked to two coaches counts under both; one
// without a matching coach stays, with a null name that the head replaces by a fixed text.
const char *const FeedCoachFrom =
    " from (tbAthlete_info a left outer join tbAthlete_info_School b on a.OrgID=b.OrgID and a.Schoolid=b.SchoolID and "
    "a.fGlid=b.AthleteID ) "
    "\tleft outer join (info_athlete_Staff c left outer join Info_Staff d on c.OrgID=d.OrgID and c.StaffID=d.StaffID "
    "and d.StaffType=23 )on a.OrgID=c.OrgID and a.fGlid=c.AthleteID ";
// The same two statuses that CountColumns counts as Counts_Feed.
const char *const FedStatus = " and ( a.schoolStatus=8 or a.schoolStatus=10 ) ";

// head is UTF-16 because the coach table's head contains Chinese text; count, status, groupBy and
// orderBy are plain ASCII.
struct FeedMember
{
    const char16_t *head;
    const char *count, *status, *groupBy, *orderBy;
    const char16_t *fields, *captions, *widths, *title;
};

// Indexed by the number of the key, so the row order must match FeedKey: team, receiving unit,
// team with coach. The unit row writes out its status condition because it also drops blank feed
// types and those not sorting after 'A'.
const FeedMember &FeedMemberOf(FeedKey key)
{
    static const FeedMember members[] = {
        {u"select a.fCSXM ", " ,count(*) as Counts_Feed", FedStatus, " group by a.fCSXM  ", " order by Counts_Feed DESC ",
         u"fCSXM;Counts_Feed;Counts_Male;Counts_Female;Counts_HighSchool;Counts_ProvinceSchool;Counts_Nation;Counts_Army;"
         u"Counts_ProvinceTeam",
         u"队伍;输送人数;男生人数;女生人数;至高等院校;至省体校;至国家队;至解放军;至省队",
         u"80KC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC", u"向上输送运动员统计表【队伍】"},
        {u"select b.FeedType, b.FeedUnit ", " ,count(*)  as Counts_Feed",
         " and ( a.schoolStatus=8 or a.schoolStatus=10 ) and b.FeedType<>'' and b.FeedType>'A'  ",
         " group by b.FeedType, b.FeedUnit  ", " order by b.FeedType, b.FeedUnit ",
         u"FeedType;FeedUnit;Counts_Feed;Counts_Male;Counts_Female", u"输送类别;输送单位;输送人数;男生人数;女生人数",
         u"80KC;120C;60TC;60TC;60TC", u"向上输送运动员统计表【输送单位】"},
        {u"select a.fCSXM,isnull(d.name,'未知教练') as Name ", " ,count(*) as  Counts_Feed", FedStatus,
         " group by a.fCSXM ,d.name ", " order by a.fCSXM, Counts_Feed DESC ",
         u"fCSXM;Name;Counts_Feed;Counts_Male;Counts_Female;Counts_HighSchool;Counts_ProvinceSchool;Counts_Nation;"
         u"Counts_Army;Counts_ProvinceTeam",
         u"队伍;教练姓名;输送人数;男生人数;女生人数;至高等院校;至省体校;至国家队;至解放军;至省队",
         u"80KC;80C;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC", u"向上输送运动员统计表【教练】"},
    };
    return members[int(key)];
}

} // namespace

// Same assembly as the count tables, with the months applied to the feed date in b. Athletes
// without a feed date drop out as soon as a bound is set. The unit table skips the class columns,
// since it already groups by feed type, and only the coach table needs the longer from clause.
Job FeedStatisticJob(FeedKey key, const Scope &s, const MonthRange &range)
{
    const FeedMember &m = FeedMemberOf(key);
    Job job;
    job.Sql = QString::fromUtf16(m.head) + QLatin1String(m.count) + QString::fromUtf16(FeedSexColumns) +
              (key == FeedKey::FeedUnit ? QString() : QString::fromUtf16(FeedClassColumns)) +
              QLatin1String(key == FeedKey::TeamCoach ? FeedCoachFrom : AthleteFrom) + OrgAndSchool(s) +
              QLatin1String(m.status) + range.Conditions(QStringLiteral("b.FeedTime")) +
              SportCondition(s.SportList, "a.fCSXM") + QLatin1String(m.groupBy) + QLatin1String(m.orderBy);
    job.Fields = QString::fromUtf16(m.fields);
    job.Captions = QString::fromUtf16(m.captions);
    job.Widths = QString::fromUtf16(m.widths);
    job.SubTitle = range.SubTitle;
    return WithTitle(job, s, QString::fromUtf16(m.title), true);
}

} // namespace SchoolReports
