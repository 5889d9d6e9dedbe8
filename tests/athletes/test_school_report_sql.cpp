// A sports school's printouts from the athlete page, as texts: every select against the exact
// statement with the values in place, the role rules by table, and values carrying quotes kept
// inside their literals.
#include "schoolreports/SchoolReportSql.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace SchoolReportSql;

namespace {

// The statements as they stand, with their placeholders.
const QString Cert0 = QStringLiteral(
    R"(select 0 as Type,athleteID,a.id as ResultID,left(gameDate,4) as GameYear,gameClass,gameName,gameDate,GameAddr,GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,e.TeamName as SportName,c.Name as masterName from ( school..Result_Game a left outer join school..Info_Team e on a.schoolid=e.schoolID and a.TeamID=e.TeamID )  left outer join ( school..result_game_master b left outer join Info_Staff c on b.schoolid=c.Orgschoolid and b.masterid=c.Staffid and c.StaffType=23 ) on a.id=b.id and a.schoolid=b.schoolid  where a.SchoolID='<school id>' and a.AthleteID='<athlete id>' <id-card part> order by gameDate DESC, ResultID DESC)");
// Spliced into Cert0 in place of <id-card part>. It picks rows filed under the same ID card but
// another athlete id. Both halves must list the same 16 columns in the same order, because SQL
// matches union columns by position. The order by of Cert0 follows the splice and so sorts the
// union as a whole. The blanks at both ends belong to the text, since the tests compare it
// exactly.
const QString Cert0card = QStringLiteral(
    R"( union select Type,athleteID,a.ResultID,EnrollYear as GameYear,case when Type=0 then gameClass else gameClass+'*' end  as gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,b.Name as masterName  from  IRS_GameResult_Athlete a  left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID  where a.OrgID='<org id>'  and a.IDCardNo='<id card>' and Type=2  and a.AthleteID<>'<athlete id>' )");
// Used when IsSchoolOrg is 1. Coach names come straight from the Coaches column, so the join to a
// master table that Cert0 needs is absent here. Types 0 and 1 are read in this half and Type 2 is
// left to the union part, so no row is fetched by both.
const QString Cert1 = QStringLiteral(
    R"(select Type,athleteID,a.ResultID,EnrollYear as GameYear,case when Type=0 then gameClass else gameClass+'*' end  gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,Coaches as masterName from  IRS_GameResult_Athlete a where a.OrgID='<org id>'  and a.SchoolID='<school id>' and a.AthleteID='<athlete id>' and Type in (0,1) <id-card part> order by ResultID DESC)");
// The counterpart of Cert0card for Cert1. It differs in the source of GameYear and in taking
// Coaches instead of joining the coach table, so the two card parts can't be swapped.
const QString Cert1card = QStringLiteral(
    R"( union select Type,athleteID,a.ResultID,left(gameDate,4) as GameYear,case when Type=0 then gameClass else gameClass+'*' end  gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,Coaches as masterName  from  IRS_GameResult_Athlete a  where a.OrgID='<org id>'  and a.IDCardNo='<id card>' and Type=2  and a.AthleteID<>'<athlete id>' )");
// The test on b.OrgID sits in the where clause, so a level row without a matching athlete drops
// out in spite of the left outer join. The template has a blank on both sides of <filter> and the
// role filters bring their own, which gives double blanks that the exact comparison expects.
const QString Level = QStringLiteral(
    R"(select b.fCSXM, b.fXM,b.fXB,left(b.fcsly,4) as Birthyear,[level],[levelDate],[GameName],[LevelEvent],[levelResult],[LevelRank],left([RequestTime],7) as RequestDate,a.[Remark]   from school..[Result_level] a left outer join tbAthlete_info b on a.SchoolID=b.schoolID and a.athleteID=b.fGlid  where b.OrgID='<org id>'  and a.SchoolID='<school id>'   and left(RequestTime,4)='<year>' <filter> order by b.fCSXM,b.fXM)");
// The year goes in at three places: the EnrollYear condition and the two nested replace calls that
// cut it from the date. With 2021, a gameDate of 2021-05-03 is returned as 05-03 in GameDate1, and
// one starting with 2021年 loses that prefix in the same way. Rows with a Type other than 0 get a
// star after their class.
const QString Result = QStringLiteral(
    R"(select Type,b.fCSXM, b.fXM ,b.fXB,[SportName],[EnrollYear],[gameName],case when Type=0 then gameClass else gameClass+'*' end  gameClass,[gameDate],replace(replace(gameDate,'<year>年',''),'<year>-','' ) as GameDate1,Ismain,[gameAddr],[GameGroup]+[EventName] as GameEventName,[gameResult],[gameRank],[Remark],[Coaches] from IRS_GameResult_Athlete a  left outer join tbAthlete_info b on a.OrgID=b.OrgID and a.athleteID=b.fGlid  where b.OrgID='<org id>'  and a.SchoolID='<school id>'   and EnrollYear='<year>' <filter> order by SportName,[EnrollYear] DESC,[gameDate] DESC,b.fXM)");
// A sport that belongs to no group falls back to its own name through isnull, so GroupSport is
// filled for such coaches too. SQL Server doesn't accept a select alias in the where clause, which
// is why the group filter has to repeat the whole isnull expression instead of naming GroupSport.
const QString Coaches = QStringLiteral(
    R"(select isnull(e.GroupName,a.sport) as GroupSport,a.Name,a.coachclass,Gender,left(a.Birthday,7) as Birth,[Nation],[Local],[School],[Major],[Education],[Degree],left([GraduateTime],7) as GraduateTime,[Politics],left([PoliticsTime],4) as PoliticsTime  ,left([TeacherAge],7) as WorkTime,left([UnitTime],7) as UnitTime,[Duty],left([DutyTime],7) as DutyTime,[Professional],left([ProfessionalTime],7) as ProfessionalTime,[DutyType],[DutyLevel],idcard,[Remark] from Info_staff a  left outer join (school..Info_Master_Group_Team d left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid and d.GroupID=e.GroupID )  on a.OrgSchoolID=d.schoolid and a.Sport=d.TeamName  where a.OrgID='<org id>' and StaffType=23  and a.OrgSchoolID='<school id>' <group filter> order by GroupSport,Name )");
// The coach narrows the list through a subselect on Info_Athlete_Staff, where IsInDuty<>0 leaves
// out assignments that are no longer active. The outer select never joins that table, so an
// athlete with several assignment rows for the coach isn't repeated on their account.
const QString Coachathletes = QStringLiteral(
    R"(select a.fCSXM,a.fXM,a.fXB,left(fCSly,7) as Birth,fQG,fBKDD,case when isnull(b.FromCounty,'')<>'' then b.FromCounty else b.fromUnit end as FromUnit   ,left(a.fcxsj,7) as fCXSJ,left(a.fXRXSJ,7) as fXRXSJ,fSFZ,Remark,left(TeamDate,7) as TriningStart,left(TeamDateEnd,7) as TrainingEnd,Quality,a.fXJLXM   ,case when b.AthleteFlag=0 then '正式' when b.AthleteFlag=1 then '集训' when b.AthleteFlag=2 then '临时集训' when b.AthleteFlag=8 then '已输送' when b.AthleteFlag=9 then '已退役' end as Type   from tbAthlete_info a left outer join tbAthlete_info_School b on a.OrgID=b.OrgID and a.fGlid=b.AthleteID  where a.OrgID='<org id>'  and a.SchoolID='<school id>'  and a.fGlid in ( select AthleteID from Info_Athlete_Staff where OrgID='<org id>'  and StaffID='<coach id>' and IsInDuty<>0 )  order by a.fCSXM,b.AthleteFlag,a.fXM )");
// The year for table c stands in the join condition, not in the where clause. An athlete without a
// class row for that year therefore stays in the list with 未获得成绩; moved into the where clause, the
// condition would remove him. A class of 0 is sorted as 99, behind the numbered classes.
const QString RcCur = QStringLiteral(
    R"(select b.fCSXM as SportName, b.fXM ,b.fXB,b.fXRXSJ,b.fCXSJ,b.fXJLXM,a.FromCounty , case when c.ResultClassID>0 then '第'+convert(varchar(10),c.ResultClassID)+'档' else '未获得成绩' end as ResultClass , case when c.BestResultClassID>0 then '第'+convert(varchar(10),c.BestResultClassID)+'档' else '无记录' end as BestResultClassID ,c.BestResultYear  from ( tbAthlete_Info_School a left outer join tbAthlete_info b on a.OrgID=b.OrgID and a.SchoolID=b.SchoolID and a.athleteID=b.fGlid )  left outer join tbAthlete_Info_School_ResultClass c on a.OrgID=c.OrgID and a.SchoolID=c.SchoolID and a.AthleteID=c.AthleteID and c.EnrollYear='<Y>'  where b.OrgID='<OrgID>'  and a.SchoolID='<SchoolID>'   and a.LastResultYear='<Y>'  and a.ResultClassID>0 <filter> order by b.fCSXM,case when c.ResultClassID=0 then 99 else c.ResultClassID end,b.fXM)");
// Takes the classes from the athlete's own school row, so table c and its year condition aren't
// needed. Sorting uses the smaller of the two numbers when a best class exists: current 3 with
// best 1 sorts as 1, while current 2 with best 0 sorts as 2.
const QString RcAll = QStringLiteral(
    R"(select b.fCSXM as SportName, b.fXM ,b.fXB,b.fXRXSJ,b.fCXSJ,b.fXJLXM,a.FromCounty,a.LastResultYear , case when a.ResultClassID>0 then '第'+convert(varchar(10),a.ResultClassID)+'档' else '未获得成绩' end as ResultClass , case when a.BestResultClassID>0 then '第'+convert(varchar(10),a.BestResultClassID)+'档' else '无记录' end as BestResultClassID ,a.BestResultYear  from  tbAthlete_Info_School a left outer join tbAthlete_info b on a.OrgID=b.OrgID and a.SchoolID=b.SchoolID and a.athleteID=b.fGlid   where b.OrgID='<OrgID>'  and a.SchoolID='<SchoolID>'   and a.ResultClassID>0 <filter> order by b.fCSXM,case when a.BestResultClassID>0 and a.BestResultClassID<a.ResultClassID then a.BestResultClassID when a.ResultClassID>0 then a.ResultClassID  else 99 end,b.fXM)");
const QString LevelRecord = QStringLiteral(
    R"(select *,left([RequestTime],7) as RequestDate from school..result_level where SchoolID='<SchoolID>' and AthleteID='<athlete id>'  order by Leveldate DESC)");
// Several columns are chosen by fallback. The sex comes from the athlete, then from the ID-card
// table, then becomes X. The birth month is cut from the card number when there is one:
// 320102201107071206 has 2011 at positions 7 to 10 and 07 at 11 to 12, giving 2011-07; otherwise
// it is the first seven characters of fcsly.
const QString Listed = QStringLiteral(
    R"(select a.fGlid,a.fxm,a.fdbdw,a.fcsxm,a.fQG,a.fjzxm,a.fJZSJ,d.FromCounty,a.Approve_Back,' ' as SpaceField,case when (a.fxb is null or rtrim(a.fxb)='') and c.fxb is null then 'X' when a.fxb is null or rtrim(a.fxb)='' then c.fxb else a.fxb end as fxb,fzch as zch,left(fzcsj,4) as zcsj,left(a.fCXSJ,7) as fCXSJ,a.fKSH,fcsly,fgl,bz_xp,bz_zw,bz_kh,fXJDAH,fSFSWHJ,fxtxmc,fSFJL,fYDBDW,fJLKSSJ+'~'+fJLJZSJ as fJLSJ,d.fromUnit,d.FromCounty,d.fromUnitMaster ,case when a.fXJLXM is null or a.fXJLXM='' then '【无】' else a.fXJLXM end as fXJLXM ,case when a.fBKDD is not null and a.fBKDD<>'' then a.fBKDD  when e.CurrentGrade is not null and e.CurrentGrade<>''  then e.CurrentGrade else '【无】' end as Grade ,case when d.Quality='未分类' or d.Quality='null' then '' else d.Quality end as Quality ,case when d.AthleteFlag=0 then '正式' when d.AthleteFlag=8 then '已输送' when d.AthleteFlag=9 then '已退役' else case when d.Quality<>'' then d.Quality else '集训' end end as Type ,case when d.AthleteFlag=1 or d.AthleteFlag=2 then left(d.teamDate,7) else '' end as TrainStart,case when d.AthleteFlag=1 or d.AthleteFlag=2 then left(d.TeamDateEnd,7) else '' end as TrainEnd,case when a.SchoolStatus=8 then rtrim(FeedUnit)+'(转正)'  when a.SchoolStatus=10 then rtrim(FeedUnit)+'(输送)' else fBZ end as SchoolStatus ,case when rtrim(a.IDCardNo)<>'' then a.IDCardNo else a.fsfz end as idcardno ,case when rtrim(a.IDCardNo)<>'' then SubString(a.IDCardNo,7,4)+'-'+SubString(a.IDCardNo,11,2) else left(a.fcsly,7) end as fcsny ,case when isnull(SchoolCardNo,'')<>'' then '√' else '' end as HaveSchoolCardNo ,left (a.fXRXSJ,7) as fXRXSJ ,BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as Dorm,e.ClassName  from  ( tbAthlete_Info a  left outer join tbAthlete_IDCard c on a.fGLID=c.fGlid )  left outer join (tbAthlete_Info_School d left outer join School..Info_Class e on d.schoolID=e.SchoolID and d.ClassID=e.ClassID ) on a.OrgID=d.OrgID and a.fGlid=d.AthleteID  where a.OrgID='<OrgID>'  and a.SchoolID='<SchoolID>'  <id list> order by a.fCSXM,a.fXM)");
// Line-up entries are the rows of IRS_GameResult_Athlete with Type=9, a type that the certificate
// selects don't ask for. The result columns are read as they are, and the captions of the job give
// them their line-up meaning.
const QString Lineup = QStringLiteral(
    R"(select Type,a.athleteID,c.fxm as Name,c.fXB,left(c.fCSLY,7) as Birth,c.fXRXSJ,d.TeamDate,d.FromCounty,gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,a.Coaches,a.Remark,a.SchoolID,a.SportName from  IRS_GameResult_Athlete a left outer join (tbAthlete_info c  left outer join tbAthlete_Info_School d on c.OrgID=d.OrgID and c.fGlid=d.athleteID ) on a.OrgID=c.OrgID and a.AthleteID=c.fGlid  where a.OrgID='<OrgID>'  and a.SchoolID='<SchoolID>' and Type=9  and a.EnrollYear='<ServerYear>' <filter> order by a.GameName,a.SportName,c.fXM)");

// The role filters as they stand, on b (the yearly totals, result classes, national roster).
const QString GroupFilterB = QStringLiteral(
    " and b.fCSXM in ( select  distinct g.TeamName from School..Info_Master_Group_Team  g left outer join "
    "School..Info_Master_Group  h on g.SchoolID=h.SchoolID and g.GroupID=h.GroupID where g.SchoolID='SC01' and "
    "h.GroupName='水上中心'  ) ");
// The same filter with two blanks after the leading "and", as some statements write it. The
// replaced text occurs once, so the inner conditions keep their spacing. The copy is needed
// because QString::replace changes the string it is called on and GroupFilterB is constant.
const QString GroupFilterBWide = QString(GroupFilterB).replace(" and b.fCSXM", " and  b.fCSXM");
// The union adds the user's own sport to those listed for him in Info_Staff_Sports, so a coach
// with no rows in that table still gets his own sport. The organisation, staff id and sport
// written here must agree with the values User() sets.
const QString StaffSportsB = QStringLiteral(" and b.fCSXM in ( select SportName from Info_Staff_Sports  where "
                                            "OrgID='320101'  and StaffID='C07'  union select '游泳' as SportName ) ");
// Narrows by athlete id instead of by sport: the athletes currently assigned to this staff member.
const QString TrainedB = QStringLiteral(" and b.fGlid in ( select AthleteID from Info_Athlete_Staff where "
                                        "OrgID='320101'  and StaffID='C07' and IsInDuty<>0 ) ");

// Puts values into a template. The text is taken by value, so the shared constants stay untouched.
// A placeholder is replaced wherever it occurs, and one that isn't in the list stays in the text,
// where it makes the comparison fail.
QString Fill(QString text, const std::vector<std::pair<const char *, QString>> &values)
{
    // The pairs are applied in the order given and each works on the result of the one before. A
    // value that itself contains placeholders must therefore go in before the pairs that fill
    // them.
    for (const auto &[name, value] : values)
        text.replace(QString::fromLatin1(name), value);
    return text;
}

// The id is expected in the statements and the name in the titles, so a mix-up of the two fields
// shows up in nearly every job tested below.
const School TheSchool{QStringLiteral("SC01"), QStringLiteral("演示市体育运动学校")};

// Builds a user from the parts the role rules look at: flag, power, coach group and sports flag.
// The ids and the sport are fixed, and the filter constants above contain the same values, so a
// change here must be made there as well.
Session User(int flag, int power, const QString &group = QString(), bool sportsFlag = false)
{
    Session s;
    s.OrgID = QStringLiteral("320101");
    s.StaffID = QStringLiteral("C07");
    s.Sport = QStringLiteral("游泳");
    s.CoachGroup = group;
    // Set for every user, while CoachGroup stays empty unless a group is passed. The two are read
    // in different places: the coach list of a power-3 coach takes its group from here, whereas
    // the roster restriction writes the name from CoachGroup.
    s.CoachSportGroup = QStringLiteral("水上中心");
    s.UserFlag = flag;
    s.UserPower = power;
    s.SportsFlag = sportsFlag;
    return s;
}

// Equal to the CoachSportGroup that User() sets, so one expected text serves for a group passed
// explicitly and for the coach's own.
const QString Group = QStringLiteral("水上中心");

} // namespace

