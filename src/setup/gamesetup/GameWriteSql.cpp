/*
 * Builds the texts the competition-setup page sends or shows when it changes a game: JSON request
 * bodies, SQL statements, confirmation questions and readable lines made from reply rows. The
 * functions send nothing themselves and keep no state between calls; they turn the chosen Node and
 * typed values into a Json or QString that the caller uses. Import text is cut by MemoLines,
 * sifted by the SendsGroupLine or SendsEventLine rules and wrapped one line per request, and the
 * read-back queries later fetch rows that become similar lines again. The bodies check none of
 * their input, so a rule such as DeletionAllowed has to be asked before the matching body is
 * built.
 */
#include "GameWriteSql.h"

#include "DataModule.h"
#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace GameWrite {

namespace {

void Put(Json &body, const char *key, const QString &value)
{
    // Each body value passes through here as text, so numbers are converted by the caller first
    // and arrive as JSON strings.
    body[key] = ToUtf8(value);
}

QString Game(int gameID)
{
    return SqlInt(qint64(gameID));
}

QString Text(JsonRef rows, int i, const char *key)
{
    return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
}

int Number(JsonRef rows, int i, const char *key)
{
    return TDM::ReadArrayInt(rows, i, QString::fromLatin1(key));
}

// orgid, gameid, sportid, gender, groupname: the start of every event request.
void PutEventOwner(Json &body, const QString &orgID, const Node &node)
{
    // The group ID is left out because EventAddBody sends none; the import bodies add it
    // themselves.
    Put(body, "orgid", orgID);
    Put(body, "gameid", QString::number(node.gameID));
    Put(body, "sportid", node.sportID);
    Put(body, "gender", node.gender);
    Put(body, "groupname", node.groupName);
}

} // namespace

// ==== the import boxes ==========================================================================

