/*
 * Builds the tables for staff, judge, athlete and card lists as data: field names, captions and
 * widths in matching semicolon order, titles, and a query text that is returned here and not run.
 * The public functions pick columns and wording from the list kind and the Context, then private
 * helpers join SQL fragments. The fragments depend on one another: the where helper must come
 * before the pieces that start with "and", and the aliases must be those of the from clause. The
 * user's role decides the unit in titles and conditions. Photo names, folder paths and a report
 * request are built alongside.
 */
#include "EntryReports.h"

#include "ListsSql.h"
#include "ShellOpen.h"
#include "SqlText.h"

#include <QDir>
#include <algorithm>

namespace EntryReports {
namespace {

// Eight entries each in the fields, captions and widths below; a column added or moved must change
// at the same place in all three. Type and Gender1 are not stored columns but case expressions of
// the queries.
const QString StaffFields = QStringLiteral("DelegationName;Type;Name;Gender1;StaffIDCardNo;Duty;telephone;Address");
const QString StaffCaptions = QStringLiteral("单位;类别;姓名;性别;身份证号;单位职务;电话;住址");
const QString StaffWidths = QStringLiteral("60C;60C;60C;40C;120C;80C;80C;120L");

// F in either case or 女 gives 女子; anything else, a null gender included, falls to 男子. It starts
// with a comma and reads alias a, so it goes after a selected column.
const QString StaffGender = QStringLiteral(
    ",case when upper(a.Gender)='F' or upper(a.Gender)='女' then '女子' else '男子' end as Gender1");
// The left join keeps staff without a delegation row, with a null DelegationName; a unit condition
// on e.DelegationEnroll then drops them, since null equals nothing.
const QString StaffFrom = QStringLiteral(
    " from Entry_Game_Staff a  left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID "
    "and a.DelegationID=e.DelegationID ");

bool UnitUser(int flag) { return flag == 20 || flag == 30; }
// Flag 24 is the difference: its rows are narrowed to the unit, but the titles built with UnitUser
// do not name that unit.
bool FilteredUser(int flag) { return flag == 20 || flag == 24 || flag == 30; }

QString OrgFilter(const Context &c)
{
    return QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ");
}

// A unit user is filtered even by an empty unit, so it never sees every delegation.
QString DelegationFilter(bool filtered, const QString &unit)
{
    return filtered ? QStringLiteral(" and e.DelegationEnroll=") + SqlStr(unit) + QStringLiteral(" ") : QString();
}

Table StaffTable()
{
    Table t;
    t.Fields = StaffFields;
    t.Captions = StaffCaptions;
    t.Widths = StaffWidths;
    return t;
}

void PutText(Json &body, const char *key, const QString &value) { body[key] = JsonStr(value); }

} // namespace

Table SportStaffList(const Context &c)
{
    // A school user's school stands in for the unit; the filter asks a stricter entry source.
    const bool school = c.UserFlag == 30 && !c.SchoolName.isEmpty();
    // Example: flag 30 with a school name and EntrySourceType 10 names the school here but filters
    // by c.Unit below; from 21 on both use the school. Flag 20 uses c.Unit for both, flag 24 has
    // no unit in the title, and without a school name flag 30 falls back to c.Unit.
    const QString titleUnit = school && c.EntrySourceType > 0 ? c.SchoolName
                              : UnitUser(c.UserFlag)          ? c.Unit
                                                              : QString();
    const bool filtered = FilteredUser(c.UserFlag);
    const QString filterUnit = school && c.EntrySourceType > 20 ? c.SchoolName : c.Unit;
    Table t = StaffTable();
    t.Title = c.GameName + QStringLiteral("工作人员报名表");
    t.SubTitle = QStringLiteral("项目：") + c.SportName + QStringLiteral(" ");
    t.PrnTitle = t.Title + QStringLiteral("-") + c.SportName;
    if (!titleUnit.isEmpty()) {
        t.SubTitle += QStringLiteral("单位：") + titleUnit + QStringLiteral(" ");
        t.PrnTitle += QStringLiteral("-") + titleUnit;
    }
    // StaffType<18 keeps out the judge types from 18 upward. TypeOrder ranks the types within a
    // delegation: 11 is 1, 12 is 2, the leaders 1, 5 and 6 are 3, the coaches 2, 7, 8 and 10 are
    // 4, the doctor 3 is 5 and the contact 4 is 9; a type not named there, such as 9, sorts with
    // the coaches. The name breaks ties.
    t.Sql = QStringLiteral("select a.*,e.DelegationName ") +
            QStringLiteral(
                ",case when StaffType=1 then '领队' when StaffType=2 then '教练' when StaffType=3 then '医生' when "
                "StaffType=4 then '联系人' when StaffType=5 then '男队领队' when StaffType=6 then '女队领队' when "
                "StaffType=7 then '男队教练' when StaffType=8 then '女队教练' when StaffType=9 then '工作人员'  when "
                "StaffType=10 then '男女队教练'  when StaffType=11 then '团长'   when StaffType=12 then '副团长'  when "
                "StaffType=13 then '团部官员'   when StaffType=15 then '超编人员'   when StaffType=14 then '机械员' "
                "else '其他人员' end as Type ") +
            StaffGender +
            QStringLiteral(",case when StaffType=11 then 1 when StaffType=12 then 2 when StaffType in (1,5,6) then 3 "
                           "when StaffType in (2,7,8,10) then 4 when staffType=3 then 5 when StaffType=4 then 9 else 4 "
                           "end as TypeOrder") +
            StaffFrom + OrgFilter(c) + QStringLiteral(" and a.StaffType<18 ") + QStringLiteral(" and a.GameID=") +
            SqlInt(qint64(c.GameId)) + QStringLiteral(" and a.SportID=") + SqlStr(c.SportId) + QStringLiteral(" ") +
            DelegationFilter(filtered, filterUnit) + QStringLiteral(" order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name");
    return t;
}

Table DelegationStaffList(const Context &c)
{
    // Staff of the delegation as a whole: the query asks for SportID 'XXXX' in place of a sport
    // and for the staff types 11 to 16. Equal TypeOrder falls back to SavedTime, and not to the
    // name as in SportStaffList.
    Table t = StaffTable();
    t.Title = c.GameName + QStringLiteral("团部人员报名表");
    t.PrnTitle = t.Title;
    if (UnitUser(c.UserFlag)) {
        t.SubTitle = QStringLiteral("单位：") + c.Unit + QStringLiteral(" ");
        t.PrnTitle += QStringLiteral("-") + c.Unit;
    }
    t.Sql = QStringLiteral("select a.*,e.DelegationName ") +
            QStringLiteral(",case when StaffType=11 then '团长' when StaffType=12 then '副团长' when StaffType=13 then "
                           "'团部官员' when StaffType=15 then '超编人员' when StaffType=16 then '联络员'  else "
                           "'其他人员' end as Type ") +
            StaffGender +
            QStringLiteral(",case when StaffType=11 then 1 when StaffType=12 then 2 when StaffType=13 then 3 when "
                           "StaffType=15 then 4 else 9 end as TypeOrder") +
            StaffFrom + OrgFilter(c) + QStringLiteral(" and a.StaffType in (11,12,13,14,15,16) ") +
            QStringLiteral(" and a.GameID=") + SqlInt(qint64(c.GameId)) + QStringLiteral(" and a.SportID='XXXX' ") +
            DelegationFilter(FilteredUser(c.UserFlag), c.Unit) +
            QStringLiteral(" order by e.ShowOrder,a.DelegationID,TypeOrder,a.SavedTime");
    return t;
}

// Each value goes in as JSON text, numbers too: a GameId of 12 is sent as "12". PutText is the one
// way in, so a new field should use it as well; doctype and returndoc are fixed at "0".
Json CreateReportRequest(const Context &c, int reportType)
{
    Json body = Json::object();
    PutText(body, "reporttype", QString::number(reportType));
    PutText(body, "doctype", QStringLiteral("0"));
    PutText(body, "orgid", c.OrgID);
    PutText(body, "gameid", QString::number(c.GameId));
    PutText(body, "sportid", c.SportId);
    PutText(body, "staffid", c.StaffID);
    PutText(body, "functionpass", c.FunctionPass);
    PutText(body, "returndoc", QStringLiteral("0"));
    PutText(body, "testmode", QString::number(c.TestMode));
    return body;
}

namespace {

// Thirteen captions serve both field lists below, so each field list must keep the same thirteen
// places: place two is DelegationName in the entry lists and Unit in the register lists, both
// under 单位.
const QString JudgeCaptions = QStringLiteral("项目;单位;类别;姓名;性别;身份证号;身高;体重;电话;上衣尺码;裤子尺码;鞋子尺码;工作单位");
const QString JudgeEntryFields = QStringLiteral(
    "Sport;DelegationName;Type;Name;Gender1;StaffIDCardNo;StaffHeight;StaffWeight;telephone;ShirtSize;PantsSize;"
    "ShoeSize;Department");
const QString JudgeRegisterFields =
    QStringLiteral("Sport;Unit;Type;Name;Gender1;IDCard;Height;Weight;Mobile;ShirtSize;PantsSize;ShoeSize;Department");
const QString SportWidths = QStringLiteral("60C;60C;80C;60C;40C;120C;40C;40C;80C;60C;60C;60C;160L");
const QString AllSportWidths = QStringLiteral("60C;60C;60C;60C;40C;120C;40C;40C;80C;60C;60C;60C;160L");

// Text, because it is joined straight into the SQL as a number. It is compared both with the
// register's StaffType, where it marks a judge, and with the entry's, where it means recommended
// without a post.
const QString JudgeRole = QStringLiteral("27");
// Entry staff types of the judge posts, and their names.
const QString JudgePosts = QStringLiteral(" and a.StaffType in (18,19,20,21,22,23,24,25,26,28,29)");
// Names the post of an entry row. Type 27 has a name here but is not in JudgePosts, so the
// approved list of the whole game leaves out rows that still have it.
const QString JudgePostType = QStringLiteral(
    ",case when a.StaffType=27  then '推荐未指派' when a.StaffType=18 then '仲裁' when a.StaffType=19 "
    "then '技术代表' when a.StaffType=20 then '裁判长' when a.StaffType=21 then '副裁判长'  when "
    "a.StaffType=22 then '编排长' when a.StaffType=23 then '裁判员'   when a.StaffType=24 then '检录长' "
    "when a.StaffType=25 then '编排员'  when a.StaffType=26 then '检录员'  when a.StaffType=29 then "
    "'比赛监督'  when a.StaffType=28 then '录像审议'  else '其他' end as Type ");
// Has no leading comma, unlike JudgePostType, so it can also be the first column. Status 6 with
// DutyName D reads D，待确认, without a duty 指派，待确认; status 9 shows D alone or 已确认指派.
const QString JudgeStatusType = QStringLiteral(
    "case when a.Status=2 then '报名待指派'  when a.Status=4  then '推荐待指派' when  a.Status=6  then "
    "isnull(c.DutyName,'指派')+'，待确认' when a.Status=9 then isnull(c.DutyName,'已确认指派')  else '其他' end as Type");
// Both joins are left joins: an entry whose duty is not set stays, and JudgeStatusType replaces
// the null DutyName. The duty is looked up by organisation, sport and DutyID together.
const QString JudgeEntryJoin = QStringLiteral(
    " from ( Entry_Game_Judge a left outer join Info_Staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID ) "
    " left outer join Info_Judge_Duty c on a.OrgID=c.OrgID and a.SportEnroll=c.SportEnroll and a.DutyID=c.DutyID ");
const QString EntryColumns = QStringLiteral(
    "select a.*,b.Unit as DelegationName,b.Sport,b.Height as StaffHeight,b.Weight as StaffWeight,b.ShirtSize,"
    "b.PantsSize,b.ShoeSize,b.Department ");
// Without alias, so the same text serves the queries that call the register a and those that call
// it b. It ends without a comma, as Gender and the fixed Type column bring their own.
const QString RegisterColumns =
    QStringLiteral("Sport,Unit,Name,IDCard,Height,Weight,Mobile,ShirtSize,PantsSize,ShoeSize,Department ");

QString Gender(const QString &alias)
{
    // The alias includes its dot: "b." gives upper(b.Gender), an empty one the bare column. One
    // arg call fills both places of %1.
    return QStringLiteral(",case when upper(%1Gender)='F' or upper(%1Gender)='女' then '女子' else '男子' end as Gender1")
        .arg(alias);
}

// The sport's registered judges without an entry for its judge game (alias b or a).
QString UnenteredOfSport(const Context &c, const QString &alias)
{
    // arg fills each literal before the values are joined on, so a percent sign inside a value is
    // not taken for a place marker. The inner select looks at the organisation and JudgeGameId
    // alone: an entry of whatever status takes the judge off this list.
    return QStringLiteral(" where %1.OrgID=").arg(alias) + SqlStr(c.OrgID) + QStringLiteral(" ") +
           QStringLiteral(" and %1.StaffType=").arg(alias) + JudgeRole +
           QStringLiteral(" and %1.StaffID not in ( select distinct StaffID from Entry_Game_Judge  ").arg(alias) +
           QStringLiteral(" where OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ") + QStringLiteral(" and JudgeGameID=") +
           SqlInt(qint64(c.JudgeGameId)) + QStringLiteral(" ) ") + QStringLiteral(" and %1.Sport=").arg(alias) +
           SqlStr(c.SportEnroll) + QStringLiteral(" ");
}

// Picks one query per kind. The kinds without All in the name look at Entry_Game_Judge by
// JudgeGameId, those with it at Entry_Game_Staff by GameId. The selected column names must fit the
// field list that JudgeListTable chooses for the kind.
QString JudgeSql(const Context &c, JudgeList kind, bool unitUser)
{
    const QString unit = SqlStr(c.Unit);
    // The column is a parameter because the register is a in some of the queries and b in others.
    const auto unitPiece = [&](const QString &column) {
        return unitUser ? QStringLiteral(" and %1=").arg(column) + unit + QStringLiteral(" ") : QString();
    };
    switch (kind) {
    // Both show the same columns; approved rows, with status 6 or 9, are also part of the
    // recommended list, which adds 2 and 4.
    case JudgeList::Recommended:
    case JudgeList::Approved:
        return EntryColumns +
               QStringLiteral(",b.Name,b.IDCard as StaffIDCardNo,b.Mobile as telephone") + Gender("b.") +
               QStringLiteral(",") + JudgeStatusType + QStringLiteral(" ") + JudgeEntryJoin +
               QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) +
               (kind == JudgeList::Recommended ? QStringLiteral("  and a.Status in (2,4,6,9) ")
                                               : QStringLiteral("  and a.Status in (6,9) ")) +
               QStringLiteral(" and a.JudgeGameID=") + SqlInt(qint64(c.JudgeGameId)) +
               QStringLiteral(" and b.StaffType=") + JudgeRole + unitPiece(QStringLiteral("b.Unit")) +
               QStringLiteral(" order by b.Sport,b.Unit,b.Name");
    case JudgeList::None:
        return QStringLiteral("select ") + RegisterColumns + QStringLiteral(", '未推荐'  as Type ") + Gender("a.") +
               QStringLiteral(" from  Info_Staff a ") + UnenteredOfSport(c, QStringLiteral("a")) +
               unitPiece(QStringLiteral("a.Unit")) + QStringLiteral(" order by a.Sport,a.Unit,a.Name");
    // The union puts the judges without an entry beside those with one. Both halves must select
    // Type, the register columns and Gender1 in this order, because a union matches columns by
    // position. The order by belongs to the whole result and therefore names result columns
    // without an alias.
    case JudgeList::Registered:
        return QStringLiteral("select '未推荐'  as Type, ") + RegisterColumns + Gender(QString()) +
               QStringLiteral(" from  Info_Staff b ") + UnenteredOfSport(c, QStringLiteral("b")) +
               unitPiece(QStringLiteral("b.Unit")) + QStringLiteral(" union ") + QStringLiteral(" select ") +
               JudgeStatusType + QStringLiteral(", ") + RegisterColumns + Gender("b.") + JudgeEntryJoin +
               QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) + QStringLiteral("  and a.Status in (2,4,6,9) ") +
               QStringLiteral(" and a.JudgeGameID=") + SqlInt(qint64(c.JudgeGameId)) +
               QStringLiteral(" and b.StaffType=") + JudgeRole + unitPiece(QStringLiteral("Unit")) +
               QStringLiteral(" order by Sport,Unit,Name");
    case JudgeList::AllRecommended:
    case JudgeList::AllApproved: {
        const QString head =
            EntryColumns + JudgePostType + Gender("a.") +
            QStringLiteral(" from ( Entry_Game_Staff a left outer join Info_Staff b on a.OrgID=b.OrgID and "
                           "a.StaffID=b.StaffID ) ") +
            QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ") +
            QStringLiteral(" and a.GameID=") + SqlInt(qint64(c.GameId));
        const QString posts = kind == JudgeList::AllApproved ? JudgePosts : QString();
        // StaffType1 is asked as well, so a judge with role 27 there is among the recommended even
        // while StaffType holds a post such as 20; the same row is then in the approved list too.
        const QString recommended = kind == JudgeList::AllRecommended
                                        ? QStringLiteral(" and ( a.StaffType=") + JudgeRole +
                                              QStringLiteral(" or a.StaffType1=") + JudgeRole + QStringLiteral(" ) ")
                                        : QString();
        return head + posts + QStringLiteral(" and b.StaffType=") + JudgeRole + recommended +
               unitPiece(QStringLiteral("b.Unit")) + QStringLiteral(" order by b.Sport, b.Unit,a.Name");
    }
    // Reads the register of the organisation across all sports and takes away those with a type 27
    // entry in this game; the sport and JudgeGameId of the context play no part.
    case JudgeList::AllNone:
        return QStringLiteral("select ") + RegisterColumns + QStringLiteral(", '未推荐'  as Type ") + Gender("a.") +
               QStringLiteral(" from  Info_Staff a ") + QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) +
               QStringLiteral(" ") + QStringLiteral(" and a.StaffType=") + JudgeRole +
               QStringLiteral(" and a.StaffID not in (select distinct StaffID from Entry_Game_Staff  ") +
               QStringLiteral(" where OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ") + QStringLiteral(" and GameID=") +
               SqlInt(qint64(c.GameId)) + QStringLiteral(" and StaffType=") + JudgeRole + QStringLiteral(" ) ") +
               unitPiece(QStringLiteral("a.Unit")) + QStringLiteral(" order by a.Sport,a.Unit,a.Name");
    }
    return QString();
}

} // namespace

