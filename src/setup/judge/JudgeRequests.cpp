/*
 * Builds the strings and JSON the judge pages exchange with the service: SQL for the lists, paths
 * for the reads, the body of a field post, and the two-line list items. The functions keep no
 * state apart from one constant field table, so results depend on the arguments alone. The data
 * object put into a list item is what the page reads back when that row is clicked or deleted, so
 * its keys must stay the ones the page asks for.
 */
#include "JudgeRequests.h"

#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace JudgeReq {

namespace {

// Shared by the count and the list filter, so both judge a person by the same rows. The row '全部项目'
// is left out: someone who has just that row counts 0 and is treated as not limited.
QString StaffSportsWhere(const QString &orgID, const QString &staffID)
{
    return QStringLiteral(" where OrgID=") + SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and StaffID=") +
           SqlStr(staffID) + QStringLiteral(" ") + QStringLiteral(" and SportName<>'全部项目' ");
}

// column: the sport column as the list's query names it.
QString LimitToStaffSports(const QString &column, const QString &orgID, const QString &staffID)
{
    // Starts with " and ", so it must follow an existing where clause. The subselect filters
    // without joining, so a sport recorded twice for a person does not double the list rows.
    return QStringLiteral(" and ") + column +
           QStringLiteral(" in ( select distinct SportName from  Info_Staff_Sports ") +
           StaffSportsWhere(orgID, staffID) + QStringLiteral(") ");
}

// Values go in as text, numbers included: a score of 2.5 is sent as "2.5". A repeated key keeps
// its last value.
Json Body(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    Json body = Json::object();
    for (const auto &[key, value] : pairs)
        body[key] = JsonStr(value);
    return body;
}

} // namespace

QString StaffSportsCountSql(const QString &orgID, const QString &staffID)
{
    return QStringLiteral("  select Count(*) as Counts from Info_Staff_Sports ") + StaffSportsWhere(orgID, staffID);
}

QString DutyListSql(const QString &orgID, const QString &staffID, bool limited)
{
    QString sql = QStringLiteral("select * from Info_Judge_Duty a ") + QStringLiteral(" where a.orgid=") +
                  SqlStr(orgID) + QStringLiteral(" and Status=0 ");
    if (limited)
        sql += LimitToStaffSports(QStringLiteral("SportEnroll"), orgID, staffID);
    return sql + QStringLiteral(" order by SportEnroll, a.DutyID ");
}

ParaReq::ListItemTexts DutyItem(const QString &orgID, const QString &dutyID, const QString &dutyName,
                                const QString &sport)
{
    // For sport 田径, post 裁判长 and id 12 the item reads "田径-裁判长" over "(12)".
    ParaReq::ListItemTexts item;
    item.text = sport + u'-' + dutyName;
    item.detail = u'(' + dutyID + u')';
    item.data = Body({{"orgid", orgID}, {"dutyid", dutyID}, {"dutyname", dutyName}, {"sportname", sport}});
    return item;
}

ParaReq::ListItemTexts DutyScoreItem(const DutyScoreRow &row)
{
    ParaReq::ListItemTexts item;
    item.text = row.sportName + QStringLiteral("--") + row.dutyName;
    item.detail = row.gameClass + QStringLiteral(" 赛事计 ") + row.score + QStringLiteral(" 分");
    item.data = Body({{"orgid", row.orgID},
                      {"dutyid", row.dutyID},
                      {"gameclassid", row.gameClassID},
                      {"score", row.score},
                      {"sportname", row.sportName}});
    return item;
}

QString DutyScoresPath(const QString &orgID, const QString &sport, const QString &dutyID)
{
    return UrlPath({orgID, sport, dutyID});
}

QString GameListSql(const QString &orgID, const QString &staffID, bool limited)
{
    // The outer join keeps a game whose class id matches no class row; its GameClass is then null.
    // The three entry modes accepted are the three positions of EntryModes.
    QString sql = QStringLiteral("select a.*,c.GameClass from Info_Games_Judge a left outer join Info_GamesClass_Judge "
                                 "c on a.GameClassID=c.ID ") +
                  QStringLiteral(" where a.orgid=") + SqlStr(orgID) +
                  QStringLiteral(" and a.Status=0   and a.EntryMode in (0,1,2) ");
    if (limited)
        sql += LimitToStaffSports(QStringLiteral("a.SportEnroll"), orgID, staffID);
    return sql + QStringLiteral(" order by SportEnroll, a.JudgeGameID DESC ");
}