QStringList MemoLines(const QString &text)
{
    // Splitting an empty text would give one empty string, which would count as a line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // Only one trailing empty part goes: "a\n" gives one line, while "a\n\n" gives "a" and a blank
    // line. Blank lines inside the text stay too, so the caller's filters must skip them.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsGroupHintLine(const QString &line)
{
    return line.contains(u'【') || line.contains(QStringLiteral("例如"));
}

bool SendsGroupLine(const QString &line)
{
    // Trimming serves only the blank test; the caller's line keeps its own spaces.
    return !IsGroupHintLine(line) && !TrimText(line).isEmpty();
}

bool IsEventHeaderLine(const QString &line)
{
    return line.contains(u'【') || line.contains(QStringLiteral("单项"));
}

int LeadingHeaderLines(const QStringList &lines)
{
    int count = 0;
    // The size test must come first, since at() may not be called past the end. With "【说明】",
    // "单项列表", "100米", "【其他】" the count is 2: the run ends at "100米" and the later header is not
    // counted.
    while (count < lines.size() && IsEventHeaderLine(lines.at(count)))
        ++count;
    return count;
}

bool SendsEventLine(const QString &line)
{
    // Headers are refused wherever they stand, not just in the leading run that LeadingHeaderLines
    // counts.
    return !TrimText(line).isEmpty() && !IsEventHeaderLine(line);
}

QString GroupReadBackLine(JsonRef rows, int i)
{
    // Upper-casing lets "m" and "f" match as well. Any other value, an empty one included, reads
    // as mixed.
    const QString gender = AsciiUpper(Text(rows, i, "Gender"));
    QString line = gender == QLatin1String("M")   ? QStringLiteral("男子")
                   : gender == QLatin1String("F") ? QStringLiteral("女子")
                                                  : QStringLiteral("混合");
    // A row with M, "甲组", 2008, 2010 and an athlete limit of 5 becomes "男子甲组，2008至2010，限报5人".
    line += Text(rows, i, "GroupName") + QStringLiteral("，") + Text(rows, i, "StartDate") + QStringLiteral("至") +
            Text(rows, i, "EndDate");
    // Each limit is tested as a number but printed as the reply's own text. Zero or a negative
    // value means no limit is shown.
    if (Number(rows, i, "AthletesLimited") > 0)
        line += QStringLiteral("，限报") + Text(rows, i, "AthletesLimited") + QStringLiteral("人");
    if (Number(rows, i, "EventsLimited") > 0)
        line += QStringLiteral("，每人限报") + Text(rows, i, "EventsLimited") + QStringLiteral("项");
    if (Number(rows, i, "AthletesPerEvent") > 0)
        line += QStringLiteral("，每项限报") + Text(rows, i, "AthletesPerEvent") + QStringLiteral("人");
    return line;
}

bool IsBoatSport(const QString &sportEnroll)
{
    return sportEnroll.contains(u'艇') || sportEnroll.contains(QStringLiteral("激流"));
}

// A non-boat event of kind 5 with an entry limit of 1, at most 8 and at least 6 athletes and 2
// reserves gets its name followed by "，限报1队，最多8人，最少6人，替补2人".
QString EventReadBackLine(JsonRef rows, int i, bool boat)
{
    // The kinds as stored: 0 single, 1 all-round, 2 pairs, 3 trios, 4 relay, 5 collective, 6 team,
    // 7 scored all-round without entries, 8 team without entries.
    const int kind = Number(rows, i, "EventTypeNo");
    QString line = Text(rows, i, "EventName");
    if (Number(rows, i, "EntriesLimited") > 0) {
        // The unit also decides whether the entry limit is shown at all: kinds 6 to 8 leave it
        // empty and the limit is dropped. In a boat sport kinds 0 to 4 count boats and 5 counts
        // teams; elsewhere 0 and 1 count persons, 2 pairs, and 3 to 5 teams.
        QString unit;
        if (boat)
            unit = kind >= 0 && kind <= 4 ? QStringLiteral("艇") : kind == 5 ? QStringLiteral("队") : QString();
        else
            unit = kind <= 1                ? QStringLiteral("人")
                   : kind == 2              ? QStringLiteral("对")
                   : kind >= 3 && kind <= 5 ? QStringLiteral("队")
                                            : QString();
        if (!unit.isEmpty())
            line += QStringLiteral("，限报") + Text(rows, i, "EntriesLimited") + unit;
    }
    // These bounds are the athletes within one entry, so they apply to the collective kinds alone.
    // Kind 8 shows them although its entry limit was left out above.
    const bool collective = kind == 5 || kind == 8;
    if (collective && Number(rows, i, "EntryAthletesLimited") > 0)
        line += QStringLiteral("，最多") + Text(rows, i, "EntryAthletesLimited") + QStringLiteral("人");
    if (collective && Number(rows, i, "EntryAthletesNoLess") > 0)
        line += QStringLiteral("，最少") + Text(rows, i, "EntryAthletesNoLess") + QStringLiteral("人");
    if (Number(rows, i, "EntryReservesLimited") > 0)
        line += QStringLiteral("，替补") + Text(rows, i, "EntryReservesLimited") + QStringLiteral("人");
    return line;
}

// ==== new games and sports ======================================================================

QString OrgTypeSql(const QString &orgID)
{
    return QStringLiteral("select OrgName,OrgType from Info_Org where OrgID=") + SqlStr(orgID) + u' ';
}

QString GameRowSql(const QString &orgID, int gameID)
{
    return QStringLiteral("select GameName,EnrollYear,GameCode from Info_Games where OrgID=") + SqlStr(orgID) +
           QStringLiteral("  and GameID=") + Game(gameID);
}

QString OrgTypeText(int orgType)
{
    // Types 8 and 12 both give "8", while 7 stays "7". There is no lower bound: zero or a negative
    // type is sent as it is.
    return QString::number(orgType < 8 ? orgType : 8);
}

Json NewGameBody(const QString &orgID, const QString &year, const QString &gameName, int orgType,
                 const QString &sportEnroll, const QString &pass)
{
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "enrollyear", year);
    Put(body, "address", QString());
    Put(body, "gamecode", QString());
    Put(body, "gamename", gameName);
    Put(body, "orgtype", OrgTypeText(orgType));
    Put(body, "gametype", QStringLiteral("12"));
    Put(body, "sportenroll", sportEnroll);
    Put(body, "functionpass", pass);
    return body;
}

