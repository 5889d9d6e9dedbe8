/*
 * Turns typed arguments into the JSON request objects of the results service; nothing here sends a
 * request, keeps state or checks its arguments. The small helpers at the top each fix one key
 * order, and the public builders mostly pick a helper, an operation name and the keys of their
 * own. Queued work takes two steps: the row builders make one object per lane or schedule entry,
 * then the caller hands the rows over as one text to the matching send builder, which wraps them
 * with the identity and batch keys. Reports built by the service follow a layout of their own
 * without an operation name.
 */
#include "ResultsRequests.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using Pairs = std::initializer_list<std::pair<const char *, QString>>;

// Numbers travel as plain C-locale digits, with a minus sign for negatives and no group
// separators, so 12345 becomes "12345" whatever the desktop's language.
QString num(int value)
{
    return QString::number(value);
}

// Writes the pairs in the order listed. An empty value still creates its key, so the service gets
// the key with empty text rather than no key; an empty list adds nothing, which is how JudgePower
// asks with the identity alone.
void add(Json &object, Pairs pairs)
{
    // A list written out in a call refers to an array that lives only until that call's full
    // expression ends, so it is read here at once and must not be stored for later.
    for (const auto &[key, value] : pairs)
        object[key] = ToUtf8(value);
}

// The service's names differ from the field names: StaffId goes out as mstaffid here, while
// CreateReport and ScheduleReport send the same field as staffid and therefore do not use this
// helper.
void addIdentity(Json &object, const ResultsIdentity &id)
{
    add(object, {{"userid", id.UserId},
                 {"mstaffid", id.StaffId},
                 {"functionpass", id.FunctionPass},
                 {"orgid", id.OrgId},
                 {"gameid", id.GameId},
                 {"sportid", id.SportId}});
}

// The operation name is written into a fresh object before anything else, so it is the first key
// of whatever the caller goes on to build.
Json titled(const char *functitle)
{
    Json object = Json::object();
    object["functitle"] = functitle;
    return object;
}

// functitle, the identity, the operation's own keys, datamode.
Json operation(const char *functitle, const ResultsIdentity &id, Pairs own)
{
    // The own keys are written after the identity, so an own key named like an identity key would
    // replace the caller's value, and one named datamode would be overwritten below.
    Json object = titled(functitle);
    addIdentity(object, id);
    add(object, own);
    object["datamode"] = "6";
    return object;
}

// As operation, and the service shows its waiting hooks while it works.
Json publishing(const char *functitle, const ResultsIdentity &id, Pairs own)
{
    // The callback key is appended after datamode. Operations that do not want it leave the key
    // out altogether instead of sending "0".
    Json object = operation(functitle, id, own);
    object["enablecallback"] = "1";
    return object;
}

// The rows of a sheet: functitle, testmode, workmode, datamode, the identity, the schedule
// when the kind has one, doctype, the kind's last keys, and the rows.
Json sheetImport(const char *functitle, const QString &testMode, const ResultsIdentity &id,
                 std::optional<int> scheduleId, const QString &docType, Pairs last, const char *rowsKey,
                 const QString &rows)
{
    // This cannot be built on operation(), because here datamode goes in front of the identity and
    // not behind the own keys.
    Json object = titled(functitle);
    add(object, {{"testmode", testMode}, {"workmode", QStringLiteral("1")}, {"datamode", QStringLiteral("6")}});
    addIdentity(object, id);
    // Only a missing value drops the key. A schedule id of 0 is still a value and is sent as "0",
    // so kinds without a schedule must pass nullopt.
    if (scheduleId)
        object["scheduleid"] = ToUtf8(num(*scheduleId));
    object["doctype"] = ToUtf8(docType);
    add(object, last);
    // The rows arrive as finished text and are stored as one string, not as a nested array. The
    // key varies by kind: the rank list uses rankdata, the other sheets resultdata.
    object[rowsKey] = ToUtf8(rows);
    return object;
}

