/*
 * Plain functions that turn roles, query rows and pasted text into menu names, SQL text, list
 * items and request bodies; they run no query and share only a few constant strings. The list and
 * lookup statements name their columns so that the item builders can find them in the rows by
 * name. Pasted cells become a ResultLine, either by position in ParseFreeFormCells or column by
 * column through the Derive functions, and GameResultRequest turns that line into JSON. Text
 * values enter the SQL through SqlStr and result ids through SqlInt, while a query's
 * extraCondition is appended as it stands.
 */
#include "GameResultRules.h"

#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

QStringList SchoolMenuRoleItems()
{
    return {QStringLiteral("mInfo_ResultTest"),       QStringLiteral("mInfo_ResultLevel"),
            QStringLiteral("mInfo_ResultCulture"),    QStringLiteral("mInfo_ResultGame"),
            QStringLiteral("mInfo_AthleteLevel"),     QStringLiteral("mInfo_AthleteResume"),
            QStringLiteral("mInfo_AthleteFamily"),    QStringLiteral("mInfo_AthleteMedical"),
            QStringLiteral("mAthleteFitness_School"), QStringLiteral("mRequest_AthleteLevel")};
}

// User type 23 gets the whole role list, type 30 gets a part chosen by its power, and other types
// fall through to an empty list, which enables nothing.
QStringList SchoolMenuEnabledItems(int userType, int userPower)
{
    if (userType == 30) {
        if (userPower == 4 || userPower == 5)
            return {QStringLiteral("mInfo_ResultCulture")};
        if (userPower == 0)
            return {QStringLiteral("mInfo_ResultTest"), QStringLiteral("mAthleteFitness_School")};
        if (userPower == 1)
            return {QStringLiteral("mInfo_AthleteMedical")};
        // Reached by type 30 with a power other than 0, 1, 4 or 5: power 2, for example, enables
        // all ten items. A new restricted power needs its own test above this line.
        return SchoolMenuRoleItems();
    }
    if (userType == 23)
        return SchoolMenuRoleItems();
    return {};
}

// The user flag picks both the shape of the identity text and an offset added to the power, so one
// number carries both. Flag 30 with power 2 gives 72, flag 23 with power 2 gives 92. The sums of
// different offsets cannot meet while userPower stays within 0 to 9; a power of 10 under flag 30
// would equal power 0 under flag 20.
FitnessUser FitnessUserFor(const FitnessSession &s)
{
    const QString bar = QStringLiteral("|");
    // Four values at fixed positions: unit, school id, school name, staff id.
    const QString schoolWho = s.unit + bar + s.schoolID + bar + s.schoolName + bar + s.staffID;
    switch (s.userFlag) {
    case 25:
        return {s.staffID, s.userPower + 50};
    case 20:
    case 34:
        // The same four positions with the two school values blank: unit U and staff S give
        // "U|||S". Dropping a bar would move the staff id to another position.
        return {s.unit + bar + bar + bar + s.staffID, s.userPower + 80};
    case 30:
        return {schoolWho, s.userPower + 70};
    case 23:
        return {schoolWho, s.userPower + 90};
    default:
        return {s.staffID, s.userPower};
    }
}

// The text starts at the column name without an "and", so whoever appends it to a condition
// supplies the connective. Each id is quoted on its own before the commas go in.
QString FitnessQueryAddon(const QStringList &athleteIDs)
{
    QStringList quoted;
    for (const QString &id : athleteIDs)
        quoted << SqlStr(id);
    return QStringLiteral(" a.fGlid in (") + quoted.join(QLatin1Char(',')) + QStringLiteral(" )");
}

namespace {

// An exact key is looked up first; failing that, the keys are walked and the first that matches
// without regard to case wins. A row that is no object and a column that is absent both give an
// empty string, so callers cannot tell a missing column from an empty value.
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
        if (it != row.end())
            return JsonText(*it);
    }
    return QString();
}

// These eighteen columns are matched by position with the school select in GameResultListSql when
// the two are joined by union. Adding, removing or moving a column here means doing the same
// there. The alias a is what the conditions appended later refer to.
const QString IrsSelect = QStringLiteral(
    "select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,"
    "GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,Remark,a.SchoolID,SportName from  "
    "IRS_GameResult_Athlete a");
// An outer join, so a result whose athlete has no matching tbAthlete_info row is still listed,
// with no name.
const QString IrsJoin = QStringLiteral(" left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid ");