Table JudgeListTable(const Context &c, JudgeList kind)
{
    const bool allSports =
        kind == JudgeList::AllRecommended || kind == JudgeList::AllApproved || kind == JudgeList::AllNone;
    // The trailing underscore is needed, as register is a C++ keyword. These lists select the
    // register's own column names, the others the renamed ones of EntryColumns.
    const bool register_ = kind == JudgeList::None || kind == JudgeList::Registered || kind == JudgeList::AllNone;
    const bool unitUser = UnitUser(c.UserFlag);
    Table t;
    t.Fields = register_ ? JudgeRegisterFields : JudgeEntryFields;
    t.Captions = JudgeCaptions;
    t.Widths = allSports ? AllSportWidths : SportWidths;
    QString word;
    switch (kind) {
    case JudgeList::Recommended:
    case JudgeList::AllRecommended: word = QStringLiteral("推荐裁判名单"); break;
    case JudgeList::Approved:
    case JudgeList::AllApproved: word = QStringLiteral("裁判指派名单"); break;
    case JudgeList::None: word = QStringLiteral("未推荐裁判员名单"); break;
    case JudgeList::Registered: word = QStringLiteral("注册裁判员名单"); break;
    case JudgeList::AllNone: word = QStringLiteral("未推荐裁判员汇总名单"); break;
    }
    t.Title = c.GameName + word;
    t.PrnTitle = t.Title;
    // A unit user sees the unit, anyone else the sport, and not both. Example: on an all-sport
    // list with unit U the subtitle is 单位：U 全部项目; for other users it is 全部项目 and the print title
    // stays equal to the title.
    if (unitUser) {
        t.SubTitle = QStringLiteral("单位：") + c.Unit + QStringLiteral(" ");
        t.PrnTitle += QStringLiteral("-") + c.Unit;
    } else if (!allSports) {
        t.SubTitle = QStringLiteral("赛事：") + c.SportName + QStringLiteral(" ");
        t.PrnTitle += QStringLiteral("-") + c.SportName;
    }
    if (allSports)
        t.SubTitle += QStringLiteral("全部项目");
    t.Sql = JudgeSql(c, kind, unitUser);
    return t;
}

} // namespace EntryReports