// The year, code and name are repeated from the existing game, so the GameRow has to be filled, as
// from GameRowSql, before this is called. Only the address is always sent empty.
Json NewSportBody(const QString &orgID, const QString &sportEnroll, const QString &sportName, const GameRow &game,
                  int orgType, const QString &pass)
{
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "sportenroll", sportEnroll);
    Put(body, "sportname", sportName);
    Put(body, "enrollyear", game.enrollYear);
    Put(body, "address", QString());
    Put(body, "gamecode", game.gameCode);
    Put(body, "gamename", game.gameName);
    Put(body, "orgtype", OrgTypeText(orgType));
    Put(body, "functionpass", pass);
    return body;
}

QString NewSportQuestion(const QString &sportEnroll)
{
    return QStringLiteral("选择的竞赛项目是：") + sportEnroll + QStringLiteral("\r\r是否确定要添加该竞赛项目？");
}

// ==== age groups and events =====================================================================

Json GroupImportBody(const QString &orgID, const Node &node, const QString &line, const QString &pass)
{
    // The typed line travels whole as grouptitle; gender, name and years are not split out here,
    // unlike in GroupAddBody.
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "gameid", QString::number(node.gameID));
    Put(body, "sportid", node.sportID);
    Put(body, "sportenroll", node.sportEnroll);
    Put(body, "grouptitle", line);
    Put(body, "functionpass", pass);
    Put(body, "intelligentmode", QStringLiteral("1"));
    return body;
}

// The gender is a parameter of its own and node.gender is not read, so one GroupAdd can be sent
// once for each gender.
Json GroupAddBody(const QString &orgID, const Node &node, const QString &gender, const GroupAdd &add,
                  const QString &pass)
{
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "gameid", QString::number(node.gameID));
    Put(body, "sportid", node.sportID);
    Put(body, "gender", gender);
    Put(body, "groupname", add.groupName);
    Put(body, "startdate", add.startYear);
    Put(body, "enddate", add.endYear);
    Put(body, "limited", add.limited);
    Put(body, "eventlimited", add.eventLimited);
    Put(body, "functionpass", pass);
    return body;
}

QString GroupReadBackSql(const QString &orgID, const Node &node)
{
    // A date that is null or empty falls back to the birth year: StartDate '' with StartBirthYear
    // 2008 reads back as "2008". The convert is needed because SQL Server gives a case the type of
    // its highest-ranking branch; a bare int there would make it turn date texts into numbers. The
    // aliases must match GroupReadBackFields.
    return QStringLiteral("select Gender,GroupName,case when isnull(StartDate,'')='' then "
                          "convert(varchar(20),StartBirthYear) else StartDate end as StartDate,case when "
                          "isnull(EndDate,'')='' then convert(varchar(20),EndBirthYear) else EndDate end as "
                          "EndDate,AthletesLimited,EventsLimited,AthletesPerEvent from Info_Game_Sport_Groups where "
                          "OrgID=") +
           SqlStr(orgID) + QStringLiteral("  and GameID=") + Game(node.gameID) + QStringLiteral(" and SportID=") +
           SqlStr(node.sportID) + u' ';
}

// The line goes as eventtitle with both types at "-1" and both limits at "0", so no limit found in
// the line is passed separately.
Json EventImportBody(const QString &orgID, const Node &node, const QString &line, const QString &pass)
{
    Json body = Json::object();
    PutEventOwner(body, orgID, node);
    Put(body, "groupid", node.groupID);
    Put(body, "eventtitle", line);
    Put(body, "eventtype", QStringLiteral("-1"));
    Put(body, "resulttype", QStringLiteral("-1"));
    Put(body, "limited", QStringLiteral("0"));
    Put(body, "reservelimited", QStringLiteral("0"));
    Put(body, "functionpass", pass);
    return body;
}