// "第<rank>名"; nothing for a result without a rank.
QString RankText(const Json &row)
{
    // Trimmed first, so a rank of nothing but spaces counts as no rank; "3" gives "第3名".
    const QString rank = Field(row, "gameRank").trimmed();
    return rank.isEmpty() ? QString() : QStringLiteral("第") + rank + QStringLiteral("名");
}

} // namespace

// Builds one select for the own results and, when both the athlete and the ID number are known, a
// union with results stored under the same ID number but another athlete id. The schoolOrg flag
// decides whether the own results come from IRS_GameResult_Athlete or from school..Result_Game.
QString GameResultListSql(const GameResultQuery &q)
{
    // A given athlete takes precedence and extraCondition is then ignored. The condition is glued
    // straight behind the where clause, so it has to begin with a space and "and", as the texts of
    // GameNodeCondition and SavedGameCondition do.
    const QString filter =
        q.athleteID.isEmpty() ? q.extraCondition : QStringLiteral(" and a.AthleteID=") + SqlStr(q.athleteID) + " ";
    // Without an athlete the list shows a whole game, where a single ID number has no meaning, so
    // both values are required.
    const bool linked = !q.idCard.isEmpty() && !q.athleteID.isEmpty();
    QString sql;
    if (q.schoolOrg) {
        sql = IrsSelect + IrsJoin + " where a.OrgID=" + SqlStr(q.orgID) + " " +
              " and a.SchoolID=" + SqlStr(q.schoolID) + " and Type in (0,1) " + filter;
        // The first select already covers types 0 and 1 of this school, so this part adds just
        // type 2 rows, looked up by ID number across the organisation.
        if (linked)
            sql += " union " + IrsSelect + " " + IrsJoin + " where a.OrgID=" + SqlStr(q.orgID) + " " +
                   " and a.IDCardNo=" + SqlStr(q.idCard) + " and Type=2 " + " and a.AthleteID<>" + SqlStr(q.athleteID) +
                   " ";
        // An order by after a union sorts the combined rows, so it stands once at the end and
        // names an output column.
        return sql + " order by ResultID DESC";
    }
    // The constant 0 as Type marks these rows as own results, which gives them the delete button
    // in RegisteredResultItem. The table's id is renamed ResultID, and ResultDeleteSql later
    // compares that same value with ID.
    sql =
        QStringLiteral("select 0 as Type,a.athleteID,c.fxm as Name,id as ResultID,gameClass,gameName,gameDate,gameAddr,"
                       "GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,"
                       "Remark,a.SchoolID,b.TeamName as SportName from ( school..Result_Game a ") +
        " left outer join tbAthlete_info c on a.SchoolID=c.SchoolID and a.AthleteID=c.fGlid )" +
        " left outer join school..Info_Team b on a.schoolid=b.schoolID and a.TeamID=b.TeamID where a.SchoolID=" +
        SqlStr(q.schoolID) + filter;
    // Type 1 is included here, unlike in the branch above, because the first select reads another
    // table and brings no registration-system rows at all.
    if (linked)
        sql += " union " + IrsSelect + " " + IrsJoin + " where a.OrgID=" + SqlStr(q.orgID) + " " +
               " and a.IDCardNo=" + SqlStr(q.idCard) + " and a.Type in (1,2) " + " and a.AthleteID<>" +
               SqlStr(q.athleteID) + " ";
    // ResultID comes from two different tables here, so the date leads and the id only settles
    // equal dates.
    return sql + " order by gameDate DESC, ResultID DESC";
}

// EventName already contains the group in front of the event, so these rows have no separate
// GameGroup column. The athleteID argument is used only when schoolOrg is set, where it leaves out
// the results already stored under the shown athlete.
QString GameResultLookupSql(const QString &orgID, const QString &idCard, bool schoolOrg, const QString &athleteID)
{
    return QStringLiteral("select Type,athleteID,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
                          "EventName,gameResult,gameRank,RecordType,Ismain,SchoolID,SportName from  "
                          "IRS_GameResult_Athlete where OrgID=") +
           SqlStr(orgID) + " " + " and IDCardNo=" + SqlStr(idCard) + " and Type in (1,2) " +
           (schoolOrg ? QStringLiteral(" and AthleteID<>") + SqlStr(athleteID) + " " : QString()) +
           " order by ResultID DESC";
}