// The last keys before the rows in sheetImport. Result list, start list and schedule sheets use
// this one and name a sourcemode; rank list and athlete sheets use the next one, which has
// disablecallback instead. Both lists are namespace-scope objects, so their arrays last as long as
// the program and can be passed around by value.
const Pairs oneRequestTail = {{"disableautosum", QStringLiteral("0")}, {"sourcemode", QStringLiteral("0")}};
const Pairs batchedTail = {{"disableautosum", QStringLiteral("0")}, {"disablecallback", QStringLiteral("1")}};

// A queue's batch: functitle, testmode, the identity, the batch keys, datamode, the rows.
Json queueSend(const char *functitle, const ResultsIdentity &id, Pairs batch, const QString &rows)
{
    // The testmode is fixed at "8", the value TestModeOf gives for any arrange mode but 0.
    // ScheduleQueue takes its testmode from the caller and so does not go through here.
    Json object = titled(functitle);
    object["testmode"] = "8";
    addIdentity(object, id);
    add(object, batch);
    object["datamode"] = "6";
    object["resultdata"] = ToUtf8(rows);
    return object;
}

// Starts a queued row with its number, ahead of the members. The number is taken as given:
// numbering the rows of one batch without gaps or repeats is up to the caller.
Json row(int rowNo, Pairs members)
{
    Json object = Json::object();
    object["rowno"] = ToUtf8(num(rowNo));
    add(object, members);
    return object;
}

// One int carries either a lane or a bib, told apart by size. 10123 gives bibnumber "123" and
// 10001 gives "1", while 7 gives laneno "7". The comparison is strict, so 10000 itself still goes
// out as a lane, and a row holds one of the two keys, never both.
Json laneOrBib(int rowNo, int laneValue)
{
    if (laneValue > 10000)
        return row(rowNo, {{"bibnumber", num(laneValue - 10000)}});
    return row(rowNo, {{"laneno", num(laneValue)}});
}

// The keys of one heat of an event's round.
Json heatOperation(const char *functitle, const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                   const QString &round, const QString &eventClass, bool enableCallback)
{
    // These five keys are shared by the heat-level reads and the heat-level publishing operations,
    // so adding or renaming one here changes both groups.
    Json object = operation(functitle, id,
                            {{"scheduleid", num(scheduleId)},
                             {"heatno", num(heatNo)},
                             {"eventid", eventId},
                             {"round", round},
                             {"eventclass", eventClass}});
    // With the flag set the result has the same shape as publishing() gives; without it the key is
    // absent.
    if (enableCallback)
        object["enablecallback"] = "1";
    return object;
}

} // namespace

