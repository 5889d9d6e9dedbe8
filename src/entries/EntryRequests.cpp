/*
 * Builds the JSON bodies and URL paths that the entry page sends, from the plain values in
 * EntryCallContext and a few arguments. Bodies for the entry interface start from Head, which
 * writes the operation number and the session's identity, and each builder then adds its own keys;
 * both functype 5 builders share EntryHead5 on top of that. The staff and judge duty bodies start
 * from an empty object and number their functype separately. GET calls pass their values to
 * UrlPath by position. Nothing is sent or remembered here, so the context fields a builder reads
 * must be filled before it is called.
 */
#include "EntryRequests.h"

#include "UrlPath.h"

namespace {

// Numbers travel as decimal text, so 22 goes out as "22" and an unset entry id as "-1".
QString Num(int value)
{
    return QString::number(value);
}

// The keys every operation starts with.
Json Head(const EntryCallContext &ctx, int functype, const QString &functitle = QString())
{
    Json body = Json::object();
    body["functype"] = JsonStr(Num(functype));
    // An empty title leaves the key out instead of sending an empty string; of the builders here,
    // only the athlete info request passes one.
    if (!functitle.isEmpty())
        body["functitle"] = JsonStr(functitle);
    body["orgid"] = JsonStr(ctx.orgId);
    body["userid"] = JsonStr(ctx.userId);
    // The session's own staff id goes under mstaffid; the staffid key in the staff and duty bodies
    // names the person acted on.
    body["mstaffid"] = JsonStr(ctx.staffId);
    body["functionpass"] = JsonStr(ctx.functionPass);
    return body;
}

// A second call with the same key replaces the earlier value.
void Put(Json &body, const char *key, const QString &value)
{
    body[key] = JsonStr(value);
}

} // namespace

Json EntrySportsRequest(const EntryCallContext &ctx)
{
    Json body = Head(ctx, 0);
    Put(body, "stafftype", Num(ctx.userFlag));
    Put(body, "gameid", Num(ctx.gameId));
    // Test mode 8 forces "1" whatever the entry mode; otherwise only mode 0 gives "1".
    Put(body, "queryflag", (ctx.entryMode == 0 || ctx.testMode == 8) ? QStringLiteral("1") : QStringLiteral("0"));
    // Entry mode outranks test mode: mode 2 sends "10" even when testMode is 1. In the remaining
    // modes test mode 1 is sent as "6" and other values pass unchanged, so entryMode 1 with
    // testMode 8 sends testmode "8" and queryflag "1".
    QString testMode;
    if (ctx.entryMode == 2)
        testMode = QStringLiteral("10");
    else if (ctx.entryMode == 3)
        testMode = QStringLiteral("11");
    else if (ctx.testMode == 1)
        testMode = QStringLiteral("6");
    else
        testMode = Num(ctx.testMode);
    Put(body, "testmode", testMode);
    Put(body, "logflag", QStringLiteral("1"));
    return body;
}

Json EntryGroupsRequest(const EntryCallContext &ctx)
{
    Json body = Head(ctx, 1);
    Put(body, "stafftype", Num(ctx.userFlag));
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "sportid", ctx.sportId);
    Put(body, "groupbyname", QStringLiteral("0"));
    return body;
}

