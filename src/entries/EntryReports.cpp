#include "EntryReports.h"

#include "SqlText.h"

namespace EntryReports {
namespace {

const QString StaffFields = QStringLiteral("DelegationName;Type;Name;Gender1;StaffIDCardNo;Duty;telephone;Address");
const QString StaffCaptions = QStringLiteral("单位;类别;姓名;性别;身份证号;单位职务;电话;住址");
const QString StaffWidths = QStringLiteral("60C;60C;60C;40C;120C;80C;80C;120L");

const QString StaffGender = QStringLiteral(
    ",case when upper(a.Gender)='F' or upper(a.Gender)='女' then '女子' else '男子' end as Gender1");
const QString StaffFrom = QStringLiteral(
    " from Entry_Game_Staff a  left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID "
    "and a.DelegationID=e.DelegationID ");

bool UnitUser(int flag) { return flag == 20 || flag == 30; }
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

const QString JudgeCaptions = QStringLiteral("项目;单位;类别;姓名;性别;身份证号;身高;体重;电话;上衣尺码;裤子尺码;鞋子尺码;工作单位");
const QString JudgeEntryFields = QStringLiteral(
    "Sport;DelegationName;Type;Name;Gender1;StaffIDCardNo;StaffHeight;StaffWeight;telephone;ShirtSize;PantsSize;"
    "ShoeSize;Department");
const QString JudgeRegisterFields =
    QStringLiteral("Sport;Unit;Type;Name;Gender1;IDCard;Height;Weight;Mobile;ShirtSize;PantsSize;ShoeSize;Department");
const QString SportWidths = QStringLiteral("60C;60C;80C;60C;40C;120C;40C;40C;80C;60C;60C;60C;160L");
const QString AllSportWidths = QStringLiteral("60C;60C;60C;60C;40C;120C;40C;40C;80C;60C;60C;60C;160L");

const QString JudgeRole = QStringLiteral("27");
const QString JudgeStatusType = QStringLiteral(
    "case when a.Status=2 then '报名待指派'  when a.Status=4  then '推荐待指派' when  a.Status=6  then "
    "isnull(c.DutyName,'指派')+'，待确认' when a.Status=9 then isnull(c.DutyName,'已确认指派')  else '其他' end as Type");
const QString JudgeEntryJoin = QStringLiteral(
    " from ( Entry_Game_Judge a left outer join Info_Staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID ) "
    " left outer join Info_Judge_Duty c on a.OrgID=c.OrgID and a.SportEnroll=c.SportEnroll and a.DutyID=c.DutyID ");
const QString EntryColumns = QStringLiteral(
    "select a.*,b.Unit as DelegationName,b.Sport,b.Height as StaffHeight,b.Weight as StaffWeight,b.ShirtSize,"
    "b.PantsSize,b.ShoeSize,b.Department ");
const QString RegisterColumns =
    QStringLiteral("Sport,Unit,Name,IDCard,Height,Weight,Mobile,ShirtSize,PantsSize,ShoeSize,Department ");

QString Gender(const QString &alias)
{
    return QStringLiteral(",case when upper(%1Gender)='F' or upper(%1Gender)='女' then '女子' else '男子' end as Gender1")
        .arg(alias);
}

// The sport's registered judges without an entry for its judge game (alias b or a).
QString UnenteredOfSport(const Context &c, const QString &alias)
{
    return QStringLiteral(" where %1.OrgID=").arg(alias) + SqlStr(c.OrgID) + QStringLiteral(" ") +
           QStringLiteral(" and %1.StaffType=").arg(alias) + JudgeRole +
           QStringLiteral(" and %1.StaffID not in ( select distinct StaffID from Entry_Game_Judge  ").arg(alias) +
           QStringLiteral(" where OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ") + QStringLiteral(" and JudgeGameID=") +
           SqlInt(qint64(c.JudgeGameId)) + QStringLiteral(" ) ") + QStringLiteral(" and %1.Sport=").arg(alias) +
           SqlStr(c.SportEnroll) + QStringLiteral(" ");
}

QString JudgeSql(const Context &c, JudgeList kind, bool unitUser)
{
    const QString unit = SqlStr(c.Unit);
    const auto unitPiece = [&](const QString &column) {
        return unitUser ? QStringLiteral(" and %1=").arg(column) + unit + QStringLiteral(" ") : QString();
    };
    switch (kind) {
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
            EntryColumns +
            QStringLiteral(
                ",case when a.StaffType=27  then '推荐未指派' when a.StaffType=18 then '仲裁' when a.StaffType=19 "
                "then '技术代表' when a.StaffType=20 then '裁判长' when a.StaffType=21 then '副裁判长'  when "
                "a.StaffType=22 then '编排长' when a.StaffType=23 then '裁判员'   when a.StaffType=24 then '检录长' "
                "when a.StaffType=25 then '编排员'  when a.StaffType=26 then '检录员'  when a.StaffType=29 then "
                "'比赛监督'  when a.StaffType=28 then '录像审议'  else '其他' end as Type ") +
            Gender("a.") +
            QStringLiteral(" from ( Entry_Game_Staff a left outer join Info_Staff b on a.OrgID=b.OrgID and "
                           "a.StaffID=b.StaffID ) ") +
            QStringLiteral(" where a.OrgID=") + SqlStr(c.OrgID) + QStringLiteral(" ") +
            QStringLiteral(" and a.GameID=") + SqlInt(qint64(c.GameId));
        const QString posts = kind == JudgeList::AllApproved
                                  ? QStringLiteral(" and a.StaffType in (18,19,20,21,22,23,24,25,26,28,29)")
                                  : QString();
        const QString recommended = kind == JudgeList::AllRecommended
                                        ? QStringLiteral(" and ( a.StaffType=") + JudgeRole +
                                              QStringLiteral(" or a.StaffType1=") + JudgeRole + QStringLiteral(" ) ")
                                        : QString();
        return head + posts + QStringLiteral(" and b.StaffType=") + JudgeRole + recommended +
               unitPiece(QStringLiteral("b.Unit")) + QStringLiteral(" order by b.Sport, b.Unit,a.Name");
    }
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
