/*
 * Turns a Context of session and page values into a Table: one select plus the column, caption and
 * width texts for one printout. Small helpers each give one SQL fragment or title piece, and each
 * printout function joins them as head, where, further conditions and order by. The helper
 * conditions assume that Info_Staff has the alias a and that OrgCondition has already opened the
 * where clause. Fields, Captions and Widths are parallel lists split by semicolons, so a column is
 * added or removed in all three at the same position. Nothing is run or stored here; the functions
 * depend on their arguments alone.
 */
#include "StaffReportSql.h"

#include "OperationLogSql.h"
#include "SqlText.h"
#include "StaffCodes.h"

namespace StaffReports {

namespace {

using S = QString;

// The school the printout keeps to: the user's own for a school coach, else the page's.
bool HasSchool(const Context &c)
{
    return c.IsSchoolCoach || !c.PageSchoolID.isEmpty();
}

// Tests the school coach before the page's school, in the same order as SchoolCondition, so that
// the school named in a title is the one its rows are limited to. Without either, the
// organisation's name stands in.
QString SchoolPrefix(const Context &c)
{
    if (c.IsSchoolCoach)
        return c.UserSchoolName;
    if (!c.PageSchoolID.isEmpty())
        return c.PageSchoolName;
    return c.OrgName;
}

// Starts with " and ", so it can only follow OrgCondition. With no school it returns an empty text
// and the list covers the whole organisation.
QString SchoolCondition(const Context &c)
{
    if (c.IsSchoolCoach)
        return S(" and a.Orgschoolid=") + SqlStr(c.UserSchoolID) + S(" ");
    if (!c.PageSchoolID.isEmpty())
        return S(" and a.Orgschoolid=") + SqlStr(c.PageSchoolID) + S(" ");
    return {};
}

QString OrgCondition(const Context &c)
{
    // Opens the where clause. The other condition helpers begin with " and ", so this one has to
    // come first in every select that uses them.
    return S(" where a.OrgID=") + SqlStr(c.OrgID) + S(" ");
}

QString StaffTypeCondition(const Context &c)
{
    return S(" and a.StaffType=") + SqlInt(c.StaffType);
}

// Needs at least one id, because an empty list would leave "in ( )", which is not valid SQL. Ids 7
// and 9 give a list of two quoted values parted by a comma. The order of the ids does not reach
// the printout; the order by of the select decides it.
QString IdList(const QStringList &ids)
{
    QStringList quoted;
    for (const QString &id : ids)
        quoted << SqlStr(id);
    return S(" and a.Staffid in (") + quoted.join(QLatin1Char(',')) + S(" )");
}

// Dates are cut as text: a birthday held as 1980-05-12 gives the birthMonth 1980-05, and a
// graduation date of 2003-07-01 gives the year 2003. The columns birthMonth, graduateYear and
// masterYear exist only through these aliases, so a head without them cannot feed those fields.
const QString CoachHead = S("select a.*,left(a.birthday,7) as birthMonth,left(a.GraduateTime,4) as graduateYear,"
                            "left(a.TeacherAge,7) as masterYear from  Info_Staff a ");

// Title words of the registered lists: the school's own words, the organisation's words.
struct Words
{
    // The school's words follow a school name and the organisation's words follow the
    // organisation's name; RegisteredTitle picks the pair's half.
    QString school, org;
};

enum class Variant { Judge, CoachRegistration, Coach };

// A mode outside both lists counts as Coach, so a new judge or registration mode has to be added
// here to get its own columns and title.
Variant VariantOf(int mode)
{
    if (OneOf(mode, {2, 22, 23}))
        return Variant::Judge;
    if (OneOf(mode, {1, 21}))
        return Variant::CoachRegistration;
    return Variant::Coach;
}

Words WordsOf(Variant v)
{
    switch (v) {
    case Variant::Judge:
        return {S("裁判员名单"), S("注册裁判员名单")};
    case Variant::CoachRegistration:
        return {S("教练员名单"), S("注册教练员名单")};
    // Coach leaves the switch and shares the return below it, which also gives the function a
    // result after the switch for a value outside the enum.
    case Variant::Coach:
        break;
    }
    return {S("教练员名单"), S("业余体校教练员名单")};
}

// The words depend on whether a school applies: with one, the title is the school name and 教练员名单
// for a coach variant; without one, it is the organisation name and 注册教练员名单 or 业余体校教练员名单.
QString RegisteredTitle(const Context &c, Variant v)
{
    const Words w = WordsOf(v);
    return HasSchool(c) ? SchoolPrefix(c) + w.school : c.OrgName + w.org;
}

QString UnitSubTitle(const Context &c)
{
    // User flag 20 is also what adds the a.unit condition in RegisteredStaff and JudgeClassList,
    // so the unit is named in the subtitle exactly when those rows are limited to it.
    return c.UserFlag == 20 ? c.Unit : QString();
}

} // namespace

// ---- listed staff --------------------------------------------------------------------------

Table CoachList(const Context &c, const QStringList &staffIDs)
{
    Table t;
    t.Title = HasSchool(c) ? SchoolPrefix(c) + S("教练员名单") : c.OrgName + S("业余体校教练员名单");
    QString order;
    // Mode 1 adds the unit as second column and as second sort key; the other modes leave it out
    // of both, so the sort follows the leading columns.
    if (c.Mode == 1) {
        t.Fields = S("Sport;unit;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;GraduateYear;"
                     "Mobile;School");
        t.Captions =
            S("队伍;单位;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;毕业学校");
        t.Widths = S("60QKC;60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;100L");
        order = S(" order by a.Sport ,a.unit,a.Name ");
    } else {
        t.Fields = S("Sport;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;GraduateYear;Mobile;"
                     "School");
        t.Captions = S("队伍;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;毕业学校");
        t.Widths = S("60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;120L");
        order = S(" order by a.Sport ,a.Name ");
    }
    // The order of the parts matters: the head ends in the from clause, OrgCondition opens where,
    // the next three add to it, and order by has to be last.
    t.Sql = CoachHead + OrgCondition(c) + SchoolCondition(c) + StaffTypeCondition(c) + IdList(staffIDs) + order;
    return t;
}

Table StaffList(const Context &c, const QStringList &staffIDs)
{
    Table t;
    QString words;
    // Only mode 0 looks at the staff type for its title words; in the other modes the page itself
    // decides them.
    switch (c.Mode) {
    case 0:
        if (c.StaffType == 23)
            words = S("教练用户资料清单");
        else if (c.StaffType == 20 || c.StaffType == 34)
            words = S("申报用户资料清单");
        else if (c.StaffType == 22)
            words = S("机构管理用户资料清单");
        else if (c.StaffType == 30)
            words = S("体校管理用户资料清单");
        else if (c.StaffType == 27)
            words = S("裁判用户资料清单");
        else
            words = S("用户资料清单");
        break;
    case 4:
        words = S("文化教师资料清单");
        break;
    case 5:
        words = S("科研人员资料清单");
        break;
    case 6:
        words = S("领导资料清单");
        break;
    case 9:
        words = S("参赛工作人员清单");
        break;
    case 21:
    case 22:
        words = S("人员资料清单");
        break;
    default: // the judge pages: registration (2) and, through the list's context menu, resumes (23)
        words = S("注册裁判员清单");
        break;
    }
    // The school pages name the amateur sports schools only when no single school applies. For
    // mode 6 the title is then the organisation name, 业余体校 and 领导资料清单; with a school it is the
    // school name and 领导资料清单.
    const bool schoolPages = OneOf(c.Mode, {4, 5, 6});
    t.Title = SchoolPrefix(c) + (schoolPages && !HasSchool(c) ? S("业余体校") : QString()) + words;

    // True for just the column sets that begin with SchoolName, so that the sort below starts with
    // the first column shown. A new school-based column set has to be covered here too, or its
    // rows would come sorted by unit.
    const bool bySchool = schoolPages || (c.Mode == 0 && c.StaffType == 30);
    if (c.Mode == 0 && c.StaffType == 30) {
        t.Fields = S("SchoolName;Name;gender;birthMonth;Duty;Department;Mobile;IDCard;PowerName;StatusStr");
        t.Captions = S("所属体校;姓名;性别;出生年月;岗位/职务;工作单位;手机/电话号码;身份证号;用户权限;状态");
        t.Widths = S("100KC;50C;30C;50C;80C;120C;80C;100C;80C;60C");
    } else if (c.Mode == 0) {
        t.Fields = S("Unit;Name;gender;birthMonth;Duty;Department;Mobile;IDCard;PowerName;StatusStr");
        t.Captions = S("单位;姓名;性别;出生年月;岗位/职务;工作单位;手机/电话号码;身份证号;用户权限;状态");
        t.Widths = S("60KC;50C;30C;50C;80C;120C;80C;100C;80C;60C");
    } else if (schoolPages) {
        t.Fields = S("SchoolName;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;GraduateYear;"
                     "Mobile;School");
        t.Captions = S("所属体校;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;毕业学校");
        t.Widths = S("100KC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;120L");
    } else {
        t.Fields = S("Unit;Name;gender;birthMonth;JudgeClass;masterYear;Duty;Professional;Education;Major;"
                     "GraduateYear;Mobile;School");
        t.Captions = S("单位;姓名;性别;出生年月;裁判级别;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;"
                       "毕业学校");
        t.Widths = S("50KC;50C;30C;50C;50C;40C;60C;50C;50C;60C;50C;80C;120L");
    }
    // Both joins are left outer joins, so a staff member without a matching school or power row
    // still appears, with those cells empty. The power name is looked up by staff type and power
    // id together, since one id may stand for different names in different staff types. StatusStr
    // turns the number into words: 0 and 1 give 未提交, 2 gives 待审核, 3 gives 审核否决 and 4 gives 正常用户.
    const QString head =
        S("select a.*,b.SchoolName,c.PowerName,left(a.birthday,7) as birthMonth,left(a.GraduateTime,4) as "
          "graduateYear,left(a.TeacherAge,7) as masterYear ") +
        S(",case when a.Status<2 then '未提交' when a.Status=2 then '待审核' when a.Status=3 then '审核否决' when "
          "a.Status=4 then '正常用户' end as StatusStr ") +
        S(" from  (Info_Staff a left outer join School..Info_School b on a.OrgSchoolID=b.SchoolID ) ") +
        S(" left outer join Info_Staff_Power c on a.StaffType=c.StaffType and a.OrgUserpower=c.PowerID ");
    const QString order = bySchool ? S(" order by SchoolName ,a.Name ") : S(" order by a.Unit ,a.Name ");
    t.Sql = head + OrgCondition(c) + SchoolCondition(c) + StaffTypeCondition(c) + IdList(staffIDs) + order;
    return t;
}

// ---- a coach's athletes --------------------------------------------------------------------

Table CoachAthleteList(const Context &c, CoachAthletes kind)
{
    Table t;
    // Already quoted here, because the same value goes into several places of the selects below.
    const QString staff = SqlStr(c.StaffID);
    t.SubTitle = S("教练员:") + c.StaffName + S(" ");
    // The results printout is a select of its own shape, a union over two result tables, and
    // returns before the athlete lists below are built.
    if (kind == CoachAthletes::Results) {
        t.Title = SchoolPrefix(c) + S("教练带训运动员参赛成绩记录");
        t.Fields = S("Name;Gender;trainingtime;gameDate;gameAddr;gameName;EventName;gameResult;gameRank;RecordType;"
                     "Ismain;TypeName");
        t.Captions = S("姓名;性别;带训时间;比赛时间;比赛地点;比赛名称;项目;成绩;名次;破纪录;主力;备注");
        t.Widths = S("56C;32C;60C;52C;52C;120C;48C;48C;20C;32C;20C;20");
        // Both halves of the union begin with this head, which keeps their first columns alike.
        // The training time keeps only the years: 2015-03-01 to 2018-06-30 becomes 2015-2018. The
        // isnull calls are needed because joining text with a null would make the whole value
        // null, for instance for a coach who is still training the athlete and has no end date.
        const QString head =
            S("select case when c.schoolstatus<8 then '在训' when c.schoolstatus=8 then '转正' when c.schoolstatus=9 "
              "then '离校' when c.schoolstatus=10 then '输送' end as TypeName, a.AthleteID,c.fxm as name,c.fxb as "
              "gender,trainingtime=isnull(left(d.Startdate,4),' ')+'-'+isnull(left(d.Enddate,4),' '),"
              "age=datepart(year,getdate())-convert(int,rtrim(substring(c.fCSLY,1,4))),");
        // The coach is tested in the on clause and not in where, so a result stays in the list
        // when the athlete has no training row with this coach; only its training time is then
        // blank.
        const QString link = S(" left outer join ( tbathlete_Info c left outer join Info_Athlete_Staff d on "
                               "c.orgid=d.orgid and c.fGLID=d.athleteID and d.staffid =") +
                             staff + S(" ) on a.schoolid=c.Schoolid and a.athleteID=c.fGLID ");
        // Widens the match from results credited to the coach to all results of athletes linked to
        // the coach. It starts with " or " and ends with two closing brackets: one for its own
        // subquery, one for the bracket that each caller opens before its first test. Without that
        // bracket the or would escape the organisation and type conditions of the second half.
        const QString trained = S(" or a.AthleteID in ( select distinct  athleteID from Info_Athlete_Staff ") +
                                S(" where OrgID=") + SqlStr(c.OrgID) + S(" ") + S(" and StaffID=") + staff +
                                S("  ) ) ");
        // A union pairs columns by position, so the ten columns after the head must stand in the
        // same order in both halves, and a new one goes into both. The names of the result columns
        // come from the first half. Rows that are equal in every column are merged into one.
        t.Sql = head +
                S("a.eventname,a.gamename,a.gameclass,a.gamedate,a.gameresult,a.gamerank,a.GameAddr,a.RecordType,"
                  "a.Ismain,a.Remark ") +
                S(" from  (school..result_Game a left outer join school..result_Game_master b on a.id=b.id ) ") + link +
                S(" where ( b.masterid =") + staff + S("  ") + trained + S(" union ") + head +
                S(" GameGroup+EventName as EventName,gameName,case when Type=0 then gameClass else gameClass+'*' end  "
                  "as gameClass,gameDate,gameResult,gameRank,gameAddr,RecordType,a.Ismain,a.Remark  from  ( "
                  "IRS_GameResult_Athlete a ") +
                S(" left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID ) ") +
                link + S(" where a.OrgID=") + SqlStr(c.OrgID) + S(" and a.Type in (1,2) ") + S(" and ( b.StaffID=") +
                staff + S(" ") + trained + S(" order by c.fxm,gamedate DESC,gamename,eventname");
        return t;
    }
    // From here on there are two kinds, in training or sent on, and this flag picks the columns,
    // head, status words and condition together.
    const bool training = kind == CoachAthletes::InTraining;
    if (training) {
        t.Title = SchoolPrefix(c) + S("教练带训运动员名册");
        t.Fields = S("Name;Gender;Birthday;boneage;height;weight;schooldate;fromUnit;fromUnitMaster;TypeName");
        t.Captions = S("姓名;性别;出生年月;骨龄;身高;体重;入校时间;选送单位;选送教练;备注");
        t.Widths = S("50C;30C;80C;30C;40C;40C;80C;120C;60C;60C");
    } else {
        t.Title = SchoolPrefix(c) + S("教练历年输送运动员名册");
        t.Fields = S("Name;Gender;Birthday;TrainingTime;TeamName;feedtime;feedunit;Remark");
        t.Captions = S("姓名;性别;出生日期;带训起止时间;输送项目;输送时间;输送单位;备注");
        t.Widths = S("50C;30C;60C;140C;50C;60C;80C;80");
    }
    // The two heads supply what their own field list names: the training list needs height,
    // weight, bone age and origin, the other one needs the receiving unit and takes FeedType as
    // its Remark. The dates stay whole here, joined by two asterisks, as in
    // 2015-03-01**2018-06-30.
    const QString head =
        training ? S("select  a.fGlid as AthleteID,a.fxm as name,a.fxb as gender,a.fsg as height,fTZ as weight,"
                     "fXRXSJ as schooldate, trainingtime=isnull(d.Startdate,' ')+'**'+isnull(d.Enddate,' '),a.fCSLY "
                     "as birthday,a.fCSXM as teamname,b.feedtime,b.boneage,b.fromUnit,b.fromUnitMaster ")
                 : S("select  a.fGlid as AthleteID,a.fxm as name,a.fxb as gender,trainingtime=isnull(d.Startdate,' ')"
                     "+'**'+isnull(d.Enddate,' '),a.fCSLY as birthday,a.fCSXM as teamname,b.feedtime,b.feedunit,"
                     "b.FeedType as Remark ");
    const QString status =
        training ? S(" ,case when schoolstatus=0 then '在训' when schoolstatus=1 then '国家队集训' when "
                     "schoolstatus=2 then '省队集训' when schoolstatus=3 then '市队集训'  when schoolstatus=4 then "
                     "'短期集训'  when schoolstatus=5 then '省体校集训' end as TypeName ")
                 : S(" ,case when schoolstatus<8 then '在训' when schoolstatus=8 then '转正' when schoolstatus=9 then "
                     "'离校' when schoolstatus=10 then '输送' end as TypeName ");
    // The bracket opened before tbathlete_info is closed after the first join, so the coach's
    // training rows are joined to athlete and school data as one set.
    const QString joins =
        S("   from ( tbathlete_info a ") +
        S(" left outer join tbAthlete_Info_School b on a.OrgID = b.OrgID and a.fGlid=b.AthleteID  ) ") +
        S(" left outer join Info_Athlete_Staff d on a.orgid=d.orgid and a.fGLID=d.athleteID and d.staffid =") + staff +
        S(" ");
    // The test on d.IsInDuty also drops athletes without a training row for this coach: the outer
    // join leaves null there, and null<>0 is not true. Without it the printout would list every
    // athlete of the school. The second list takes statuses 8 and 10, so athletes who left with
    // status 9 are not in it.
    const QString condition = training ? S(" where a.SchoolStatus<8 and d.IsInDuty<>0 ")
                                       : S(" where a.SchoolStatus in (8,10)  and d.IsInDuty<>0 ");
    // The page's school comes first here and the user's own is the fallback, while SchoolCondition
    // asks for a school coach's own school first. The school condition is added in every case.
    const QString school = c.PageSchoolID.isEmpty() ? c.UserSchoolID : c.PageSchoolID;
    t.Sql = head + status + joins + condition + S(" and a.schoolid=") + SqlStr(school) + S(" ") + S(" order by a.fxm");
    return t;
}

// ---- registered staff ----------------------------------------------------------------------

namespace {
// The sport-ordered columns of each variant; the class list shares the coach variants'.
void SportOrderedColumns(Variant v, Table &t)
{
    switch (v) {
    case Variant::Judge:
        t.Fields = S("Sport;unit;EnrollYear;Name;gender;birthMonth;JudgeClass;JudgeCardNo;JudgeCardDate;Height;"
                     "Weight;ShirtSize;PantsSize;ShoeSize;Mobile");
        t.Captions = S("项目;单位;注册年份;姓名;性别;出生年月;裁判等级;裁判证书;证书时间;身高;体重;上衣;裤子;"
                       "鞋子;电话");
        t.Widths = S("60KQC;60KQC;40C;50C;30C;50C;80C;100C;60C;36C;36C;36C;36C;36C;80C");
        break;
    case Variant::CoachRegistration:
        t.Fields = S("Sport;unit;EnrollYear;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;"
                     "GraduateYear;Mobile;School");
        t.Captions = S("队伍;单位;注册年份;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;"
                       "手机/电话号码;毕业学校");
        t.Widths = S("60KQC;60KQC;40C;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;100L");
        break;
    case Variant::Coach:
        // The Coach variant has no unit column, which fits its sort by sport and name in
        // RegisteredStaff.
        t.Fields = S("Sport;EnrollYear;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;"
                     "GraduateYear;Mobile;School");
        t.Captions = S("队伍;注册年份;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;"
                       "手机/电话号码;毕业学校");
        t.Widths = S("60QKC;40C;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;120L");
        break;
    }
}

} // namespace

Table RegisteredStaff(const Context &c, bool bySport)
{
    Table t;
    const Variant v = VariantOf(c.Mode);
    t.Title = RegisteredTitle(c, v);
    t.SubTitle = UnitSubTitle(c);
    // Chooses the sort with three keys. It is a separate list from VariantOf: mode 21 has the
    // columns of CoachRegistration but sorts by two keys.
    const bool wide = OneOf(c.Mode, {1, 2, 22, 23});
    if (bySport) {
        SportOrderedColumns(v, t);
    } else {
        // Ordered by unit, the unit moves to the front. The Coach variant drops its sport column
        // altogether, and neither coach variant shows the registration year in this order.
        switch (v) {
        case Variant::Judge:
            t.Fields = S("unit;Sport;EnrollYear;Name;gender;birthMonth;JudgeClass;JudgeCardNo;JudgeCardDate;Height;"
                         "Weight;ShirtSize;PantsSize;ShoeSize;Mobile");
            t.Captions = S("单位;项目;注册年份;姓名;性别;出生年月;裁判等级;裁判证书;证书时间;身高;体重;上衣;裤子;"
                           "鞋子;电话");
            t.Widths = S("60QKC;60QKC;40C;50C;30C;50C;80C;100C;60C;36C;36C;36C;36C;36C;80C");
            break;
        case Variant::CoachRegistration:
            t.Fields = S("unit;Sport;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;GraduateYear;"
                         "Mobile;School");
            t.Captions = S("单位;队伍;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;"
                           "毕业学校");
            t.Widths = S("60QKC;60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;100L");
            break;
        case Variant::Coach:
            t.Fields = S("unit;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;GraduateYear;"
                         "Mobile;School");
            t.Captions = S("单位;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;毕业学校");
            t.Widths = S("60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;120L");
            break;
        }
    }
    // The first sort key is the first column of the chosen set, so equal sports or units stand
    // together; the name is the last key.
    QString order;
    if (bySport)
        order = wide ? S(" order by a.Sport ,a.unit,a.Name ") : S(" order by a.Sport ,a.Name ");
    else
        order = wide ? S(" order by a.unit,a.Sport ,a.Name ") : S(" order by a.unit ,a.Name ");
    // No id list is used, so every matching staff member is printed and not just those listed on
    // the page. The brackets around each choice are needed, because + binds tighter than ?: and
    // would otherwise pull the preceding text into the test. Only mode 2 asks for EnrollStatus 4.
    t.Sql = CoachHead + OrgCondition(c) + SchoolCondition(c) + StaffTypeCondition(c) +
            (c.UserFlag == 20 ? S(" and a.unit=") + SqlStr(c.Unit) + S(" ") : QString()) +
            (c.Mode == 2 ? S(" and a.EnrollStatus=4 ") : QString()) + order;
    return t;
}

// ---- judges --------------------------------------------------------------------------------

namespace {
// JoinB to JoinE each end with a closing bracket and JoinF does not. A select must therefore open
// one bracket before its first table for each of B to E it uses: JudgeResume uses three and opens
// three, JudgeResumeSummary adds JoinE and opens four.
const QString JoinB = S(" left outer join info_staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID ) ");
const QString JoinC = S(" left outer join  Info_GamesClass_Judge c on a.GameClassID=c.ID ) ");
const QString JoinD = S(" left outer join  Info_Judge_Duty d on a.OrgID=d.OrgID and a.SportEnroll=d.SportEnroll and "
                        "a.DutyID=d.DutyID ) ");
const QString JoinE = S(" left outer join Info_Judge_Score e on a.OrgID=e.OrgID and a.SportEnroll=e.SportEnroll and "
                        "a.StaffID=e.StaffID ) ");
// Matches the year as well, so it gives the score of one year, where JoinE gives one score for the
// judge in that sport.
const QString JoinF = S(" left outer join Info_Judge_Score_EnrollYear f on a.OrgID=f.OrgID and "
                        "a.SportEnroll=f.SportEnroll and a.StaffID=f.StaffID and a.EnrollYear=f.EnrollYear ");
} // namespace

Table JudgeClassList(const Context &c)
{
    Table t;
    const Variant v = VariantOf(c.Mode);
    t.Title = RegisteredTitle(c, v) + S("【按等级分类】");
    t.SubTitle = UnitSubTitle(c);
    t.Group = S("JudgeClass");
    // Judges get their own columns here, with the department and the card date cut to its month;
    // the coach variants reuse the ones ordered by sport.
    if (v == Variant::Judge) {
        t.Fields = S("Sport;unit;EnrollYear;Name;gender;birthMonth;JudgeClass;JudgeCardNo;JudgeCardMonth;Department;"
                     "Height;Weight;ShirtSize;PantsSize;ShoeSize;Mobile");
        t.Captions = S("项目;单位;注册年份;姓名;性别;出生\r年月;裁判等级;裁判证书;证书\r时间;工作单位;身高\r(CM);"
                       "体重\r(KG);上衣;裤子;鞋子;电话");
        t.Widths = S("48KQC;64KQC;24C;48C;24C;40C;64C;64C;40C;120C;24C;24C;24C;30C;30C;64C");
    } else {
        SportOrderedColumns(v, t);
    }
    const bool judge = v == Variant::Judge;
    // The case expression puts the classes in order of rank, which sorting by their text would
    // not: 国家级 gets 2 and comes before 一级 with 3, and an unknown class gets 9 and comes last. The
    // class text is the next key, so two classes of the same rank are not mixed within the
    // grouping. Blank classes are left out by the rtrim test, and null ones too, as a comparison
    // with null is not true.
    t.Sql = S("select a.*,left(JudgeCardDate,7) as JudgeCardMonth,left(a.birthday,7) as birthMonth,"
              "left(a.GraduateTime,4) as graduateYear,left(a.TeacherAge,7) as masterYear from  Info_Staff a ") +
            OrgCondition(c) + SchoolCondition(c) + StaffTypeCondition(c) +
            (c.UserFlag == 20 ? S(" and a.unit=") + SqlStr(c.Unit) + S(" ") : QString()) +
            (judge ? S(" and a.EnrollStatus=4 and rtrim(a.JudgeClass)<>''") : QString()) +
            (judge ? S(" order by case when a.JudgeClass like '国际%' then 1 when a.JudgeClass like '国家%' then 2 "
                       "when a.JudgeClass like '一级%' then 3  when a.JudgeClass like '二级%' then 4 when a.JudgeClass "
                       "like '三级%' then 5 else 9 end ,a.JudgeClass,a.Sport ,a.Name ")
                   : S(" order by a.coachType,a.Sport ,a.Name "));
    t.C = 30;
    return t;
}

Table JudgeResume(const Context &c, const QString &scoreText)
{
    Table t;
    t.Title = c.OrgName + S("注册裁判员执裁简历");
    // The parts are separated by tabs. The total comes ready as text from the caller and is not
    // computed by the select.
    t.SubTitle = c.StaffSport + S("\t") + c.StaffUnit + S("\t") + c.StaffName + S("\t") + S("个人总积分：") +
                 scoreText + S("分");
    t.Fields = S("Name;EnrollYear;TScoreYear;GameName;DutyName;DutyTime;DutyDays;DutyScore;Score");
    t.Captions = S("姓名;年度;年度积分;赛事名称;执裁岗位;执裁时间;执裁天数;每天计分;合计积分");
    t.Widths = S("48KC;32KC;40KC;140C;48C;100C;40TC0;40C1;40TC1");
    // The yearly score passes through int, so a numeric 12.5 prints as 12. It comes from JoinF and
    // repeats on each row of the same year. The newest year stands first, and within it the
    // highest resume id.
    t.Sql = S("select b.Unit,b.Name,a.EnrollYear,convert(varchar(10),convert(int,f.Score)) as TScoreYear,"
              "a.GameName+'【'+c.GameClass+'】' as GameName,d.DutyName,DutyStartDate+'至'+DutyEndDate as DutyTime,"
              "a.DutyDays,a.DutyScore,a.Score from ( ((Info_Judge_Resume a ") +
            JoinB + JoinC + JoinD + JoinF + S(" where a.orgID=") + SqlStr(c.OrgID) + S(" ") + S(" and a.SportEnroll=") +
            SqlStr(c.StaffSport) + S(" ") + S(" and a.StaffID=") + SqlStr(c.StaffID) + S(" ") +
            S(" order by a.EnrollYear DESC,a.REsumeID DESC ");
    t.C = 30;
    return t;
}

Table JudgeResumeSummary(const Context &c, int year)
{
    Table t;
    t.Title = c.OrgName + S("注册裁判员执裁简历汇总表");
    const QString yearText = QString::number(year);
    // Year 0 means all years: the subtitle then has no year, and the select below gets no year
    // condition. For 2023 the subtitle ends in 2023年度 and the condition compares EnrollYear with
    // 2023.
    t.SubTitle = c.StaffSport + S("\t") + (year ? yearText + S("年度") : QString());
    t.Fields = S("Unit;Name;TotalScore;EnrollYear;TScoreYear;GameName;DutyName;DutyTime;DutyDays;DutyScore;Score");
    t.Captions = S("单位;姓名;个人\r总分;年度;年度\r积分;赛事名称;执裁岗位;执裁时间;执裁\r天数;每天\r计分;合计\r积分");
    t.Widths = S("40KC;48KQC;32KC;32KC;32KC;160C;48C;100C;32C0;32C1;32C1");
    // Four opening brackets belong to JoinB, JoinC, JoinD and JoinE. The unit condition is on b,
    // since the unit is taken from the staff record and not from the resume. Sorting by StaffID
    // after the name keeps two judges of the same name in one unit apart.
    t.Sql = S("select b.Unit,b.Name,convert(varchar(10),convert(int,e.Score)) as TotalScore,a.EnrollYear,"
              "convert(varchar(10),convert(int,f.Score)) as TScoreYear,a.GameName+'【'+c.GameClass+'】' as GameName,"
              "d.DutyName,DutyStartDate+'至'+DutyEndDate as DutyTime,a.DutyDays,a.DutyScore,a.Score from (( "
              "((Info_Judge_Resume a ") +
            JoinB + JoinC + JoinD + JoinE + JoinF + S(" where a.orgID=") + SqlStr(c.OrgID) + S(" ") +
            S(" and a.SportEnroll=") + SqlStr(c.StaffSport) + S(" ") +
            (year ? S(" and a.EnrollYear=") + SqlStr(yearText) + S(" ") : QString()) +
            (c.UserFlag == 20 ? S(" and b.unit=") + SqlStr(c.Unit) + S(" ") : QString()) +
            S(" order by b.Unit,b.Name,a.StaffID,a.EnrollYear DESC,a.REsumeID DESC ");
    t.C = 30;
    return t;
}

Table JudgeScoreList(const Context &c, bool rankingOnly)
{
    Table t;
    t.Title = c.OrgName + (rankingOnly ? S("注册裁判员执裁积分排行表") : S("注册裁判员执裁积分汇总表"));
    t.SubTitle = rankingOnly ? c.StaffSport : c.StaffSport + S("\t");
    t.Fields = S("Unit;Name;gender;birthMonth;JudgeClass;Department;DutyDays;Score");
    t.Captions = S("单位;姓名;性别;出生年月;裁判等级;工作单位;执裁\r天数;个人\r积分");
    t.Widths = S("40KC;48C;24C;40C;60C;140C;32C;32C1");
    // isnull turns a missing score row into 0 days and 0 points, which the full list needs for
    // judges without any score.
    const QString head = S("select b.Unit,b.name,b.Gender,left(b.birthday,7) as birthMonth,b.JudgeClass,b.Department,"
                           "isnull(e.DutyDays,0) as DutyDays,isnull(e.Score,0) as Score from ");
    // The table that leads the join decides who appears. The ranking starts from the scores, so
    // only judges with a score row can be in it; the full list starts from the staff and keeps
    // those without one.
    const QString from =
        rankingOnly
            ? S("Info_Judge_Score e ") + S(" left outer join info_staff b on b.OrgID=e.OrgID and b.StaffID=e.StaffID ")
            : S("info_staff b ") + S(" left outer join Info_Judge_Score e on b.OrgID=e.OrgID and b.StaffID=e.StaffID ");
    // The ranking drops scores of 0. The full list needs the staff type, because its leading table
    // also holds other staff; 27 is the type that StaffList titles as judges.
    const QString filter = rankingOnly ? S(" and e.Score>0 ") : S(" and b.StaffType=") + SqlInt(27);
    // The sort repeats the isnull expression, so judges without a score row rank with those who
    // have 0, at the end, and are then ordered by unit and name.
    t.Sql = head + from + S(" where b.orgID=") + SqlStr(c.OrgID) + S(" ") + S(" and b.Sport=") + SqlStr(c.StaffSport) +
            S(" ") + filter + (c.UserFlag == 20 ? S(" and b.unit=") + SqlStr(c.Unit) + S(" ") : QString()) +
            S(" order by isnull(e.Score,0) DESC,b.Unit,b.Name ");
    t.B = 0;
    t.C = 30;
    return t;
}

// ---- logs ----------------------------------------------------------------------------------

QString LogRecordKey(const QString &staffID)
{
    // Cuts at the first underscore only: 1024_3_7 gives 1024, an id without one comes back whole,
    // and an id that starts with one gives an empty text.
    const int cut = staffID.indexOf(QLatin1Char('_'));
    return cut < 0 ? staffID : staffID.left(cut);
}

Table StaffLogTable(const Context &c, StaffLog kind)
{
    Table t;
    // From power 10 upwards the column LocalIP is shown; below that its room goes to the value and
    // remark columns. The select is the same in both cases.
    if (c.UserPower >= 10) {
        t.Fields = S("EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;LocalIP;Remark");
        t.Captions = S("年度;姓名;操作时间;操作类别;操作用户;修改内容;原值;新值;操作地点;备注");
        t.Widths = S("48C;56C;100C;140C;120C;80C;80C;80C;120C;180C");
    } else {
        t.Fields = S("EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;Remark");
        t.Captions = S("年度;姓名;操作时间;操作类别;操作用户;修改内容;原值;新值;备注");
        t.Widths = S("48C;56C;100C;140C;120C;100C;100C;100C;220C");
    }
    QString titleText, where, keyClause, order;
    // Labels and parts are paired by position, and the subtitle loop runs over the labels while
    // reading the parts, so a kind must not have more labels than parts.
    QStringList parts, labels, values;
    bool excludes = false;
    switch (kind) {
    case StaffLog::CoachArchive:
        titleText = S("教练员注册档案");
        parts = {c.StaffUnit, c.StaffSport, c.StaffName};
        labels = {S("注册单位:"), S("注册项目:"), S("教练员:")};
        where = S(" where a.OrgID=");
        keyClause = S(" and a.fGLID=") + SqlStr(c.StaffID);
        order = S(" order by a.id DESC");
        break;
    case StaffLog::UserOperations:
        titleText = S("dizivovived用户操作流水");
        parts = {c.StaffName};
        labels = {S("用户:")};
        where = S(" where a.OrgID=");
        // The user's operations are matched on a.StaffID, while the three archives are matched on
        // the record key fGLID.
        keyClause = S(" and a.StaffID=") + SqlStr(c.StaffID);
        excludes = true;
        order = S(" order by a.id DESC");
        break;
    case StaffLog::JudgeArchive:
        titleText = S("裁判员个人注册档案");
        parts = {c.StaffUnit, c.StaffSport, c.StaffName};
        labels = {S("注册单位:"), S("注册项目:"), S("裁判员:")};
        where = S(" where  a.OrgID=");
        // This key is cut by LogRecordKey, as for the user archive; the coach archive compares the
        // whole id.
        keyClause = S(" and a.fGLID=") + SqlStr(LogRecordKey(c.StaffID));
        order = S(" order by a.ID DESC");
        break;
    case StaffLog::UserArchive:
        titleText = S("用户个人资料档案");
        parts = {c.StaffUnit, c.StaffName};
        labels = {S("单位:"), S("用户:")};
        where = S(" where  a.OrgID=");
        keyClause = S(" and a.fGLID=") + SqlStr(LogRecordKey(c.StaffID));
        order = S(" order by a.ID DESC");
        break;
    }
    t.Title = c.OrgName + titleText;
    t.PrnTitle = t.Title;
    // The print title adds the bare parts, such as title-unit-sport-name, while the subtitle sets
    // a label before each part.
    for (const QString &part : parts)
        t.PrnTitle += S("-") + part;
    for (qsizetype i = 0; i < labels.size(); ++i)
        t.SubTitle += labels[i] + parts[i] + S(" ");
    // Each where text ends in "a.OrgID=", so the quoted organisation id has to follow at once. The
    // function exclusion is added only for the user's operations, and only below power 99.
    t.Sql = OperationLog::RecordHead() + where + SqlStr(c.OrgID) + S(" ") + keyClause +
            (excludes && c.UserPower < 99 ? OperationLog::FunctionExclusion() : QString()) + order;
    return t;
}

} // namespace StaffReports