// The year is compared with EnrollYear for a schoolOrg and otherwise with the first four
// characters of GameDate: "2023" finds "2023-05-01" and also "2023年5月1日", but no date text that
// starts with the month.
QString GameNodeCondition(const QString &gameName, const QString &gameClass, const QString &year, bool schoolOrg)
{
    return QStringLiteral(" and GameName=") + SqlStr(gameName) + " " + " and GameClass=" + SqlStr(gameClass) + " " +
           (schoolOrg ? QStringLiteral(" and EnrollYear=") : QStringLiteral(" and left(GameDate,4)=")) + SqlStr(year) +
           " ";
}

// No year is tested, so the same game name and class match in every year.
QString SavedGameCondition(const QString &gameName, const QString &gameClass)
{
    return QStringLiteral(" and GameName=") + SqlStr(gameName) + " " + " and GameClass=" + SqlStr(gameClass) + " ";
}

// Both display texts are tab-separated columns. A missing value leaves an empty column rather than
// closing the gap, so the later values keep their places.
ResultItemLook RegisteredResultItem(const Json &row)
{
    ResultItemLook look;
    const QString tab = QStringLiteral("\t");
    look.text = Field(row, "gameName") + tab + Field(row, "gameClass") + tab + Field(row, "gameDate") + tab +
                Field(row, "gameAddr");
    const QString remark = Field(row, "Remark");
    // The remark comes last and only when there is one, so it shifts no other column.
    if (!remark.isEmpty())
        look.text += QStringLiteral("\t【") + remark + QStringLiteral("】");
    look.detail = Field(row, "Name") + tab + Field(row, "SportName") + tab + Field(row, "EventName1") + tab +
                  Field(row, "gameResult") + tab + RankText(row) + tab + Field(row, "RecordType");
    // Left is the key stored with the item, right the column read from the row. The item keeps
    // more than it shows, such as the ids, and each value is stored as text.
    const std::pair<const char *, const char *> keys[] = {
        {"athleteid", "athleteID"},   {"athletename", "Name"},    {"resultid", "ResultID"},
        {"schoolid", "SchoolID"},     {"gamename", "gameName"},   {"gameclass", "gameClass"},
        {"gamedate", "gameDate"},     {"gameaddr", "gameAddr"},   {"resulttype", "Type"},
        {"gamegroup", "GameGroup"},   {"eventname", "EventName"}, {"recordtype", "RecordType"},
        {"gameresult", "gameResult"}, {"gamerank", "gameRank"},   {"sportname", "SportName"},
        {"remark", "Remark"}};
    look.data = Json::object();
    for (const auto &[key, column] : keys)
        look.data[key] = ToUtf8(Field(row, column));
    const QString type = Field(row, "Type");
    // Type 0 is an own result that can be deleted and type 1 an external one. Any other type,
    // including a missing one, gets the unlink button.
    look.button = type == QStringLiteral("0")   ? QStringLiteral("删除")
                  : type == QStringLiteral("1") ? QStringLiteral("外部成绩")
                                                : QStringLiteral("解除");
    return look;
}

// Works like RegisteredResultItem but for rows of GameResultLookupSql, hence EventName instead of
// EventName1 and no athlete name. The address is kept in the data without being shown.
ResultItemLook LinkableResultItem(const Json &row)
{
    ResultItemLook look;
    const QString tab = QStringLiteral("\t");
    look.text = Field(row, "gameName") + tab + Field(row, "gameClass") + tab + Field(row, "gameDate");
    look.detail = Field(row, "SportName") + tab + Field(row, "EventName") + tab + Field(row, "gameResult") + tab +
                  RankText(row) + tab + Field(row, "RecordType");
    const std::pair<const char *, const char *> keys[] = {
        {"athleteid", "athleteID"}, {"resultid", "ResultID"}, {"schoolid", "SchoolID"}, {"gamename", "gameName"},
        {"gameclass", "gameClass"}, {"gamedate", "gameDate"}, {"gameaddr", "gameAddr"}, {"resulttype", "Type"}};
    look.data = Json::object();
    for (const auto &[key, column] : keys)
        look.data[key] = ToUtf8(Field(row, column));
    // Type 1 is not linked yet and offers linking; other types offer unlinking. ResultLinkSql
    // writes the matching values, 2 for linked and 1 for unlinked.
    look.button = Field(row, "Type") == QStringLiteral("1") ? QStringLiteral("关联") : QStringLiteral("解除");
    return look;
}

