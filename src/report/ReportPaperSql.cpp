/*
 * Builds the select texts behind the one-person papers, and beside each the ";"-list of the fields
 * it returns. Nothing is run here: the paper code hands a select and its list together to the
 * session's Query and then picks values out of the row by field name. A column added or renamed in
 * a select therefore has to change in its list too, and in the paper that reads it. The ids and
 * the date are put into the text through SqlStr.
 */
#include "ReportPaperSql.h"

#include "GamePaperSelects.h"
#include "SqlText.h"

namespace Paginex {

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The joins are left outer joins, so an athlete without a card, school or class record still gives
// a row, with nulls in those columns.
QString AthletePaperSql(const QString &orgID, const QString &athleteID)
{
    // Several columns fall back in steps. fxb comes from the register, then the card record, then
    // 'X'; Grade from fBKDD, then the class, then a fixed text. fcsny is cut from characters 7 to
    // 12 of the card number, so "200105" there gives "2001-05"; without a card number it is fcsly.
    // TrainingType has no text for status 0, 6 or 7, which schoolState in the paper code covers
    // itself.
    return S("select a.fGlid,a.fxm,a.fdbdw,a.fcsxm,a.fQG,a.fjzxm,a.fJZSJ,a.fJZDH,a.fGl,a.fXJLXM,a.fXTXMC,a.fZJZCH,"
             "a.fXJDAH,a.fBKDD,a.fSFSWHJ,a.fBZ,a.fXRXSJ,a.fCXSJ,a.AthleteType,a.SchoolID,a.SchoolStatus"
             ",case when (a.fxb is null or rtrim(a.fxb)='') and c.fxb is null then 'X' when a.fxb is null or "
             "rtrim(a.fxb)='' then c.fxb else a.fxb end as fxb") +
           S(",case when a.fBKDD is not null and a.fBKDD<>'' then a.fBKDD  when e.CurrentGrade is not null and "
             "e.CurrentGrade<>''  then e.CurrentGrade else '【无】' end as Grade ") +
           S(",case when d.Quality='未分类' or d.Quality='null' then '' else d.Quality end as Quality ") +
           S(",case when rtrim(a.IDCardNo)<>'' then a.IDCardNo else a.fsfz end as idcardno ") +
           S(",case when rtrim(a.IDCardNo)<>'' then SubString(a.IDCardNo,7,4)+'-'+SubString(a.IDCardNo,11,2) else "
             "a.fcsly end as fcsny ") +
           S(",case when SchoolStatus=1 then '国家队集训' when SchoolStatus=2 then '省队集训' when SchoolStatus=3 "
             "then '市队集训' when SchoolStatus=4 then '短期集训' when SchoolStatus=5 then '省体校集训' when "
             "SchoolStatus=8 then '集训转正' when SchoolStatus=9 then '毕业/离校' when SchoolStatus=10 then '输送' "
             "else '' end as TrainingType ") +
           S(",case when d.AthleteFlag=0 then '正式' when d.AthleteFlag=1 then '集训' when d.AthleteFlag=2 then "
             "'临时集训' when d.AthleteFlag=8 then '已输送' when d.AthleteFlag=9 then '已退役' end as Type ") +
           S(",d.fromUnit,d.FromCounty,d.fromUnitMaster,d.TeamDateEnd,e.ClassName,BoardFeeType,BoardStandard,"
             "DormBuildingNo,DormRoomNo,TeamDate,FeedUnit,FeedType,leaveschoolDate,whyleaveschool ") +
           S(" from  ( tbAthlete_Info a ") + S(" left outer join tbAthlete_IDCard c on a.fGLID=c.fGlid ) ") +
           S(" left outer join (tbAthlete_Info_School d left outer join School..Info_Class e on "
             "d.schoolID=e.SchoolID and d.ClassID=e.ClassID ) on a.OrgID=d.OrgID and a.fGlid=d.AthleteID ") +
           S(" where a.OrgID=") + SqlStr(orgID) + S(" and a.fGlid=") + SqlStr(athleteID);
}

// The names stand in the order of the select, with the aliases for its computed columns.
QString AthletePaperFields()
{
    return S(
        "fGlid;fxm;fdbdw;fcsxm;fQG;fjzxm;fJZSJ;fJZDH;fGl;fXJLXM;fXTXMC;fZJZCH;fXJDAH;fBKDD;fSFSWHJ;fBZ;fXRXSJ;fCXSJ;"
        "AthleteType;SchoolID;SchoolStatus;fxb;Grade;Quality;idcardno;fcsny;TrainingType;Type;fromUnit;"
        "FromCounty;fromUnitMaster;TeamDateEnd;ClassName;BoardFeeType;BoardStandard;DormBuildingNo;DormRoomNo;"
        "TeamDate;FeedUnit;FeedType;leaveschoolDate;whyleaveschool");
}

QString StaffPaperSql(const QString &orgID, const QString &staffID)
{
    // The coach plan's head reads the same row.
    return CoachHeadSql(orgID, staffID);
}

// JudgeClass to ShoeSize are shown only for staff of type 27.
QString StaffPaperFields()
{
    return S("StaffID;StaffType;Name;Gender;birthMonth;IDCard;Unit;Sport;SchoolName;Department;Duty;Professional;"
             "Education;Major;School;graduateYear;masterYear;Mobile;PowerName;StatusStr;JudgeClass;Height;Weight;"
             "ShirtSize;PantsSize;ShoeSize");
}

QString MedicalPaperSql(const QString &orgID, const QString &athleteID, const QString &date)
{
    // The sections are image columns holding narrow text: the database turns them into text.
    QString select = S("select TrainingDate");
    // SQL Server does not convert image to varchar directly, hence the step through varbinary.
    // Both %1 markers take the column name, so the result keeps that name and can be found by it.
    for (const char *column : {"Described", "Checked", "Special", "Physiological", "Diagnose", "Adviced"})
        select += S(",convert(varchar(max),convert(varbinary(max),%1)) as %1").arg(S(column));
    return select + S(" from tbAthlete_Medical where OrgID=") + SqlStr(orgID) + S(" and AthleteID=") +
           SqlStr(athleteID) + S(" and TrainingDate=") + SqlStr(date);
}

// A further section needs its column in the select's loop, in this list and in the sections of
// MedicalPaper.
QString MedicalPaperFields()
{
    return S("TrainingDate;Described;Checked;Special;Physiological;Diagnose;Adviced");
}

} // namespace Paginex