// Unlike EventImportBody, this request carries no event type, result type or limits.
Json AllRoundBody(const QString &orgID, const Node &node, const QString &line, const QString &pass)
{
    Json body = Json::object();
    Put(body, "paratype", QStringLiteral("0"));
    PutEventOwner(body, orgID, node);
    Put(body, "groupid", node.groupID);
    Put(body, "eventtitle", line);
    Put(body, "functionpass", pass);
    return body;
}

// No group ID is sent, so the node's gender and group name are what tell the group; both must be
// filled. The event name goes as eventname, not as the eventtitle of an imported line.
Json EventAddBody(const QString &orgID, const Node &node, const QString &eventName, int limited,
                  const QString &pass)
{
    Json body = Json::object();
    PutEventOwner(body, orgID, node);
    Put(body, "eventname", eventName);
    Put(body, "eventtype", QStringLiteral("-1"));
    Put(body, "resulttype", QStringLiteral("-1"));
    Put(body, "limited", QString::number(limited));
    Put(body, "reservelimited", QStringLiteral("0"));
    Put(body, "functionpass", pass);
    return body;
}

// Removes each event row of the one group, with no further filter. It has to run before new lines
// are imported, or it would delete those as well.
QString ClearEventsSql(const QString &orgID, const Node &node)
{
    return QStringLiteral("delete from Info_Game_Sport_Events   where OrgID=") + SqlStr(orgID) +
           QStringLiteral("  and GameID=") + Game(node.gameID) + QStringLiteral(" and SportID=") +
           SqlStr(node.sportID) + QStringLiteral("  and GroupID=") + SqlStr(node.groupID) + u' ';
}

// EntriesLimited1 holds the athletes per entry for kinds 5 and 8 and the entry limit otherwise;
// EventReadBackLine reads the plain columns instead. The left join keeps an event whose sport row
// is absent, with a null SportEnroll.
QString EventReadBackSql(const QString &orgID, const Node &node)
{
    return QStringLiteral("select b.SportEnroll, EventName,case when EventTypeNo=5 or EventTypeNo=8 then "
                          "a.EntryAthletesLimited else a.EntriesLimited end as "
                          "EntriesLimited1,a.EntriesLimited,a.EntryReservesLimited,a.EntryAthletesLimited,"
                          "a.EntryAthletesNoLess,a.EventTypeNo from Info_Game_Sport_Events a  left outer join "
                          "Info_Game_Sports b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.SportID=b.SportID  "
                          "where a.OrgID=") +
           SqlStr(orgID) + QStringLiteral("  and a.GameID=") + Game(node.gameID) +
           QStringLiteral(" and a.SportID=") + SqlStr(node.sportID) + QStringLiteral("  and a.GroupID=") +
           SqlStr(node.groupID) + u' ';
}

QString StopQuestion(const QString &line, const QString &what, const QString &message)
{
    return line + QStringLiteral("\r") + what + QStringLiteral("\r") + message +
           QStringLiteral("\r\r 是否终止添加后续记录？");
}

// ==== copies and deletions ======================================================================

QString SportNameFilter(const QString &keyword)
{
    // The percent signs are added before quoting, so they lie inside the literal. An empty keyword
    // gives the pattern %%, which matches each sport with a non-null name.
    return QStringLiteral("sportname like ") + SqlStr(u'%' + keyword + u'%') + u' ';
}

QString SportsListUrlPart(const QString &orgID, const QString &staffID, const QString &year, const QString &type,
                          const QString &keyword)
{
    // The parts have no names, only positions, so their order must not change.
    return UrlPath({orgID, staffID, year, type, SportNameFilter(keyword)});
}