// Runs both organisation kinds, first without an ID card and then with one, on a single input
// object that keeps its values from step to step.
TEST(SchoolReportSqlTest, CertificateSelectByOrganisationKindAndIDCard)
{
    CertificateInput in;
    in.OrgID = QStringLiteral("320101");
    in.SchoolID = QStringLiteral("SC01");
    in.AthleteID = QStringLiteral("AT0007");
    const std::vector<std::pair<const char *, QString>> values = {{"<school id>", in.SchoolID},
                                                                  {"<athlete id>", in.AthleteID},
                                                                  {"<org id>", in.OrgID},
                                                                  {"<id card>", QStringLiteral("320102201107071206")}};
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        in.IsSchoolOrg = kind;
        const QString statement = kind == 0 ? Cert0 : Cert1;
        const QString cardPart = kind == 0 ? Cert0card : Cert1card;
        // Without a card the union part must vanish completely, leaving just the two blanks that
        // surround its placeholder. The field is cleared in each pass because the previous one
        // left a card in it.
        in.IDCard.clear();
        EXPECT_EQ(CertificateSql(in), Fill(statement, {{"<id-card part>", QString()}})
                                          .replace("<school id>", in.SchoolID)
                                          .replace("<athlete id>", in.AthleteID)
                                          .replace("<org id>", in.OrgID));
        in.IDCard = QStringLiteral("320102201107071206");
        // The inner Fill has to come first. It splices in the union part, whose own placeholders
        // for organisation, card and athlete are then filled by the outer call; in the reverse
        // order they would stay in the expected text.
        EXPECT_EQ(CertificateSql(in), Fill(Fill(statement, {{"<id-card part>", cardPart}}), values));
    }
    // The year comes from the game date in the school's own results and from the registration
    // year in the organisation's, and the other way round in the union part.
    in.IsSchoolOrg = 0;
    EXPECT_TRUE(
        CertificateSql(in).startsWith("select 0 as Type,athleteID,a.id as ResultID,left(gameDate,4) as GameYear"));
    // The input still holds the card from the last pass of the loop, which is why this statement
    // has a union part to look at.
    EXPECT_TRUE(CertificateSql(in).contains(" union select Type,athleteID,a.ResultID,EnrollYear as GameYear"));
    // An ID card or id carrying a quote stays inside its literal.
    in.IDCard = QStringLiteral("32' or '1'='1");
    // Each single quote is doubled: 32' or '1'='1 becomes 32'' or ''1''=''1. The server reads the
    // whole as one card number, and the condition on Type that follows keeps its effect.
    EXPECT_TRUE(CertificateSql(in).contains("a.IDCardNo='32'' or ''1''=''1' and Type=2"));
}

