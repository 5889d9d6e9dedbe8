/*
 * Declares the builders that turn the client's identity and an operation's arguments into a
 * request object, without sending it. The caller fills a ResultsIdentity once and passes it to
 * each request builder; the row builders need none, because the batch that carries them has it.
 * For queued work, make the rows first, write them out as text, and pass that text to the matching
 * send builder. Arguments are not checked, and many neighbouring parameters share a type, so their
 * order needs care at each call.
 */
#pragma once
// The request objects of the results service, one builder per operation: the client's state
// and the operation's arguments in, the ordered object out. Every value is a JSON string.

#include "Json.h"

#include <QString>

// Who asks and about what; sent as userid, mstaffid, functionpass, orgid, gameid, sportid.
struct ResultsIdentity
{
    // All six fields are text, even those that hold numbers, and are sent unchanged. CreateReport
    // and ScheduleReport leave this one out.
    QString UserId;
    // Sent as mstaffid by most requests, but as staffid by CreateReport and ScheduleReport.
    QString StaffId;
    QString FunctionPass;
    QString OrgId;
    QString GameId;
    // UploadResultFile replaces this with the document's sport, in a copy, for its own request
    // only.
    QString SportId;
};

namespace ResultsRequests {

// A bar height as the service reads it: C locale, at most 15 significant digits, no trailing zeros.
QString HeightText(double height);
// "8" for the on-site arrangement service (any mode but 0), "9" for the information service.
QString TestModeOf(int arrangeMode);

// ---- result documents and sheet imports ----
Json PrepareResultFilename(const ResultsIdentity &id, const QString &fileName);
// sportid is the document's sport as the service named it.
Json UploadResultFile(const ResultsIdentity &id, const QString &fileName, const QString &documentSport, int docType,
                      int scheduleId);
// In the imports, rows is the finished text of all the sheet's rows. It becomes a single string
// value, so it must be complete before the call.
Json RankListImport(const ResultsIdentity &id, const QString &testMode, int scheduleId, const QString &rows);
Json ResultListImport(const ResultsIdentity &id, const QString &testMode, int scheduleId, const QString &rows);
Json StartListImport(const ResultsIdentity &id, const QString &testMode, int scheduleId, const QString &rows);
// The two schedule imports take no testMode because each fixes its own: "9" here and "8" in
// ScheduleSessionImport.
Json ScheduleImport(const ResultsIdentity &id, const QString &rows);
Json ScheduleSessionImport(const ResultsIdentity &id, const QString &rows);
Json AthleteInfoImport(const ResultsIdentity &id, const QString &testMode, const QString &rows);

// ---- reports built by the service ----
Json CreateReport(const ResultsIdentity &id, int reportType, int docType, int testMode);
// Pass the plain report kind; the builder adds 500 to it. The three builders below take the same
// kind and send it unshifted.
Json ScheduleReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo, int mode);
Json GetPublishedReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo, const QString &eventId,
                        const QString &round, const QString &eventClass);
Json PublishGameReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo, const QString &eventId,
                       const QString &round, const QString &eventClass);
// Undo takes the same arguments as publishing, so keep the values of a publication if it may have
// to be withdrawn.
Json PublishUndoGameReport(const ResultsIdentity &id, int reportKind, int scheduleId, int heatNo,
                           const QString &eventId, const QString &round, const QString &eventClass);

// ---- schedule and arrangement ----
Json DeleteSchedule(const ResultsIdentity &id, int arrangeMode, int scheduleId);
// The order is gender, eventClass, round here. ScheduleRow starts with the group name and has no
// event class, so argument lists cannot be carried over between the two.
Json AddArrangeEvent(const ResultsIdentity &id, const QString &matchName, const QString &eventName,
                     const QString &groupName, const QString &gender, const QString &eventClass, const QString &round,
                     const QString &gameDate, const QString &startTime, const QString &venue);
// The asked-about staff id goes as mstaffid, with an empty function pass.
Json JudgePower(const ResultsIdentity &id, const QString &staffId);
Json ScheduleStatus(const ResultsIdentity &id, int scheduleId, int heatNo);
// Takes eventClass before round, the reverse of PlanListTrack and EventEntryList.
Json CreateStartListLanes(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &eventClass,
                          const QString &round);
Json QualifyPlan(const ResultsIdentity &id, const QString &rows);
// The height is a value such as 2.1, not its number in the sequence.
Json HeightRound(const ResultsIdentity &id, int scheduleId, int heatNo, double height);
Json HeatWind(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &wind);
Json SumRound(const ResultsIdentity &id, int scheduleId);

