/*
 * Turns a file's name, the selected game and the way the file arrived into a GameFileRoute,
 * without opening the file. RouteGameFile makes the first decision from the suffix and, for some
 * spreadsheets, from words in the name. When the name table finds no match the route is Classify:
 * the page sends the body from ClassificationRequest and passes the reply's first row to
 * RouteClassifiedFile, which settles on an upload or a refusal. No state is kept between calls.
 */
#include "GameFileRoutes.h"

#include "TextUtil.h"

#include <QFileInfo>
#include <initializer_list>

namespace {

// Takes what follows the last dot, in capitals: "a.b.xlsx" gives "XLSX". A name without a dot
// gives an empty string, which matches no type.
QString UpperSuffix(const QString &file)
{
    return AsciiUpper(QFileInfo(file).suffix());
}

bool IsSpreadsheet(const QString &file)
{
    const QString ext = UpperSuffix(file);
    return ext == u"XLS" || ext == u"XLSX";
}

bool IsDocument(const QString &file)
{
    const QString ext = UpperSuffix(file);
    return ext == u"PDF" || ext == u"DOC" || ext == u"DOCX";
}

// The comparison is case-sensitive, so Latin words must be listed in capitals and the caller must
// raise the name first.
bool HasAny(const QString &name, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words)
        if (name.contains(QString::fromUtf16(word)))
            return true;
    return false;
}

bool StartsAny(const QString &name, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words)
        if (name.startsWith(QString::fromUtf16(word)))
            return true;
    return false;
}

// Fields not passed keep the struct's defaults: schedule -1, one event, list type 0 and no
// message.
GameFileRoute Route(GameFileRoute::Routine routine, const QString &file, const QString &orgID,
                    const QString &gameID = QString(), const QString &sportID = QString())
{
    GameFileRoute r;
    r.routine = routine;
    r.file = file;
    r.orgID = orgID;
    r.gameID = gameID;
    r.sportID = sportID;
    return r;
}

// Spreadsheets without a game: registration-side imports chosen by words in the name.
GameFileRoute RouteByWords(const QString &file, const QString &orgID)
{
    const QString name = QFileInfo(file).fileName();
    // The first match wins, so a name that also fits the national list still goes to the card
    // numbers when it mentions both card and 卡号.
    if (HasAny(name, {u"制证", u"注册证"}) && name.contains(u"卡号"))
        return Route(GameFileRoute::ImportCardNumbers, file, orgID);
    if (name.contains(u"全国") && name.contains(u"注册") && name.contains(u"名单"))
        return Route(GameFileRoute::ImportNationalRegistration, file, orgID);
    // Needs all three groups: "骨龄检测结果表.xlsx" is imported, while "骨龄名单.xlsx" has no result word and
    // is refused below.
    if (name.contains(u"骨龄") && HasAny(name, {u"结果", u"检测", u"合格"}) && HasAny(name, {u"名单", u"清单", u"表"}))
        return Route(GameFileRoute::ImportBoneAgeResults, file, orgID);
    GameFileRoute refused = Route(GameFileRoute::Message, file, orgID);
    refused.message = QStringLiteral("暂不支持该文件导入！");
    return refused;
}

// A game's spreadsheet chosen in the dialog: the name table, first match wins.
GameFileRoute RouteByNameTable(const QString &file, const QString &orgID, const QString &gameID, const QString &sportID)
{
    // Raised to capitals so that "EntryList-1.xlsx" meets the prefix "ENTRYLIST-".
    const QString name = AsciiUpper(QFileInfo(file).fileName());
    // The name does not tell which schedule item the sheet covers, so these routes carry no id and
    // are marked as covering several events.
    const auto list = [&](GameFileRoute::Routine routine) {
        GameFileRoute r = Route(routine, file, orgID, gameID, sportID);
        r.scheduleID = -1;
        r.severalEvents = true;
        return r;
    };
    // Entry and schedule words must open the name, while the later ones may stand anywhere:
    // "游泳成绩表-1.xls" is a result list, but "游泳报名表-1.xls" goes on to Classify. The hyphen is part of
    // each word.
    if (StartsAny(name, {u"报名表-", u"报名-", u"ENTRYLIST-"}))
        return Route(GameFileRoute::UploadAthleteInfoDocument, file, orgID, gameID, sportID);
    if (StartsAny(name, {u"日程表-", u"日程-", u"SCHEDULE-"}))
        return Route(GameFileRoute::UploadScheduleDocument, file, orgID, gameID, sportID);
    if (HasAny(name, {u"编排表-", u"编排-", u"STARTLIST-"}))
        return list(GameFileRoute::UploadStartListDocument);
    if (HasAny(name, {u"成绩表-", u"成绩-", u"RESULTLIST-"}))
        return list(GameFileRoute::UploadResultListDocument);
    if (HasAny(name, {u"名次表-", u"名次-", u"RANKLIST-"}))
        return list(GameFileRoute::UploadRankListDocument);
    if (HasAny(name, {u"破纪录表-", u"破记录表-", u"RECORDBREAK-", u"RECORDLIST-"}))
        return Route(GameFileRoute::ImportRecordBreakList, file, orgID, gameID, sportID);
    if (HasAny(name, {u"大赛加分表-", u"大赛分-", u"团体加分-", u"大赛分表-", u"团体加分表-"})) {
        GameFileRoute r = Route(GameFileRoute::ImportAwardScores, file, orgID, gameID);
        r.listType = 0;
        return r;
    }
    if (HasAny(name, {u"参赛分表-", u"参赛分-", u"单项加分-", u"单项加分表-"})) {
        GameFileRoute r = Route(GameFileRoute::ImportAwardScores, file, orgID, gameID);
        r.listType = 1;
        return r;
    }
    return Route(GameFileRoute::Classify, file, orgID, gameID);
}

} // namespace

