/*
 * Builds the texts of a sports school's printed lists: coach statistics, athlete rosters,
 * dormitory attendance, gun registry and gun purchase plans. Each builder takes a scope, puts
 * together one SQL statement and returns it in a Job with matching fields, captions, widths and
 * titles; nothing is executed here. Rosters are assembled from shared select fragments picked by a
 * table row, while attendance and gun lists branch on their key. Organisation, school, unit and
 * day values pass through SqlStr, whereas a sport list is inserted as it comes. The column names
 * in a Job must match the aliases in its select.
 */
#include "GameSchoolListSql.h"

#include "SqlText.h"

#include <initializer_list>

namespace SchoolReports {

namespace {

// Joins the pieces with nothing between them, so each piece must bring the spaces it needs at its
// ends.
QString Texts(std::initializer_list<const char16_t *> parts)
{
    QString out;
    for (const char16_t *p : parts)
        out += QString::fromUtf16(p);
    return out;
}

// The list goes between the brackets unchanged, so it must arrive as finished SQL, with its values
// already quoted and separated by commas. An empty list gives no condition, which means all
// sports; "in ()" would be a syntax error.
QString SportCondition(const QString &sportList)
{
    return sportList.isEmpty() ? QString() : QStringLiteral(" and a.fCSXM in (") + sportList + QStringLiteral(") ");
}

// The three texts are parallel lists separated by semicolons: the third field, the third caption
// and the third width describe the same column. Adding or moving a column means changing all
// three.
void SetLists(Job &job, const char16_t *fields, const char16_t *captions, const char16_t *widths)
{
    job.Fields = QString::fromUtf16(fields);
    job.Captions = QString::fromUtf16(captions);
    job.Widths = QString::fromUtf16(widths);
}

} // namespace

// ==== coach statistic ===========================================================================

Job CoachStatisticJob(const Scope &s)
{
    // One grouped query gives a row per sport. Every figure after the head count sums ones and
    // zeros, so a single pass over the staff fills all columns.
    Job job;
    // Age is the current year minus the birth year, ignoring month and day: born in 1985, a coach
    // counts as 35 throughout 2020. Up to 35 goes in the first group, 36 to 49 in the second, 50
    // and over in the third; a null birthday falls in none. A null education is tested first and
    // counted as other, because "not like" on null is never true. Professional titles have no such
    // remainder column, so those three figures may add up to less than the head count.
    job.Sql = Texts({u"select a.Sport as fCSXM ", u" ,count(*) as  Counts_Coach ",
                     u" ,sum(case when  a.Gender='男'  then 1 else 0 end ) as Counts_Male",
                     u" ,sum(case when  a.Gender='女'  then 1 else 0 end ) as Counts_Female",
                     u" ,sum(case when year(getdate())-convert(int,substring(birthday,1,4))<=35  then 1 else 0 end ) "
                     u"as Counts_Age_35",
                     u" ,sum(case when year(getdate())-convert(int,substring(birthday,1,4))>35 and "
                     u"year(getdate())-convert(int,substring(birthday,1,4))<50 then 1 else 0 end ) as Counts_Age_40",
                     u" ,sum(case when year(getdate())-convert(int,substring(birthday,1,4))>=50 then 1 else 0 end ) "
                     u"as Counts_Age_50",
                     u" ,sum(case when Education like '%博士%' or Education like '%硕士%'  then 1 else 0 end ) as "
                     u"Counts_E_1",
                     u" ,sum(case when Education like '%本科%'  then 1 else 0 end ) as Counts_E_2",
                     u" ,sum(case when Education like '%大专%'  then 1 else 0 end ) as Counts_E_3",
                     u" ,sum(case when Education is null then 1 when Education not like '%博士%' and Education not "
                     u"like '%硕士%' and Education not like '%本科%' and Education not like '%大专%' then 1 else 0 end "
                     u") as Counts_E_4",
                     u" ,sum(case when Professional like '%国家级%' or Professional like '%高级%'  then 1 else 0 end "
                     u") as Counts_P_1",
                     u" ,sum(case when Professional like '%中级%' or Professional like '%一级%'  then 1 else 0 end ) "
                     u"as Counts_P_2",
                     u" ,sum(case when Professional like '%初级%' or Professional like '%二级%'  then 1 else 0 end ) "
                     u"as Counts_P_3",
                     u" from  Info_Staff a "}) +
              QStringLiteral(" where a.OrgID=") + SqlStr(s.OrgID) + QStringLiteral(" ") +
              QStringLiteral(" and a.OrgSchoolID=") + SqlStr(s.SchoolID) + QStringLiteral(" ") +
              QStringLiteral(" and a.StaffType=23 ") + QStringLiteral(" group by a.Sport  ") +
              QStringLiteral(" order by a.Sport ");
    // The first field is fCSXM because the query renames a.Sport to it. Counts_Age_40 is the
    // column headed 35-50.
    SetLists(job,
             u"fCSXM;Counts_Coach;Counts_Male;Counts_Female;Counts_Age_35;Counts_Age_40;Counts_Age_50;Counts_E_1;"
             u"Counts_E_2;Counts_E_3;Counts_E_4;Counts_P_1;Counts_P_2;Counts_P_3",
             u"队伍;教练人数;男性人数;女性人数;年龄\r35以下;年龄\r35-50;年龄\r50以上;学历\r研究生;学历\r本科;学历\r专科;"
             u"学历\r其他;职称\r高级以上;职称\r中级;职称\r初级",
             u"80KC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC");
    job.Title = s.SchoolName + QStringLiteral("教练员统计表【队伍】");
    job.PrnTitle = job.Title;
    return job;
}

// ==== classified rosters ========================================================================

namespace {

// The select fragments; a letter names a variant.
const char16_t *const F1 =
    u"select a.fGlid,a.fxm,a.fdbdw,a.fcsxm,a.fQG,a.fjzxm,a.fJZSJ,a.Approve_Back,' ' as SpaceField,case when (a.fxb "
    u"is null or rtrim(a.fxb)='') and c.fxb is null then 'X' when a.fxb is null or rtrim(a.fxb)='' then c.fxb else "
    u"a.fxb end as fxb,fzch as zch,left(fzcsj,4) as zcsj";
// Ends with d.FromCounty as stored. It suits rosters that don't select a cleaned FromCounty as
// well.
const char16_t *const F2a = u",fcsly,fgl,bz_xp,bz_zw,bz_kh,fXJDAH,fSFSWHJ,fxtxmc,fSFJL,fYDBDW,fJLKSSJ+'~'+fJLJZSJ as "
                            u"fJLSJ,d.fromUnit,d.FromCounty,d.fromUnitMaster ";
// The same list without d.FromCounty, for the town roster, where F7 supplies a column of that
// name. Two of them would make "order by FromCounty" ambiguous.
const char16_t *const F2b = u",fcsly,fgl,bz_xp,bz_zw,bz_kh,fXJDAH,fSFSWHJ,fxtxmc,fSFJL,fYDBDW,fJLKSSJ+'~'+fJLJZSJ as "
                            u"fJLSJ,d.fromUnit,d.fromUnitMaster ";
const char16_t *const F3 = u",case when a.fXJLXM is null or a.fXJLXM='' then '【无】' else a.fXJLXM end as fXJLXM ";
// The athlete's own fBKDD wins, then the class's current grade, then a placeholder. F4b differs
// only in the placeholder's wording.
const char16_t *const F4a = u",case when a.fBKDD is not null and a.fBKDD<>'' then a.fBKDD  when e.CurrentGrade is not "
                            u"null and e.CurrentGrade<>''  then e.CurrentGrade else '【无】' end as Grade ";
const char16_t *const F4b = u",case when a.fBKDD is not null and a.fBKDD<>'' then a.fBKDD  when e.CurrentGrade is not "
                            u"null and e.CurrentGrade<>''  then e.CurrentGrade else '【无年级】' end as Grade ";
// Turns the unclassified label and the literal text 'null' into an empty string, so neither is
// printed.
const char16_t *const F5a = u",case when d.Quality='未分类' or d.Quality='null' then '' else d.Quality end as Quality ";
// Here an empty category gets the unclassified label too. The student category roster sorts and
// groups by this column, so those athletes come together under one heading.
const char16_t *const F5b = u",case when d.Quality='未分类' or d.Quality='null' or d.Quality='' then '【未分类】' else "
                            u"d.Quality end as Quality ";
// The order of the branches matters. Status 0 shows the category if fKSH is empty and a real
// category exists, otherwise fKSH. The test for below 8 comes after it and so means 1 to 7 in
// practice: status 3 prints 集训. Status 8 and 10 add the receiving unit, and a null status ends in
// the empty else.
const char16_t *const F6a =
    u",a.fCXSJ,a.fKSH,case when a.SchoolStatus=0 and a.fKSH='' and d.Quality<>'未分类' and d.Quality<>'null'  and "
    u"d.Quality<>'' then d.Quality when a.SchoolStatus=0 then a.fKSH when a.SchoolStatus<8 then '集训' when "
    u"a.SchoolStatus=8 then rtrim(FeedUnit)+'(转正)' when a.SchoolStatus=9 then '离校' when a.SchoolStatus=10 then "
    u"rtrim(FeedUnit)+'(输送)' else '' end as SchoolStatus ";
// Differs from F6a in status 10 alone, which is printed without the receiving unit.
const char16_t *const F6b =
    u",a.fCXSJ,a.fKSH,case when a.SchoolStatus=0 and a.fKSH='' and d.Quality<>'未分类' and d.Quality<>'null'  and "
    u"d.Quality<>'' then d.Quality when a.SchoolStatus=0 then a.fKSH when a.SchoolStatus<8 then '集训' when "
    u"a.SchoolStatus=8 then rtrim(FeedUnit)+'(转正)' when a.SchoolStatus=9 then '离校' when a.SchoolStatus=10 then "
    u"'输送' else '' end as SchoolStatus ";
// Gives athletes without a town a visible heading instead of a blank; the town roster sorts by
// this alias.
const char16_t *const F7 =
    u",case when d.FromCounty is null or d.FromCounty='' then '【无】' else d.FromCounty end as FromCounty ";
const char16_t *const F8 =
    u",case when e.ClassName is null or e.ClassName='' then '【无班次】' else e.ClassName end as ClassName ";
// A class without a grade number gets 99 if it has graduated and 98 if not. An athlete with no
// class row gets 98 as well, since comparing a null Graduated isn't true.
const char16_t *const F9 = u",case when isnull(e.CurrentGradeID,0)=0 and e.Graduated<>0 then 99 when "
                           u"isnull(e.CurrentGradeID,0)=0 then 98 else e.CurrentGradeID end as GradeID ";
// Prefers IDCardNo and falls back to fsfz when it is blank or null, as the comparison fails for
// both.
const char16_t *const F10 = u",case when rtrim(a.IDCardNo)<>'' then a.IDCardNo else a.fsfz end as idcardno ";
// Cuts year and month out of the ID number: with 20050312 starting at position 7, characters 7 to
// 10 give 2005 and 11 to 12 give 03, so the result is 2005-03. Without a number the stored fcsly
// is used.
const char16_t *const F11 = u",case when rtrim(a.IDCardNo)<>'' then SubString(a.IDCardNo,7,4)+'-'+"
                            u"SubString(a.IDCardNo,11,2) else a.fcsly end as fcsny ";
// Spells out the status for the camp list. Values not named here, such as 0, 6 and 7, give an
// empty text.
const char16_t *const F12 =
    u",case when SchoolStatus=1 then '国家队集训' when SchoolStatus=2 then '省队集训' when SchoolStatus=3 then "
    u"'市队集训' when SchoolStatus=4 then '短期集训' when SchoolStatus=5 then '省体校集训' when SchoolStatus=8 then "
    u"'集训转正' when SchoolStatus=9 then '毕业/离校' when SchoolStatus=10 then '输送' else '' end as TrainingType ";
const char16_t *const F13 = u",case when isnull(SchoolCardNo,'')<>'' then '√' else '' end as HaveSchoolCardNo ";
const char16_t *const F14 = u",case when SchoolStatus=1 then '离校' else FeedType end as FeedType ";
// The F15 variants share the enrolment date, boarding fee and dormitory, and differ in the class,
// team and leaving columns that follow. In SQL, joining with + gives null as soon as one part is
// null.
const char16_t *const F15a =
    u",a.fXRXSJ,BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as Dorm,e.ClassName ";
// Leaves out e.ClassName because the rosters using it also take F8, which defines ClassName; a
// second one would clash when sorting by that name.
const char16_t *const F15b = u",a.fXRXSJ,BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as Dorm ";
const char16_t *const F15c = u",a.fXRXSJ,BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as "
                             u"Dorm,e.ClassName,TeamDate,FeedUnit ";
const char16_t *const F15d = u",a.fXRXSJ,BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as "
                             u"Dorm,e.ClassName,TeamDate,FeedUnit,leaveschoolDate,FeedType ";
const char16_t *const F15e = u",a.fXRXSJ,BoardFeeType+'/'+BoardStandard as BoardFee,DormBuildingNo+DormRoomNo as "
                             u"Dorm,e.ClassName,TeamDate,FeedUnit,leaveschoolDate,whyleaveschool ";

// Outer joins keep an athlete who has no ID card record, no school record or no class; the columns
// from those tables are then null, which is why the fragments test for null so often. The aliases
// a, c, d and e are what the fragments rely on.
const char16_t *const RosterFrom =
    u" from  ( tbAthlete_Info a  left outer join tbAthlete_IDCard c on a.fGLID=c.fGlid )  left outer join "
    u"(tbAthlete_Info_School d left outer join School..Info_Class e on d.schoolID=e.SchoolID and d.ClassID=e.ClassID "
    u") on a.OrgID=d.OrgID and a.fGlid=d.AthleteID ";

// Repeats F3's expression so that athletes without a coach sort under the placeholder text,
// together, instead of being split between null and empty.
const char16_t *const ByCoach =
    u" order by a.fCSXM,case when a.fXJLXM is null or a.fXJLXM='' then '【无】' else a.fXJLXM end,a.fXM";

// One complete column set, with the three texts parallel as SetLists expects. A value-initialised
// one has null pointers, which RosterJob reads as "no separate set".
struct Lists
{
    const char16_t *fields, *captions, *widths;
};

// All that sets one roster apart from another; RosterJob supplies the common from clause, scope
// conditions and titles.
struct RosterMember
{
    const char16_t *title;
    // In select order, up to the first null.
    const char16_t *select[14];
    // Null: the leavers box decides.
    const char16_t *statusFilter;
    // The sort should begin with the group field where there is one, as in the grade and category
    // rosters, so that a group's rows arrive together.
    const char16_t *orderBy, *groupFields;
    // The first set is for school administrators, the second for other users. Rosters with a
    // single layout leave the second empty.
    Lists admin, standard;
};

// The grade and class rosters share their widths.
const char16_t *const GradeAdminWidths = u"48C;32C;64QKC;48QKC;48C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C";
// Sharing works because the class roster swaps Grade for ClassName in the third position and keeps
// the other columns in place. Moving a column in one roster would put the wrong widths on the
// other.
const char16_t *const GradeStandardWidths = u"48C;32C;72QKC;48QKC;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C";

const RosterMember &RosterMemberOf(RosterKey key)
{
    // Built on the first call and kept, so the returned reference stays valid. The rows must stand
    // in the order of RosterKey.
    static const RosterMember members[] = {
        // team
        {u"运动员名单",
         {F1, F2a, F3, F4a, F5a, F6a, F10, F11, F13, F15a},
         nullptr,
         u" order by a.fCSXM,isnull(e.CurrentGradeID,0),a.fXM",
         u"",
         {u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;HaveSchoolCardNo;"
          u"BoardFee;Dorm;SchoolStatus",
          u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;"
          u"校园\r卡号;伙食费\r类别;宿舍;备注",
          u"48C;32C;48KC;64C;48C;48C;48C;130C;80C;48C;64C;56C;80C;32C;56C;48C;56C"},
         {u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;"
          u"HaveSchoolCardNo;SchoolStatus",
          u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;"
          u"校园\r卡号;备注",
          u"48C;32C;48KC;72C;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;32C;56C"}},
        // coach
        {u"运动员名单",
         {F1, F2a, F3, F4a, F5a, F6a, F10, F11, F13, F15a},
         nullptr,
         ByCoach,
         u"",
         {u"fxm;fxb;fcsxm;fXJLXM;Grade;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;"
          u"SchoolStatus",
          u"姓名;性别;队伍;教练;年级;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;"
          u"伙食费\r类别;宿舍;备注",
          u"48C;32C;48KC;48QKC;64C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C"},
         {u"fxm;fxb;fcsxm;fXJLXM;Grade;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
          u"姓名;性别;队伍;教练;年级;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;"
          u"备注",
          u"48C;32C;48KC;48QKC;72C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C"}},
        // grade
        {u"运动员名单",
         {F1, F2a, F3, F4b, F5a, F6a, F9, F10, F11, F13, F15a},
         nullptr,
         u" order by Grade,a.fCSXM,a.fXM",
         u"Grade",
         {u"fxm;fxb;Grade;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;"
          u"SchoolStatus",
          u"姓名;性别;年级;队伍;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;"
          u"伙食费\r类别;宿舍;备注",
          GradeAdminWidths},
         {u"fxm;fxb;Grade;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
          u"姓名;性别;年级;队伍;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;"
          u"备注",
          GradeStandardWidths}},
        // class
        {u"运动员名单",
         {F1, F2a, F3, F4b, F5a, F6a, F8, F9, F10, F11, F13, F15b},
         nullptr,
         u" order by ClassName,a.fCSXM,a.fXM",
         u"",
         {u"fxm;fxb;ClassName;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;"
          u"SchoolStatus",
          u"姓名;性别;班级;队伍;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;"
          u"伙食费\r类别;宿舍;备注",
          GradeAdminWidths},
         {u"fxm;fxb;ClassName;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;"
          u"SchoolStatus",
          u"姓名;性别;班级;队伍;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;"
          u"备注",
          GradeStandardWidths}},
        // sending town
        {u"运动员名单【选送单位】",
         {F1, F2b, F3, F4b, F5a, F6a, F7, F8, F9, F10, F11, F13, F15b},
         nullptr,
         u" order by FromCounty,a.fCSXM,a.fXM",
         u"",
         {u"fxm;fxb;FromCounty;fromUnit;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;"
          u"SchoolStatus",
          u"姓名;性别;选送镇区;选送\r单位;队伍;教练;入校\r时间;从训\r时间;身份证号;选送\r教练;籍贯;家长\r姓名;家长\r电话;"
          u"伙食费\r类别;宿舍;备注",
          u"48C;32C;64QKC;80QKC;48C;48C;56C;56C;120C;48C;64C;56C;80C;48C;48C;56C"},
         {u"fxm;fxb;FromCounty;fromUnit;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnitMaster;"
          u"SchoolStatus",
          u"姓名;性别;选送镇区;选送\r单位;队伍;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;"
          u"选送\r教练;备注",
          u"48C;32C;64QKC;80QKC;48C;48C;56C;56C;130C;80C;64C;48C;80C;48C;64C"}},
        // training camps
        {u"运动员名单【正在集训】",
         {F1, F2a, F3, F4a, F5a, F6a, F10, F11, F12, F13, F15c},
         u" and a.schoolStatus<8 and a.schoolStatus>0 ",
         ByCoach,
         u"",
         {u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;TrainingType;FeedUnit;TeamDate;fjzxm;fJZSJ;SchoolStatus",
          u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;集训类别;集训单位;集训时间;家长\r姓名;家长\r电话;备注",
          u"48C;32C;48KC;72C;48C;56C;56C;130C;64C;100C;64C;48C;80C;56C"},
         {}},
        // transferred up
        {u"运动员名单【已输送】",
         {F1, F2a, F3, F4a, F5b, F6b, F10, F11, F13, F12, F15d},
         u" and  a.schoolStatus in (8,10) ",
         ByCoach,
         u"",
         {u"fxm;fxb;fcsxm;fXJLXM;fQG;fXRXSJ;fCXSJ;idcardno;FeedType;FeedUnit;leaveschoolDate;fjzxm;fJZSJ;SchoolStatus",
          u"姓名;性别;队伍;教练;籍贯;入校\r时间;从训\r时间;身份证号;类别;输送单位;输送时间;家长\r姓名;家长\r电话;备注",
          u"48C;32C;48KC;48C;64C;56C;56C;130C;64C;120C;64C;48C;80C;56C"},
         {}},
        // leavers
        {u"运动员名单【已离校】",
         {F1, F2a, F3, F4a, F5b, F6b, F10, F11, F12, F14, F15e},
         u" and  a.schoolStatus in (8,9,10) ",
         u" order by a.fCSXM,a.fXM",
         u"",
         {u"fxm;fxb;fcsxm;fXJLXM;fQG;fXRXSJ;fCXSJ;idcardno;FeedType;whyleaveschool;leaveschoolDate;fjzxm;fJZSJ;"
          u"SchoolStatus",
          u"姓名;性别;队伍;教练;籍贯;入校\r时间;从训\r时间;身份证号;类别;离校原因/去向;离校时间;家长\r姓名;家长\r电话;备注",
          u"48C;32C;48KC;48C;64C;48C;48C;120C;80C;120C;64C;48C;80C;56C"},
         {}},
        // student category
        {u"运动员名单",
         {F1, F2a, F3, F4b, F5b, F6b, F9, F10, F11, F13, F15a},
         nullptr,
         u" order by Quality,a.fCSXM,a.fXM",
         u"Quality",
         {u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;"
          u"SchoolStatus",
          u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;"
          u"伙食费\r类别;宿舍;备注",
          u"48C;32C;48KC;64C;48C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C"},
         {u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
          u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;"
          u"备注",
          u"48C;32C;48KC;72C;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C"}},
    };
    // The key is the index and isn't range-checked; a new key needs its row at the matching
    // position.
    return members[int(key)];
}

} // namespace

// Joins the row's fragments, the shared from clause, the scope, the status condition and the sort,
// in the order SQL demands. The admin flag changes only the printed columns: the query is the same
// for both.
Job RosterJob(RosterKey key, const Scope &s, bool schoolAdmin)
{
    const RosterMember &m = RosterMemberOf(key);
    Job job;
    // The first fragment, F1, carries the word select and the later ones begin with a comma, so
    // the order in the table must be kept. Unused places are null and skipped.
    for (const char16_t *fragment : m.select)
        if (fragment)
            job.Sql += QString::fromUtf16(fragment);
    job.Sql += QString::fromUtf16(RosterFrom) + QStringLiteral(" where a.OrgID=") + SqlStr(s.OrgID) +
              QStringLiteral(" ") + QStringLiteral(" and a.SchoolID=") + SqlStr(s.SchoolID) + QStringLiteral(" ") +
              SportCondition(s.SportList);
    // A roster with its own filter ignores the leavers choice: the transferred list needs status 8
    // and 10, which the condition below would remove. For the others, leaving leavers out keeps
    // status 0 to 7 and also drops rows with a null status.
    if (m.statusFilter)
        job.Sql += QString::fromUtf16(m.statusFilter);
    else if (!s.IncludeLeavers)
        job.Sql += QStringLiteral(" and a.schoolStatus<8 ");
    job.Sql += QString::fromUtf16(m.orderBy);
    // The fixed lists have one set, whoever asks.
    const Lists &l = schoolAdmin || !m.standard.fields ? m.admin : m.standard;
    SetLists(job, l.fields, l.captions, l.widths);
    job.GroupFields = QString::fromUtf16(m.groupFields);
    job.Title = s.SchoolName + QString::fromUtf16(m.title);
    job.PrnTitle = job.Title;
    job.Third = 32;
    return job;
}

// ==== dormitory attendance ======================================================================

namespace {

// Starts from the attendance records, so an athlete can appear many times, once for each record.
// The outer joins tolerate a missing class or session, but the later conditions on a.OrgID and
// a.SchoolID discard records whose athlete isn't found.
const char16_t *const AttendanceFrom =
    u" from (tbAthlete_Info_Attendance d left outer join Info_School_Attendance e on d.OrgID=e.OrgID and "
    u"d.SchoolID=e.SchoolID and d.AttendanceID=e.AttendanceID )"
    u" left outer join ( tbAthlete_info a left outer join ( tbAthlete_info_School b left outer join "
    u"School..Info_Class c on b.schoolID=c.SchoolID and b.ClassID=c.ClassID    )"
    u" on a.OrgID=b.OrgID and a.Schoolid=b.SchoolID and a.fGlid=b.AthleteID ) "
    u" on d.OrgID=a.OrgID and d.AthleteID=a.fGlid ";

// Decides both the status filter and the title of the list, so the two can't disagree.
bool IsAnomaly(AttendanceKey key)
{
    return key == AttendanceKey::AbnormalToday || key == AttendanceKey::AbnormalDate ||
           key == AttendanceKey::Abnormal;
}

} // namespace

// The two lists for today don't depend on the date boxes; the other keys do.
bool ReadsDateBoxes(AttendanceKey key)
{
    return key != AttendanceKey::DetailToday && key != AttendanceKey::AbnormalToday;
}

// Period lists take a start and an end day, the others a single day.
bool IsPeriod(AttendanceKey key)
{
    return key == AttendanceKey::Details || key == AttendanceKey::Abnormal || key == AttendanceKey::Total;
}

// An empty result means no date is required. Otherwise the text names both boxes for a period list
// and just the start box for a single day.
QString MissingDateMessage(AttendanceKey key)
{
    if (!ReadsDateBoxes(key))
        return {};
    return IsPeriod(key) ? QStringLiteral("请在统计起始时间及统计截止时间输入框内选择报表日期！")
                         : QStringLiteral("请在统计起始时间输入框内选择报表日期！");
}

// For keys that aren't periods only the start is used, as the one day wanted, and the end is
// ignored. That includes the lists for today, so their caller must still pass the day. A period
// includes both ends: 2024-03-01 to 2024-03-31 covers the whole of March.
Job AttendanceJob(AttendanceKey key, const Scope &s, const QString &start, const QString &end)
{
    // The boxes take any text: the days are quoted like every other value.
    const QString days = IsPeriod(key) ? QStringLiteral(" and WorkDate>=") + SqlStr(start) + QStringLiteral(" ") +
                                             QStringLiteral(" and WorkDate<=") + SqlStr(end) + QStringLiteral(" ")
                                       : QStringLiteral(" and WorkDate=") + SqlStr(start) + QStringLiteral(" ");
    // Holds the from clause as well as the conditions, so both selects below can be placed
    // directly in front of it.
    const QString where = QString::fromUtf16(AttendanceFrom) + QStringLiteral(" where a.OrgID=") + SqlStr(s.OrgID) +
                          QStringLiteral(" ") + QStringLiteral(" and a.SchoolID=") + SqlStr(s.SchoolID) +
                          QStringLiteral(" ") + days;
    Job job;
    job.Second = 0;
    // The totals need grouping and counting, so they have their own select, while the other keys
    // share one detail query.
    if (key == AttendanceKey::Total) {
        // Grouped by session, athlete and sport, so someone with two sessions gets two rows. Name,
        // sex, class and room aren't in the group by and therefore need min(), which just picks
        // one value. Records with status 1, 1, 2 and 0 give two normal, one late and one absent.
        job.Sql = Texts({u"select a.fGlid,a.fCSXM ,min(a.fXM) as fXM,min(a.fXB) as fXB,min(c.ClassName) as "
                         u"ClassName,e.AttendanceName,min(b.DormBuildingNo+b.DormRoomNo) as DormRoomNo ",
                         u" ,sum(case when d.Status=1 then 1 else 0 end ) as NormalTimes ",
                         u" ,sum(case when d.Status=2 then 1 else 0 end ) as LateTimes ",
                         u" ,sum(case when d.Status=0 then 1 else 0 end ) as AbnormalTimes "}) +
                  where + QStringLiteral(" group by e.AttendanceName,a.fGlid,a.fCSXM ") +
                  QStringLiteral(" order by e.AttendanceName,a.fCSXM ,fXM ");
        SetLists(job, u"fXM;fXB;fCSXM;ClassName;DormRoomNo;NormalTimes;LateTimes;AbnormalTimes",
                 u"姓名;性别;队伍;班级;宿舍;出勤次数;迟到次数;缺勤次数", u"80KC;40C;80KC;80C;80C;60TC;60TC;60TC");
        // The query sorts by session name first, which keeps each session's rows together.
        job.GroupFields = QStringLiteral("AttendanceName");
        job.Title = s.SchoolName + QStringLiteral("运动员考勤统计表【") + start + QStringLiteral("至") + end +
                    QStringLiteral("】");
    } else {
        // The anomaly filter keeps anything that isn't status 1, so late arrivals (2) are listed
        // along with absences (0). A status outside 0 to 2 is printed as unknown.
        job.Sql = Texts({u"select a.fCSXM ,a.fXM,a.fXB,c.ClassName,d.WorkDate,d.WorkTime,e.AttendanceName ",
                         u" ,case when d.Status=0 then '缺勤' when d.Status=1 then '正常' when d.Status=2 then '迟到' "
                         u"else '未知状态' end as Status ",
                         u",d.Remark,b.DormBuildingNo+b.DormRoomNo as Dorm "}) +
                  where + (IsAnomaly(key) ? QStringLiteral(" and d.Status<>1 ") : QString()) +
                  QStringLiteral(" order by WorkDate, e.AttendanceName,a.fCSXM ,a.fXM ");
        SetLists(job, u"fXM;fXB;fCSXM;ClassName;Dorm;WorkDate;WorkTime;Status;Remark",
                 u"姓名;性别;队伍;班级;宿舍;日期;时间;状态;备注", u"80KC;40C;80KC;80C;80C;80C;60C;80C;80C");
        // The same two columns lead the sort, in the same order, so the rows of one session on one
        // day follow each other.
        job.GroupFields = QStringLiteral("WorkDate;AttendanceName");
        job.Title = s.SchoolName +
                    (IsAnomaly(key) ? QStringLiteral("运动员考勤表【考勤异常】") : QStringLiteral("运动员考勤表【全部明细】"));
    }
    job.PrnTitle = job.Title;
    return job;
}

// ==== gun registry and purchase plans ===========================================================

QString GunUnitOf(int userFlag, const QString &ownUnit, int comboIndex, const QString &comboText)
{
    // With flag 20 the combo box has no say and the login's own unit is used. For others a
    // negative index means nothing is chosen, and the empty result makes GunJob leave out the unit
    // condition.
    if (userFlag == 20)
        return ownUnit;
    return comboIndex >= 0 ? comboText : QString();
}

// With flag 22 and nothing chosen, GunUnitOf returns an empty unit and the registry spans several
// units, so each row has to name its own.
bool GunUnitColumn(int userFlag, int comboIndex)
{
    return userFlag == 22 && comboIndex < 0;
}

QString GunTitle(const GunScope &g, const QString &fixedTitle)
{
    return g.EnrollYear + QStringLiteral("年度") + g.OrgName + fixedTitle;
}

Job GunJob(GunKey key, const GunScope &g)
{
    // An empty unit adds no condition and so covers the whole organisation. This and orgAndYear
    // serve the two plan reports; the registry reads another table and writes its own conditions.
    const QString unit = g.Unit.isEmpty() ? QString() : QStringLiteral(" and a.UnitName=") + SqlStr(g.Unit) +
                                                            QStringLiteral(" ");
    const QString orgAndYear = QStringLiteral(" where a.orgid=") + SqlStr(g.OrgID) + QStringLiteral(" ") +
                               QStringLiteral(" and EnrollYear=") + SqlStr(g.ServerYear) + QStringLiteral(" ");
    // The tests run in order and the else takes whatever the first three leave. PlanType 1 with 进口
    // gives imported ammunition, and PlanType 1 with 国产 reaches the else.
    const QString caseType = QStringLiteral(
        "case when PlanType=0 and Madein='进口' then '进口枪支' when PlanType=0 and Madein='国产' then '国产枪支'  "
        "when PlanType=1 and Madein='进口' then '进口子弹' else '国产子弹' end");
    Job job;
    switch (key) {
    case GunKey::Registry:
        job.Title = GunTitle(g, QStringLiteral("枪支管理登记表"));
        SetLists(job, u"fxm;fxb;fCSLY;GunType;GunID;fCSXM;BuyDate;LicenceDate;fXJLXM;fXTXMC;fBZ",
                 u"姓名;性别;出生年月;枪型;枪号;参训项目;枪支购\r买时间;持枪证\r时间;教练姓名;训练地点;备注",
                 u"60C;32C;40C;100C;80C;60C;60C;40C;60C;80C;60C");
        // The unit goes to the front of all three lists at once, each with its own semicolon, so
        // the columns stay aligned. The query selects fDBDW in either case.
        if (g.UnitColumn) {
            job.Fields.prepend(QStringLiteral("fDBDW;"));
            job.Captions.prepend(QStringLiteral("单位;"));
            job.Widths.prepend(QStringLiteral("60KC;"));
        }
        // The IsInDuty test sits in the join, not in the where clause, so an athlete without a gun
        // on duty still appears, with empty gun columns. Moving it down would drop those athletes.
        job.Sql = QStringLiteral("select fDBDW,fCSXM,fxm,fxb,fCSLY,c.GunType,c.GunID,fXTXMC,fXJLXM,LicenceDate,BuyDate,"
                                 "fBZ from tbAthlete_Info a ") +
                  QStringLiteral(" left outer join (Info_Athlete_Gun b left outer join info_Guns c on b.OrgID=c.OrgID "
                                 "and b.GunID=c.GunID ) ") +
                  QStringLiteral(" on a.OrgID=b.OrgID and a.fGlid=b.AthleteID and b.IsInDuty<>0 ") +
                  QStringLiteral(" where a.orgid=") + SqlStr(g.OrgID) + QStringLiteral(" ") +
                  QStringLiteral(" and a.AthleteType=29 ") +
                  (g.Unit.isEmpty() ? QString()
                                    : QStringLiteral(" and a.fDBDW=") + SqlStr(g.Unit) + QStringLiteral(" ")) +
                  QStringLiteral(" order by fDBDW,fXM");
        job.SubTitle = g.Unit;
        break;
    case GunKey::PlanList:
        job.Title = GunTitle(g, QStringLiteral("运动枪弹器材订购计划明细表（附表）"));
        SetLists(job, u"Type;Brand;Madein;Producer;GunType;Model;GunUnit;Counts;Price;Total;Remark",
                 u"类别;品牌;进口/国产;货号;品名;型号规格;单位;数量;单价;金额;备注",
                 u"40KC;60C;60C;60C;100C;100C;40C;40C2;60C2;80C2;60C");
        // Sorted by plan type first, so guns (0) come before ammunition, and by plan number within
        // each type.
        job.Sql = QStringLiteral("select EnrollYear,UnitName,Madein,GunType,Brand,Model,Price,Counts,Producer,Status,"
                                 "GunUnit,PlanID,Total,Remark ") +
                  QStringLiteral(" ,case when PlanType=0 then '枪支' else '子弹' end as Type ") +
                  QStringLiteral("  from Info_Gun_BuyPlan a  ") + orgAndYear + unit +
                  QStringLiteral(" order by PlanType,PlanID");
        job.GroupFields = QStringLiteral("UnitName");
        break;
    case GunKey::PlanTotal:
        job.Title = GunTitle(g, QStringLiteral("运动枪弹器材订购汇总表"));
        SetLists(job, u"Type;GunUnit;Counts;Total;TotalFee;Amount;Remark", u"类别;单位;数量;金额;运输管理费;总金额;备注",
                 u"60C;60C;80C2;80TC2;80TC2;80TC2;60C");
        // The transport fee is 10 percent and the amount is the total plus that fee: a total of
        // 1000 gives 100 and 1100. The case expression appears again in the group by because SQL
        // Server doesn't accept the alias there, whereas order by may use it. min(GunUnit) picks
        // one unit of measure for the group.
        job.Sql = QStringLiteral("select sum(Counts) as Counts,sum(Total) as Total,sum(Total*0.10) as TotalFee,"
                                 "sum(Total*1.10) as Amount,min(GunUnit) as GunUnit,'' as Remark ") +
                  QStringLiteral(" ,") + caseType + QStringLiteral(" as Type ") +
                  QStringLiteral(" from Info_Gun_BuyPlan a ") + orgAndYear + unit + QStringLiteral(" group by ") +
                  caseType + QStringLiteral(" ") + QStringLiteral(" order by Type ");
        job.SubTitle = g.Unit;
        job.Second = 0;
        break;
    }
    // The chosen unit is added to the print title alone: a title T with unit U prints as T-U,
    // while Title stays T.
    job.PrnTitle = g.Unit.isEmpty() ? job.Title : job.Title + QStringLiteral("-") + g.Unit;
    return job;
}

} // namespace SchoolReports
