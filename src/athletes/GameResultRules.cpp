/*
 * Builds the SQL for listing game results, finding them by ID card and reading their coaches, and
 * turns result rows into list entries. It also settles which school menu items a role gets and how
 * a user is presented to the fitness side. Nothing here runs a query or touches a widget, and no
 * call depends on an earlier one. The columns tie the halves together: RegisteredResultItem reads
 * what GameResultListSql selects, and LinkableResultItem what GameResultLookupSql selects, so an
 * alias must change in both places.
 */
#include "GameResultRules.h"

#include "SqlText.h"

// The full set from which SchoolMenuEnabledItems picks. A name returned there should be listed
// here too, so that a caller can switch the whole set off first.
QStringList SchoolMenuRoleItems()
{
    return {QStringLiteral("mInfo_ResultTest"),       QStringLiteral("mInfo_ResultLevel"),
            QStringLiteral("mInfo_ResultCulture"),    QStringLiteral("mInfo_ResultGame"),
            QStringLiteral("mInfo_AthleteLevel"),     QStringLiteral("mInfo_AthleteResume"),
            QStringLiteral("mInfo_AthleteFamily"),    QStringLiteral("mInfo_AthleteMedical"),
            QStringLiteral("mAthleteFitness_School"), QStringLiteral("mRequest_AthleteLevel")};
}

// Type 30 depends on the power: 4 or 5 gives the culture item alone, 0 gives two items, 1 the
// medical one. Type 23 gets all ten whatever its power, and any other type gets an empty list.
QStringList SchoolMenuEnabledItems(int userType, int userPower)
{
    if (userType == 30) {
        if (userPower == 4 || userPower == 5)
            return {QStringLiteral("mInfo_ResultCulture")};
        if (userPower == 0)
            return {QStringLiteral("mInfo_ResultTest"), QStringLiteral("mAthleteFitness_School")};
        if (userPower == 1)
            return {QStringLiteral("mInfo_AthleteMedical")};
        // Every power not named above ends here, 2 and 3 included, so a new restricted power needs
        // its own branch before this line.
        return SchoolMenuRoleItems();
    }
    if (userType == 23)
        return SchoolMenuRoleItems();
    return {};
}

// The role is folded into the power by an offset: flag 30 with power 4 gives 74, flag 25 with
// power 4 gives 54. The ranges stay apart only while powers are below 10.
FitnessUser FitnessUserFor(const FitnessSession &s)
{
    const QString bar = QStringLiteral("|");
    const QString schoolWho = s.unit + bar + s.schoolID + bar + s.schoolName + bar + s.staffID;
    switch (s.userFlag) {
    case 25:
        return {s.staffID, s.userPower + 50};
    case 20:
    case 34:
        // The empty second and third parts keep staffID in fourth place, as in schoolWho.
        return {s.unit + bar + bar + bar + s.staffID, s.userPower + 80};
    case 30:
        return {schoolWho, s.userPower + 70};
    case 23:
        return {schoolWho, s.userPower + 90};
    default:
        return {s.staffID, s.userPower};
    }
}

// The fragment expects the query to use the alias a, and at least one ID: an empty list would give
// "in ( )", which is not valid SQL.
QString FitnessQueryAddon(const QStringList &athleteIDs)
{
    QStringList quoted;
    for (const QString &id : athleteIDs)
        quoted << SqlStr(id);
    return QStringLiteral(" a.fGlid in (") + quoted.join(QLatin1Char(',')) + QStringLiteral(" )");
}

namespace {

// A missing column and a row that is not an object both give an empty string, so callers cannot
// tell them from an empty value.
QString Field(const Json &row, const char *key)
{
    // Replies name columns in any case; the field list's spelling is tried first.
    if (row.is_object()) {
        auto it = row.find(key);
        if (it == row.end())
            for (auto i = row.begin(); i != row.end(); ++i)
                if (QString::fromStdString(i.key()).compare(QLatin1String(key), Qt::CaseInsensitive) == 0) {
                    it = i;
                    break;
                }
        // Still end() when neither search matched, and it must not be dereferenced then.
        if (it != row.end())
            return JsonText(*it);
    }
    return QString();
}

// A union pairs columns by position, so the order here must equal that of the select on
// school..Result_Game below. The alias c comes from IrsJoin, which therefore has to follow.
const QString IrsSelect = QStringLiteral(
    "select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,"
    "GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,Remark,a.SchoolID,SportName from  "
    "IRS_GameResult_Athlete a");
// The outer join keeps a result whose athlete is not found; only its Name is null.
const QString IrsJoin = QStringLiteral(" left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid ");

} // namespace