int DropKindOf(const QString &firstFile, int gameID)
{
    if (IsSpreadsheet(firstFile))
        return 1;
    if ((IsDocument(firstFile) || UpperSuffix(firstFile) == u"XML") && gameID > 0)
        return 2;
    return 0;
}

// Without a game a spreadsheet is routed by words, whatever its source. With one, the dialog uses
// the name table, while a dropped spreadsheet falls through to the same upload as a document.
GameFileRoute RouteGameFile(const QString &file, const QString &orgID, int gameID, const QString &gameSportID,
                            GameFileSource source)
{
    const QString game = QString::number(gameID);
    if (IsSpreadsheet(file)) {
        if (gameID <= 0)
            return RouteByWords(file, orgID);
        if (source == GameFileSource::Dialog)
            return RouteByNameTable(file, orgID, game, gameSportID);
    } else if (!IsDocument(file)) {
        return Route(GameFileRoute::Skip, file, orgID);
    }
    // The service files the document by its name (kind -1).
    return Route(GameFileRoute::UploadGameResultFile, file, orgID, game);
}

// Ids go as text, so game 12 is sent as "12", with the sport blank and the schedule "-1". The
// caller must already hold the function pass; the page fetches it before running any files.
Json ClassificationRequest(const QString &orgID, int gameID, const QString &file, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = ToUtf8(orgID);
    body["gameid"] = ToUtf8(QString::number(gameID));
    body["sportid"] = "";
    body["scheduleid"] = "-1";
    body["docname"] = ToUtf8(QFileInfo(file).fileName());
    body["functionpass"] = ToUtf8(functionPass);
    return body;
}

// Starts as a refusal carrying the reply's ids, so each early return only has to add its text. The
// routine changes only once the checks have passed.
GameFileRoute RouteClassifiedFile(const QString &file, const GameFileClass &kind)
{
    GameFileRoute r = Route(GameFileRoute::Message, file, kind.orgID, kind.gameID, kind.sportID);
    switch (kind.docType) {
    case 2:
    case 6:
    case 10:
    case 15:
    case 16:
        break;
    default:
        r.message = QStringLiteral("文档类别不符，不能上传！");
        return r;
    }
    if (kind.docStatus == 11) {
        r.message = QStringLiteral("该项成绩已确认发布，不能覆盖上传！");
        return r;
    }
    // These two kinds belong to no single schedule item, so they leave before the schedule id is
    // read.
    if (kind.docType == 2 || kind.docType == 6) {
        r.routine =
            kind.docType == 2 ? GameFileRoute::UploadAthleteInfoDocument : GameFileRoute::UploadScheduleDocument;
        return r;
    }
    r.severalEvents = kind.sumFlag >= 1;
    int schedule = -1;
    const bool whole = TryParseInt(kind.scheduleID, schedule);
    // A sheet of one schedule item is filed under the id the service gives; a bad id would file it
    // under a wrong item, so it is refused. A summary sheet sends no id.
    if (!whole && !r.severalEvents) {
        r.message = QStringLiteral("上传规则检查未通过--日程代码无效：") + kind.scheduleID;
        return r;
    }
    // With sumFlag 0 the id "35" files under 35. With sumFlag 1 an unreadable id becomes -1 here,
    // whatever the failed parse left behind.
    r.scheduleID = whole ? schedule : -1;
    // Only types 10, 15 and 16 get this far, so the last branch stands for 16.
    r.routine = kind.docType == 10   ? GameFileRoute::UploadStartListDocument
                : kind.docType == 15 ? GameFileRoute::UploadResultListDocument
                                     : GameFileRoute::UploadRankListDocument;
    return r;
}