TEST(SchoolReportSqlTest, CertificateTexts)
{
    CertificateInput in;
    in.SchoolName = QStringLiteral("演示市体育运动学校");
    in.Sport = QStringLiteral("游泳");
    in.AthleteName = QStringLiteral("周小军");
    EXPECT_EQ(CertificatePaperTitle(in), QStringLiteral("周小军参赛成绩证明"));
    // The carriage returns at both ends and the four leading blanks belong to the sentence, as do
    // the blanks around the athlete's name.
    EXPECT_EQ(CertificateSentence(in),
              QStringLiteral("\r    兹有演示市体育运动学校的游泳项目运动员 周小军 在训练期间，获得如下成绩：\r"));
    // Month and day are written without a leading zero, and four blanks follow the date. The
    // second date shows that two-digit months and days come out in full.
    EXPECT_EQ(CertificateDateLine(QDate(2021, 2, 5)), QStringLiteral("2021年2月5日    "));
    EXPECT_EQ(CertificateDateLine(QDate(2026, 12, 12)), QStringLiteral("2026年12月12日    "));
    EXPECT_EQ(CertificateHeading, QStringLiteral("成  绩  证  明"));
    EXPECT_EQ(CertificateClosing, QStringLiteral("    特此证明。\r"));
    // The keys name columns of the certificate select in printing order. Columns such as Type,
    // ResultID and masterName are fetched but not part of a printed row.
    EXPECT_EQ(CertificateRowKeys().join(';'),
              QStringLiteral("GameYear;gameDate;GameName;gameAddr;gameClass;EventName;gameResult;gameRank"));
}