// The id is placed in the statement without quotes, so it must pass SqlInt first; if it does not,
// no statement is returned.
std::optional<QString> ResultCoachSql(bool schoolOrg, const QString &orgID, const QString &schoolID,
                                      const QString &resultID)
{
    const std::optional<QString> id = SqlInt(resultID);
    if (!id)
        return std::nullopt;
    // The StaffType test stands before "where" and so belongs to the join. A coach row without a
    // matching staff record still comes back, with empty staff columns; moved behind "where", the
    // test would drop it.
    if (schoolOrg)
        return QStringLiteral(
                   "select b.StaffID,b.Name from IRS_GameResult_Athlete_Coach a left outer join Info_Staff b "
                   "on a.StaffID=b.StaffID and a.OrgID=b.OrgID ") +
               " and b.StaffType=23 " + " where  a.OrgID=" + SqlStr(orgID) + " and a.ResultID=" + *id;
    // The organisation test is part of the join here as well, while the result itself is found by
    // school and id.
    return QStringLiteral("select b.StaffID,b.Name from school..Result_Game_Master a left outer join Info_Staff b on "
                          "a.masterID=b.StaffID ") +
           " and b.OrgID=" + SqlStr(orgID) + " and b.StaffType=23 " + " where  a.SchoolID=" + SqlStr(schoolID) +
           " and a.ID=" + *id;
}

QString TakeGenderWord(QString &text)
{
    // The order matters: the longer "男女混合" is tried before the words it contains. With "混合" first,
    // "男女混合团体" would keep a stray "男女" in the remaining text.
    const std::pair<const char *, const char *> words[] = {
        {"男子", "男子"}, {"女子", "女子"}, {"男女混合", "混合"}, {"混合", "混合"}, {"男女", "混合"}};
    for (const auto &[word, gender] : words) {
        const QString w = QString::fromUtf8(word);
        if (text.contains(w)) {
            // Every occurrence of the word goes, not just the first: "男子甲组" returns "男子" and
            // leaves "甲组". A lone "男" is not in the table and stays in the text.
            text.remove(w);
            return QString::fromUtf8(gender);
        }
    }
    return QString();
}

bool LooksLikePlace(const QString &cell)
{
    if (cell.contains(QStringLiteral("第")) || cell.contains(QStringLiteral("名")))
        return true;
    // One Chinese numeral anywhere in the cell is enough.
    for (const QChar numeral : QStringLiteral("一二三四五六七八九十"))
        if (cell.contains(numeral))
            return true;
    // Only the first character must be a digit: "8" and "12" are places, while "9.8" has three
    // characters and is a result. An empty cell is no place.
    return !cell.isEmpty() && cell.size() <= 2 && cell[0] >= QLatin1Char('0') && cell[0] <= QLatin1Char('9');
}

// Traced: name, "男子甲组", "100米", "10.85", "2" gives gender "男子", group "甲组", event "100米", result
// "10.85" and place "2". The cells are not trimmed here.
ResultLine ParseFreeFormCells(const QStringList &cells)
{
    ResultLine line;
    const int n = static_cast<int>(cells.size());
    // Too few cells to tell the columns apart: the line comes back with all its values empty.
    if (n < 4)
        return line;
    line.athlete = cells[0];
    QString second = cells[1];
    line.gender = TakeGenderWord(second);
    // Either a "组" or a gender word makes this cell the group. A cell of just "男子" therefore
    // leaves the group empty and still makes the next cell the event.
    if (second.contains(QStringLiteral("组")) || !line.gender.isEmpty()) {
        line.group = second;
        line.event = cells[2];
    } else {
        // The second cell gave no hint, so the third is tried with the columns swapped: "100米",
        // "女子乙组" gives event "100米" and group "乙组".
        QString third = cells[2];
        line.gender = TakeGenderWord(third);
        if (third.contains(QStringLiteral("组")) || !line.gender.isEmpty()) {
            line.group = third;
            line.event = cells[1];
        } else {
            // Neither cell gives a hint, so the plain order of group and then event is assumed and
            // the gender stays empty.
            line.group = cells[1];
            line.event = cells[2];
        }
    }
    // With four cells the last is taken as the place without looking at it. With five, the fourth
    // decides: "第2名" is a place followed by a coach, "10.85" a result followed by a place.
    if (n == 4) {
        line.place = cells[3];
    } else if (n == 5 && LooksLikePlace(cells[3])) {
        line.place = cells[3];
        line.coach = cells[4];
    } else {
        // At least five cells are certain here, so the fifth can be read without a check. Cells
        // after the seventh are ignored.
        line.result = cells[3];
        line.place = cells[4];
        if (n >= 6)
            line.coach = cells[5];
        if (n >= 7)
            line.record = cells[6];
    }
    // These marks hold a column open on the pasted line so that later cells keep their positions.
    // With "!" and "3" as fourth and fifth cells, the result ends up empty and the place is "3".
    auto emptyMark = [](QString &value) {
        if (value == QStringLiteral("!") || value == QStringLiteral("！") || value == QStringLiteral("~"))
            value.clear();
    };
    for (QString *value : {&line.result, &line.coach, &line.record, &line.group})
        emptyMark(*value);
    return line;
}