namespace ResultsRequests {

// The 'g' format with 15 digits drops trailing zeros and hides binary rounding: 2.10 becomes
// "2.1", and a sum such as 0.1 + 0.2 becomes "0.3" instead of 0.30000000000000004. HeightRound and
// HeightTrials both go through here, so the same height is spelled alike in both requests.
QString HeightText(double height)
{
    return QString::number(height, 'g', 15);
}

// Only 0 selects "9"; negative modes count as arrangement too. DeleteSchedule makes the same split
// on the mode but expresses it in the operation name.
QString TestModeOf(int arrangeMode)
{
    return arrangeMode != 0 ? QStringLiteral("8") : QStringLiteral("9");
}

// ---- result documents and sheet imports ---------------------------------------------------

Json PrepareResultFilename(const ResultsIdentity &id, const QString &fileName)
{
    Json object = titled("prepare_result_filename");
    object["filename"] = ToUtf8(fileName);
    addIdentity(object, id);
    return object;
}

// Works on a copy of the identity, so only this request carries the document's sport and the
// caller's own SportId stays as it was. The doctype is a number here, whereas the sheet imports
// pass it as text.
Json UploadResultFile(const ResultsIdentity &id, const QString &fileName, const QString &documentSport, int docType,
                      int scheduleId)
{
    ResultsIdentity document = id;
    document.SportId = documentSport;
    Json object = titled("upload_result_file");
    object["filename"] = ToUtf8(fileName);
    addIdentity(object, document);
    add(object, {{"doctype", num(docType)}, {"scheduleid", num(scheduleId)}});
    return object;
}

// The one sheet whose rows go under rankdata. The testmode comes from the caller, who can get it
// from TestModeOf.
Json RankListImport(const ResultsIdentity &id, const QString &testMode, int scheduleId, const QString &rows)
{
    return sheetImport("add_ranklist_data", testMode, id, scheduleId, QStringLiteral("16"), batchedTail, "rankdata",
                       rows);
}

// Differs from StartListImport only in the operation name and the doctype, "15" against "10"; a
// mix-up of the two would still build a well-formed request.
Json ResultListImport(const ResultsIdentity &id, const QString &testMode, int scheduleId, const QString &rows)
{
    return sheetImport("add_resultlist_data", testMode, id, scheduleId, QStringLiteral("15"), oneRequestTail,
                       "resultdata", rows);
}

Json StartListImport(const ResultsIdentity &id, const QString &testMode, int scheduleId, const QString &rows)
{
    return sheetImport("add_startlist_data", testMode, id, scheduleId, QStringLiteral("10"), oneRequestTail,
                       "resultdata", rows);
}

// Schedule sheets create the schedule, so there is no scheduleid to name and nullopt keeps the key
// out. The testmode is fixed at "9" instead of being left to the caller.
Json ScheduleImport(const ResultsIdentity &id, const QString &rows)
{
    return sheetImport("add_schedule_data", QStringLiteral("9"), id, std::nullopt, QStringLiteral("6"), oneRequestTail,
                       "resultdata", rows);
}

// The same operation and doctype as ScheduleImport. The testmode "8" is the only thing in the
// request that tells the two apart.
Json ScheduleSessionImport(const ResultsIdentity &id, const QString &rows)
{
    return sheetImport("add_schedule_data", QStringLiteral("8"), id, std::nullopt, QStringLiteral("6"), oneRequestTail,
                       "resultdata", rows);
}

// The doctype is a Chinese text here, not a number, which is why sheetImport takes it as a string.
Json AthleteInfoImport(const ResultsIdentity &id, const QString &testMode, const QString &rows)
{
    return sheetImport("add_athleteinfo_data", testMode, id, std::nullopt, QStringLiteral("报名表"), batchedTail,
                       "resultdata", rows);
}

// ---- reports built by the service -----------------------------------------------------------

Json CreateReport(const ResultsIdentity &id, int reportType, int docType, int testMode)
{
    // Starts from a bare object: this request has no functitle, userid or datamode, and reporttype
    // leads instead.
    Json object = Json::object();
    add(object, {{"reporttype", num(reportType)},
                 {"doctype", num(docType)},
                 {"orgid", id.OrgId},
                 {"gameid", id.GameId},
                 {"sportid", id.SportId},
                 {"staffid", id.StaffId},
                 {"functionpass", id.FunctionPass},
                 {"returndoc", QStringLiteral("1")},
                 {"testmode", num(testMode)}});
    return object;
}

// The report kind is shifted by 500 to form reporttype, so kind 3 is sent as "503". Pass the
// unshifted kind, the same number that the published-report builders below send as functype.
Json ScheduleReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo, int mode)
{
    Json object = Json::object();
    add(object, {{"reporttype", num(reportKind + 500)},
                 {"orgid", id.OrgId},
                 {"gameid", id.GameId},
                 {"sportid", id.SportId},
                 {"scheduleid", num(scheduleId)},
                 {"heatno", num(heatNo)},
                 {"mode", num(mode)},
                 {"staffid", id.StaffId},
                 {"functionpass", id.FunctionPass},
                 {"doctype", QStringLiteral("0")},
                 {"returndoc", QStringLiteral("1")},
                 {"enablecallback", QStringLiteral("1")}});
    return object;
}