// Runs the level total and the result total for both years and checks the statement together with
// the print layout. Fields, captions and widths are parallel lists separated by semicolons, so a
// column added to one of them needs an entry at the same position in the other two.
TEST(SchoolReportSqlTest, YearlyTotalsOfThisAndLastYear)
{
    EXPECT_EQ(YearBefore(QStringLiteral("2021")), QStringLiteral("2020"));
    // The result is an optional: text that isn't a number gives no year at all, as does an empty
    // string, so the caller has to handle the missing value.
    EXPECT_EQ(YearBefore(QStringLiteral("20x1")), std::nullopt);
    EXPECT_EQ(YearBefore(QString()), std::nullopt);

    // A coach of power 3 with a group: the last-year members write two blanks after "and".
    const Session coach = User(23, 3, Group);
    for (bool last : {false, true}) {
        SCOPED_TRACE(last);
        const QString year = last ? QStringLiteral("2020") : QStringLiteral("2021");
        // The flag for last year changes nothing but the spacing of the group filter. The year
        // itself arrives as a separate argument, so flag and year have to be passed consistently.
        const QString filter = last ? GroupFilterBWide : GroupFilterB;
        const TableJob level =
            YearlyTotalJob(TotalKind::Level, year, last, coach, TheSchool, QStringLiteral("20210315"));
        EXPECT_EQ(
            level.Sql,
            Fill(Level, {{"<org id>", "320101"}, {"<school id>", "SC01"}, {"<year>", year}, {"<filter>", filter}}));
        EXPECT_EQ(level.Title, "演示市体育运动学校" + year + "年度运动员等级申报汇总表");
        // The print title is the title, a hyphen and the stamp exactly as the caller passes it;
        // the job doesn't read the date itself.
        EXPECT_EQ(level.PrnTitle, level.Title + "-20210315");
        EXPECT_EQ(level.Fields,
                  "fCSXM;fXM;fXB;Birthyear;level;levelDate;GameName;LevelEvent;levelResult;LevelRank;RequestDate");
        // 项目 appears twice on purpose of the layout: the first heads the athlete's sport in fCSXM,
        // the second the event in LevelEvent.
        EXPECT_EQ(level.Captions, "项目;姓名;性别;出生;申报等级;比赛时间;比赛名称;项目;成绩;名次;申报时间");
        EXPECT_EQ(level.Widths, "48KC;48C;32C;32C;48C;64C;100C;60C;40C;32C;48C");
        EXPECT_EQ(std::tuple(level.A, level.B, level.C), std::tuple(0, 0, 32));
        EXPECT_TRUE(level.SubTitle.isEmpty());

        const TableJob result = YearlyTotalJob(TotalKind::Result, year, last, coach, TheSchool, "20210315");
        EXPECT_EQ(
            result.Sql,
            Fill(Result, {{"<org id>", "320101"}, {"<school id>", "SC01"}, {"<year>", year}, {"<filter>", filter}}));
        EXPECT_EQ(result.Title, "演示市体育运动学校" + year + "年度运动员成绩汇总表");
        // Prints GameDate1, the date without its year, because EnrollYear already has a column of
        // its own. The three lists have 13 entries here against 11 in the level total.
        EXPECT_EQ(result.Fields, "SportName;fXM;fXB;EnrollYear;GameDate1;GameName;gameAddr;gameClass;GameEventName;"
                                 "gameResult;gameRank;Coaches;Remark");
        EXPECT_EQ(result.Captions, "项目;姓名;性别;年份;比赛时间;比赛名称;地点;类别;小项;成绩;名次;教练;备注");
        EXPECT_EQ(result.Widths, "48KC;48C;32C;32C;48C;120C;60C;40C;80C;40C;40C;48C;60C");
        EXPECT_EQ(std::tuple(result.A, result.B, result.C), std::tuple(0, 1, 32));
    }
}

// For flag 23 the power decides. Power 3 gives the group filter, or the user's sports if he has no
// group; the other powers tried give his assigned athletes, even when group and sports flag are
// set. For other flags the level total is unfiltered, and the result total is narrowed by sports
// when the sports flag is set.
TEST(SchoolReportSqlTest, YearlyTotalFilterByRole)
{
    const struct
    {
        Session s;
        RoleFilter level, result;
        QString resultText;
    } cases[] = {
        {User(23, 3, Group), RoleFilter::CoachGroup, RoleFilter::CoachGroup, GroupFilterB},
        {User(23, 3), RoleFilter::StaffSports, RoleFilter::StaffSports, StaffSportsB},
        {User(23, 5, Group, true), RoleFilter::TrainedAthletes, RoleFilter::TrainedAthletes, TrainedB},
        {User(23, 0), RoleFilter::TrainedAthletes, RoleFilter::TrainedAthletes, TrainedB},
        {User(30, 9, Group, true), RoleFilter::None, RoleFilter::StaffSports, StaffSportsB},
        {User(30, 9, Group), RoleFilter::None, RoleFilter::None, QString()},
        {User(22, 3), RoleFilter::None, RoleFilter::None, QString()},
    };
    for (const auto &c : cases) {
        // Combines flag and power into one number for the failure message, for example 2303 for
        // flag 23 and power 3. Cases that differ just in group or sports flag share a number, so
        // compare the expected values as well to find the failing one.
        SCOPED_TRACE(c.s.UserFlag * 100 + c.s.UserPower);
        EXPECT_EQ(YearlyTotalFilter(c.s, TotalKind::Level), c.level);
        EXPECT_EQ(YearlyTotalFilter(c.s, TotalKind::Result), c.result);
        // Checks the stretch from the year condition to the order by, so that a missing filter and
        // an extra one are both noticed. With no filter, two blanks remain between them.
        EXPECT_TRUE(YearlyTotalJob(TotalKind::Result, "2021", false, c.s, TheSchool, "20210315")
                        .Sql.contains("EnrollYear='2021' " + c.resultText + " order by"));
    }
}