Json CopySportBody(const QString &orgID, int gameID, const QString &fromGameID, const QString &fromSportID,
                   const QString &pass)
{
    // gameid is the game that receives the copy; the two "from" values name the source.
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "gameid", QString::number(gameID));
    Put(body, "fromgameid", fromGameID);
    Put(body, "fromsportid", fromSportID);
    Put(body, "functionpass", pass);
    return body;
}

bool DeletionAllowed(Deletion deletion, const Node &node)
{
    // Each kind of deletion needs a game and a sport; for a sport nothing more is asked.
    if (node.gameID <= 0 || node.sportID.isEmpty())
        return false;
    switch (deletion) {
    case Deletion::Sport:
        return true;
    // "12" passes, while "-3" fails because the minus sign has a lower code than "0".
    case Deletion::Group:
        // By character codes the id must sort after "0": empty, "0" and negative ids do not.
        return QString::compare(node.groupID, QStringLiteral("0"), Qt::CaseSensitive) > 0;
    case Deletion::Event:
        return !node.eventID.isEmpty();
    // Only an empty ID is refused here, so a group ID of "0" passes, unlike for Deletion::Group.
    case Deletion::GroupEvents:
        return !node.groupID.isEmpty();
    }
    return false;
}

QString DeletionQuestion(Deletion deletion)
{
    switch (deletion) {
    case Deletion::Sport:
        return QStringLiteral("继续操作将删除该比赛大项！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的删除该比赛大项？");
    case Deletion::Group:
        return QStringLiteral("继续操作将删除该该年龄组！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的删除该年龄组？");
    case Deletion::Event:
        return QStringLiteral("继续操作将删除该比赛小项！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的删除该比赛小项？");
    case Deletion::GroupEvents:
        return QStringLiteral("继续操作将删除该组所有比赛小项！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的删除？");
    }
    return QString();
}

// Call DeletionAllowed first: an empty group or event ID would be put into the body unnoticed.
Json DeletionBody(Deletion deletion, const QString &orgID, const Node &node, const QString &staffID,
                  const QString &pass)
{
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "gameid", QString::number(node.gameID));
    Put(body, "sportid", node.sportID);
    // A sport keeps "2", a group gets "3", and both event deletions get "5". Those two differ only
    // in the ID sent: eventid removes one event, groupid the group's events.
    QString funcType = QStringLiteral("2");
    if (deletion == Deletion::Group || deletion == Deletion::GroupEvents)
        Put(body, "groupid", node.groupID);
    else if (deletion == Deletion::Event)
        Put(body, "eventid", node.eventID);
    if (deletion == Deletion::Group)
        funcType = QStringLiteral("3");
    else if (deletion != Deletion::Sport)
        funcType = QStringLiteral("5");
    Put(body, "staffid", staffID);
    Put(body, "functype", funcType);
    Put(body, "paratype", QStringLiteral("9"));
    Put(body, "fieldname", QString());
    Put(body, "fieldvalue", QString());
    Put(body, "fieldtitle", QString());
    Put(body, "functionpass", pass);
    return body;
}

// ==== bulk changes ==============================================================================

QString SportRowSql(const QString &orgID, const Node &node)
{
    // The whole row is selected, so one query serves both SportDateFieldsEntry and
    // SportDateFieldsTest.
    return QStringLiteral("select * from Info_Game_Sports   where OrgID=") + SqlStr(orgID) +
           QStringLiteral("   and GameID=") + SqlStr(QString::number(node.gameID)) + QStringLiteral("  and SportID=") +
           SqlStr(node.sportID) + u' ';
}

// kind is pasted unquoted as a column prefix, "Entry" giving EntryStartDate and EntryEndDate, so
// it must be one of the fixed words and not typed text. With no SportID in the condition, all
// sports of the game change.
QString SportDatesSql(const QString &kind, const QString &orgID, int gameID, const QString &start,
                      const QString &end)
{
    return QStringLiteral(" update Info_Game_Sports set ") + kind + QStringLiteral("StartDate=") + SqlStr(start) +
           QStringLiteral(" ,") + kind + QStringLiteral("EndDate=") + SqlStr(end) + QStringLiteral("  where OrgID=") +
           SqlStr(orgID) + QStringLiteral("  and GameID=") + Game(gameID) + u' ';
}