namespace {

// Shared by the three operations on published reports. Unlike ScheduleReport it sends the kind as
// it is, kind 3 as "3", and places it between functitle and the identity. That position is why
// heatOperation is not reused, although the five heat keys are the same.
Json gameReport(const char *functitle, const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo,
                const QString &eventId, const QString &round, const QString &eventClass, bool enableCallback)
{
    Json object = titled(functitle);
    object["functype"] = ToUtf8(num(reportKind));
    addIdentity(object, id);
    add(object, {{"scheduleid", num(scheduleId)},
                 {"heatno", num(heatNo)},
                 {"eventid", eventId},
                 {"round", round},
                 {"eventclass", eventClass}});
    object["datamode"] = "6";
    if (enableCallback)
        object["enablecallback"] = "1";
    return object;
}

} // namespace

// A plain read, so it is the one user of gameReport that leaves the callback key out.
Json GetPublishedReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo, const QString &eventId,
                        const QString &round, const QString &eventClass)
{
    return gameReport("get_published_report", id, reportKind, scheduleId, heatNo, eventId, round, eventClass, false);
}

Json PublishGameReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo, const QString &eventId,
                       const QString &round, const QString &eventClass)
{
    return gameReport("publish_game_report", id, reportKind, scheduleId, heatNo, eventId, round, eventClass, true);
}

// Takes the same arguments as PublishGameReport, so a publication is withdrawn by repeating the
// call with the values it was published with.
Json PublishUndoGameReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo,
                           const QString &eventId, const QString &round, const QString &eventClass)
{
    return gameReport("publish_undo_game_report", id, reportKind, scheduleId, heatNo, eventId, round, eventClass, true);
}

// ---- schedule and arrangement ----------------------------------------------------------------

Json DeleteSchedule(const ResultsIdentity &id, int arrangeMode, int scheduleId)
{
    // The mode only chooses which operation is named, delete_arrange_event or delete_vrs_schedule;
    // it is not sent itself. Passing the wrong mode would therefore address the id to the other
    // kind of schedule.
    return operation(arrangeMode != 0 ? "delete_arrange_event" : "delete_vrs_schedule", id,
                     {{"scheduleid", num(scheduleId)}});
}

// All nine arguments are strings, so a swapped pair compiles without a warning. Note that
// eventClass comes before round in the parameters but is sent after starttime; the pairs are
// matched by key, not by position.
Json AddArrangeEvent(const ResultsIdentity &id, const QString &matchName, const QString &eventName,
                     const QString &groupName, const QString &gender, const QString &eventClass, const QString &round,
                     const QString &gameDate, const QString &startTime, const QString &venue)
{
    return operation("add_arrange_event", id,
                     {{"matchname", matchName},
                      {"eventname", eventName},
                      {"groupname", groupName},
                      {"gender", gender},
                      {"round", round},
                      {"gamedate", gameDate},
                      {"starttime", startTime},
                      {"eventclass", eventClass},
                      {"venue", venue}});
}

// The changes are made on a copy, because the caller's identity must keep its own staff id and
// pass for later requests. The functionpass key is still present in the request, with empty text.
Json JudgePower(const ResultsIdentity &id, const QString &staffId)
{
    ResultsIdentity asked = id;
    asked.StaffId = staffId;
    asked.FunctionPass.clear();
    return operation("get_judge_power", asked, {});
}

Json ScheduleStatus(const ResultsIdentity &id, int scheduleId, int heatNo)
{
    return operation("get_schedule_status", id, {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}});
}

// The parameters run eventId, eventClass, round, while PlanListTrack and the other reads take
// round before eventClass. Both are strings, so copying an argument list from one to the other
// would silently swap them.
Json CreateStartListLanes(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &eventClass,
                          const QString &round)
{
    return operation(
        "create_startlist_lane", id,
        {{"scheduleid", num(scheduleId)}, {"eventid", eventId}, {"round", round}, {"eventclass", eventClass}});
}

// Gives the same shape as queueSend would with no batch keys: the rows belong to the identity's
// game and sport, and no schedule or heat is named.
Json QualifyPlan(const ResultsIdentity &id, const QString &rows)
{
    Json object = titled("add_qualify_Plan_data");
    object["testmode"] = "8";
    addIdentity(object, id);
    object["datamode"] = "6";
    object["resultdata"] = ToUtf8(rows);
    return object;
}