TEST(SchoolReportSqlTest, CoachLists)
{
    // Leaves <group filter> open, so the same base serves the list of the whole school and the
    // list of one group.
    const QString all = Fill(Coaches, {{"<org id>", "320101"}, {"<school id>", "SC01"}});
    // A user of flag 23 needs power 3 to print these lists, while flag 30 may do so even with
    // power 0.
    EXPECT_FALSE(MayPrintCoachLists(User(23, 2)));
    EXPECT_FALSE(MayPrintCoachLists(User(23, 0)));
    EXPECT_TRUE(MayPrintCoachLists(User(23, 3)));
    EXPECT_TRUE(MayPrintCoachLists(User(30, 0)));

    // Everyone else gets every coach of the school; a power-3 coach his own sport group's.
    TableJob job = CoachListJob(User(30, 9), TheSchool, std::nullopt, "20261212");
    EXPECT_EQ(job.Sql, Fill(all, {{"<group filter>", QString()}}));
    EXPECT_EQ(job.Title, "演示市体育运动学校教练员名单");
    EXPECT_TRUE(job.SubTitle.isEmpty());
    EXPECT_EQ(job.PrnTitle, "演示市体育运动学校教练员名单-20261212");
    // The select also returns School, Major and idcard, which aren't printed. The names here must
    // match the aliases of the select, for example WorkTime, which is cut from TeacherAge.
    EXPECT_EQ(job.Fields,
              "GroupSport;Name;coachclass;Gender;Birth;Nation;Local;Education;Degree;GraduateTime;WorkTime;"
              "UnitTime;Duty;DutyTime;Professional;ProfessionalTime;DutyType;DutyLevel;Politics;PoliticsTime;"
              "Remark");
    // The \r inside a caption breaks the heading over two lines in a narrow column. It is part of
    // the caption and doesn't separate entries; that is done by the semicolon.
    EXPECT_EQ(job.Captions,
              "部门;姓名;类别;性别;出生;民族;籍贯;学历;学位;毕业时间;参加工\r作时间;入本单\r位时间;岗位职务;"
              "任职时间;职称职级;职称时间;岗位类别;岗位等级;政治面貌;党团时间;备注");
    EXPECT_EQ(job.Widths, "48KC;48C;40C;32C;40C;40C;40C;40C;40C;40C;40C;40C;80C;40C;60C;40C;60C;60C;40C;32C;40C");
    EXPECT_EQ(std::tuple(job.A, job.B, job.C), std::tuple(0, 1, 32));
    const QString groupFilter = " and isnull(e.GroupName,a.sport)='水上中心' ";
    // This coach has an empty CoachGroup and no group is passed, so the name in the filter can
    // only come from CoachSportGroup.
    EXPECT_EQ(CoachListJob(User(23, 3), TheSchool, std::nullopt, "20261212").Sql,
              Fill(all, {{"<group filter>", groupFilter}}));
    // One group's coaches, with the group as sub-title.
    job = CoachListJob(User(30, 9), TheSchool, Group, "20261212");
    EXPECT_EQ(job.Sql, Fill(all, {{"<group filter>", groupFilter}}));
    EXPECT_EQ(job.SubTitle, Group);

    job = CoachAthletesJob(User(30, 9), TheSchool, "C001", "王建国", "20261212");
    // The id selects the athletes and the name goes no further than the sub-title. The print title
    // carries neither, so it is the same for two coaches on the same day.
    EXPECT_EQ(job.Sql, Fill(Coachathletes, {{"<org id>", "320101"}, {"<school id>", "SC01"}, {"<coach id>", "C001"}}));
    EXPECT_EQ(job.Title, "演示市体育运动学校教练员带训运动员名单");
    EXPECT_EQ(job.SubTitle, "王建国");
    EXPECT_EQ(job.PrnTitle, job.Title + "-20261212");
    // TriningStart is spelled as in the alias of the select. The two must change together, or the
    // column no longer matches its field.
    EXPECT_EQ(job.Fields,
              "fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;TriningStart;TrainingEnd;Quality;Remark");
    EXPECT_EQ(
        job.Captions,
        "项目;类别;姓名;性别;出生;籍贯;文化程度;招收地区;入队时间;集训时间;身份证号;集训开始;集训截止;集训状态;备注");
    EXPECT_EQ(job.Widths, "60KC;40C;48C;32C;48C;48C;48C;48C;48C;48C;120C;48C;48C;48C;60C");
}

// Level 2 adds the two group totals to what level 1 allows, and level 3 enables everything. Levels
// 0 and 4 give the same set as level 1, so an unexpected level falls back to the smallest
// selection.
TEST(SchoolReportSqlTest, CoachMenuEnablingByLevel)
{
    const struct
    {
        int level;
        // The order is that of the array built in the loop below. All six are plain bools, so a
        // swapped pair would compile and simply test the wrong menu entry.
        std::array<bool, 6> enabled;
    } cases[] = {
        {1, {true, false, false, false, true, false}}, {2, {true, true, false, true, true, false}},
        {3, {true, true, true, true, true, true}},     {0, {true, false, false, false, true, false}},
        {4, {true, false, false, false, true, false}},
    };
    for (const auto &c : cases) {
        const CoachMenuEnabling e = CoachMenuEnablingFor(c.level);
        // The extra parentheses are required: the preprocessor doesn't treat braces as grouping,
        // so without them the commas in the list would split the macro's arguments.
        EXPECT_EQ((std::array<bool, 6>{e.CoachTotal, e.CoachTotalGroup, e.AthleteTotalCoach, e.AthleteTotalGroup,
                                       e.AthleteTotal, e.TrainingCoach}),
                  c.enabled)
            << c.level;
    }
}

namespace {

// The roster select as its pieces stand, joined.
QString RosterSql(const QString &status, const QString &narrowing)
{
    // The seams between the pieces give double blanks that belong to the expected text. The status
    // condition comes before the narrowing. In this statement the athlete table has the alias a
    // and the school row the alias b, the reverse of the order used in the result-class selects.
    return QStringLiteral(
               R"(select isnull(e.GroupName,a.fCSXM) as GroupSport, a.fCSXM,a.fXM,a.fXB,left(fCSly,7) as Birth,fQG,fBKDD,case when isnull(b.FromCounty,'')<>'' then b.FromCounty else b.fromUnit end as FromUnit  )") +
           QStringLiteral(
               R"( ,left(a.fcxsj,7) as fCXSJ,left(a.fXRXSJ,7) as fXRXSJ,fSFZ,Remark,left(TeamDate,7) as TriningStart,left(TeamDateEnd,7) as TrainingEnd,Quality,a.fXJLXM,left(b.leaveschoolDate,7) as leaveschoolDate  )") +
           QStringLiteral(
               R"( ,case when b.AthleteFlag=0 then '正式' when b.AthleteFlag=1 then '集训' when b.AthleteFlag=2 then '临时集训' when b.AthleteFlag=8 then '已输送' when b.AthleteFlag=9 then '已退役' end as Type  )") +
           QStringLiteral(
               R"( from (tbAthlete_info a left outer join tbAthlete_info_School b on a.OrgID=b.OrgID and a.fGlid=b.AthleteID ) )") +
           QStringLiteral(
               R"( left outer join (school..Info_Master_Group_Team d left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid and d.GroupID=e.GroupID ) on a.SchoolID=d.schoolid and a.fCSXM=d.TeamName )") +
           " where a.OrgID='320101' " + " and a.SchoolID='SC01' " + status + narrowing +
           " order by a.fCSXM,b.AthleteFlag,a.fXM ";
}

} // namespace

