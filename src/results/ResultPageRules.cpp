/*
 * Builds the titles, SQL statements, URL parts and JSON bodies for the result and notice pages,
 * and decides which commands a document offers. The functions keep no state: ids, access mode and
 * document state come in as arguments and the answer goes back as a value, without a query being
 * run or a request sent. Conditions shared between statements keep a count and its list on the
 * same rows. Statements that take a game id as text return nullopt when SqlInt refuses it, so the
 * result must be tested before use.
 */
#include "ResultPageRules.h"

#include "CaptionText.h"
#include "SqlText.h"
#include "UrlPath.h"

#include <QFileInfo>

namespace ResultRules {

namespace {

// Gives the part after the last dot in capitals with the dot back in front: "a.b.pdf" becomes
// ".PDF". A name without a suffix gives "", which matches none of the file tests below.
QString Upper(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix.toUpper();
}

QString RowValue(JsonRef rows, int i, const char *key)
{
    // Null rows, rows that are no array and an index outside them all end in "", so a caller can
    // ask without checking first.
    if (!rows || !rows->is_array() || i < 0 || i >= int(rows->size()))
        return QString();
    const Json &row = (*rows)[size_t(i)];
    if (!row.is_object())
        return QString();
    // The key as given wins; otherwise its lower-case form is tried, so "DocType" also finds
    // "doctype".
    if (row.contains(key))
        return JsonText(row.at(key));
    const std::string lower = QString::fromLatin1(key).toLower().toStdString();
    return row.contains(lower) ? JsonText(row.at(lower)) : QString();
}

} // namespace

// ---- title line ----------------------------------------------------------------------------

QString NoticeCategory(int noticeKind, int orgFuncType)
{
    // Kinds 3 to 5 repeat the order of 0 to 2 for documents in place of notices, the split by
    // three that NoticeScopeFor relies on too. orgFuncType matters only for kinds 2 and 5.
    switch (noticeKind) {
    case 0: return QStringLiteral("注册及竞赛通知");
    case 1: return QStringLiteral("单位内部通知");
    case 2: return orgFuncType == 6 ? QStringLiteral("基地内部通知") : QStringLiteral("学校内部通知");
    case 3: return QStringLiteral("注册及竞赛公用文档");
    case 4: return QStringLiteral("单位内部公用文档");
    case 5: return orgFuncType == 6 ? QStringLiteral("基地内部公用文档") : QStringLiteral("学校内部公用文档");
    default: return QStringLiteral("公用文档模版");
    }
}

Title FormTitle(Page page, int accessMode, int noticeKind, int orgFuncType, const QString &subTitle)
{
    const bool manage = accessMode == 3;
    QString text;
    switch (page) {
    case Page::ResultDoc:
        text = manage ? QStringLiteral("竞赛成绩文档管理") : QStringLiteral("竞赛成绩文档查询");
        break;
    case Page::CoachPlan:
        text = manage ? QStringLiteral("教练训练计划管理") : QStringLiteral("教练训练计划查询");
        break;
    case Page::Notice:
        text = NoticeCategory(noticeKind, orgFuncType) +
               (manage ? QStringLiteral("发布管理") : QStringLiteral("下载查询"));
        break;
    case Page::CommonDoc:
        text = manage ? QStringLiteral("公用文档模版管理") : QStringLiteral("公用文档模版查询");
        break;
    default:
        break;
    }
    if (subTitle.isEmpty())
        return {text, QColor::fromRgba(0xFF5F9EA0), 16};
    return {NameThenCaption(text, QStringLiteral("--") + subTitle), QColor::fromRgba(0xFFA52A2A), 14};
}

// ---- entries -------------------------------------------------------------------------------

QString GameCondition(const QString &gameOrgID, int gameID)
{
    // Starts and ends with a space so that it can follow a table name and be followed by "and" or
    // "order by". Its columns carry no alias, so it suits a select from one table.
    return QStringLiteral(" where OrgID=") + SqlStr(gameOrgID) + QStringLiteral("  and GameID=") +
           SqlInt(qint64(gameID)) + u' ';
}

QString GameRowSql(const QString &gameOrgID, int gameID)
{
    return QStringLiteral(" select OrgID,GameID,NeedSchoolScore,NeedCountyScore,GameName from Info_Games ") +
           GameCondition(gameOrgID, gameID);
}

QString AwardCountSql(const QString &gameOrgID, int gameID)
{
    return QStringLiteral("  select Count(*) as Counts from Info_Game_Award_Event ") + GameCondition(gameOrgID, gameID);
}

static QString OwnSportCondition(const QString &gameOrgID, const QString &staffID)
{
    // Serves both the count and the list filter, so a count of 0 means the filtered list would be
    // empty too. Rows named 全部项目 are left out: a person with that row alone counts as 0.
    return QStringLiteral(" where OrgID=") + SqlStr(gameOrgID) + QStringLiteral("  and StaffID=") + SqlStr(staffID) +
           QStringLiteral("  and SportName<>'全部项目' ");
}

QString OwnSportCountSql(const QString &gameOrgID, const QString &staffID)
{
    return QStringLiteral("  select Count(*) as Counts from Info_Staff_Sports ") +
           OwnSportCondition(gameOrgID, staffID);
}

QString SportListSql(const QString &gameOrgID, int gameID, bool ownSports, int userFlag, const QString &staffID,
                     const QString &userSport)
{
    QString sql = QStringLiteral(" select OrgID,GameID,SportID,SportName from Info_Game_Sports ") +
                  GameCondition(gameOrgID, gameID);
    // ownSports is tested first, so a userFlag of 27 matters only without it. When neither
    // applies, the game's whole sport list comes back.
    if (ownSports)
        sql += QStringLiteral(" and SportEnroll in ( select distinct SportName from  Info_Staff_Sports ") +
               OwnSportCondition(gameOrgID, staffID) + QStringLiteral(") ");
    else if (userFlag == 27)
        sql += QStringLiteral(" and SportEnroll=") + SqlStr(userSport) + u' ';
    return sql + QStringLiteral(" order by SportEnroll,SportID ");
}

QString ArrangedSportCountSql(const QString &gameOrgID, int gameID)
{
    return QStringLiteral("  select Count(distinct SportID) as Counts from IRS_Arrange_Event ") +
           GameCondition(gameOrgID, gameID);
}

bool AsBoolean(const QString &text)
{
    // After trimming, only empty text, 0 and false in any letter case are false: " FALSE " is
    // false, while "no" and "-1" are true.
    const QString t = text.trimmed();
    return !(t.isEmpty() || t == QStringLiteral("0") || t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0);
}

// ---- catalogue -----------------------------------------------------------------------------

static std::optional<QString> ChoiceCondition(const QString &orgID, const QString &gameID, const QString &sportID)
{
    // gameID goes into the statement as a bare number, so it has to pass SqlInt first, while orgID
    // and sportID go through SqlStr as text. The columns use the alias a, which the calling
    // statement must give its table.
    const std::optional<QString> game = SqlInt(gameID);
    if (!game)
        return std::nullopt;
    return QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + QStringLiteral("  and a.GameID=") + *game +
           QStringLiteral("  and a.SportID=") + SqlStr(sportID);
}

QString GameAndSport(const QString &gameName, const QString &sportName)
{
    return sportName.isEmpty() ? gameName : gameName + QStringLiteral("【") + sportName + QStringLiteral("】");
}

std::optional<QString> GroupChoiceSql(const QString &orgID, const QString &gameID, const QString &sportID)
{
    const auto condition = ChoiceCondition(orgID, gameID, sportID);
    if (!condition)
        return std::nullopt;
    return QStringLiteral("select distinct GroupName from Info_Game_Sport_Groups a ") + *condition +
           QStringLiteral(" order by GroupName ");
}

std::optional<QString> EventChoiceSql(const QString &orgID, const QString &gameID, const QString &sportID)
{
    const auto condition = ChoiceCondition(orgID, gameID, sportID);
    if (!condition)
        return std::nullopt;
    return QStringLiteral("select distinct EventName from Info_Game_Sport_Events a ") + *condition +
           QStringLiteral(" order by EventName ");
}

std::optional<QString> ScheduleRowSql(const QString &orgID, const QString &gameID, const QString &sportID,
                                      const QString &scheduleID)
{
    const std::optional<QString> game = SqlInt(gameID);
    const std::optional<QString> schedule = SqlInt(scheduleID);
    if (!game || !schedule)
        return std::nullopt;
    // The outer joins keep the arranged row when its group, event or venue has no match; the
    // columns from that table are then null. Each join repeats OrgID, GameID and SportID beside
    // its own id, so a GroupID is matched only within the same game and sport.
    return QStringLiteral(
               "select a.EventID,a.Gamedate, a.StartTime,Round,IsFinal,a.IsScheduleFinal,b.GroupName,b.Gender as "
               "GroupGender,c.EventName,a.MatchNo+a.Grouping as MatchNo,f.VenueName from  ( ( IRS_Arrange_Event a "
               " left outer join Info_Game_Sport_Groups b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
               "a.SportID=b.SportID and a.GroupID=b.GroupID ) "
               " left outer join Info_Game_Sport_Events c on a.OrgID=c.OrgID and a.GameID=c.GameID and "
               "a.SportID=c.SportID and a.EventID=c.EventID ) "
               " left outer join Info_Game_Sport_Venue f on a.OrgID=f.OrgID and a.GameID=f.GameID and "
               "a.SportID=f.SportID and a.VenueID=f.VenueID ") +
           QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + QStringLiteral("  and a.GameID=") + *game +
           QStringLiteral("  and a.SportID=") + SqlStr(sportID) + QStringLiteral(" and a.Arrange_No=") + *schedule;
}

QString ScheduleGenderText(const QString &groupGender)
{
    // M and F are read in either letter case; all other values, the empty one included, become 混合.
    const QString g = groupGender.toUpper();
    if (g == QStringLiteral("M"))
        return QStringLiteral("男子");
    if (g == QStringLiteral("F"))
        return QStringLiteral("女子");
    return QStringLiteral("混合");
}

int DocListStatusFilter(int accessMode)
{
    return accessMode == 3 ? 2 : accessMode == 2 ? 1 : 0;
}

// Access mode 4 loses only the commands of the first block; the two tests at the end apply to it
// as well. Confirm needs s to be 1 and cancel needs 11, so the two never appear together.
DocMenu DocumentMenu(int accessMode, int t, int s, bool hasAwardEvents, int hasRecord)
{
    DocMenu m;
    if (accessMode != 4) {
        // With mode 3, t 7, s 1 and award events, this sets rankConfirm, rankTemp, award and
        // breaker1. Once s is 11, rankCancel takes the place of the first two.
        if (t == 7 || t == 16) {
            m.rankCancel = s == 11;
            m.rankConfirm = s == 1;
            m.rankTemp = s != 11;
            m.award = hasAwardEvents;
            m.breaker1 = hasAwardEvents;
        } else if (t == 8) {
            m.rankCancel = s == 11;
            m.rankConfirm = s == 1;
            m.recordTemp = s != 11;
        } else {
            m.resultCancel = s == 11;
            m.resultConfirm = s == 1;
        }
    }
    // These come on top of resultCancel, which the block above sets for the same t and s in any
    // mode but 4.
    if (t == 15 && s == 11) {
        m.breaker2 = true;
        m.rankFromResult = true;
        m.recordFromResult = hasRecord != 0;
    }
    m.download = t > 19;
    return m;
}

QString ResultDocUrl(const QString &orgID, const QString &gameID, const QString &sportID, const QString &scheduleID,
                     const QString &docType)
{
    return UrlPath({orgID, gameID, sportID, scheduleID, docType, QStringLiteral("0"), QStringLiteral("1")});
}

QString ScheduleDeleteUrl(const QString &gameOrgID, int gameID, const QString &staffID, const QString &pass,
                          const QString &sportID, int scheduleNo)
{
    // The empty fifth entry holds its place, so the schedule number stays sixth in the list.
    return UrlPath({gameOrgID, QString::number(gameID), staffID + u'|' + pass, sportID, QString(),
                    QString::number(scheduleNo)});
}

// ---- uploads and publication ---------------------------------------------------------------

bool IsDocumentFile(const QString &file)
{
    const QString e = Upper(file);
    return e == QStringLiteral(".PDF") || e == QStringLiteral(".DOC") || e == QStringLiteral(".DOCX");
}

bool IsSheetFile(const QString &file)
{
    const QString e = Upper(file);
    return e == QStringLiteral(".XLS") || e == QStringLiteral(".XLSX");
}

bool DragAccepted(const QString &file)
{
    return IsDocumentFile(file) || IsSheetFile(file) || Upper(file) == QStringLiteral(".XML");
}

SheetRoute RouteSheet(const QString &file)
{
    // Only the last part of the path is searched, so a folder name cannot choose the route.
    const QString name = QFileInfo(file).fileName();
    auto any = [&name](std::initializer_list<const char16_t *> words) {
        for (const char16_t *word : words)
            if (name.contains(QString::fromUtf16(word), Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Groups are tried in turn and the first match wins. The hyphen belongs to each marker:
    // 破纪录表-100.xlsx goes to RecordBreak, while 破纪录表.xlsx matches nothing and ends as Upload.
    if (any({u"破纪录表-", u"破记录表-", u"RECORDBREAK-", u"RECORDLIST-"}))
        return SheetRoute::RecordBreak;
    if (any({u"大赛加分表-", u"大赛分-", u"团体加分-", u"大赛分表-", u"团体加分表-"}))
        return SheetRoute::AwardGame;
    if (any({u"参赛分表-", u"参赛分-", u"单项加分-", u"单项加分表-"}))
        return SheetRoute::AwardSingle;
    return SheetRoute::Upload;
}

int ScheduleNumber(const QString &text)
{
    bool ok = false;
    // toInt fails on empty, non-numeric and overflowing text, which all become -1; " 12 " gives
    // 12. ImportRules::RunRefusal takes a negative number as no schedule item for the kinds that
    // need one.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

QString PublicationInterface(Publication command)
{
    // Result and rank commands share these two names, so the interface tells only confirming from
    // cancelling.
    return command == Publication::ResultConfirm || command == Publication::RankConfirm
               ? QStringLiteral("APP_Confirm_VRS_ResultDoc")
               : QStringLiteral("APP_UnConfirm_VRS_ResultDoc");
}

QString PublicationQuestion(Publication command)
{
    switch (command) {
    case Publication::ResultConfirm:
        return QStringLiteral("继续操作将审核确认该项成绩文档。\r请谨慎操作！\r是否要继续操作？");
    case Publication::ResultCancel: return QStringLiteral("继续操作将取消该项成绩文档。\r请谨慎操作！\r是否要继续操作？");
    case Publication::RankConfirm:
        return QStringLiteral("继续操作将审核确认该项成绩信息。\r请谨慎操作！\r是否要继续操作？");
    case Publication::RankCancel: return QStringLiteral("继续操作将取消该项成绩信息。\r请谨慎操作！\r是否要继续操作？");
    }
    return QString();
}

bool PublicationRecounts(Publication command)
{
    return command == Publication::RankConfirm || command == Publication::RankCancel;
}

QString PublicationUrl(const QString &docOrgID, const QString &staffID)
{
    return UrlPath({docOrgID, staffID});
}

Json PublicationBody(Publication command, const QString &orgID, const QString &gameID, const QString &sportID,
                     const QString &scheduleID, const QString &docType, const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["gameid"] = JsonStr(gameID);
    body["sportid"] = JsonStr(sportID);
    body["scheduleid"] = JsonStr(scheduleID);
    body["doctype"] = JsonStr(docType);
    // ResultCancel is the one command sent without approveflag; RankCancel carries "1" like the
    // two confirmations.
    if (command != Publication::ResultCancel)
        body["approveflag"] = "1";
    body["functionpass"] = JsonStr(pass);
    return body;
}

// ---- notices -------------------------------------------------------------------------------

std::optional<NoticeScope> NoticeScopeFor(int noticeKind, int userFlag, const QString &unit, const QString &schoolID)
{
    // The range test has to come before the remainder: -3 % 3 and 6 % 3 are both 0 and would
    // otherwise land in case 0.
    if (noticeKind < 0 || noticeKind > 5)
        return std::nullopt;
    const int flag = noticeKind >= 3 ? 1 : 0;
    // The remainder picks whose notices are meant, the flag picks notices or documents. Kind 4
    // gives 4 % 3 = 1 with flag 1, the unit's documents.
    switch (noticeKind % 3) {
    case 0: return NoticeScope{QString(), flag};
    case 1:
        // A userFlag of 30 needs a non-empty unit, while 20, 24 and 34 pass without that test.
        // Other flags get nullopt, meaning no scope.
        if (userFlag == 20 || userFlag == 34 || userFlag == 24 || (userFlag == 30 && !unit.isEmpty()))
            return NoticeScope{unit, flag};
        return std::nullopt;
    default:
        if (schoolID.isEmpty())
            return std::nullopt;
        return NoticeScope{schoolID, flag};
    }
}

QString NoticeListUrl(const QString &orgID, const QString &scope, int documentsFlag, bool manage, bool allNotices)
{
    const QString filter = manage || allNotices ? QStringLiteral("0") : QStringLiteral("1");
    // An empty scope, as kinds 0 and 3 give, is written as 本机构, so this part is never empty.
    return UrlPath({orgID, scope.isEmpty() ? QStringLiteral("本机构") : scope, QString::number(documentsFlag), filter});
}

QString NoticeCountSuffix(int noticeKind)
{
    return noticeKind < 3 ? QStringLiteral(" 份通知或公告文档") : QStringLiteral(" 份公用文档模板");
}

QString NoticeDetail(JsonRef rows, int i, bool manage)
{
    // Tabs separate the pieces. A missing row gives the labels with nothing after them, since
    // RowValue returns "" for it. Managing shows readtimes; otherwise the user's own count from
    // userreadtimes appears.
    QString detail = RowValue(rows, i, "doctype") + QStringLiteral("\t上传时间:") + RowValue(rows, i, "uploadtime");
    if (manage)
        detail += QStringLiteral("\t下载次数:") + RowValue(rows, i, "readtimes");
    else
        detail += QStringLiteral("\t本人下载次数:") + RowValue(rows, i, "userreadtimes");
    return detail + QStringLiteral("\t文档大小:") + RowValue(rows, i, "docsize");
}

QString NoticeDocUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &docID)
{
    // staffID and pass travel as one part with a bar between them, as in ScheduleDeleteUrl.
    return UrlPath({orgID, staffID + u'|' + pass, docID});
}

Json NoticeCheckBody(const QString &userID, const QString &orgID, const QString &staffID, const QString &pass,
                     int noticeKind, const QString &fileName)
{
    Json body = Json::object();
    body["userid"] = JsonStr(userID);
    body["orgid"] = JsonStr(orgID);
    body["mstaffid"] = JsonStr(staffID);
    body["functionpass"] = JsonStr(pass);
    // The same split as the flag in NoticeScopeFor: kinds 0 to 2 give 0 and 3 to 5 give 1.
    body["commonflag"] = noticeKind < 3 ? "0" : "1";
    body["filename"] = JsonStr(fileName);
    body["functype"] = "1";
    return body;
}

// Has the same sender fields as NoticeCheckBody, but names the document by docid instead of a file
// name and sets functype to 2 where the check sets 1.
Json NoticeContentBody(const QString &userID, const QString &orgID, const QString &staffID, const QString &pass,
                       const QString &docID)
{
    Json body = Json::object();
    body["userid"] = JsonStr(userID);
    body["orgid"] = JsonStr(orgID);
    body["mstaffid"] = JsonStr(staffID);
    body["functionpass"] = JsonStr(pass);
    body["docid"] = JsonStr(docID);
    body["functype"] = "2";
    return body;
}

bool NoticeFileAccepted(const QString &file)
{
    // Narrower than DragAccepted, which also takes XML.
    return IsDocumentFile(file) || IsSheetFile(file);
}

} // namespace ResultRules