QString GameResultListSql(const GameResultQuery &q)
{
    // An athlete ID takes precedence and extraCondition is then ignored. Otherwise that text goes
    // in unchanged, so it must begin with " and " and have its values quoted already, as
    // GameNodeCondition does.
    const QString filter =
        q.athleteID.isEmpty() ? q.extraCondition : QStringLiteral(" and a.AthleteID=") + SqlStr(q.athleteID) + " ";
    // Adds results carrying the same ID card number under other athlete IDs. Both values are
    // needed: one to match, the other to leave out the athlete's own rows.
    const bool linked = !q.idCard.isEmpty() && !q.athleteID.isEmpty();
    QString sql;
    if (q.schoolOrg) {
        sql = IrsSelect + IrsJoin + " where a.OrgID=" + SqlStr(q.orgID) + " " +
              " and a.SchoolID=" + SqlStr(q.schoolID) + " and Type in (0,1) " + filter;
        if (linked)
            sql += " union " + IrsSelect + " " + IrsJoin + " where a.OrgID=" + SqlStr(q.orgID) + " " +
                   " and a.IDCardNo=" + SqlStr(q.idCard) + " and Type=2 " + " and a.AthleteID<>" + SqlStr(q.athleteID) +
                   " ";
        // The ordering comes last because it applies to the whole union.
        return sql + " order by ResultID DESC";
    }
    // The constant 0 stands in for the Type column of the other table and makes
    // RegisteredResultItem label these rows "删除".
    sql =
        QStringLiteral("select 0 as Type,a.athleteID,c.fxm as Name,id as ResultID,gameClass,gameName,gameDate,gameAddr,"
                       "GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,"
                       "Remark,a.SchoolID,b.TeamName as SportName from ( school..Result_Game a ") +
        " left outer join tbAthlete_info c on a.SchoolID=c.SchoolID and a.AthleteID=c.fGlid )" +
        " left outer join school..Info_Team b on a.schoolid=b.schoolID and a.TeamID=b.TeamID where a.SchoolID=" +
        SqlStr(q.schoolID) + filter;
    if (linked)
        sql += " union " + IrsSelect + " " + IrsJoin + " where a.OrgID=" + SqlStr(q.orgID) + " " +
               " and a.IDCardNo=" + SqlStr(q.idCard) + " and a.Type in (1,2) " + " and a.AthleteID<>" +
               SqlStr(q.athleteID) + " ";
    return sql + " order by gameDate DESC, ResultID DESC";
}

// EventName is already joined with GameGroup here, whereas the list query keeps both and adds
// EventName1.
QString GameResultLookupSql(const QString &orgID, const QString &idCard, bool schoolOrg, const QString &athleteID)
{
    return QStringLiteral("select Type,athleteID,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
                          "EventName,gameResult,gameRank,RecordType,Ismain,SchoolID,SportName from  "
                          "IRS_GameResult_Athlete where OrgID=") +
           SqlStr(orgID) + " " + " and IDCardNo=" + SqlStr(idCard) + " and Type in (1,2) " +
           (schoolOrg ? QStringLiteral(" and AthleteID<>") + SqlStr(athleteID) + " " : QString()) +
           " order by ResultID DESC";
}

// The year is compared with EnrollYear for a school organisation, otherwise with the first four
// characters of GameDate: "2024-05-01" matches 2024. The names carry no alias, so a joined table
// with a column of the same name would make them ambiguous.
QString GameNodeCondition(const QString &gameName, const QString &gameClass, const QString &year, bool schoolOrg)
{
    return QStringLiteral(" and GameName=") + SqlStr(gameName) + " " + " and GameClass=" + SqlStr(gameClass) + " " +
           (schoolOrg ? QStringLiteral(" and EnrollYear=") : QStringLiteral(" and left(GameDate,4)=")) + SqlStr(year) +
           " ";
}

// Without a year the condition covers that game in every year.
QString SavedGameCondition(const QString &gameName, const QString &gameClass)
{
    return QStringLiteral(" and GameName=") + SqlStr(gameName) + " " + " and GameClass=" + SqlStr(gameClass) + " ";
}