// ---- exports of entered athletes, card tables and card photos ----------------------------------

namespace EntryReports {
namespace {

// The user sees only delegations (or people) of the own unit: roles differ per list.
QString UnitFilter(const Context &c, std::initializer_list<int> roles, const QString &column)
{
    // The condition is added by role and not by whether c.Unit is filled, so a listed role with an
    // empty unit is still filtered. The column must belong to a table the query joins.
    return std::find(roles.begin(), roles.end(), c.UserFlag) != roles.end()
               ? QStringLiteral(" and ") + column + QStringLiteral("=") + SqlStr(c.Unit) + QStringLiteral(" ")
               : QString();
}
QString DelegationUnitFilter(const Context &c, std::initializer_list<int> roles)
{
    return UnitFilter(c, roles, QStringLiteral("e.DelegationEnroll"));
}

// The unit's name in a title, for declaring-unit and school users.
QString TitleUnit(const Context &c, const QString &otherwise = QString())
{
    return UnitUser(c.UserFlag) ? c.Unit : otherwise;
}

// The athlete's name followed by its first-class, residence, quota and scoring marks.
QString NameWithMarks(const QString &alias)
{
    // Each case ends in an empty text, because adding a null would make the whole name null. A
    // quota mark hides Θ. Example: name N with IsFirstClass 1, IsNonLocal 1 and ScoreType 2
    // becomes N☆*#. The marks for the score come from h whatever the alias, and the text ends with
    // a comma, so a column has to follow.
    return QStringLiteral(
               " %1.Name+case when %1.IsFirstClass=1 then '☆' when %1.IsFirstClass=2 then '★' when %1.IsFirstClass=3 "
               "then '◎' else '' end+case  when %1.IsNonLocal=1 then '*' else '' end+case  when %1.IsNonQuota=2 then "
               "'※' when %1.IsNonQuota=6 then '□' when %1.IsFetchin<>0 then 'Θ'  else '' end+case when h.ScoreType=2 "
               "then '#' when h.ScoreType=5 then '&'  when h.ScoreType=7 then '&' else '' end  as Name1,")
        .arg(alias);
}

QString GroupTitle(bool withGender)
{
    // Gender M and group G give 男子G, F gives 女子G, anything else 混合G. The all-sport lists pass
    // false: they already select a.Gender as Gender, and f.gender would add a second column of
    // that name.
    return QStringLiteral(" f.GroupName,") + (withGender ? QStringLiteral("f.gender,") : QString()) +
           QStringLiteral("case  when f.gender='M' then '男子'+f.GroupName when f.gender='F' then '女子'+f.GroupName  "
                          "else '混合'+f.GroupName end as GroupName1, ");
}

// Two values have a second source: a blank IDCardNo gives way to h.fSFZ, an empty fJZSJ to
// h.fJZDH. The result keeps the name of the first, which is what the field lists ask for.
const QString IdCardAndParents = QStringLiteral(
    " a.IsNonLocal,a.IsFirstClass, case when rtrim(Isnull(h.IDCardNo,' '))='' then h.fSFZ else h.IDCardNo end as "
    "IDCardNo ,case when isnull(h.fJZSJ,'')='' then h.fJZDH else h.fJZSJ end as fJZSJ,h.fJZXM, ");

// Shirt number, position, side, grip, batting order and goalkeeper of the athlete-info row a.
const QString AthleteRemark = QStringLiteral(
    " case  when rtrim(Isnull(a.ShirtNo,' '))='' then ' ' else '号码:'+a.ShirtNo end+ rtrim(Isnull( a.Position,' '))"
    "+rtrim(Isnull( a.LeftRight,' '))+rtrim(Isnull(a.HandleType,' ') ) +case  when rtrim(Isnull(a.HitNo,' '))='' "
    "then ' ' else '击球顺序:'+a.HitNo end+case  when a.IsGoalKeeper=0 then ' ' else '(守门员)' end as Remark ");

// Event athletes b joined with their athlete info a.
QString AthleteFrom(const QString &athletes, const QString &athleteInfo, int opened)
{
    // opened must equal the closing brackets that follow: one here and three in GameJoins(false)
    // make 4, and the sports join adds one for 5. The where pieces test columns of a, so an event
    // athlete without an info row is dropped in spite of the left join.
    return QStringLiteral(" from ") + QString(opened, u'(') + athletes + QStringLiteral(" b left outer join ") +
           athleteInfo +
           QStringLiteral(" a  on b.OrgID=a.OrgID and b.GameID=a.GameID and b.AthleteID=a.AthleteID and "
                          "a.SportID=b.SportID ) ");
}

QString GameJoins(bool withSports)
{
    // Expects the rows so far under alias a and adds e, f, g, h and, if asked, j. Each join but
    // the last closes one bracket; adding a join means one more bracket at the start of the from
    // clause.
    return QStringLiteral(
               " left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
               "a.DelegationID=e.DelegationID )   left outer join Info_Game_Sport_Groups f on a.OrgID=f.OrgID and "
               "a.GameID=f.GameID and a.SportID=f.SportID and a.GroupID=f.GroupID )   left outer join Info_Games g on "
               "a.OrgID=g.OrgID and a.GameID=g.GameID )  left outer join tbAthlete_Info h on a.OrgID=h.OrgID and "
               "a.AthleteID=h.fglid ") +
           (withSports ? QStringLiteral(") ") + QStringLiteral(" left outer join Info_Game_Sports j on "
                                                               "a.OrgID=j.OrgID and a.GameID=j.GameID and "
                                                               "a.SportID=j.SportID ")
                       : QString());
}

QString GameWhere(const Context &c)
{
    return QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ") + QStringLiteral(" and a.GameID=") +
           SqlInt(qint64(c.GameId));
}

QString SportWhere(const Context &c)
{
    return GameWhere(c) + QStringLiteral(" and a.SportID=") + SqlStr(c.SportId) + QStringLiteral(" ");
}

QString GradeOrGroupOrder(const Context &c, const QString &otherwise)
{
    // Both orders use columns that are selected, which select distinct demands; a new sort column
    // has to go into the select list as well.
    return c.GameType == 48 ? QStringLiteral(" order by e.ShowOrder,a.DelegationID,a.SchoolGrade,a.Name ") : otherwise;
}

// The entry tables of the test mode; the athlete lists spell the test suffix in lower case.
ListsSql::EntryTables AthleteTables(int testMode)
{
    ListsSql::EntryTables t = ListsSql::EntryTablesFor(testMode);
    if (testMode == 1)
        for (QString *name : {&t.athletes, &t.entries, &t.athleteInfo})
            name->replace(QStringLiteral("_Test"), QStringLiteral("_test"));
    return t;
}

Table Columns(const char *fields, const char *captions, const char *widths)
{
    // The literals hold UTF-8 Chinese text, hence fromUtf8. The three lists are not compared here:
    // a missing semicolon would shift captions or widths against the fields unnoticed.
    Table t;
    t.Fields = QString::fromUtf8(fields);
    t.Captions = QString::fromUtf8(captions);
    t.Widths = QString::fromUtf8(widths);
    return t;
}

Table SportAthletesColumns(const Context &c)
{
    // BibID and the fee choice make four column sets: fees take the places of height and weight,
    // and the bib number goes in after the gender, which gives 15 columns with it and 14 without.
    // A change to a shared column has to be made in all four.
    const bool bib = c.NeedBibId > 0;
    if (c.FeeFlag != 0)
        return bib ? Columns("DelegationName;GroupName1;Name1;AthleteGender;BibID;SchoolGrade;Bone;EnrollID;IDCardNo;"
                             "FeeRequired;FeePaid;IsNonLocal;fJZXM;fJZSJ;Remark",
                             "代表单位;参赛组别;姓名;性别;比赛号;学籍年级;参赛年龄;注册号;身份证号;应缴费\r（元）;已缴费\r（"
                             "元）;外地\r户籍;家长姓名;家长电话;备注",
                             "60KC;60QKC;60C;32C;40C;80C;60C;80C;120C;50C2;50C2;40BC;60C;60C;80C")
                   : Columns("DelegationName;GroupName1;Name1;AthleteGender;SchoolGrade;Bone;EnrollID;IDCardNo;"
                             "FeeRequired;FeePaid;IsNonLocal;fJZXM;fJZSJ;Remark",
                             "代表单位;参赛组别;姓名;性别;学籍年级;参赛年龄;注册号;身份证号;应缴费\r（元）;已缴费\r（元）;"
                             "外地\r户籍;家长姓名;家长电话;备注",
                             "60KC;60QKC;60C;32C;80C;60C;80C;120C;50C2;50C2;40BC;60C;60C;80C");
    return bib ? Columns("DelegationName;GroupName1;Name1;AthleteGender;BibID;SchoolGrade;Bone;EnrollID;IDCardNo;"
                         "Height;Weight;IsNonLocal;fJZXM;fJZSJ;Remark",
                         "代表单位;参赛组别;姓名;性别;比赛号;学籍年级;参赛年龄;注册号;身份证号;身高;体重;外地\r户籍;"
                         "家长姓名;家长电话;备注",
                         "60KC;60QKC;60C;32C;40C;80C;60C;80C;120C;40C;40C;40BC;60C;60C;80C")
               : Columns("DelegationName;GroupName1;Name1;AthleteGender;SchoolGrade;Bone;EnrollID;IDCardNo;Height;"
                         "Weight;IsNonLocal;fJZXM;fJZSJ;Remark",
                         "代表单位;参赛组别;姓名;性别;学籍年级;参赛年龄;注册号;身份证号;身高;体重;外地\r户籍;家长姓名;"
                         "家长电话;备注",
                         "60KC;60QKC;60C;32C;80C;60C;80C;120C;40C;40C;40BC;60C;60C;80C");
}

// The join with the event athletes gives one row per event, but nothing of b is selected, so
// distinct folds them: an athlete with three events in the sport appears once.
QString SportAthletesSql(const Context &c)
{
    const ListsSql::EntryTables tables = AthleteTables(c.TestMode);
    // A school game takes the number from h.fZJZCH, under the same name EnrollID, so the field
    // list fits both forms.
    return (c.IsSchoolGame ? QStringLiteral("select distinct a.AthleteID,a.Gender as AthleteGender,h.fZJZCH as "
                                            "EnrollID,a.BibID,a.Name,a.DelegationID,e.DelegationName,e.ShowOrder,"
                                            "a.Bone,a.SchoolGrade,a.Height,a.Weight,e.ShowOrder,a.GroupID,"
                                            "a.FeeRequired,a.Feepaid, ")
                           : QStringLiteral("select distinct a.AthleteID,a.Gender as AthleteGender,a.EnrollID,a.BibID,"
                                            "a.Name,a.DelegationID,e.DelegationName,e.ShowOrder,a.Bone,a.SchoolGrade,"
                                            "a.Height,a.Weight,e.ShowOrder,a.GroupID,a.FeeRequired,a.Feepaid, ")) +
           NameWithMarks(QStringLiteral("a")) + GroupTitle(true) + IdCardAndParents + AthleteRemark +
           AthleteFrom(tables.athletes, tables.athleteInfo, 4) + GameJoins(false) + SportWhere(c) +
           DelegationUnitFilter(c, {20, 24, 30}) +
           GradeOrGroupOrder(c, QStringLiteral(" order by e.ShowOrder,a.DelegationID,a.GroupID,a.Name "));
}

// Event athletes a, athlete info b, event entries c of one sport, one row per athlete and event.
QString SportEventsSql(const Context &c, bool groupsFirst)
{
    // The aliases are the reverse of AthleteFrom: a is the event athlete and b the info row, hence
    // NameWithMarks with b below.
    const ListsSql::EntryTables tables = ListsSql::EntryTablesFor(c.TestMode);
    // The group list reads the ordinary entries whatever the test mode.
    const QString entries = groupsFirst ? QStringLiteral("Entry_Game_Event_Entries") : tables.entries;
    // The first result shows its title unless that is empty or 报名成绩; results 2 to 5 are added when
    // filled, each behind the mark ~^~. Example: title 报名成绩 with 12.5 and a second result 13.0
    // titled T gives 12.5~^~T13.0.
    const QString result = QStringLiteral(
        " case when c.ResultTitle<>'' and c.ResultTitle<>'报名成绩' then c.ResultTitle+c.Result else c.Result "
        "end+case when c.Result2<>'' then '~^~'+c.ResultTitle2+c.Result2 else '' end+case when c.Result3<>'' then "
        "'~^~'+c.ResultTitle3+c.Result3 else '' end+case when c.Result4<>'' then '~^~'+c.ResultTitle4+c.Result4 else "
        "'' end+case when c.Result5<>'' then '~^~'+c.ResultTitle5+c.Result5 else '' end as Result,");
    const QString athleteColumns = QStringLiteral(
        "b.Height,b.Weight,b.IsNonLocal,b.IsFirstClass,d.eventName,d.EventTypeNo,a.IsReserved,a.IsTeamMember, ");
    // One row for each event of an athlete, without distinct. partner joins three marks, and rtrim
    // removes the blank of a missing one: EventTypeNo 2 with EntryName A1 and IsReserved 1 gives
    // [A](R). Types 3 to 5 show the letter unless EntriesLimited is 1. Six opening brackets match
    // three closed in this from clause and three in GameJoins(false). groupsFirst changes the
    // column order and the sort, group before unit or unit before group; the conditions are the
    // same for both.
    return (c.IsSchoolGame ? QStringLiteral("select g.EnrollYear,g.gameName,a.SportEnroll,left(a.SavedTime,10) as "
                                            "GameDate,a.AthleteID,BibID,b.IDCardNo,h.fZJZCH as EnrollID,b.Name,"
                                            "b.Gender as AthleteGender,e.DelegationName,b.Bone,b.SchoolGrade, ")
                           : QStringLiteral("select g.EnrollYear,g.gameName,a.SportEnroll,left(a.SavedTime,10) as "
                                            "GameDate,a.AthleteID,BibID,b.IDCardNo,b.EnrollID,b.Name,b.Gender as "
                                            "AthleteGender,e.DelegationName,b.Bone,b.SchoolGrade, ")) +
           (groupsFirst ? QStringLiteral(" e.DelegationName,rtrim(") : QStringLiteral(" d.eventName,rtrim(")) +
           QStringLiteral(
               " case  when d.EventTypeNo=2 then '['+left(c.EntryName,1)+']' when (d.EventTypeNo=3 or "
               "d.EventTypeNo=4 or d.EventTypeNo=5 ) and d.EntriesLimited<>1 then '['+left(c.EntryName,1)+']' else "
               "' ' end )  +rtrim(case  when a.IsReserved<>0 then '(R)' else ' ' end) +rtrim(case  when "
               "a.IsTeamMember<>0 then '(T)' else ' ' end  ) as partner,") +
           NameWithMarks(QStringLiteral("b")) + GroupTitle(true) +
           (groupsFirst ? result + athleteColumns : QStringLiteral(" ") + athleteColumns + result + QStringLiteral(" ")) +
           QStringLiteral(" rtrim(Isnull(b.ShirtNo,' ')) + rtrim(Isnull( b.Position,' '))+rtrim(Isnull( "
                          "b.LeftRight,' '))+rtrim(Isnull(b.HandleType,' ') ) +case  when Isnull(c.RankNo,0)=0 then ' ' "
                          "else ' 排位:'+Convert(varchar(10),c.RankNo) end+case  when rtrim(Isnull(b.HitNo,' '))='' "
                          "then ' ' else '击球顺序:'+b.HitNo end+case  when b.IsGoalKeeper=0 then ' ' else '(守门员)' "
                          "end as Remark ") +
           QStringLiteral(" from ((((((") + tables.athletes + QStringLiteral(" a  left outer join ") + tables.athleteInfo +
           QStringLiteral(" b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.AthleteID=b.AthleteID  and "
                          "a.SportID=b.SportID)   left outer join Info_Game_Sport_Events d on a.OrgID=d.OrgID and "
                          "a.GameID=d.GameID and a.SportID=d.SportID and a.EventID=d.EventID )  left outer join ") +
           entries +
           QStringLiteral(" c on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and "
                          "a.EventID=c.EventID and a.EntryID=c.EntryID )") +
           GameJoins(false) + SportWhere(c) + QStringLiteral(" and d.OnlyResultFlag=0 ") +
           DelegationUnitFilter(c, {20, 24, 30}) +
           (groupsFirst ? QStringLiteral(" order by f.GroupShowOrder,a.GroupID,a.EventID,e.ShowOrder,a.DelegationID,"
                                         "a.EntryID,a.EntryNo  ")
                        : QStringLiteral(" order by e.ShowOrder,a.DelegationID,f.GroupShowOrder,f.GroupID,a.EventID "
                                         ",a.EntryID,b.Gender,b.Name "));
}

void SportTitles(Table &t, const Context &c, const QString &title)
{
    t.Title = title;
    t.SubTitle = QStringLiteral("项目：") + c.SportName;
    t.PrnTitle = t.Title + QStringLiteral("-") + c.SportName;
}

} // namespace

Table SportExportTable(const Context &c, SportExport kind)
{
    // Columns builds a new table, so it comes first in each case; titles or a query set before it
    // would be lost.
    Table t;
    switch (kind) {
    case SportExport::Athletes:
        t = SportAthletesColumns(c);
        SportTitles(t, c, c.GameName + TitleUnit(c) + QStringLiteral("报名运动员汇总清单"));
        t.Sql = SportAthletesSql(c);
        break;
    case SportExport::EventsByUnit:
        t = Columns("DelegationName;GroupName1;eventName;partner;Result;Name1;AthleteGender;BibID;IDCardNo;SchoolGrade;"
                    "EnrollID;bone;Remark",
                    "代表单位;参赛组别;参赛项目;标识;报名成绩;姓名;性别;比赛号;身份证号;学籍年级;注册号;参赛年龄;备注",
                    "60QKC;80QKC;100C;32C;100C;60KC;32C;40C;120C;80C;80C;40C;60C");
        SportTitles(t, c, c.GameName + TitleUnit(c, QStringLiteral("各单位")) + QStringLiteral("运动员报名清单"));
        t.Sql = SportEventsSql(c, false);
        break;
    case SportExport::EventsByGroup:
        t = Columns("GroupName1;eventName;DelegationName;partner;Result;Name1;AthleteGender;BibID;IDCardNo;SchoolGrade;"
                    "EnrollID;bone;Remark",
                    "参赛组别;参赛项目;代表单位;标识;报名成绩;姓名;性别;比赛号;身份证号;学籍年级;注册号;参赛年龄;备注",
                    "100KQC;100KQC;80C;32C;80C;70C;32C;40C;120C;80C;100C;60C;60C");
        SportTitles(t, c, c.GameName + TitleUnit(c) + QStringLiteral("比赛小项报名清单"));
        t.Sql = SportEventsSql(c, true);
        break;
    }
    return t;
}

namespace {

QString SeriesSql(const Context &c)
{
    // Counts different sports, not events: two events in one sport count 1 and drop the athlete,
    // one event in each of two sports counts 2. Grouping by athlete forces an aggregate on the
    // other columns, and each min is taken on its own, so the shown sport and group can come from
    // different rows.
    return QStringLiteral("select a.AthleteID,Count(distinct a.SportID) as Counts,min(a.EnrollID) as EnrollID,"
                          "min(j.SportEnroll) as SportName,min(a.Name) as Name,min(e.DelegationName) as "
                          "DelegationName,min(a.Gender) as Gender,min(a.Bone ) as Bone,min(a.Height) as Height,"
                          "min(a.Weight) as Weight,min(a.IDCardNo ) as IDCardNo,min(f.GroupName) as GroupName ") +
           AthleteFrom(QStringLiteral("Entry_Game_Event_Athletes"), QStringLiteral("Entry_Game_AthleteInfo"), 5) +
           GameJoins(true) + GameWhere(c) + DelegationUnitFilter(c, {20, 24, 30}) +
           QStringLiteral(" group by a.AthleteID having Count(distinct a.SportID)>=2") +
           QStringLiteral(" order by min(e.DelegationName),min(a.Name) ");
}

} // namespace

Table AllSportTable(const Context &c, AllSportList kind)
{
    Table t;
    QString word;
    // Series has its own title, columns and query; the other kinds share one query and differ by
    // condition and title suffix.
    if (kind == AllSportList::Series) {
        t = Columns("DelegationName;SportName;GroupName;Name;Gender;Bone;EnrollID;IDCardNo;Height;Weight;Counts",
                    "单位;项目;参赛组别;姓名;性别;参赛年龄;注册号;身份证号;身高;体重;站数",
                    "60QKC;60QKC;80QKC;60C;40C;60C;80C;120C;40C;40C;40C");
        word = QStringLiteral("系列赛参赛2站以上运动员汇总清单");
        t.Sql = SeriesSql(c);
    } else {
        t = kind == AllSportList::DoubleScored
                ? Columns("DelegationName;SportName;GroupName1;ScoreType;ScoreUnit;Name1;Gender;SchoolGrade;Bone;"
                          "EnrollID;IDCardNo;IsNonLocal;Remark",
                          "单位;项目;参赛组别;计分类别;双计单位;姓名;性别;学籍年级;参赛年龄;注册号;身份证号;外地\r户籍;备注",
                          "60KC;60QKC;80QKC;60C;40C;60C;40C;80C;60C;80C;120C;40BC;80C")
                : Columns("DelegationName;SportName;GroupName1;Name1;Gender;SchoolGrade;Bone;EnrollID;IDCardNo;Height;"
                          "Weight;IsNonLocal;Remark",
                          "单位;项目;参赛组别;姓名;性别;学籍年级;参赛年龄;注册号;身份证号;身高;体重;外地\r户籍;备注",
                          "60QKC;60QKC;80QKC;60C;40C;80C;60C;80C;120C;40C;40C;40BC;80C");
        QString scoring, condition;
        switch (kind) {
        case AllSportList::Local:
            word = QStringLiteral("（仅本地户籍）");
            condition = QStringLiteral(" and a.IsNonLocal=0 ");
            break;
        case AllSportList::NonLocal:
            word = QStringLiteral("（仅外地户籍）");
            condition = QStringLiteral(" and a.IsNonLocal<>0 ");
            break;
        case AllSportList::DoubleScored:
            word = QStringLiteral("（双计分及协议计分）");
            // Starts with a comma because AthleteRemark before it ends without one.
            // AutoDoubleScore wins: with 1 there and ScoreType 5 the row reads 自动双计 and h.fYDBDW,
            // not 交流协议.
            scoring = QStringLiteral(
                " , case when e.AutoDoubleScore>0 then h.fYDBDW when h.ScoreType=2 then h.fXYJFDW when h.ScoreType=5 "
                "then h.fXYJFDW when h.ScoreType=7 then h.fXYJFDW end as ScoreUnit  , case when e.AutoDoubleScore>0 "
                "then '自动双计' when h.ScoreType=2 then '示范基地' when h.ScoreType=5 then '交流协议' when "
                "h.ScoreType=7 then '联合培养' end as ScoreType ");
            condition = QStringLiteral(" and (e.AutoDoubleScore>0  or h.ScoreType in (2,5,7) ) ");
            break;
        default: break;
        }
        word = QStringLiteral("各项目报名运动员汇总清单") + word;
        // Only the list by declaring unit follows the test mode.
        const ListsSql::EntryTables tables = AthleteTables(kind == AllSportList::ByUnit ? c.TestMode : 0);
        // SportID is part of the distinct row, so an athlete entered in two sports appears twice,
        // once for each. SportName comes from j, which is why GameJoins(true) and five brackets
        // are used.
        t.Sql = (c.IsSchoolGame ? QStringLiteral("select distinct a.AthleteID,h.fZJZCH as EnrollID,a.SportID,"
                                                 "j.SportName,a.Name,a.DelegationID,e.DelegationName,e.ShowOrder,"
                                                 "a.Gender,a.Bone,a.SchoolGrade,a.Height,a.Weight,e.ShowOrder,"
                                                 "a.GroupID,a.IsNonLocal, ")
                                : QStringLiteral("select distinct a.AthleteID,a.EnrollID,a.SportID,j.SportName,a.Name,"
                                                 "a.DelegationID,e.DelegationName,e.ShowOrder,a.Gender,a.Bone,"
                                                 "a.SchoolGrade,a.Height,a.Weight,e.ShowOrder,a.GroupID,a.IsNonLocal, ")) +
                NameWithMarks(QStringLiteral("a")) + GroupTitle(false) +
                QStringLiteral(" a.IsNonLocal,a.IsFirstClass, h.IDCardNo,") + AthleteRemark + scoring +
                AthleteFrom(tables.athletes, tables.athleteInfo, 5) + GameJoins(true) + GameWhere(c) + condition +
                DelegationUnitFilter(c, {20, 24, 30}) +
                GradeOrGroupOrder(c, QStringLiteral(" order by e.ShowOrder,a.DelegationID,a.SportID,a.GroupID,"
                                                    "a.Gender,a.Name "));
    }
    t.Title = c.GameName + word;
    t.PrnTitle = t.Title;
    if (UnitUser(c.UserFlag))
        t.SubTitle = QStringLiteral("单位：") + c.Unit;
    return t;
}

namespace {

// Entry staff a with their register row b.
const QString StaffRegister = QStringLiteral(
    "Entry_Game_Staff a  left outer join Info_Staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID ");
// Brings in the alias c that SportMiddle reads; a query that does without this join has to give
// the photo name a fixed middle text.
const QString SportOfStaff = QStringLiteral(
    " left outer join Info_Game_Sports c on c.OrgID=a.OrgID and c.GameID=a.GameID and c.SportID=a.SportID ");
const QString StaffDelegationJoin = QStringLiteral(
    " left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
    "a.DelegationID=e.DelegationID ");

// Unit, sport (or "团部"), name and the birth date digits of the ID card, without the extension.
QString StaffPhotoStem(const QString &middle, const QString &nullCard)
{
    // The middle lands inside an open SQL string. Plain text such as 团部 simply stays in it;
    // SportMiddle closes the string, adds c.SportEnroll and opens it again. The digits are
    // characters 7 to 14 of the card: ABCDEF12345678WXYZ gives 12345678. nullCard replaces a null
    // card, which would otherwise turn the whole name into null.
    return QStringLiteral("b.Unit+'_") + middle +
           QStringLiteral("_'+b.Name+'_'+right(left(isnull(b.IDCard,'%1'),14),8)").arg(nullCard);
}
const QString SportMiddle = QStringLiteral("'+c.SportEnroll+'");
const QString CardPhotoColumn = QStringLiteral("+'.Jpg' as PhotoFile ");

QString OrgWhere(const Context &c, const QString &orgColumn = QStringLiteral("a.OrgID"))
{
    return QStringLiteral(" where ") + orgColumn + QStringLiteral("=") + SqlStr(c.OrgID) + QStringLiteral(" ");
}

QString GameIs(const Context &c, const QString &column = QStringLiteral("a.GameID"))
{
    return QStringLiteral(" and ") + column + QStringLiteral("=") + SqlInt(qint64(c.GameId));
}

QString SportIs(const Context &c, const QString &column = QStringLiteral("a.SportID"))
{
    return QStringLiteral(" and ") + column + QStringLiteral("=") + SqlStr(c.SportId) + QStringLiteral(" ");
}

QString CardAthletesSql(const Context &c)
{
    // Takes the ordinary entry tables whatever the test mode. PhotoFile starts with a comma
    // because AthleteRemark has none at its end. It is built like the general athlete name in
    // CardPhotoSql, so a change to the pattern belongs in both.
    return (c.IsSchoolGame ? QStringLiteral("select distinct a.AthleteID,h.fZJZCH as EnrollID,a.BibID,a.Name,"
                                            "a.DelegationID,e.DelegationName,e.ShowOrder,a.Bone,a.SchoolGrade,"
                                            "a.Height,a.Weight,e.ShowOrder,a.GroupID, ")
                           : QStringLiteral("select distinct a.AthleteID,a.EnrollID,a.BibID,a.Name,a.DelegationID,"
                                            "e.DelegationName,e.ShowOrder,a.Bone,a.SchoolGrade,a.Height,a.Weight,"
                                            "e.ShowOrder,a.GroupID, ")) +
           NameWithMarks(QStringLiteral("a")) + GroupTitle(true) + IdCardAndParents + AthleteRemark +
           QStringLiteral(", h.fDBDW+'_'+h.fCSXM+'_'+h.fXM+'_'+right(left(h.fsfz,14),8)+'.Jpg' as PhotoFile ") +
           AthleteFrom(QStringLiteral("Entry_Game_Event_Athletes"), QStringLiteral("Entry_Game_AthleteInfo"), 4) +
           GameJoins(false) + SportWhere(c) + DelegationUnitFilter(c, {20, 24}) +
           GradeOrGroupOrder(c, QStringLiteral(" order by e.ShowOrder,a.DelegationID,a.GroupID,a.Name "));
}

QString CardStaffSql(const Context &c, CardKind kind)
{
    switch (kind) {
    case CardKind::TeamStaff:
        // StaffType is written with its alias here, unlike in SportStaffList, because the joined
        // register b has a column of that name too. The photo name needs b for unit and name and c
        // for the sport, hence the two extra joins.
        return QStringLiteral("select a.*,e.DelegationName ") +
               QStringLiteral(
                   ",case when a.StaffType=1 then '领队' when a.StaffType=2 then '教练' when a.StaffType=3 then '医生' "
                   "when a.StaffType=4 then '联系人' when a.StaffType=5 then '男队领队' when a.StaffType=6 then "
                   "'女队领队' when a.StaffType=7 then '男队教练' when a.StaffType=8 then '女队教练' when "
                   "a.StaffType=9 then '工作人员'  when a.StaffType=10 then '男女队教练'  when a.StaffType=11 then "
                   "'团长'   when a.StaffType=12 then '副团长'  when a.StaffType=13 then '团部官员'  when "
                   "a.StaffType=15 then '超编人员'   when a.StaffType=14 then '机械员' else '其他人员' end as Type ") +
               StaffGender +
               QStringLiteral(",case when a.StaffType=11 then 1 when a.StaffType=12 then 2 when a.StaffType in "
                              "(1,5,6) then 3 when a.StaffType in (2,7,8,10) then 4 when a.staffType=3 then 5 when "
                              "a.StaffType=4 then 9 else 4 end as TypeOrder") +
               QStringLiteral(", ") + StaffPhotoStem(SportMiddle, QString()) + CardPhotoColumn +
               QStringLiteral(" from (( ") + StaffRegister + QStringLiteral(") ") + SportOfStaff +
               QStringLiteral(")") + StaffDelegationJoin + OrgWhere(c) + QStringLiteral(" and a.StaffType<18 ") +
               GameIs(c) + SportIs(c) + DelegationUnitFilter(c, {20, 24}) +
               QStringLiteral(" order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name");
    case CardKind::Judges:
        // The delegations are not joined here: the unit comes from the register, and so does the
        // unit condition. The entry must hold one of the posts and the register row must have role
        // 27, so a recommended judge without a post gets no card row.
        return QStringLiteral("select a.*,b.Unit as DelegationName ") + JudgePostType + StaffGender +
               QStringLiteral(", ") + StaffPhotoStem(SportMiddle, QString()) + CardPhotoColumn +
               QStringLiteral(" from  ( ") + StaffRegister + QStringLiteral(") ") + SportOfStaff +
               OrgWhere(c) + GameIs(c) + SportIs(c) + JudgePosts + QStringLiteral(" and b.StaffType=") + JudgeRole +
               UnitFilter(c, {20, 24}, QStringLiteral("b.Unit")) + QStringLiteral(" order by b.Unit,a.Name");
    case CardKind::DelegationStaff:
        // No sport join is needed, as the middle of the photo name is the fixed 团部.
        return QStringLiteral("select a.*,e.DelegationName ") +
               QStringLiteral(",case when a.StaffType=11 then '团长' when a.StaffType=12 then '副团长' when "
                              "a.StaffType=13 then '团部官员' when a.StaffType=15 then '超编人员' when a.StaffType=16 "
                              "then '联络员'  else '其他人员' end as Type ") +
               StaffGender +
               QStringLiteral(",case when a.StaffType=11 then 1 when a.StaffType=12 then 2 when a.StaffType=13 then "
                              "3 when a.StaffType=15 then 4 else 9 end as TypeOrder") +
               QStringLiteral(", ") + StaffPhotoStem(QStringLiteral("团部"), QString()) + CardPhotoColumn +
               QStringLiteral(" from ( ") + StaffRegister + QStringLiteral(") ") + StaffDelegationJoin + OrgWhere(c) +
               QStringLiteral(" and a.StaffType<20 ") + GameIs(c) + QStringLiteral(" and a.SportID='XXXX' ") +
               DelegationUnitFilter(c, {20, 24}) + QStringLiteral(" order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name");
    // Leaves the switch for the athlete query below, which also gives the function a result on its
    // last path. CardTable takes the athletes on its own path and does not come here with them.
    case CardKind::Athletes: break;
    }
    return CardAthletesSql(c);
}

} // namespace

Table CardTable(const Context &c, CardKind kind)
{
    if (kind == CardKind::Athletes) {
        Table t = c.NeedBibId > 0
                      ? Columns("DelegationName;GroupName1;Name1;BibID;SchoolGrade;Bone;EnrollID;IDCardNo;Height;Weight;"
                                "PhotoFile",
                                "代表单位;参赛组别;姓名;比赛号;学籍年级;参赛年龄;注册号;身份证号;身高;体重;照片文件名",
                                "60KC;60QKC;60C;40C;80C;60C;80C;120C;40C;40C;200C")
                      : Columns("DelegationName;GroupName1;Name1;SchoolGrade;Bone;EnrollID;IDCardNo;Height;Weight;"
                                "PhotoFile",
                                "代表单位;参赛组别;姓名;学籍年级;参赛年龄;注册号;身份证号;身高;体重;照片文件名",
                                "60KC;60QKC;60C;80C;60C;80C;120C;40C;40C;200C");
        SportTitles(t, c, c.GameName + TitleUnit(c) + QStringLiteral("报名运动员制证信息名单"));
        t.Sql = CardAthletesSql(c);
        return t;
    }
    // One column set for three queries: each staff case in CardStaffSql has to supply
    // DelegationName, Type, Gender1 and PhotoFile under these names.
    Table t = Columns("DelegationName;Type;Name;Gender1;StaffIDCardNo;Duty;telephone;PhotoFile",
                      "单位;类别;姓名;性别;身份证号;单位职务;电话;照片文件名", "60C;60C;60C;40C;120C;80C;80C;200L");
    if (kind == CardKind::DelegationStaff) {
        t.Title = c.GameName + QStringLiteral("代表团成员制证信息表");
        t.PrnTitle = t.Title;
    } else {
        t.Title = c.GameName +
                  (kind == CardKind::Judges ? QStringLiteral("裁判员制证信息表") : QStringLiteral("单项工作人员制证信息表"));
        t.SubTitle = QStringLiteral("项目：") + c.SportName + QStringLiteral(" ");
        t.PrnTitle = t.Title + QStringLiteral("-") + c.SportName;
    }
    t.Sql = CardStaffSql(c, kind);
    return t;
}

QStringList CardFolderLevels(const QString &documents, const QString &gameName, CardKind kind,
                             const QString &sportName)
{
    // Parents come before children, since each level is built on the last one. Example: documents
    // D, game G, team staff and sport S give D/参赛人员制证信息, then G in it, then 工作人员_S in that. An
    // empty game name leaves out its level and gives two.
    QStringList levels{QDir(documents).absoluteFilePath(QStringLiteral("参赛人员制证信息"))};
    if (!gameName.isEmpty())
        levels << QDir(levels.last()).filePath(SafeFileName(gameName));
    QString last;
    switch (kind) {
    case CardKind::Athletes: last = QStringLiteral("运动员_") + sportName; break;
    case CardKind::TeamStaff: last = QStringLiteral("工作人员_") + sportName; break;
    case CardKind::Judges: last = QStringLiteral("裁判员_") + sportName; break;
    case CardKind::DelegationStaff: last = QStringLiteral("代表团成员"); break;
    }
    levels << QDir(levels.last()).filePath(SafeFileName(last));
    return levels;
}

QString CardPhotoSql(const Context &c, CardKind kind)
{
    // Sixteen digits are enough for StaffPhotoStem, which cuts characters 7 to 14; staff with a
    // null card get eight zeros in the name.
    const QString noCard = QStringLiteral("0000000000000000");
    // The result is one column Infos, with the id before the bar and the file name after it, for
    // example 15|U_S_N_12345678.Jpg.
    const auto infos = [](const QString &stem) {
        return QStringLiteral(" select a.StaffID+'|'+") + stem + QStringLiteral("+'.Jpg' as Infos ");
    };
    const QString where = QStringLiteral(" where a.orgid=") + SqlStr(c.OrgID) + QStringLiteral(" ") +
                          GameIs(c, QStringLiteral("a.gameid"));
    const QString staffUnit = UnitFilter(c, {20, 24}, QStringLiteral("b.Unit"));
    const QString staffOrder = QStringLiteral(" order by b.Unit,a.StaffID");
    switch (kind) {
    // Reads the info rows directly, without the event athletes, so there is no repetition by event
    // to fold. The unit condition is on h.fDBDW, the same column the file name begins with.
    case CardKind::Athletes:
        // Organisation 570 names its photos by group, gender, birth month and registration number.
        return (c.OrgID == QStringLiteral("570")
                    ? QStringLiteral(
                          " select a.AthleteID+'|'+h.fDBDW+'_'+c.GroupName+'_'+h.fXB+'子_'+h.fXM+'_'+left(isnull("
                          "a.BirthDay,'0000-00'),7)+'_'+isnull(a.EnrollID,'无注册号')+'.Jpg' as Infos from ( "
                          "Entry_Game_AthleteInfo a  left outer join Info_Game_Sport_Groups c on a.OrgID=c.OrgID and "
                          "a.GameID=c.GameID and a.SportID=c.SportID and a.GroupID=c.GRoupID ) left outer join "
                          "tbAthlete_Info h on a.OrgID=h.OrgID and a.AthleteID=h.fglid ")
                    : QStringLiteral(" select a.AthleteID+'|'+h.fDBDW+'_'+h.fCSXM+'_'+h.fXM+'_'+right(left(isnull("
                                     "h.fsfz,'000000000000000000'),14),8)+'.Jpg' as Infos from Entry_Game_AthleteInfo a "
                                     "left outer join tbAthlete_Info h on a.OrgID=h.OrgID and a.AthleteID=h.fglid ")) +
               where + SportIs(c, QStringLiteral("a.sportid")) + UnitFilter(c, {20, 24}, QStringLiteral("h.fDBDW")) +
               QStringLiteral(" order by h.fDBDW,a.AthleteID");
    // Both need c for the sport in the name. Team staff are the types below 18; judges need a post
    // and role 27 on the register, the same conditions as in CardStaffSql, so the photos fit the
    // card table.
    case CardKind::TeamStaff:
    case CardKind::Judges:
        return infos(StaffPhotoStem(SportMiddle, noCard)) + QStringLiteral(" from ( ") + StaffRegister +
               QStringLiteral(") ") + SportOfStaff + where + SportIs(c, QStringLiteral("a.sportid")) + staffUnit +
               (kind == CardKind::TeamStaff ? QStringLiteral(" and a.StaffType<18 ")
                                            : JudgePosts + QStringLiteral(" and b.StaffType=") + JudgeRole) +
               staffOrder;
    // Goes by SportID 'XXXX', with no condition on StaffType, and joins no sport because the name
    // has 团部 in that place.
    case CardKind::DelegationStaff:
        return infos(StaffPhotoStem(QStringLiteral("团部"), noCard)) + QStringLiteral(" from  ") + StaffRegister +
               QStringLiteral(" ") + where + QStringLiteral(" and a.sportid='XXXX' ") + staffUnit + staffOrder;
    }
    return QString();
}

} // namespace EntryReports