// Builds both rosters for every status with the same coach, so the difference between them comes
// from the group argument alone.
TEST(SchoolReportSqlTest, RostersByStatusForAGroupOrTheWholeSchool)
{
    // Lists A, B and C as they stand.
    const QString fields[] = {
        "fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;Remark",
        "fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;TriningStart;TrainingEnd;Quality;Remark",
        "fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;leaveschoolDate;Remark"};
    const QString captions[] = {
        "项目;类别;姓名;性别;出生;籍贯;文化程度;招收地区;入队时间;集训时间;身份证号;备注",
        "项目;类别;姓名;性别;出生;籍贯;文化程度;招收地区;入队时间;集训时间;身份证号;集训开始;集训截止;集训状态;备注",
        "项目;类别;姓名;性别;出生;籍贯;文化程度;招收地区;入队时间;集训时间;身份证号;退役时间;备注"};
    const QString widths[] = {"60KC;48C;48C;32C;48C;48C;48C;48C;48C;48C;120C;60C",
                              "60KC;48C;48C;32C;48C;48C;48C;48C;48C;48C;120C;48C;48C;48C;60C",
                              "60KC;48C;48C;32C;48C;48C;48C;48C;48C;48C;120C;48C;60C"};
    // Statuses 1 to 3 stand for athlete flags 0 to 2. Status 4 takes every flag below 8, and
    // status 5 takes flags from 8 upward, which covers both 8 and 9.
    const struct
    {
        int status;
        QString title, condition;
        // Index into the three layout arrays above: 0 is the plain list, 1 adds the training
        // period and its state, and 2 adds the leaving date.
        int lists;
    } rows[] = {
        {1, "正式运动员名单", " and b.AthleteFlag=0 ", 0},         {2, "集训运动员名单", " and b.AthleteFlag=1 ", 1},
        {3, "临时集训运动员名单", " and b.AthleteFlag=2 ", 1},     {4, "在训运动员名单", " and b.AthleteFlag<8 ", 1},
        {5, "已退役/输送运动员名单", " and b.AthleteFlag>=8 ", 2},
    };
    const Session coach = User(23, 3, Group);
    // The filter constants speak of alias b, but the roster reads the athlete from alias a. The
    // sport column must follow, since b is the school row here.
    const QString coachRestriction = QString(GroupFilterBWide).replace("b.fCSXM", "a.fCSXM");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.status);
        const TableJob group = RosterJob(r.status, Group, coach, TheSchool, "20261212");
        const TableJob whole = RosterJob(r.status, std::nullopt, coach, TheSchool, "20261212");
        for (const TableJob *job : {&group, &whole}) {
            EXPECT_EQ(job->Title, "演示市体育运动学校" + r.title);
            EXPECT_EQ(job->PrnTitle, "演示市体育运动学校" + r.title + "-20261212");
            EXPECT_EQ(job->Fields, fields[r.lists]);
            EXPECT_EQ(job->Captions, captions[r.lists]);
            EXPECT_EQ(job->Widths, widths[r.lists]);
            EXPECT_EQ(std::tuple(job->A, job->B, job->C), std::tuple(0, 1, 32));
        }
        // The group roster takes the group, never the coach restriction; the whole school the other way.
        EXPECT_EQ(group.SubTitle, Group);
        // The group condition ends without a blank, unlike the role filters, because the order by
        // brings its own leading blank.
        EXPECT_EQ(group.Sql, RosterSql(r.condition, " and isnull(e.GroupName,a.fCSXM)='水上中心'"));
        EXPECT_TRUE(whole.SubTitle.isEmpty());
        EXPECT_EQ(whole.Sql, RosterSql(r.condition, coachRestriction));
    }
}

// Unlike the filter for the yearly results, this rule ignores the sports flag outside flag 23: the
// first user has it set and still gets the whole school. A coach of power 1 is held to his
// assigned athletes even though he has a group.
TEST(SchoolReportSqlTest, RosterCoachRestrictionByRole)
{
    const struct
    {
        Session s;
        RoleFilter filter;
        QString text;
    } cases[] = {
        {User(30, 9, Group, true), RoleFilter::None, QString()},
        {User(23, 3, Group), RoleFilter::CoachGroup, QString(GroupFilterBWide).replace("b.fCSXM", "a.fCSXM")},
        {User(23, 3), RoleFilter::StaffSports, QString(StaffSportsB).replace("b.fCSXM", "a.fCSXM")},
        {User(23, 1, Group), RoleFilter::TrainedAthletes, QString(TrainedB).replace("b.fGlid", "a.fGlid")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s.UserFlag * 100 + c.s.UserPower);
        EXPECT_EQ(CoachRestriction(c.s), c.filter);
        EXPECT_EQ(RosterJob(1, std::nullopt, c.s, TheSchool, "20261212").Sql,
                  RosterSql(" and b.AthleteFlag=0 ", c.text));
    }
}

TEST(SchoolReportSqlTest, PlanSummaries)
{
    const QString s1 = "select  [PlanYear],[GroupSport],a.[TeamName],a.[Address],a.[StartDate],a.[EndDate],[Counts1],"
                       "[Counts2],[Counts3],a.[Remark],[IsFinished] from Info_School_Plans a ";
    // The same select with GameName added. Types 2 and 3 share it, but type 3 prints that column
    // under 单位名称, so for visiting teams it holds the name of their unit.
    const QString s2 = "select  [PlanYear],[GroupSport],a.[TeamName],a.[GameName],a.[Address],a.[StartDate],"
                       "a.[EndDate],[Counts1],[Counts2],[Counts3],a.[Remark],[IsFinished] from Info_School_Plans a ";
    const struct
    {
        int type;
        QString select, title, fields, captions, widths;
    } rows[] = {
        {1, s1, "演示市体育运动学校2026年度队伍外训计划及情况记录表",
         "GroupSport;TeamName;Address;StartDate;EndDate;Counts1;Counts2;Counts3;Remark",
         "项目;队伍;训练地点;起始日期;截止日期;运动员\r人数;教练员\r人数;工作人\r员人数;备注",
         "60KC;60C;80C;60C;60C;40C;40C;40C;100C"},
        {2, s2, "演示市体育运动学校2026年度队伍外赛计划表",
         "GroupSport;TeamName;GameName;Address;StartDate;EndDate;Counts1;Counts2;Counts3",
         "项目;队伍;赛事;比赛地点;起始日期;截止日期;运动员\r人数;教练员\r人数;工作人\r员人数",
         "60KC;60C;120C;60C;60C;60C;40C;40C;40C"},
        {3, s2, "演示市体育运动学校2026年度外单位来训情况",
         "GroupSport;GameName;TeamName;StartDate;EndDate;Counts1;Counts2;Counts3;Remark",
         "项目(中心);单位名称;队伍;起始日期;截止日期;运动员\r人数;教练员\r人数;工作人\r员人数;备注",
         "60KC;80C;60C;60C;60C;40C;40C;40C;80C"},
    };
    // The same limits as for the coach lists: flag 23 needs power 3, and flag 30 passes with power
    // 0.
    EXPECT_FALSE(MayPrintPlanSummaries(User(23, 2)));
    EXPECT_TRUE(MayPrintPlanSummaries(User(23, 3)));
    EXPECT_TRUE(MayPrintPlanSummaries(User(30, 0)));
    for (const auto &r : rows) {
        SCOPED_TRACE(r.type);
        // The select's year and the title's year are read apart.
        const TableJob job = PlanSummaryJob(r.type, "2025", "2026", User(30, 9), TheSchool, "20261212");
        // The call to arg applies to the one literal it is attached to, so the pieces around it
        // are joined unchanged. The plan type is written as a number without quotes, while the
        // year is a quoted text.
        const QString where = " where a.OrgID='320101" + QStringLiteral("' and a.PlanType=%1   ").arg(r.type) +
                              " and a.SchoolID='SC01'  " + " and PlanYear='2025' ";
        EXPECT_EQ(job.Sql, r.select + where + " order by [GroupSport],PlanYear DESC,[StartDate] DESC");
        EXPECT_EQ(job.Title, r.title);
        EXPECT_EQ(job.PrnTitle, r.title + "-20261212");
        EXPECT_EQ(job.Fields, r.fields);
        EXPECT_EQ(job.Captions, r.captions);
        EXPECT_EQ(job.Widths, r.widths);
        EXPECT_EQ(std::tuple(job.A, job.B, job.C), std::tuple(0, 0, 32));
        // A power-3 coach sees his sport group's plans.
        EXPECT_EQ(PlanSummaryJob(r.type, "2025", "2026", User(23, 3, Group), TheSchool, "20261212").Sql,
                  r.select + where + " and GroupSport='水上中心' " +
                      " order by [GroupSport],PlanYear DESC,[StartDate] DESC");
    }
}