// ---- queued rows (rowNo counts from 1) ----
Json ScheduleRow(int rowNo, const QString &groupName, const QString &gender, const QString &eventName,
                 const QString &round, const QString &matchNo, const QString &gameDate, const QString &resultTime,
                 const QString &venue);
// Heat, lap and check-in rows take a real lane number. The offset for bib numbers applies only to
// the height and distance trial rows.
Json HeatResultRow(int rowNo, int laneNo, const QString &result, int place, const QString &reaction);
Json CheckInRow(int rowNo, int laneNo, const QString &checkFlag);
Json LapResultRow(int rowNo, int laneNo, const QString &result, int place);
// A lane value above 10000 is a bib number: sent as bibnumber, less 10000.
Json HeightTrialRow(int rowNo, int laneValue, int trialNo, const QString &result);
Json DistanceTrialRow(int rowNo, int laneValue, int trialNo, const QString &result, const QString &wind,
                      const QString &remark);
// Carries its own heat number, so rows of different heats can share one StartListLanes batch.
Json StartListLaneRow(int rowNo, int arrangeId, int heatNo, int laneNo);

// ---- the queues' sends ----
Json HeatResults(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &rows);
Json CheckIn(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &rows);
// Rows and batch keys must agree: the lap, height or trial round stated here holds for all the
// rows in the text, and the rows do not repeat it.
Json LapResults(const ResultsIdentity &id, int scheduleId, int heatNo, int lapNo, const QString &rows);
Json HeightTrials(const ResultsIdentity &id, int scheduleId, int heatNo, double height, const QString &rows);
Json DistanceTrials(const ResultsIdentity &id, int scheduleId, int heatNo, int trialRound, const QString &rows);
Json StartListLanes(const ResultsIdentity &id, int scheduleId, const QString &rows);
// The only queue send that takes a testMode; the ones above are fixed at "8".
Json ScheduleQueue(const ResultsIdentity &id, const QString &testMode, const QString &rows);

// ---- reads ----
Json MatchesList(const ResultsIdentity &id, const QString &match);
Json SchedulesList(const ResultsIdentity &id, const QString &match);
// Reads that take no heatNo ask about the event's whole round, while the ones with heatNo ask
// about a single heat.
Json PlanListTrack(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &round,
                   const QString &eventClass);
Json EventEntryList(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &round,
                    const QString &eventClass);
Json EventStartList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                    const QString &eventClass);
Json EventStartListArrange(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                           const QString &round, const QString &eventClass);
Json EventCheckList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                    const QString &eventClass);
Json EventResultList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                     const QString &round, const QString &eventClass);
// Here heightNo is a whole number that counts heights, unlike the bar height itself in HeightRound
// and HeightTrials.
Json EventStartListHeight(const ResultsIdentity &id, int scheduleId, int heatNo, int heightNo, const QString &eventId,
                          const QString &round, const QString &eventClass);
Json EventStartListDistance(const ResultsIdentity &id, int scheduleId, int heatNo, int trialRound,
                            const QString &eventId, const QString &round, const QString &eventClass);
Json EventResultListLap(const ResultsIdentity &id, int scheduleId, int heatNo, int lapNo, const QString &eventId,
                        const QString &round, const QString &eventClass);
// The two overall lists are asked for by schedule and event only, with no round or class.
Json AllRoundResultList(const ResultsIdentity &id, int scheduleId, const QString &eventId);
Json EventRankList(const ResultsIdentity &id, int scheduleId, const QString &eventId);
Json SportGroupNames(const ResultsIdentity &id, const QString &gender);
Json SportEventNames(const ResultsIdentity &id, const QString &gender, const QString &groupName);

// ---- publishing ----
Json PublishEventStartList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                           const QString &round, const QString &eventClass);
// For start lists and result lists, publishing and undoing work per heat and take identical
// arguments.
Json PublishUndoStartList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                          const QString &round, const QString &eventClass);
Json PublishEventResultList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                            const QString &round, const QString &eventClass);
Json PublishUndoResultList(const ResultsIdentity &id, int scheduleId, int heatNo, const QString &eventId,
                           const QString &round, const QString &eventClass);
// Rankings are published for the event, so there is no heat or round argument. The event class is
// needed here, though the EventRankList read does without it.
Json PublishEventRankList(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &eventClass);
Json PublishUndoRankList(const ResultsIdentity &id, int scheduleId, const QString &eventId, const QString &eventClass);

} // namespace ResultsRequests