ParaReq::ListItemTexts GameItem(const GameRow &row)
{
    ParaReq::ListItemTexts item;
    item.text = row.gameName + QStringLiteral("【") + row.gameClass + QStringLiteral("】") + u'-' + row.sport;
    item.detail = QStringLiteral("比赛时间:") + row.startTime + u'~' + row.endTime + QStringLiteral("  报名时间:") +
                  row.entryStart + u'~' + row.entryEnd;
    item.data = Body({{"orgid", row.orgID},
                      {"gameid", row.gameID},
                      {"gameclassid", row.gameClassID},
                      {"sportname", row.sport},
                      {"gamename", row.gameName}});
    return item;
}

QString GamePath(const QString &orgID, const QString &gameID)
{
    return UrlPath({orgID, gameID});
}

const std::vector<GameField> &GameFields()
{
    // One row here drives the building, loading and posting of an editor. The key is the reply's
    // column as well as the posted field name. More Text or Date rows need no other code, but
    // EntryMode and Id each fill a single member, so they may occur once.
    static const std::vector<GameField> fields = {
        {"GameName", "edtJudgeGameName", "赛事名称", FieldKind::Text},
        {"StartTime", "edtJudgeStartTime", "比赛开始日期", FieldKind::Date},
        {"EndTime", "edtJudgeEndTime", "比赛结束日期", FieldKind::Date},
        {"EntryStartTime", "edtJudgeEntryStartTime", "裁判指派开始日期", FieldKind::Date},
        {"EntryEndTime", "edtJudgeEntryEndTime", "裁判指派截止日期", FieldKind::Date},
        {"Address", "edtJudgeGameAddress", "比赛地点", FieldKind::Text},
        {"CheckInAddress", "edtCheckInAddress", "报名地点", FieldKind::Text},
        {"ContacterName", "edtContacterName", "联系人", FieldKind::Text},
        {"ContacterTele", "edtContacterTele", "联系人电话", FieldKind::Text},
        {"CheckInTime", "edtCheckInTime", "裁判报到时间说明", FieldKind::Text},
        {"Remark", "edtJudgeRemark", "注意事项", FieldKind::Text},
        {"EntryMode", "cmbEntryMode", "报名或指派模式", FieldKind::EntryMode},
        {"JudgeGameID", "edtJudgeGameID", "", FieldKind::Id}};
    return fields;
}

QStringList EntryModes()
{
    // The position is the stored EntryMode, 0 to 2, and the loader selects by it, so reordering
    // these texts changes what a saved game shows.
    return {QStringLiteral("裁判本人申请报名，管理机构确认指派"), QStringLiteral("注册单位推荐报名，管理机构确认指派"),
            QStringLiteral("管理机构预先指派，裁判本人确认执裁")};
}

Json GameFieldBody(const QString &orgID, const QString &staffID, const QString &gameID, const QString &key,
                   const QString &value, bool date, const QString &pass)
{
    // The two bodies hold the same keys and differ just in insertion order; the common fields
    // follow below.
    Json body = date ? Body({{"orgid", orgID}, {"staffid", staffID}, {"gameid", gameID}})
                     : Body({{"orgid", orgID}, {"gameid", gameID}, {"staffid", staffID}});
    for (const auto &[k, v] : {std::pair<const char *, QString>{"functype", QStringLiteral("7")},
                               {"fieldname", key},
                               {"fieldvalue", value},
                               {"fieldtitle", QString()},
                               {"paratype", QStringLiteral("0")},
                               {"functionpass", pass}})
        body[k] = JsonStr(v);
    return body;
}

QString CopyPath(const QString &orgID, const QString &staffID, const QString &year, const QString &gameType,
                 const QString &sport)
{
    // Sport 足球 gives sportname like '%足球%' and a trailing space; an empty sport gives an empty
    // condition, still passed as the fifth part.
    const QString condition =
        sport.isEmpty() ? QString() : QStringLiteral("sportname like ") + SqlStr(u'%' + sport + u'%') + u' ';
    return UrlPath({orgID, staffID, year, gameType, condition});
}

QString CopySport(const QString &sportEnroll, const QString &sportName)
{
    // 田径 with 田径 stays 田径; 游泳 with 跳水 becomes 游泳|跳水.
    return sportEnroll == sportName ? sportEnroll : sportEnroll + u'|' + sportName;
}

} // namespace JudgeReq