// Game and sport come from the arguments, not from the context, which supplies only the session,
// the entry mode and the test mode.
Json EntryAthletesRequest(const EntryCallContext &ctx, int gameId, const QString &sportId,
                          const std::optional<QString> &delegationName, const std::optional<QString> &groupName)
{
    Json body = Head(ctx, 2);
    Put(body, "gameid", Num(gameId));
    Put(body, "sportid", sportId);
    // An absent filter omits its key, while a present but empty one is still sent as "", so
    // callers must pass nullopt to mean no filter.
    if (delegationName)
        Put(body, "delegationname", *delegationName);
    if (groupName)
        Put(body, "groupname", *groupName);
    // Here test mode has no say in the flag, and it is sent below without the mapping used for the
    // sports request.
    Put(body, "queryflag", ctx.entryMode == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

Json EntryAthleteInfoRequest(const EntryCallContext &ctx)
{
    Json body = Head(ctx, 3, QStringLiteral("athleteinfo"));
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "sportid", ctx.sportId);
    Put(body, "athleteid", ctx.athleteId);
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

// The role exception is tested before the mode. With userFlag 22, userPower 9 and both years
// "2024", mode 0 gives "0"; with userPower 8 it gives "1". The years are compared as text, so they
// must be written identically to match.
QString EntryEventsQueryFlag(const EntryCallContext &ctx)
{
    if (ctx.userFlag == 22 && ctx.userPower >= 9 && ctx.serverYear == ctx.enrollYear)
        return QStringLiteral("0");
    return ctx.entryMode == 0 ? QStringLiteral("1") : QStringLiteral("0");
}

Json EntryAthleteEventsRequest(const EntryCallContext &ctx)
{
    Json body = Head(ctx, 4);
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "sportid", ctx.sportId);
    Put(body, "athleteid", ctx.athleteId);
    Put(body, "testmode", Num(ctx.testMode));
    Put(body, "queryflag", EntryEventsQueryFlag(ctx));
    return body;
}

namespace {

// The sport is entrySportId here, whereas the group, athlete info and event requests use the
// chosen sportId; the two fields are not interchangeable.
Json EntryHead5(const EntryCallContext &ctx)
{
    Json body = Head(ctx, 5);
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "sportid", ctx.entrySportId);
    Put(body, "eventid", ctx.eventId);
    Put(body, "athleteid", ctx.athleteId);
    Put(body, "delegationid", ctx.delegationId);
    return body;
}

} // namespace