// Opens a height by its value. The later reads in EventStartListHeight name a height by number
// instead, so the two arguments are not interchangeable.
Json HeightRound(const ResultsIdentity &id, int scheduleId, int heatNo, double height)
{
    return operation("create_result_height", id,
                     {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}, {"height", HeightText(height)}});
}

// The wind is free text and is passed on unparsed, so formatting the reading, sign included, is up
// to the caller.
Json HeatWind(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &wind)
{
    return operation("set_wind_heat", id, {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}, {"wind", wind}});
}

// Names only the schedule, with no heat number, so the request covers the round as a whole.
Json SumRound(const ResultsIdentity &id, int scheduleId)
{
    return operation("sum_result_round", id, {{"scheduleid", num(scheduleId)}});
}

// ---- queued rows ------------------------------------------------------------------------------

Json ScheduleRow(int rowNo, const QString &groupName, const QString &gender, const QString &eventName,
                 const QString &round, const QString &matchNo, const QString &gameDate, const QString &resultTime,
                 const QString &venue)
{
    // The group name comes first in the parameters, but gender comes first in the row. Keep the
    // pairs keyed by name when editing, since all the arguments but the row number are strings.
    return row(rowNo, {{"gender", gender},
                       {"groupname", groupName},
                       {"eventname", eventName},
                       {"round", round},
                       {"matchno", matchNo},
                       {"gamedate", gameDate},
                       {"resulttime", resultTime},
                       {"venue", venue}});
}

// The place is an int and is always written, so a lane without a place still sends a number, 0 for
// instance, and not an empty text.
Json HeatResultRow(int rowNo, int laneNo, const QString &result, int place, const QString &reaction)
{
    return row(rowNo, {{"laneno", num(laneNo)}, {"result", result}, {"place", num(place)}, {"reaction", reaction}});
}

Json CheckInRow(int rowNo, int laneNo, const QString &checkFlag)
{
    return row(rowNo, {{"laneno", num(laneNo)}, {"checkflag", checkFlag}});
}

// Has no reaction key, and the lap it belongs to is not in the row either: LapResults names the
// lap once for the whole batch.
Json LapResultRow(int rowNo, int laneNo, const QString &result, int place)
{
    return row(rowNo, {{"laneno", num(laneNo)}, {"result", result}, {"place", num(place)}});
}

// The row has no height of its own. HeightTrials gives one height for the batch, so trials at
// different heights must not be collected into the same send.
Json HeightTrialRow(int rowNo, int laneValue, int trialNo, const QString &result)
{
    Json object = laneOrBib(rowNo, laneValue);
    add(object, {{"trialno", num(trialNo)}, {"result", result}});
    return object;
}

// Like the height row, it identifies the athlete by lane or bib through laneOrBib and adds the
// trial keys after that. The wind goes with each single trial, whereas HeatWind sets one for a
// heat.
Json DistanceTrialRow(int rowNo, int laneValue, int trialNo, const QString &result, const QString &wind,
                      const QString &remark)
{
    Json object = laneOrBib(rowNo, laneValue);
    add(object, {{"trialno", num(trialNo)}, {"result", result}, {"wind", wind}, {"remark", remark}});
    return object;
}

// Here laneNo is a plain lane: the value is not passed through laneOrBib, so 10005 would be sent
// as lane "10005". The heat sits in the row because StartListLanes names only the schedule, which
// lets one batch cover several heats.
Json StartListLaneRow(int rowNo, int arrangeId, int heatNo, int laneNo)
{
    return row(rowNo, {{"arrangeid", num(arrangeId)}, {"heatno", num(heatNo)}, {"laneno", num(laneNo)}});
}

// ---- the queues' sends ------------------------------------------------------------------------

Json HeatResults(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &rows)
{
    // For schedule 12 and heat 3 this sends functitle, testmode "8", the six identity keys,
    // scheduleid "12", heatno "3", datamode "6" and then the rows. All the rows must belong to
    // that one heat, as the rows from HeatResultRow do not name it.
    return queueSend("add_result_heat", id, {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}}, rows);
}

