/*
 * Turns team data into what the pages show and send, working only from arguments and keeping no
 * state between calls. Rows enter as Json: the row functions take row i, compose its two display
 * texts and its button caption, and keep the fields needed later under lower-case keys in the
 * row's data. TeamDelete looks up its ids under those same keys, so a key renamed in a row
 * function has to be renamed there as well. Nothing here sends a request or runs a statement;
 * paths, bodies, SQL and confirmations are handed back to the caller.
 */
#include "TeamRules.h"

#include "DataModule.h"
#include "SqlText.h"
#include "UrlPath.h"

namespace Team {

namespace {

// Separates the parts of the line-up rows' texts; the plan and training rows take their title and
// details ready-made from the service instead.
const QString Tab = QStringLiteral("\t");

// Shared by the three row functions, so they read cells one way and can name columns with plain
// literals.
QString Field(const Json &rows, int i, const char *key)
{
    return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
}

// The row's values kept under the same keys, each a text ("" when absent).
void KeepKeys(ListRow &row, const Json &rows, int i, std::initializer_list<const char *> keys)
{
    // Key and column name are the same here. LineupRow can't use this helper because its stored
    // keys differ from its column names.
    for (const char *key : keys)
        row.data[key] = JsonStr(Field(rows, i, key));
}

// Puts the kind of record into the middle of the shared sentence: "外训" gives "继续操作将删除该项外训记录！"
// before SubRecords::DeleteConfirmation takes it. The argument must be UTF-8, since it is decoded
// with fromUtf8.
QString Confirmation(const char *what)
{
    return SubRecords::DeleteConfirmation(QStringLiteral("继续操作将删除该项") + QString::fromUtf8(what) +
                                          QStringLiteral("记录！"));
}

// Reads one kept value from a single row object, where Field reads from an array of rows.
QString Value(const Json &row, const char *key)
{
    return TDM::ReadObjectText(row, QString::fromLatin1(key));
}

} // namespace

// ==== the team menu ============================================================================

TeamMenuState TeamMenuItems(int orgFuncType, int mode, int accessMode, int userPower)
{
    // The two flags are worked out independently, so enabled can be true while visible is false.
    // With accessMode 4, power 8 gives a disabled menu and power 9 an enabled one; with another
    // accessMode the power doesn't matter.
    return {orgFuncType == 6 && mode != 14, !(accessMode == 4 && userPower < 9)};
}

// Lists the same five tags that TeamDelete has cases for. A new team list needs its tag in both
// places, or the two will disagree.
bool IsTeamDeleteTag(int tag)
{
    return tag == TagExternalPlan || tag == TagGamePlan || tag == TagLineup || tag == TagVisitingUnit ||
           tag == TagNationalTraining;
}

// Types 1 and 2 map by adding 10, to 11 and 12. Type 3 would give 13, which is TagLineup, and its
// rows would then be deleted as line-up rows, hence the separate tag 14.
int PlanDeleteTag(int planType)
{
    return planType == 3 ? TagVisitingUnit : planType + 10;
}

// ==== training and game plans ==================================================================

PlanPageLook PlanOpenerLook(int planType, int accessMode)
{
    // Starts from the defaults in the struct, so each case states only what differs. Captions a
    // case leaves alone stay empty.
    PlanPageLook look;
    switch (planType) {
    case 1:
        look.addressCaption = QStringLiteral("训练地点");
        break;
    case 2:
        // Only game plans tie adding to the access mode; for the other types addEnabled keeps its
        // default of true.
        look.addEnabled = accessMode == 3;
        look.nameCaption = QStringLiteral("参加赛事名称");
        look.nameEnabled = true;
        look.addressCaption = QStringLiteral("比赛地点");
        look.classCaption = QStringLiteral("赛事类别");
        look.classEnabled = true;
        break;
    case 3:
        look.nameCaption = QStringLiteral("来训单位");
        look.nameEnabled = true;
        // A visiting unit has no address to enter and no finished mark, so both are switched off,
        // though they are on by default.
        look.addressEnabled = false;
        look.finishedVisible = false;
        break;
    // An unknown type gets the plain default look rather than an error.
    default:
        break;
    }
    return look;
}

QString SchoolListPath(const QString &orgID, const QString &schoolID, int type, const QString &group,
                       const QString &year)
{
    // The order of the segments is the contract with the service, and type goes out as decimal
    // text.
    return UrlPath({orgID, schoolID, QString::number(type), group, year});
}

QString SchoolChangePath(const QString &orgID, const QString &staffID, const QString &pass, const QString &schoolID,
                         const QString &id)
{
    // Staff id and pass are joined by the bar into one segment, so the path has four segments, not
    // five.
    return UrlPath({orgID, staffID + QLatin1Char('|') + pass, schoolID, id});
}

ListRow PlanRow(const Json &rows, int i)
{
    // The title and details are shown as the service sends them; the kept keys carry the separate
    // values. Among them, schoolid and planid are what TeamDelete needs to build its path.
    ListRow row;
    row.text = Field(rows, i, "title");
    row.detail = Field(rows, i, "details");
    row.button = QStringLiteral("删除");
    KeepKeys(row, rows, i,
             {"schoolid", "planid", "plantype", "groupsport", "planyear", "teamname", "gamename", "gameclass",
              "address", "startdate", "enddate", "counts1", "counts2", "counts3", "remark", "isfinished"});
    return row;
}

// The caption brings its own leading space, so the group is passed without one.
std::optional<QString> PlanListTitle(const QString &group, int planType)
{
    switch (planType) {
    case 1:
        return group + QStringLiteral(" 外训计划及实施情况");
    case 2:
        return group + QStringLiteral(" 外赛计划及实施情况");
    case 3:
        return group + QStringLiteral(" 外来训练单位登记");
    default:
        return std::nullopt;
    }
}

Json PlanSaveBody(const QString &orgID, const QString &schoolID, int planType, int planID, const PlanEntry &entry,
                  const QString &pass)
{
    // The numbers travel as decimal text. Some names differ from the entry's: group goes out as
    // "sport", address as "gameaddress", and the plan's id as "trainingid", although PlanRow
    // receives that id as "planid".
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["schoolid"] = JsonStr(schoolID);
    body["functype"] = JsonStr(QString::number(planType));
    body["trainingid"] = JsonStr(QString::number(planID));
    body["sport"] = JsonStr(entry.group);
    body["teamname"] = JsonStr(entry.team);
    body["gamename"] = JsonStr(entry.gameName);
    body["gameaddress"] = JsonStr(entry.address);
    body["gameclass"] = JsonStr(entry.gameClass);
    body["startdate"] = JsonStr(entry.startDate);
    body["enddate"] = JsonStr(entry.endDate);
    body["athletecounts"] = JsonStr(entry.athletes);
    body["coachcounts"] = JsonStr(entry.coaches);
    body["staffcounts"] = JsonStr(entry.staff);
    body["remark"] = JsonStr(entry.remark);
    // The flag is sent as the text "1" or "0", not as a JSON boolean.
    body["isfinished"] = entry.finished ? "1" : "0";
    body["functionpass"] = JsonStr(pass);
    return body;
}

// ==== national-team training ===================================================================

ListRow TrainingRow(const Json &rows, int i)
{
    // Works like PlanRow, but the id for the delete is kept as "trainingid". The "name" key is
    // added only when the row has one, so a reader of the data must allow for its absence.
    ListRow row;
    row.text = Field(rows, i, "title");
    row.detail = Field(rows, i, "details");
    row.button = QStringLiteral("操作");
    KeepKeys(row, rows, i,
             {"schoolid", "trainingid", "type", "trainingtype", "groupsport", "trainingyear", "teamname", "athleteid",
              "address", "startdate", "enddate", "remark", "isfinished"});
    // The person's name, when the service sends it, for the entry's name field.
    if (i >= 0 && rows.is_array() && i < static_cast<int>(rows.size()) && rows[i].is_object() &&
        (rows[i].contains("name") || rows[i].contains("Name")))
        row.data["name"] = JsonStr(Field(rows, i, "name"));
    return row;
}

std::optional<QString> TrainingListTitle(const QString &group, int kind)
{
    // Kind 0 titles the athletes' list and kind 1 the coaches'; another kind has no title.
    switch (kind) {
    case 0:
        return group + QStringLiteral(" 国家队集训情况(运动员)");
    case 1:
        return group + QStringLiteral(" 国家队集训情况(教练员)");
    default:
        return std::nullopt;
    }
}

Json TrainingSaveBody(const QString &orgID, int kind, int trainingID, const TrainingEntry &entry, const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    // The person goes out as "athleteid" whichever kind is saved; "functype" is what tells
    // athletes and coaches apart.
    body["athleteid"] = JsonStr(entry.person);
    body["functype"] = JsonStr(QString::number(kind));
    body["trainingid"] = JsonStr(QString::number(trainingID));
    body["trainingtype"] = JsonStr(entry.trainingType);
    body["teamname"] = JsonStr(entry.team);
    body["startdate"] = JsonStr(entry.startDate);
    body["enddate"] = JsonStr(entry.endDate);
    body["address"] = JsonStr(entry.address);
    body["remark"] = JsonStr(entry.remark);
    body["functionpass"] = JsonStr(pass);
    return body;
}

// ==== the game line-up =========================================================================

const QString LineupFields = QStringLiteral("gameClass;gameName;gameDate;gameAddr;GameGroup;EventName;EventName1;"
                                            "gameResult;gameRank;RecordType;ResultID;SchoolID;athleteID;Name;Type;"
                                            "SportName;Coaches;Remark");

QString LineupListSql(const QString &orgID, const QString &schoolID, const QString &sport, const QString &year)
{
    // The left outer join keeps a line-up row even when tbAthlete_info has no matching athlete; an
    // inner join would drop it from the list. EventName1 is the group and event run together for
    // display, while both are also selected singly.
    QString sql = QStringLiteral("select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,"
                                 "GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,gameRank,"
                                 "RecordType,Ismain,Coaches,Remark,a.SchoolID,a.SportName from  "
                                 "IRS_GameResult_Athlete a") +
                  QStringLiteral(" left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid ") +
                  QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + QStringLiteral(" ") +
                  QStringLiteral(" and a.SchoolID=") + SqlStr(schoolID) + QStringLiteral(" and Type=9 ");
    // An empty sport or year adds no condition, so leaving both empty lists all sports and years
    // of the school. The pieces carry their own spaces, which keep the clauses apart when joined.
    if (!sport.isEmpty())
        sql += QStringLiteral(" and a.SportName=") + SqlStr(sport) + QStringLiteral(" ");
    if (!year.isEmpty())
        sql += QStringLiteral(" and a.EnrollYear=") + SqlStr(year) + QStringLiteral(" ");
    // Groups by sport, then the latest enrolment year first, then the highest ResultID first.
    return sql + QStringLiteral(" order by a.SportName,a.EnrollYear DESC,ResultID DESC");
}

ListRow LineupRow(const Json &rows, int i)
{
    auto f = [&](const char *key) { return Field(rows, i, key); };
    ListRow row;
    // The line-up query returns raw columns rather than a finished title, so the texts are put
    // together here.
    row.text = f("gameName") + Tab + f("SportName") + Tab + f("gameClass") + Tab + f("gameAddr");
    if (!f("Remark").isEmpty())
        row.text += Tab + QStringLiteral("【") + f("Remark") + QStringLiteral("】");
    // The past result is labelled "上届:" and the goal "目标:"; the goal is read from RecordType.
    row.detail = f("Name") + Tab + f("SportName") + Tab + f("EventName1") + Tab + QStringLiteral("上届:") +
                 f("gameResult") + Tab + QStringLiteral("目标:") + f("RecordType");
    row.button = QStringLiteral("删除");
    // Pairs each stored key with the column it comes from. "eventname" takes EventName, not the
    // joined EventName1, so the group isn't repeated beside "gamegroup".
    const std::pair<const char *, const char *> keys[] = {
        {"athleteid", "athleteID"},   {"athletename", "Name"},    {"resultid", "ResultID"},
        {"schoolid", "SchoolID"},     {"gamename", "gameName"},   {"gameclass", "gameClass"},
        {"gamedate", "gameDate"},     {"gameaddr", "gameAddr"},   {"resulttype", "Type"},
        {"gamegroup", "GameGroup"},   {"eventname", "EventName"}, {"recordtype", "RecordType"},
        {"gameresult", "gameResult"}, {"gamerank", "gameRank"},   {"sportname", "SportName"},
        {"coaches", "Coaches"},       {"remark", "Remark"}};
    for (const auto &[key, column] : keys)
        row.data[key] = JsonStr(f(column));
    return row;
}

QString LineupTitle(const QString &schoolName, const QString &sport, const QString &year)
{
    // School S with sport "田径" and year "2024" gives "S田径项目2024年度 大赛备战名单"; with both empty it is
    // "S 大赛备战名单".
    QString title = schoolName;
    if (!sport.isEmpty())
        title += sport + QStringLiteral("项目");
    if (!year.isEmpty())
        title += year + QStringLiteral("年度");
    return title + QStringLiteral(" 大赛备战名单");
}

Json LineupSaveBody(const QString &orgID, const QString &schoolID, const LineupEntry &entry, const QString &pass)
{
    Json body = Json::object();
    body["functype"] = "3";
    // The same 9 that LineupListSql filters on as Type.
    body["datatype"] = "9";
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(entry.athlete);
    body["sportname"] = JsonStr(entry.sport);
    body["gamename"] = JsonStr(entry.gameName);
    body["gameclass"] = JsonStr(entry.gameClass);
    body["gameaddress"] = JsonStr(entry.address);
    body["eventname"] = JsonStr(entry.event);
    body["result"] = JsonStr(entry.result);
    body["place"] = JsonStr(entry.place);
    body["remark"] = JsonStr(entry.remark);
    body["coach"] = JsonStr(entry.coach);
    // Sent as an empty text, since LineupEntry has no gender to fill it from.
    body["gender"] = "";
    body["functionpass"] = JsonStr(pass);
    body["schoolid"] = JsonStr(schoolID);
    return body;
}

// ==== the deletes ==============================================================================

std::optional<TeamDeleteCommand> TeamDelete(int tag, const Json &row, const QString &orgID, const QString &staffID,
                                            const QString &pass)
{
    TeamDeleteCommand c;
    switch (tag) {
    case TagExternalPlan:
    case TagGamePlan:
    case TagVisitingUnit:
        // The three plan kinds differ only in this wording; the interface and path are built
        // alike.
        c.confirmation = Confirmation(tag == TagExternalPlan ? "外训" : tag == TagGamePlan ? "外赛" : "外来训练");
        c.interfaceName = QStringLiteral("APP_School_Delete_TrainingPlan");
        c.path = SchoolChangePath(orgID, staffID, pass, Value(row, "schoolid"), Value(row, "planid"));
        return c;
    case TagNationalTraining:
        c.confirmation = Confirmation("集训");
        c.interfaceName = QStringLiteral("APP_School_Delete_Training");
        c.path = SchoolChangePath(orgID, staffID, pass, Value(row, "schoolid"), Value(row, "trainingid"));
        return c;
    case TagLineup: {
        // The id goes into the statement as a bare number, so text that SqlInt does not accept as
        // a whole number ends here with no command at all.
        const std::optional<QString> id = SqlInt(Value(row, "resultid"));
        if (!id)
            return std::nullopt;
        c.confirmation = Confirmation("大赛备战");
        // Line-up rows are deleted by statement: interfaceName stays empty, which tells the caller
        // to use sql. The OrgID condition confines the delete to the caller's organisation.
        c.sql = QStringLiteral("delete from IRS_GameResult_Athlete where OrgID=") + SqlStr(orgID) +
                QStringLiteral(" and ResultID=") + *id + QStringLiteral(" ");
        return c;
    }
    default:
        return std::nullopt;
    }
}

} // namespace Team