Json EntryCommandRequest(const EntryCallContext &ctx, EntryCommand command)
{
    Json body = EntryHead5(ctx);
    // A menu command carries no typed values, yet these keys are sent as empty strings.
    // EntrySaveRequest differs: it sends only the result keys it was given.
    for (const char *key : {"partnerno", "partnername", "result", "result2", "result3", "result4", "result5", "rankno"})
        Put(body, key, QString());
    // Only the two pairing commands refer to an existing entry and send ctx.entryId; the others
    // send "-1" even when the context holds an id.
    const bool joins = command == EntryCommand::PairingEntry || command == EntryCommand::PairingReserve;
    Put(body, "isreserved", command == EntryCommand::PairingReserve ? QStringLiteral("1") : QStringLiteral("0"));
    Put(body, "isteammember", command == EntryCommand::Team ? QStringLiteral("1") : QStringLiteral("0"));
    // One code carries the kind of entry. New, Team and the pairing commands keep "0", and
    // NonQuota alone depends on the context: "7" when enablePrepare is nonzero, otherwise "2".
    QString nonQuota = QStringLiteral("0");
    switch (command) {
    case EntryCommand::NonQuota:
        nonQuota = ctx.enablePrepare != 0 ? QStringLiteral("7") : QStringLiteral("2");
        break;
    case EntryCommand::Special:
        nonQuota = QStringLiteral("4");
        break;
    case EntryCommand::Substitute:
        nonQuota = QStringLiteral("5");
        break;
    case EntryCommand::NationalRank:
        nonQuota = QStringLiteral("6");
        break;
    default:
        break;
    }
    Put(body, "isnonquota", nonQuota);
    Put(body, "entryid", joins ? Num(ctx.entryId) : QStringLiteral("-1"));
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

// The id is trimmed before parsing, so " 3 " selects "result3". Text that is no integer and ids
// without a key, such as 0 or 6, return an empty string, which EntrySaveRequest takes as a signal
// to skip the value.
QString EntryResultKey(const QString &resultId)
{
    bool ok = false;
    const int id = resultId.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    switch (id) {
    // The first result has no digit in its key, so it cannot share the numbered pattern below.
    case 1:
        return QStringLiteral("result");
    case 2:
    case 3:
    case 4:
    case 5:
        return QStringLiteral("result%1").arg(id);
    case 9:
        return QStringLiteral("rankno");
    default:
        return QString();
    }
}

Json EntrySaveRequest(const EntryCallContext &ctx, const EntrySaveInput &input)
{
    Json body = EntryHead5(ctx);
    Put(body, "partnername", input.pairName);
    // Pairs are written in list order, so if an id occurs twice the later text wins. Pairs whose
    // id has no key are dropped without notice.
    for (const auto &[resultId, text] : input.results) {
        const QString key = EntryResultKey(resultId);
        if (!key.isEmpty())
            body[ToUtf8(key)] = JsonStr(text);
    }
    Put(body, "isreserved", input.reserved ? QStringLiteral("1") : QStringLiteral("0"));
    Put(body, "isteammember", input.team ? QStringLiteral("1") : QStringLiteral("0"));
    // Several flags may be set at once but only one code is sent, so the order of the tests is the
    // precedence: special together with nationalRank sends "4". Unlike the menu command, nonQuota
    // gives "2" here whatever enablePrepare holds.
    QString nonQuota = QStringLiteral("0");
    if (input.nonQuota)
        nonQuota = QStringLiteral("2");
    else if (input.special)
        nonQuota = QStringLiteral("4");
    else if (input.substitute)
        nonQuota = QStringLiteral("5");
    else if (input.nationalRank)
        nonQuota = QStringLiteral("6");
    Put(body, "isnonquota", nonQuota);
    Put(body, "isunited", input.united ? QStringLiteral("1") : QStringLiteral("0"));
    // A save does not refer to an existing entry; ctx.entryId is ignored.
    Put(body, "entryid", QStringLiteral("-1"));
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

// Event, entry and game ids come from the arguments and the game id is sent as the text received,
// so ctx.gameId, ctx.eventId and ctx.entryId play no part.
Json EntryResultRequest(const EntryCallContext &ctx, const QString &entryGameIdText, const QString &eventId,
                        const QString &entryId, const QString &resultId, const QString &result)
{
    Json body = Head(ctx, 6);
    Put(body, "gameid", entryGameIdText);
    Put(body, "sportid", ctx.entrySportId);
    Put(body, "eventid", eventId);
    Put(body, "entryid", entryId);
    // The raw result id is sent, not the key name that EntryResultKey would give.
    Put(body, "resultid", resultId);
    Put(body, "result", result);
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

// The entry is identified by game, sport, event and athlete together; no entry id is sent.
Json EntryDeleteRequest(const EntryCallContext &ctx)
{
    Json body = Head(ctx, 7);
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "sportid", ctx.entrySportId);
    Put(body, "eventid", ctx.eventId);
    Put(body, "athleteid", ctx.athleteId);
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

// This uses the chosen sportId, like the athlete info request, and not entrySportId.
Json EntryDetailRequest(const EntryCallContext &ctx, const QString &infoTitle, const QString &info)
{
    Json body = Head(ctx, 8);
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "sportid", ctx.sportId);
    Put(body, "athleteid", ctx.athleteId);
    Put(body, "infotitle", infoTitle);
    Put(body, "info", info);
    Put(body, "testmode", Num(ctx.testMode));
    return body;
}

// UrlPath receives its values by position, here and in the functions below, so reordering or
// dropping one changes what the following parts mean.
QString JudgeDutyPath(const EntryCallContext &ctx, const QString &sportEnroll)
{
    return UrlPath({ctx.orgId, ctx.staffId, sportEnroll, QStringLiteral("1")});
}

QString AthleteResultPath(const EntryCallContext &ctx, const QString &entryGameIdText)
{
    return UrlPath({ctx.orgId, entryGameIdText, ctx.entrySportId, ctx.eventId, Num(ctx.entryId), Num(ctx.testMode)});
}

// User and staff id share the first part, joined by "|", so the path has seven parts, not eight.
QString EntryEventInfoPath(const EntryCallContext &ctx)
{
    return UrlPath({ctx.userId + u'|' + ctx.staffId, ctx.orgId, Num(ctx.gameId), ctx.entrySportId, ctx.eventId,
                    ctx.athleteId, Num(ctx.testMode)});
}

QString EntryStaffListPath(const EntryCallContext &ctx, int gameId, const QString &sportId, const QString &listFlag,
                           const std::optional<QString> &judgeCode)
{
    QStringList parts{ctx.orgId, Num(gameId), sportId, ctx.staffId + u'|' + ctx.functionPass, listFlag};
    // The path has five parts, or six with a code. An empty but present code still adds a part, so
    // staff lists must pass nullopt.
    if (judgeCode)
        parts << *judgeCode;
    return UrlPath(parts);
}

// Mode 4 counts like mode 0 here, whereas the queryflag of the athletes request gives "1" for mode
// 0 alone.
QString JudgeListFlag(int entryMode)
{
    return (entryMode == 0 || entryMode == 4) ? QStringLiteral("1") : QStringLiteral("0");
}

// Modes 2 and 3 map to the same codes that EntrySportsRequest sends as testmode, so a change to
// one mapping concerns the other.
QString JudgeModeCode(int entryMode)
{
    if (entryMode == 2)
        return QStringLiteral("10");
    if (entryMode == 3)
        return QStringLiteral("11");
    return QStringLiteral("0");
}

QString EntryPairingPath(const EntryCallContext &ctx, int gameId, const QString &sportId, const QString &delegationId,
                         const QString &athleteId, const QString &eventId)
{
    return UrlPath({ctx.orgId, Num(gameId), sportId, delegationId, athleteId, eventId, Num(ctx.testMode)});
}

QString SchoolCardPath(const EntryCallContext &ctx)
{
    return UrlPath({ctx.orgId, ctx.athleteId, Num(ctx.gameId)});
}

// The last part is the caller's mode code; ctx.testMode is not used.
QString EntryStaffInfoPath(const EntryCallContext &ctx, int gameId, const QString &sportId, const QString &personId,
                           const QString &modeCode)
{
    return UrlPath({ctx.orgId, Num(gameId), sportId, personId, ctx.staffId, modeCode});
}

QString DeleteEntryStaffPath(const EntryCallContext &ctx, const QString &personId, const QString &delegationId)
{
    return UrlPath({ctx.orgId, Num(ctx.gameId), ctx.staffId + u'|' + ctx.functionPass, ctx.sportId, personId,
                    delegationId});
}

QString CoachPicturePath(const EntryCallContext &ctx, const QString &personId)
{
    return UrlPath({ctx.orgId, personId, QStringLiteral("20"), QStringLiteral("0")});
}

// Built without Head, so neither userid nor mstaffid is sent. The test mode is fixed at "0"
// whatever the context holds.
Json AddEntryStaffRequest(const EntryCallContext &ctx, const QString &staffTypeId, const QString &delegationId,
                          const QString &personId)
{
    Json body = Json::object();
    Put(body, "functype", QStringLiteral("0"));
    Put(body, "orgid", ctx.orgId);
    Put(body, "gameid", Num(ctx.gameId));
    Put(body, "stafftype", staffTypeId);
    Put(body, "sportid", ctx.sportId);
    Put(body, "delegationid", delegationId);
    Put(body, "staffid", personId);
    Put(body, "testmode", QStringLiteral("0"));
    Put(body, "functionpass", ctx.functionPass);
    return body;
}

// The game is the judge game passed in, not ctx.gameId, and no sport or delegation is sent. This
// functype "8" is unrelated to the one in EntryDetailRequest.
Json JudgeDutyRequest(const EntryCallContext &ctx, int judgeGameId, const QString &dutyName, const QString &personId)
{
    Json body = Json::object();
    Put(body, "functype", QStringLiteral("8"));
    Put(body, "orgid", ctx.orgId);
    Put(body, "gameid", Num(judgeGameId));
    Put(body, "dutyname", dutyName);
    Put(body, "staffid", personId);
    Put(body, "testmode", QStringLiteral("0"));
    Put(body, "functionpass", ctx.functionPass);
    return body;
}