QString ClearEntryTimeSql(const QString &orgID, const Node &node)
{
    // Empties the entry period of the chosen sport only; the test period stays.
    return QStringLiteral(" update Info_Game_Sports set EntryStartDate='' ,EntryEndDate=''  where OrgID=") +
           SqlStr(orgID) + QStringLiteral("  and GameID=") + Game(node.gameID) + QStringLiteral("  and SportID=") +
           SqlStr(node.sportID) + u' ';
}

QString EventRowSql(const QString &orgID, const Node &node)
{
    return QStringLiteral("select * from  Info_Game_Sport_Events  where OrgID=") + SqlStr(orgID) +
           QStringLiteral("   and GameID=") + SqlStr(QString::number(node.gameID)) + QStringLiteral("  and SportID=") +
           SqlStr(node.sportID) + QStringLiteral("  and EventID=") + SqlStr(node.eventID) + u' ';
}

const EventCopy &ScoreTypeCopy()
{
    // A static local is built once, so the returned reference stays valid for the whole run. The
    // filter begins with " and " because EventCopySql appends it to a finished condition.
    static const EventCopy copy{"ScoreTypeNo", false, " and IsAllAround=0 ",
                                "继续操作将修改该组中所有小项的计分模式！\r\r\r请谨慎操作！\n\n是否继续执行？"};
    return copy;
}

const EventCopy &LimitedCopy()
{
    static const EventCopy copy{"EntriesLimited", false, " and OnlyResultFlag=0 ",
                                "继续操作将修改该组中所有小项的每单位限报数！\r\r\r请谨慎操作！\n\n是否继续执行？"};
    return copy;
}

const EventCopy &ResultTypeCopy()
{
    static const EventCopy copy{"EventClassNo", false, " and OnlyResultFlag=0 ",
                                "继续操作将修改该组中所有小项的报名成绩格式！\r\r\r请谨慎操作！\n\n是否继续执行？"};
    return copy;
}

// Same column and filter as LimitedCopy; wholeSport alone widens the change from the group to the
// sport.
const EventCopy &LimitedSportCopy()
{
    static const EventCopy copy{"EntriesLimited", true, " and OnlyResultFlag=0 ",
                                "继续操作将修改该大项中所有小项的每单位限报数！\r\r\r请谨慎操作！\n\n是否继续执行？"};
    return copy;
}

// With LimitedSportCopy and value 3 the statement sets EntriesLimited=3 for the sport's events
// whose OnlyResultFlag is 0. The chosen event is not excluded.
QString EventCopySql(const EventCopy &copy, int value, const QString &orgID, const Node &node)
{
    QString sql = QStringLiteral(" update Info_Game_Sport_Events set ") + QString::fromLatin1(copy.column) + u'=' +
                  SqlInt(qint64(value)) + QStringLiteral(" where OrgID=") + SqlStr(orgID) +
                  QStringLiteral("  and GameID=") + Game(node.gameID) + QStringLiteral("  and SportID=") +
                  SqlStr(node.sportID) + u' ';
    // Without this condition the update would reach the other groups of the sport.
    if (!copy.wholeSport)
        sql += QStringLiteral(" and GroupID=") + SqlStr(node.groupID) + u' ';
    // Column and filter enter the SQL unquoted and are read as Latin-1, so they must be plain
    // ASCII constants.
    return sql + QString::fromLatin1(copy.filter);
}

// Only the game and sport are sent; a chosen group or event does not narrow the copy.
Json CopyEntryDataBody(const QString &orgID, const Node &node, const QString &pass)
{
    Json body = Json::object();
    Put(body, "orgid", orgID);
    Put(body, "gameid", QString::number(node.gameID));
    Put(body, "sportid", node.sportID);
    Put(body, "functionpass", pass);
    return body;
}

} // namespace GameWrite