Json CheckIn(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &rows)
{
    return queueSend("add_check_heat", id, {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}}, rows);
}

// The lap number applies to the whole batch, so a new lap needs a send of its own.
Json LapResults(const ResultsIdentity &id, int scheduleId, int heatNo, int lapNo, const QString &rows)
{
    return queueSend("add_result_heat_laps", id,
                     {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}, {"lapno", num(lapNo)}}, rows);
}

// The height is formatted by HeightText just as in HeightRound, so both requests name the bar with
// identical text.
Json HeightTrials(const ResultsIdentity &id, int scheduleId, int heatNo, double height, const QString &rows)
{
    return queueSend("add_result_height", id,
                     {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}, {"height", HeightText(height)}}, rows);
}

// The batch names a trial round, and each row from DistanceTrialRow carries its own trialno as
// well; nothing here compares the two.
Json DistanceTrials(const ResultsIdentity &id, int scheduleId, int heatNo, int trialRound, const QString &rows)
{
    return queueSend("add_result_distance", id,
                     {{"scheduleid", num(scheduleId)}, {"heatno", num(heatNo)}, {"trialround", num(trialRound)}}, rows);
}

Json StartListLanes(const ResultsIdentity &id, int scheduleId, const QString &rows)
{
    return queueSend("modify_startlist_lane", id, {{"scheduleid", num(scheduleId)}}, rows);
}

// Uses the same operation name as the two schedule imports but sends no workmode, adds a docsuffix
// and has sourcemode "9" where they have "0". The rows come from ScheduleRow.
Json ScheduleQueue(const ResultsIdentity &id, const QString &testMode, const QString &rows)
{
    Json object = titled("add_schedule_data");
    add(object, {{"testmode", testMode}, {"doctype", QStringLiteral("6")}, {"docsuffix", QStringLiteral("xls")}});
    addIdentity(object, id);
    add(object, {{"datamode", QStringLiteral("6")}, {"sourcemode", QStringLiteral("9")}, {"resultdata", rows}});
    return object;
}

// ---- reads ------------------------------------------------------------------------------------

Json MatchesList(const ResultsIdentity &id, const QString &match)
{
    return operation("get_matches_list", id, {{"match", match}});
}

Json SchedulesList(const ResultsIdentity &id, const QString &match)
{
    return operation("get_schedules_list", id, {{"match", match}});
}

// Sends the same keys as EventEntryList and CreateStartListLanes, so the operation name alone
// decides what the service does. There is no heat number, as the request is about the whole round.
Json PlanListTrack(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &round,
                   const QString &eventClass)
{
    return operation(
        "get_plan_list_track", id,
        {{"scheduleid", num(scheduleId)}, {"eventid", eventId}, {"round", round}, {"eventclass", eventClass}});
}

Json EventEntryList(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &round,
                    const QString &eventClass)
{
    return operation(
        "get_event_entrylist", id,
        {{"scheduleid", num(scheduleId)}, {"eventid", eventId}, {"round", round}, {"eventclass", eventClass}});
}

Json EventStartList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                    const QString &eventClass)
{
    // Passes false for the callback, as the other heat-level reads do; PublishEventStartList sends
    // the same keys with it switched on.
    return heatOperation("get_event_startlist", id, scheduleId, heatNo, eventId, round, eventClass, false);
}

Json EventStartListArrange(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                           const QString &round, const QString &eventClass)
{
    return heatOperation("get_event_startlist_arrange", id, scheduleId, heatNo, eventId, round, eventClass, false);
}

Json EventCheckList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                    const QString &eventClass)
{
    return heatOperation("get_event_checklist", id, scheduleId, heatNo, eventId, round, eventClass, false);
}

Json EventResultList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                     const QString &round, const QString &eventClass)
{
    return heatOperation("get_event_resultlist", id, scheduleId, heatNo, eventId, round, eventClass, false);
}