// Which of the gender and group cells are empty decides where the missing values are searched. All
// cases meet at the end, where short gender words are brought to the same three forms that
// TakeGenderWord returns.
void DeriveGenderGroupEvent(const QString &genderCell, const QString &groupCell, const QString &eventCell,
                            ResultLine &line)
{
    if (genderCell.isEmpty() && groupCell.isEmpty()) {
        QString text = eventCell;
        line.gender = TakeGenderWord(text);
        // The text is split at the first "组", which itself goes to neither side: "男子甲组100米" gives
        // gender "男子", group "甲" and event "100米".
        const int at = text.indexOf(QStringLiteral("组"));
        if (at >= 0) {
            line.group = text.left(at);
            line.event = text.mid(at + 1).left(100);
        } else {
            line.group.clear();
            line.event = text;
        }
    } else if (genderCell.isEmpty()) {
        // The group cell may carry the gender: "女子乙组" becomes "女子" and "乙组".
        QString text = groupCell;
        line.gender = TakeGenderWord(text);
        line.group = text;
        line.event = eventCell;
    } else if (groupCell.isEmpty()) {
        QString text = genderCell;
        // The gender cell may carry the group: "男子甲组" fills both. Without a known gender word, as
        // in "男", the whole cell is kept as the gender and may be lengthened below.
        const QString gender = TakeGenderWord(text);
        if (!gender.isEmpty()) {
            line.gender = gender;
            line.group = text;
        } else {
            line.gender = genderCell;
            line.group.clear();
        }
        line.event = eventCell;
    } else {
        line.gender = genderCell;
        line.group = groupCell;
        line.event = eventCell;
    }
    if (line.gender == QStringLiteral("男"))
        line.gender = QStringLiteral("男子");
    else if (line.gender == QStringLiteral("女"))
        line.gender = QStringLiteral("女子");
    else if (line.gender == QStringLiteral("男女") || line.gender == QStringLiteral("混"))
        line.gender = QStringLiteral("混合");
}

// Only a filled result cell beside an empty place cell is interpreted: "第3名" moves to the place,
// "10.85" stays a result. The other value is cleared, so nothing from an earlier use of the line
// remains.
void DeriveResultPlace(const QString &resultCell, const QString &placeCell, ResultLine &line)
{
    if (placeCell.isEmpty() && !resultCell.isEmpty()) {
        if (LooksLikePlace(resultCell)) {
            line.place = resultCell;
            line.result.clear();
        } else {
            line.result = resultCell;
            line.place.clear();
        }
        return;
    }
    line.result = resultCell;
    line.place = placeCell;
}

QString ComposeGameDate(const QString &date, const QString &year)
{
    // The year is put in front only when the date does not already contain it: "5月1日" with "2023"
    // gives "2023年5月1日", while "2023-05-01" is kept.
    if (!date.isEmpty() && !year.isEmpty())
        return date.contains(year) ? date : year + QStringLiteral("年") + date;
    return date.isEmpty() ? year : date;
}

QString GameClassFromName(const QString &gameName)
{
    const QString name = TrimText(gameName);
    auto has = [&name](const char *word) { return name.contains(QString::fromUtf8(word)); };
    // The tests are all evaluated while the table is built, and the first match wins, so narrow
    // rows must stand before wide ones. "世界青年锦标赛" also fits the row after its own, and "全国分站赛"
    // also fits the later test for "国" with "分站赛".
    const struct
    {
        bool match;
        const char *gameClass;
    } tests[] = {{has("奥运"), "奥运会"},
                 {has("世界") && has("青年"), "世界青年锦标赛"},
                 {has("世界") && has("锦标"), "世界锦标赛"},
                 {has("世界") && has("杯"), "世界杯决赛"},
                 {has("亚运") || has("亚洲运"), "亚运会"},
                 {has("亚") && has("锦标"), "亚洲锦标赛"},
                 {has("亚洲") && has("杯"), "亚洲杯"},
                 {has("全运") || has("全国运"), "全运会"},
                 {has("全国") && has("锦标"), "全国锦标赛"},
                 {has("全国") && has("冠军"), "全国冠军赛"},
                 {has("青奥") || has("青年奥"), "青奥会"},
                 {has("全国") && has("分站赛"), "全国分站赛"},
                 {has("国") && has("分站赛"), "国际分站赛"},
                 {has("省") && has("运"), "省运会"},
                 {has("省") && has("锦标"), "省级锦标赛"},
                 {has("省") && has("冠军"), "省级冠军赛"},
                 {has("市") && has("运"), "市运会"},
                 {has("市") && has("赛"), "市级比赛"}};
    for (const auto &t : tests)
        if (t.match)
            return QString::fromUtf8(t.gameClass);
    return QString();
}