// The statement joins two selects, athletes with Type=0 and coaches with Type=1. The role filter
// is placed between them and so narrows the athletes alone; a power-3 coach still sees the coaches
// of the whole school.
TEST(SchoolReportSqlTest, NationalTeamRosterByRole)
{
    // The condition on EndDate compares with >=, so a stay that ends in 2027 is also listed for
    // 2026.
    const QString athletes =
        QStringLiteral("select  '运动员' as Type,b.fXM as Name,b.fXB as Gender,left(b.fcsly,4) as Birthyear, "
                       "[TrainingType] ,[GroupSport],a.[TeamName],a.[Address],a.[StartDate],a.[EndDate],a.[Remark],"
                       "[IsFinished] ") +
        " from Info_School_Training a left outer join tbAthlete_info b on a.OrgID=b.OrgID and a.athleteID=b.fGlid " +
        " where a.OrgID='320101' and a.Type=0   " + " and a.SchoolID='SC01'  " + " and left(EndDate,4)>='2026' ";
    // For Type=1 rows the column athleteID holds a staff id, hence the join to Info_staff. The
    // twelve columns must keep the order of the athlete half for the union to work. The order by
    // is part of this piece, so a statement without coaches has none either.
    const QString coaches =
        QStringLiteral(" union  ") +
        " select '教练员' as Type, b.Name,b.Gender,left(b.BirthDay,4) as Birthyear, [TrainingType] ,[GroupSport],"
        "a.[TeamName],a.[Address],a.[StartDate],a.[EndDate],a.[Remark],[IsFinished] " +
        " from Info_School_Training a left outer join Info_staff b on a.OrgID=b.OrgID and a.athleteID=b.StaffID and "
        "b.StaffType=23  " +
        " where a.OrgID='320101' and a.Type=1  " + " and a.SchoolID='SC01' " + " and left(EndDate,4)>='2026' " +
        " order by Type DESC,[GroupSport],name";
    const struct
    {
        Session s;
        QString sql;
    } cases[] = {
        {User(30, 9, Group, true), athletes + coaches},
        {User(23, 3, Group), athletes + GroupFilterBWide + coaches},
        {User(23, 3), athletes + StaffSportsB + coaches},
        // Another power: his own athletes, no coaches, no order.
        {User(23, 0), athletes + TrainedB},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s.UserFlag * 100 + c.s.UserPower);
        const TableJob job = NationalRosterJob("2026", "2026", c.s, TheSchool, "20261212");
        EXPECT_EQ(job.Sql, c.sql);
        EXPECT_EQ(job.Title, "演示市体育运动学校2026年度在国家队集训人员名单");
        EXPECT_EQ(job.PrnTitle, job.Title + "-20261212");
        EXPECT_EQ(job.Fields, "GroupSport;Name;Type;Gender;TeamName;StartDate;EndDate;Address;Remark");
        EXPECT_EQ(job.Captions, "项目;人员;身份;性别;国家队;起始日期;截止日期;训练地点;备注");
        EXPECT_EQ(job.Widths, "60C;60C;40C;40C;60C;72C;72C;60C;100C");
        EXPECT_EQ(std::tuple(job.A, job.B, job.C), std::tuple(0, 0, 32));
    }
}

// Both summaries take the same filter for a given user; they differ in the year condition and in
// the table the classes are read from.
TEST(SchoolReportSqlTest, ResultClassSummariesWithEveryRoleFilter)
{
    const struct
    {
        Session s;
        QString filter;
    } cases[] = {
        {User(23, 3, Group), GroupFilterB},       {User(23, 3), StaffSportsB},     {User(23, 4, Group, true), TrainedB},
        {User(30, 9, Group, true), StaffSportsB}, {User(30, 9, Group), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s.UserFlag * 100 + c.s.UserPower);
        // Ties the two rules together: a change to the result-total filter that isn't carried over
        // to the summaries fails here.
        EXPECT_EQ(CoachOrSportsFilter(c.s), YearlyTotalFilter(c.s, TotalKind::Result));
        const TableJob cur = ResultClassCurrentJob("2026", c.s, TheSchool, "20261212");
        EXPECT_EQ(
            cur.Sql,
            Fill(RcCur, {{"<Y>", "2026"}, {"<OrgID>", "320101"}, {"<SchoolID>", "SC01"}, {"<filter>", c.filter}}));
        const TableJob all = ResultClassAllJob(c.s, TheSchool, "20261212");
        EXPECT_EQ(all.Sql, Fill(RcAll, {{"<OrgID>", "320101"}, {"<SchoolID>", "SC01"}, {"<filter>", c.filter}}));
    }
    const TableJob cur = ResultClassCurrentJob("2026", User(30, 9), TheSchool, "20261212");
    EXPECT_EQ(cur.Title, "演示市体育运动学校2026年度运动员成绩档次汇总表");
    EXPECT_EQ(cur.PrnTitle, cur.Title + "-20261212");
    // ResultClass and BestResultClassID are already texts such as 第2档 when they leave the select,
    // so the layout prints them without further conversion.
    EXPECT_EQ(cur.Fields,
              "SportName;fXM;fXB;fXRXSJ;fCXSJ;FromCounty;fXJLXM;ResultClass;BestResultClassID;BestResultYear");
    EXPECT_EQ(
        cur.Captions,
        "项目;姓名;性别;入队时间;集训时间;选送单位;教练;年度最佳\r成绩档次;历史最佳\r成绩档次;历史最佳\r成绩年份");
    EXPECT_EQ(cur.Widths, "48KC;48C;32C;48C;48C;60C;48C;48C;48C;48C");
    EXPECT_EQ(std::tuple(cur.A, cur.B, cur.C), std::tuple(0, 1, 32));
    const TableJob all = ResultClassAllJob(User(30, 9), TheSchool, "20261212");
    // No year in the title, since this list covers the latest result year of each athlete. That
    // year is printed in a column of its own, LastResultYear, which makes 11 columns instead of
    // 10.
    EXPECT_EQ(all.Title, "演示市体育运动学校运动员历年成绩档次汇总表");
    EXPECT_EQ(all.PrnTitle, all.Title + "-20261212");
    EXPECT_EQ(
        all.Fields,
        "SportName;fXM;fXB;fXRXSJ;fCXSJ;FromCounty;fXJLXM;LastResultYear;ResultClass;BestResultClassID;BestResultYear");
    EXPECT_EQ(all.Captions, "项目;姓名;性别;入队时间;集训时间;选送单位;教练;最新\r成绩年度;最新年度\r成绩档次;"
                            "历史最佳\r成绩档次;历史最佳\r成绩年份");
    EXPECT_EQ(all.Widths, "48KC;48C;32C;48C;48C;60C;48C;48C;48C;48C;48C");
}