// One key more than heatOperation offers, and it has to sit between heatno and eventid, so the
// list is written out in full. The distance and lap reads below do the same with trialround and
// lapno.
Json EventStartListHeight(const ResultsIdentity &id, int scheduleId, int heatNo, int heightNo, const QString &eventId,
                          const QString &round, const QString &eventClass)
{
    return operation("get_event_startlist_height", id,
                     {{"scheduleid", num(scheduleId)},
                      {"heatno", num(heatNo)},
                      {"heightno", num(heightNo)},
                      {"eventid", eventId},
                      {"round", round},
                      {"eventclass", eventClass}});
}

Json EventStartListDistance(const ResultsIdentity &id, int scheduleId, int heatNo, int trialRound,
                            const QString &eventId, const QString &round, const QString &eventClass)
{
    return operation("get_event_startlist_distance", id,
                     {{"scheduleid", num(scheduleId)},
                      {"heatno", num(heatNo)},
                      {"trialround", num(trialRound)},
                      {"eventid", eventId},
                      {"round", round},
                      {"eventclass", eventClass}});
}

Json EventResultListLap(const ResultsIdentity &id, int scheduleId, int heatNo, int lapNo, const QString &eventId,
                        const QString &round, const QString &eventClass)
{
    return operation("get_event_resultlist_lap", id,
                     {{"scheduleid", num(scheduleId)},
                      {"heatno", num(heatNo)},
                      {"lapno", num(lapNo)},
                      {"eventid", eventId},
                      {"round", round},
                      {"eventclass", eventClass}});
}

// Needs neither heat nor round, only the schedule and the event. EventRankList sends the same two
// keys under another operation name.
Json AllRoundResultList(const ResultsIdentity &id, int scheduleId, const QString &eventId)
{
    return operation("get_allround_resultlist", id, {{"scheduleid", num(scheduleId)}, {"eventid", eventId}});
}

Json EventRankList(const ResultsIdentity &id, int scheduleId, const QString &eventId)
{
    return operation("get_event_ranklist", id, {{"scheduleid", num(scheduleId)}, {"eventid", eventId}});
}

Json SportGroupNames(const ResultsIdentity &id, const QString &gender)
{
    return operation("get_sport_groupnames", id, {{"gender", gender}});
}

// Narrows by gender and group. SportGroupNames takes the gender alone, so its answer can supply
// the group name asked for here.
Json SportEventNames(const ResultsIdentity &id, const QString &gender, const QString &groupName)
{
    return operation("get_sport_eventnames", id, {{"gender", gender}, {"groupname", groupName}});
}

// ---- publishing -------------------------------------------------------------------------------

Json PublishEventStartList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                           const QString &round, const QString &eventClass)
{
    // The four heat-level publishing builders differ from each other only in the operation name;
    // each passes true so that the callback key is added.
    return heatOperation("publish_event_startlist", id, scheduleId, heatNo, eventId, round, eventClass, true);
}

Json PublishUndoStartList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                          const QString &round, const QString &eventClass)
{
    return heatOperation("publish_undo_startlist", id, scheduleId, heatNo, eventId, round, eventClass, true);
}

Json PublishEventResultList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                            const QString &round, const QString &eventClass)
{
    return heatOperation("publish_event_resultlist", id, scheduleId, heatNo, eventId, round, eventClass, true);
}

Json PublishUndoResultList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                           const QString &round, const QString &eventClass)
{
    return heatOperation("publish_undo_resultlist", id, scheduleId, heatNo, eventId, round, eventClass, true);
}

// A ranking spans the heats, so no heatno or round is sent and publishing() is used directly
// instead of heatOperation. The eventclass is included here, although EventRankList reads the
// ranking without it.
Json PublishEventRankList(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &eventClass)
{
    return publishing("publish_event_ranklist", id,
                      {{"scheduleid", num(scheduleId)}, {"eventid", eventId}, {"eventclass", eventClass}});
}

// Must name the same schedule, event and class as the publication it takes back, since those three
// keys are all that identify it.
Json PublishUndoRankList(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &eventClass)
{
    return publishing("publish_undo_ranklist", id,
                      {{"scheduleid", num(scheduleId)}, {"eventid", eventId}, {"eventclass", eventClass}});
}

} // namespace ResultsRequests