// Values are sent as text, and an empty one is sent as an empty string rather than left out.
Json GameResultRequest(const ResultRequestContext &c, const ResultLine &l, const std::optional<QString> &sport)
{
    Json body = Json::object();
    body["functype"] = "3";
    body["datatype"] = c.schoolOrg ? "1" : "0";
    body["orgid"] = ToUtf8(c.orgID);
    body["athleteid"] = ToUtf8(l.athlete);
    // The sport is taken from the argument, not from the line's own sport value. An empty sport is
    // still sent; only nullopt omits the key.
    if (sport)
        body["sportname"] = ToUtf8(*sport);
    body["gamename"] = ToUtf8(l.gameName);
    body["gameclass"] = ToUtf8(l.gameClass);
    body["gameaddress"] = ToUtf8(l.gameAddress);
    body["gamedate"] = ToUtf8(l.gameDate);
    body["groupname"] = ToUtf8(l.group);
    body["eventname"] = ToUtf8(l.event);
    body["result"] = ToUtf8(l.result);
    body["place"] = ToUtf8(l.place);
    body["recordtype"] = ToUtf8(l.record);
    body["remark"] = ToUtf8(l.remark);
    body["coach"] = ToUtf8(l.coach);
    body["gender"] = ToUtf8(l.gender);
    body["functionpass"] = ToUtf8(c.functionPass);
    body["schoolid"] = ToUtf8(c.schoolID);
    return body;
}

QString ResultCoachPath(const QString &orgID, const QString &staffID, const QString &functionPass, bool schoolOrg,
                        const QString &schoolID, const QString &resultID, const QStringList &coaches)
{
    // Each value has its fixed place in the path. Without coaches the last part is an empty
    // string.
    return UrlPath({orgID, staffID + QStringLiteral("|") + functionPass,
                    schoolOrg ? QStringLiteral("1") : QStringLiteral("0"), schoolID, resultID,
                    coaches.join(QLatin1Char(';'))});
}

std::optional<QString> ResultLinkSql(const QString &orgID, const QString &resultID, bool link)
{
    const std::optional<QString> id = SqlInt(resultID);
    if (!id)
        return std::nullopt;
    // Only the type changes, and the row keeps its athlete. The lists select by this type, so
    // linking or unlinking shows once they are read again.
    return QStringLiteral("update IRS_GameResult_Athlete set Type=") + (link ? "2" : "1") +
           " where OrgID=" + SqlStr(orgID) + " and ResultID=" + *id + " ";
}

std::optional<QStringList> ResultDeleteSql(bool schoolOrg, const QString &orgID, const QString &schoolID,
                                           const QString &resultID)
{
    // The id is checked before either statement is built, so a bad one yields no half of the pair.
    const std::optional<QString> id = SqlInt(resultID);
    if (!id)
        return std::nullopt;
    // The flag must match the one the list was read with, because it decides which table a
    // ResultID belongs to. Both statements are needed: the first alone would leave the coach rows
    // behind.
    if (schoolOrg)
        return QStringList{QStringLiteral("delete from IRS_GameResult_Athlete where OrgID=") + SqlStr(orgID) +
                               " and ResultID=" + *id + " ",
                           QStringLiteral("delete from IRS_GameResult_Athlete_Coach where OrgID=") + SqlStr(orgID) +
                               " " + " and ResultID=" + *id};
    return QStringList{QStringLiteral("delete from school..Result_Game where SchoolID=") + SqlStr(schoolID) +
                           " and ID=" + *id + " ",
                       QStringLiteral("delete from school..Result_Game_Master where schoolid=") + SqlStr(schoolID) +
                           " " + " and id=" + *id};
}