// Covers three jobs. The first two are built without a session, so no role filter can reach them;
// the line-up takes one and has rules of its own.
TEST(SchoolReportSqlTest, LevelRecordListedAthletesAndLineup)
{
    TableJob job = LevelRecordJob(TheSchool, "AT0007", "周小军", "游泳");
    EXPECT_EQ(job.Sql, Fill(LevelRecord, {{"<SchoolID>", "SC01"}, {"<athlete id>", "AT0007"}}));
    EXPECT_EQ(job.Title, "演示市体育运动学校运动员运动等级申报记录");
    EXPECT_EQ(job.SubTitle, "姓名：周小军  项目：游泳");
    // Ends with the athlete's name where most jobs have the stamp. The name and the sport serve
    // the titles, while the statement uses just the school and athlete ids.
    EXPECT_EQ(job.PrnTitle, "演示市体育运动学校运动员运动等级申报记录-周小军");
    // Fields such as Approve and remark have no mention in the select text; they come in through
    // its star. RequestDate is the shortened form computed beside it.
    EXPECT_EQ(job.Fields, "Leveldate;gameName;LevelEvent;levelResult;Level;RequestDate;Approve;remark");
    EXPECT_EQ(job.Captions, "比赛时间;比赛名称;比赛项目;比赛成绩;申报等级;申报时间;批准单位;备注");
    EXPECT_EQ(job.Widths, "56C;120C;56C;48C;48C;56C;56C;32C");
    EXPECT_TRUE(job.Fifth.isEmpty());
    EXPECT_EQ(std::tuple(job.A, job.B, job.C), std::tuple(0, 1, 40));

    // The ids are quoted one by one and joined by commas without blanks, with a single blank
    // before the closing bracket. The text starts with " and", so it can be appended directly to a
    // where clause.
    EXPECT_EQ(AthleteIDList({"AT0007"}), " and a.fGlid in ('AT0007' )");
    EXPECT_EQ(AthleteIDList({"AT0007", "AT0008"}), " and a.fGlid in ('AT0007','AT0008' )");
    job = ListedAthletesJob("320101", TheSchool, {"AT0007", "O'1"});
    // Quotes are doubled inside each id separately: O'1 becomes 'O''1', and the comma between the
    // ids stays outside the literals.
    EXPECT_EQ(job.Sql, Fill(Listed, {{"<OrgID>", "320101"},
                                     {"<SchoolID>", "SC01"},
                                     {"<id list>", " and a.fGlid in ('AT0007','O''1' )"}}));
    EXPECT_EQ(job.Title, "演示市体育运动学校运动员名单");
    // This job takes no stamp, so both titles are equal.
    EXPECT_EQ(job.PrnTitle, job.Title);
    EXPECT_TRUE(job.SubTitle.isEmpty());
    EXPECT_EQ(job.Fields,
              "fxm;fxb;fcsny;fcsxm;Type;fXJLXM;fXRXSJ;fCXSJ;idcardno;FromCounty;fQG;TrainStart;TrainEnd;SchoolStatus");
    EXPECT_EQ(job.Captions, "姓名;性别;出生\r年月;队伍;类别;教练;入队\r时间;集训\r时间;身份证号;招收地区;籍贯;"
                            "集训起\r始时间;集训截\r止时间;备注");
    EXPECT_EQ(job.Widths, "48C;32C;48C;48KC;48C;48C;48C;48C;130C;80C;64C;48C;48C;56C");
    EXPECT_EQ(std::tuple(job.A, job.B, job.C), std::tuple(0, 1, 32));

    // The line-up: by the group when the user has one, else by his sports with the sports flag.
    const QString groupTeams = QString(GroupFilterB).replace("b.fCSXM", "a.SportName");
    const QString staffTeams = QString(StaffSportsB).replace("b.fCSXM", "a.SportName");
    // Here a group takes precedence over the sports flag, whatever the user's flag and power. A
    // power-3 coach with neither gets no filter, unlike in the yearly totals. The filter is built
    // even for a user who may not print, so permission has to be asked separately through
    // MayPrintLineup.
    const struct
    {
        Session s;
        bool allowed;
        QString filter;
    } cases[] = {
        {User(23, 3, Group, true), true, groupTeams},
        {User(23, 3, QString(), true), true, staffTeams},
        {User(23, 3), true, QString()},
        {User(23, 1, Group), false, groupTeams},
        {User(30, 0, Group), true, groupTeams},
        {User(30, 9, QString(), true), true, staffTeams},
        {User(22, 9), true, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s.UserFlag * 100 + c.s.UserPower);
        EXPECT_EQ(MayPrintLineup(c.s), c.allowed);
        job = LineupJob("2025", c.s, TheSchool, "20261212");
        EXPECT_EQ(
            job.Sql,
            Fill(Lineup,
                 {{"<OrgID>", "320101"}, {"<SchoolID>", "SC01"}, {"<ServerYear>", "2025"}, {"<filter>", c.filter}}));
    }
    // The title names the year whose rows it lists.
    EXPECT_EQ(job.Title, "演示市体育运动学校2025年度备战阵容汇总表");
    // The job is still the one from the last case of the loop. That does no harm to these checks,
    // as titles and layout don't depend on the user.
    EXPECT_EQ(job.PrnTitle, job.Title + "-20261212");
    // Names the column that leads the order by of the select, so rows of one competition arrive
    // together. The level record leaves this member empty.
    EXPECT_EQ(job.Fifth, "GameName");
    EXPECT_EQ(job.Fields,
              "SportName;EventName;Name;fXB;Birth;fXRXSJ;TeamDate;gameResult;RecordType;Coaches;FromCounty;Remark");
    // The line-up gives result columns another meaning: gameResult is headed as the previous
    // result and RecordType as the present target.
    EXPECT_EQ(job.Captions,
              "队伍;参赛小项;姓名;性别;出生年月;入队时间;集训时间;上届成绩;本届目标;主教练;输送地市;备注");
    EXPECT_EQ(job.Widths, "60KC;80C;60C;40C;60C;60C;60C;60C;60C;80C;60C;60C");
    EXPECT_EQ(std::tuple(job.A, job.B, job.C), std::tuple(0, 1, 32));
}

// The bar is lower than for the coach lists and plan summaries: power 1 is enough here for flag
// 23, where those ask for 3.
TEST(SchoolReportSqlTest, CertificateHiddenFromCoachesOfPowerZeroOnly)
{
    EXPECT_FALSE(CertificateOffered(User(23, 0)));
    EXPECT_TRUE(CertificateOffered(User(23, 1)));
    EXPECT_TRUE(CertificateOffered(User(23, 3)));
    EXPECT_TRUE(CertificateOffered(User(30, 0)));
}

TEST(SchoolReportSqlTest, ValuesWithQuotesStayInsideTheirLiterals)
{
    // The quote goes into CoachGroup. CoachSportGroup keeps its plain value, so the doubled quote
    // expected in the roster proves that the restriction reads CoachGroup.
    Session s = User(23, 3, "A'B");
    s.OrgID = "O'1";
    const School school{"S'1", "校"};
    EXPECT_TRUE(
        RosterJob(1, std::nullopt, s, school, "d").Sql.contains("g.SchoolID='S''1' and h.GroupName='A''B'  ) "));
    EXPECT_TRUE(RosterJob(1, QString("G'1"), s, school, "d").Sql.contains("a.fCSXM)='G''1' order"));
    // The year stands inside nested replace calls as well as in the condition, and it must be
    // doubled there too: 20'1 appears as 20''1 before both 年 and the hyphen.
    EXPECT_TRUE(YearlyTotalJob(TotalKind::Result, "20'1", false, s, school, "d")
                    .Sql.contains("replace(replace(gameDate,'20''1年',''),'20''1-','' )"));
    EXPECT_TRUE(CoachAthletesJob(s, school, "C'1", "n", "d").Sql.contains("StaffID='C''1' and IsInDuty"));
    // Power 0 switches the coach from the group filter to his assigned athletes, the branch that
    // writes the staff id into the statement.
    s.UserPower = 0;
    s.StaffID = "X'1";
    EXPECT_TRUE(NationalRosterJob("2026", "2026", s, school, "d").Sql.contains("StaffID='X''1' and IsInDuty"));
    EXPECT_TRUE(LineupJob("2'0", s, school, "d").Sql.contains("a.EnrollYear='2''0' "));
}