ResultItemLook RegisteredResultItem(const Json &row)
{
    ResultItemLook look;
    const QString tab = QStringLiteral("\t");
    look.text = Field(row, "gameName") + tab + Field(row, "gameClass") + tab + Field(row, "gameDate") + tab +
                Field(row, "gameAddr");
    // Added last and only when present, so the four parts before it keep their positions.
    const QString remark = Field(row, "Remark");
    if (!remark.isEmpty())
        look.text += QStringLiteral("\t【") + remark + QStringLiteral("】");
    look.detail = Field(row, "Name") + tab + Field(row, "SportName") + tab + Field(row, "EventName1") + tab +
                  Field(row, "gameResult") + QStringLiteral("\t第") + Field(row, "gameRank") + QStringLiteral("名") +
                  tab + Field(row, "RecordType");
    const std::pair<const char *, const char *> keys[] = {
        {"athleteid", "athleteID"},   {"athletename", "Name"},    {"resultid", "ResultID"},
        {"schoolid", "SchoolID"},     {"gamename", "gameName"},   {"gameclass", "gameClass"},
        {"gamedate", "gameDate"},     {"gameaddr", "gameAddr"},   {"resulttype", "Type"},
        {"gamegroup", "GameGroup"},   {"eventname", "EventName"}, {"recordtype", "RecordType"},
        {"gameresult", "gameResult"}, {"gamerank", "gameRank"},   {"sportname", "SportName"},
        {"remark", "Remark"}};
    look.data = Json::object();
    // Each key is written even if its column is missing, with an empty string as value.
    for (const auto &[key, column] : keys)
        look.data[key] = ToUtf8(Field(row, column));
    const QString type = Field(row, "Type");
    // Any Type other than 0 or 1, a missing one included, gets "解除".
    look.button = type == QStringLiteral("0")   ? QStringLiteral("删除")
                  : type == QStringLiteral("1") ? QStringLiteral("外部成绩")
                                                : QStringLiteral("解除");
    return look;
}

// The address is left out of the text but kept in data.
ResultItemLook LinkableResultItem(const Json &row)
{
    ResultItemLook look;
    const QString tab = QStringLiteral("\t");
    look.text = Field(row, "gameName") + tab + Field(row, "gameClass") + tab + Field(row, "gameDate");
    look.detail = Field(row, "SportName") + tab + Field(row, "EventName") + tab + Field(row, "gameResult") +
                  QStringLiteral("\t第") + Field(row, "gameRank") + QStringLiteral("名") + tab +
                  Field(row, "RecordType");
    const std::pair<const char *, const char *> keys[] = {
        {"athleteid", "athleteID"}, {"resultid", "ResultID"}, {"schoolid", "SchoolID"}, {"gamename", "gameName"},
        {"gameclass", "gameClass"}, {"gamedate", "gameDate"}, {"gameaddr", "gameAddr"}, {"resulttype", "Type"}};
    look.data = Json::object();
    for (const auto &[key, column] : keys)
        look.data[key] = ToUtf8(Field(row, column));
    // Type 1 offers linking here, while RegisteredResultItem shows the same type as "外部成绩".
    look.button = Field(row, "Type") == QStringLiteral("1") ? QStringLiteral("关联") : QStringLiteral("解除");
    return look;
}

// The ID goes into the SQL without quotes, so it must pass SqlInt first; if it does not, the
// caller gets nullopt and no query.
std::optional<QString> ResultCoachSql(bool schoolOrg, const QString &orgID, const QString &schoolID,
                                      const QString &resultID)
{
    const std::optional<QString> id = SqlInt(resultID);
    if (!id)
        return std::nullopt;
    // The StaffType test stands before the where and so belongs to the join: a coach of another
    // type still gives a row, with null StaffID and Name.
    if (schoolOrg)
        return QStringLiteral(
                   "select b.StaffID,b.Name from IRS_GameResult_Athlete_Coach a left outer join Info_Staff b "
                   "on a.StaffID=b.StaffID and a.OrgID=b.OrgID ") +
               " and b.StaffType=23 " + " where  a.OrgID=" + SqlStr(orgID) + " and a.ResultID=" + *id;
    return QStringLiteral("select b.StaffID,b.Name from school..Result_Game_Master a left outer join Info_Staff b on "
                          "a.masterID=b.StaffID ") +
           " and b.OrgID=" + SqlStr(orgID) + " and b.StaffType=23 " + " where  a.SchoolID=" + SqlStr(schoolID) +
           " and a.ID=" + *id;
}
