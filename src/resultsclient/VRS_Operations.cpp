// The results operations of one request each: arrangement, the row queues, reads and publishing.
#include "VRS_Function.h"

namespace RR = ResultsRequests;

namespace {

// These two texts serve the ResultQueue, LapQueue, HeightQueue and DistanceQueue alike.
// notOpenText and emptyText fall back to them for any queue without words of its own, so a change
// here shows up in heat results, check-in, laps and trials.
const QString ResultsNotOpen = QStringLiteral("即时成绩队列尚未初始化！");
const QString ResultsEmpty = QStringLiteral("没有即时成绩数据！");

} // namespace

// The common path of the single-request operations. The caller builds the request first, so
// Identity() has already been read when the guard runs; a refused operation simply drops the
// finished request. The result is a code only, and rows in an answer are read afterwards through
// the cursor methods, as GetJudgePower does with FieldByName.
int TSQLServerFunc::postOrgGame(const Json &request, bool arrange)
{
    // Has to come before the guard: a refusal by the guard belongs to this operation, and clearing
    // the flag later would wipe out its mark.
    begin();
    int code = 0;
    if (!guardOrgGame(code))
        return code;
    // The declaration defaults arrange to true, so PostArrange is the usual route. Of the
    // operations below, DeleteSchedule is the one that passes its own choice.
    return arrange ? PostArrange(request) : PostInfo(request);
}

// ---- schedule and arrangement -----------------------------------------------------------------

int TSQLServerFunc::DeleteSchedule(int scheduleId)
{
    // ArrangeMode is used twice, once inside the request and once to pick the route: mode 0 goes
    // through PostInfo, any other value through PostArrange. Both uses must follow the same mode.
    return postOrgGame(RR::DeleteSchedule(Identity(), ArrangeMode, scheduleId), ArrangeMode != 0);
}

// Adds nothing of its own: despite the name, ArrangeMode still decides the route, so in mode 0
// this delete goes through PostInfo too.
int TSQLServerFunc::DeleteArrangeSchedule(int scheduleId)
{
    return DeleteSchedule(scheduleId);
}

int TSQLServerFunc::AddArrangeEvent(const QString &matchName, const QString &eventName, const QString &groupName,
                                    const QString &gender, const QString &eventClass, const QString &round,
                                    const QString &gameDate, const QString &startTime, const QString &venue)
{
    return postOrgGame(RR::AddArrangeEvent(Identity(), matchName, eventName, groupName, gender, eventClass, round,
                                           gameDate, startTime, venue));
}

// The return value mixes codes and data: the guard's code when refused, -1 for any failed post,
// otherwise the number in the answer. It runs the guard itself instead of calling postOrgGame,
// because a post's failure code must not be taken for a power.
int TSQLServerFunc::GetJudgePower(const QString &staffId)
{
    begin();
    int code = 0;
    if (!guardOrgGame(code))
        return code;
    // Any failed post reads as no power.
    if (PostArrange(RR::JudgePower(Identity(), staffId)) != 0)
        return -1;
    // The field is read from the inner client's current row after the post. An answer without the
    // field gives 0, the same as a field that holds 0.
    const TSQLFieldFunc *field = FieldByName(QStringLiteral("jusgepower"));
    return field ? field->AsInteger() : 0;
}

int TSQLServerFunc::GetScheduleStatus(int scheduleId, int heatNo)
{
    return postOrgGame(RR::ScheduleStatus(Identity(), scheduleId, heatNo));
}

// The class comes before the round here, while the reads and publishing calls take the round
// first. Both are QString, so the compiler accepts a swapped pair without a word.
int TSQLServerFunc::CreateStartListLanes(int scheduleId, const QString &eventId, const QString &eventClass,
                                         const QString &round)
{
    return postOrgGame(RR::CreateStartListLanes(Identity(), scheduleId, eventId, eventClass, round));
}

// Sends rows the caller owns, outside the member queues, so no queue has to be open and an open
// one does not block it. It asks guardGame, as the queue operations do, and not guardOrgGame.
int TSQLServerFunc::SaveQualifyPlan(Json *planRows)
{
    begin();
    if (const int code = guardGame())
        return code;
    // The null test must stay first, since the second half dereferences the pointer. An array is
    // required because the rows are encoded as a list.
    if (!planRows || !planRows->is_array())
        return refuse(-998, QStringLiteral("数据无效！"));
    if (planRows->empty())
        return refuse(-998, QStringLiteral("没有有效数据！"));
    const int code = PostArrange(RR::QualifyPlan(Identity(), RowsBase64(*planRows)));
    // The caller's array is cleared whatever the post returned, so a caller that wants to try
    // again after a failure needs its own copy. The refusals above return earlier and leave the
    // array as it was.
    ClearQueue(*planRows);
    return code;
}

// The height travels as a double with the heat. This method does not store it in BarHeight, which
// SaveHeightTrials sets for its own send.
int TSQLServerFunc::CreateHeightRound(int scheduleId, int heatNo, double barHeight)
{
    return postOrgGame(RR::HeightRound(Identity(), scheduleId, heatNo, barHeight));
}

int TSQLServerFunc::SetHeatWind(int scheduleId, int heatNo, const QString &wind)
{
    return postOrgGame(RR::HeatWind(Identity(), scheduleId, heatNo, wind));
}

int TSQLServerFunc::SumRoundResults(int scheduleId)
{
    return postOrgGame(RR::SumRound(Identity(), scheduleId));
}

// ---- the row queues ---------------------------------------------------------------------------

namespace {

// The words for a queue used before it was opened. Lap, height and distance queues have no case
// and take the results text.
QString notOpenText(TSQLServerFunc::Queue queue)
{
    switch (queue) {
    case TSQLServerFunc::ScheduleQueue:
        return QStringLiteral("日程队列尚未初始化！");
    case TSQLServerFunc::ArrangeQueue:
        return QStringLiteral("编排秩序队列尚未初始化！");
    default:
        return ResultsNotOpen;
    }
}

// The counterpart of notOpenText for a queue that is open but holds no rows at sending time. A
// queue given its own words in one switch needs them in the other as well.
QString emptyText(TSQLServerFunc::Queue queue)
{
    switch (queue) {
    case TSQLServerFunc::ScheduleQueue:
        return QStringLiteral("没有日程数据！");
    case TSQLServerFunc::ArrangeQueue:
        return QStringLiteral("没有编排调整数据！");
    default:
        return ResultsEmpty;
    }
}

// The next row's position in its queue, from 1.
int nextRow(const Json &queue)
{
    // Must be read before the row is pushed: an empty queue gives 1, a queue of two gives 3.
    return int(queue.size()) + 1;
}

int rowCount(JsonRef rows)
{
    // The null test guards the dereference after it. Anything that is not an array counts as no
    // rows, so a single JSON object passed as a grid sends nothing.
    return rows.isNull() || !rows->is_array() ? 0 : int(rows->size());
}

} // namespace

// The rows of a save that opened its queue; with no rows the queue closes again, nothing sent.
int TSQLServerFunc::fillAndSend(Queue queue, JsonRef gridRows, const std::function<void(int row)> &queueRow,
                                int (TSQLServerFunc::*send)())
{
    // An empty grid counts as success with code 0. The queue has to be closed here because no send
    // step will run to do it, and the next save would otherwise be refused with -998.
    if (rowCount(gridRows) == 0) {
        QueueOpen[queue] = false;
        return 0;
    }
    // The callback returns nothing, so the codes of the add steps are not looked at; openQueue has
    // just made the same checks. The callback may add no row or several for one grid row.
    for (int i = 0; i < rowCount(gridRows); ++i)
        queueRow(i);
    // The send step must be the one for the queue that was opened and filled, since it is
    // sendQueue that closes it.
    return (this->*send)();
}

// A save's opening: refused while the tested queue is open (which need not be its own).
int TSQLServerFunc::openQueue(Queue tested, Queue own)
{
    // The guards answer 0 for "go on" and a nonzero code for a refusal, which is passed up
    // unchanged. The same pattern is used throughout the queue steps.
    if (const int code = guardGame())
        return code;
    if (QueueOpen[tested])
        return refuse(-998, QStringLiteral("前序操作未完成！"));
    // Leftover rows would not only be sent again but also shift the numbering, because nextRow
    // counts what is there: with one old row left, the first new row would be number 2.
    ClearQueue(Queues[own]);
    QueueOpen[own] = true;
    return 0;
}

// Run by each add and send step, since these are public and can be called without a save having
// opened the queue. A queue that is not open gives -997, as against -998 for one still open when a
// new save starts.
int TSQLServerFunc::checkQueue(Queue queue)
{
    if (const int code = guardGame())
        return code;
    if (!QueueOpen[queue])
        return refuse(-997, notOpenText(queue));
    return 0;
}

// Does no checks itself: the caller has to run checkQueue first. The constant 0 lets the add steps
// return this call directly as their success code.
int TSQLServerFunc::addRow(Queue queue, Json row)
{
    Queues[queue].push_back(std::move(row));
    return 0;
}

// Encodes the rows as base64 text, lets the callback wrap them into a request, posts it, then
// empties and closes the queue. The callback runs at once within this call, so the send steps can
// capture their locals by reference.
int TSQLServerFunc::sendQueue(Queue queue, const std::function<Json(const QString &rows)> &request, bool byMode)
{
    if (const int code = checkQueue(queue))
        return code;
    if (Queues[queue].empty()) {
        // An empty queue is closed as well as refused with -990, so the next save can open it
        // without further cleaning up.
        QueueOpen[queue] = false;
        return refuse(-990, emptyText(queue));
    }
    // The callback reads Identity() and the stored schedule, heat, lap or height at this moment,
    // not when the rows were added. The text is complete before the queue is cleared below.
    const Json body = request(RowsBase64(Queues[queue]));
    // Every queue carries rows that go in.
    const int code = byMode ? PostByMode(body) : PostArrange(body);
    // A failed batch is not kept: the caller still has its grid rows.
    ClearQueue(Queues[queue]);
    // Closed whatever the code: left open after a failed post, the queue would make the next save
    // end in -998.
    QueueOpen[queue] = false;
    return code;
}

int TSQLServerFunc::SaveHeatResults(int scheduleId, int heatNo, JsonRef gridRows)
{
    begin();
    if (const int code = openQueue(ResultQueue, ResultQueue))
        return code;
    // Stored only once the queue has opened, so a refused save does not overwrite the numbers of
    // the earlier one. SendHeatResults takes no arguments and reads them from here.
    ScheduleId = scheduleId;
    HeatNo = heatNo;
    return fillAndSend(
        ResultQueue, gridRows,
        [&](int i) {
            // The grid's place is not read; each row goes out with place 0, unlike lap results,
            // which pass theirs on.
            AddHeatResultRow(ArrayFieldInt(gridRows, i, QStringLiteral("laneno")),
                             ArrayFieldText(gridRows, i, QStringLiteral("result")), 0,
                             ArrayFieldText(gridRows, i, QStringLiteral("reactiontime")));
        },
        &TSQLServerFunc::SendHeatResults);
}

int TSQLServerFunc::SaveCheckIn(int scheduleId, int heatNo, JsonRef gridRows)
{
    begin();
    // Check-in shares the ResultQueue with heat results, so one cannot start while the other is
    // open. The rows differ in shape, and only the matching send step builds the right request for
    // them.
    if (const int code = openQueue(ResultQueue, ResultQueue))
        return code;
    ScheduleId = scheduleId;
    HeatNo = heatNo;
    return fillAndSend(
        ResultQueue, gridRows,
        [&](int i) {
            AddCheckInRow(ArrayFieldInt(gridRows, i, QStringLiteral("laneno")),
                          ArrayFieldText(gridRows, i, QStringLiteral("checkstatus")));
        },
        &TSQLServerFunc::SendCheckIn);
}

int TSQLServerFunc::SaveLapResults(int scheduleId, int heatNo, int lapNo, JsonRef gridRows)
{
    begin();
    if (const int code = openQueue(LapQueue, LapQueue))
        return code;
    ScheduleId = scheduleId;
    HeatNo = heatNo;
    LapNo = lapNo;
    // ScheduleId, HeatNo and LapNo must all be set before this call, because SendLapResults runs
    // inside it and reads them.
    return fillAndSend(
        LapQueue, gridRows,
        [&](int i) {
            AddLapResultRow(ArrayFieldInt(gridRows, i, QStringLiteral("laneno")),
                            ArrayFieldText(gridRows, i, QStringLiteral("result")),
                            ArrayFieldInt(gridRows, i, QStringLiteral("place")));
        },
        &TSQLServerFunc::SendLapResults);
}

int TSQLServerFunc::SaveHeightTrials(int scheduleId, int heatNo, double barHeight, JsonRef gridRows)
{
    begin();
    if (const int code = openQueue(HeightQueue, HeightQueue))
        return code;
    ScheduleId = scheduleId;
    HeatNo = heatNo;
    // The bar height is sent once for the whole batch, not per row, so one call covers the trials
    // at one height.
    BarHeight = barHeight;
    return fillAndSend(
        HeightQueue, gridRows,
        [&](int i) {
            const int lane = ArrayFieldInt(gridRows, i, QStringLiteral("laneno"));
            for (int trial = 1; trial <= 3; ++trial) {
                // Only a cell of no text at all is no trial; blanks are sent.
                const QString mark = ArrayFieldText(gridRows, i, QStringLiteral("trial") + QString::number(trial));
                // A lane yields between zero and three rows. With text in trial1 and trial3 only,
                // it queues two rows, numbered 1 and 2 in the queue but carrying trial numbers 1
                // and 3. If no lane has any text, the send step refuses with -990.
                if (!mark.isEmpty())
                    AddHeightTrialRow(lane, trial, mark);
            }
        },
        &TSQLServerFunc::SendHeightTrials);
}

int TSQLServerFunc::SaveDistanceTrials(int scheduleId, int heatNo, int trialRound, JsonRef gridRows)
{
    begin();
    if (const int code = openQueue(DistanceQueue, DistanceQueue))
        return code;
    ScheduleId = scheduleId;
    HeatNo = heatNo;
    TrialRound = trialRound;
    return fillAndSend(
        DistanceQueue, gridRows,
        [&](int i) {
            const int lane = ArrayFieldInt(gridRows, i, QStringLiteral("laneno"));
            // Six trial cells per lane, each paired with the wind cell of the same number: trial4
            // goes with wind4. The wind is looked up only when the trial has text, so a wind value
            // alone is not sent.
            for (int trial = 1; trial <= 6; ++trial) {
                const QString n = QString::number(trial);
                const QString mark = ArrayFieldText(gridRows, i, QStringLiteral("trial") + n);
                if (!mark.isEmpty())
                    AddDistanceTrialRow(lane, trial, mark, ArrayFieldText(gridRows, i, QStringLiteral("wind") + n),
                                        QString());
            }
        },
        &TSQLServerFunc::SendDistanceTrials);
}

int TSQLServerFunc::SaveStartListLanes(int scheduleId, JsonRef gridRows)
{
    begin();
    if (const int code = openQueue(ArrangeQueue, ArrangeQueue))
        return code;
    // No heat is stored here, since each row carries its own heatno and one call can place lanes
    // across several heats.
    ScheduleId = scheduleId;
    return fillAndSend(
        ArrangeQueue, gridRows,
        [&](int i) {
            AddStartListLaneRow(ArrayFieldInt(gridRows, i, QStringLiteral("arrangeid")),
                                ArrayFieldInt(gridRows, i, QStringLiteral("heatno")),
                                ArrayFieldInt(gridRows, i, QStringLiteral("laneno")));
        },
        &TSQLServerFunc::SendStartListLanes);
}

int TSQLServerFunc::AddSchedule(const QString &groupName, const QString &gender, const QString &eventName,
                                const QString &round, const QString &matchNo, const QString &gameDate,
                                const QString &resultTime, const QString &venue)
{
    begin();
    if (const int code = guardGame())
        return code;
    // Repeats the test that BeginScheduleQueue makes. With the guard and this check passed here,
    // its result below needs no look.
    if (QueueOpen[ArrangeQueue])
        return refuse(-998, QStringLiteral("前序操作未完成！"));
    BeginScheduleQueue();
    // A refused row ends the call before sending, so its code and message reach the caller rather
    // than those of an empty queue.
    if (const int code = AddScheduleRow(groupName, gender, eventName, round, matchNo, gameDate, resultTime, venue))
        return code;
    return SendScheduleQueue();
}

// Opens the schedule queue for a caller that adds rows one by one with AddScheduleRow and finishes
// with SendScheduleQueue. What it tests is the ArrangeQueue, so calling it again before sending is
// allowed and starts over with an empty queue.
int TSQLServerFunc::BeginScheduleQueue()
{
    begin();
    return openQueue(ArrangeQueue, ScheduleQueue);
}

// ---- add steps ----

int TSQLServerFunc::AddScheduleRow(const QString &groupName, const QString &gender, const QString &eventName,
                                   const QString &round, const QString &matchNo, const QString &gameDate,
                                   const QString &resultTime, const QString &venue)
{
    if (const int code = checkQueue(ScheduleQueue))
        return code;
    // The row number comes from the queue's size, so it must be worked out in the argument, before
    // addRow pushes the row.
    return addRow(ScheduleQueue, RR::ScheduleRow(nextRow(Queues[ScheduleQueue]), groupName, gender, eventName, round,
                                                 matchNo, gameDate, resultTime, venue));
}

int TSQLServerFunc::AddHeatResultRow(int laneNo, const QString &result, int place, const QString &reaction)
{
    if (const int code = checkQueue(ResultQueue))
        return code;
    return addRow(ResultQueue, RR::HeatResultRow(nextRow(Queues[ResultQueue]), laneNo, result, place, reaction));
}

int TSQLServerFunc::AddCheckInRow(int laneNo, const QString &checkFlag)
{
    if (const int code = checkQueue(ResultQueue))
        return code;
    return addRow(ResultQueue, RR::CheckInRow(nextRow(Queues[ResultQueue]), laneNo, checkFlag));
}

int TSQLServerFunc::AddLapResultRow(int laneNo, const QString &result, int place)
{
    if (const int code = checkQueue(LapQueue))
        return code;
    return addRow(LapQueue, RR::LapResultRow(nextRow(Queues[LapQueue]), laneNo, result, place));
}

int TSQLServerFunc::AddHeightTrialRow(int laneValue, int trialNo, const QString &result)
{
    if (const int code = checkQueue(HeightQueue))
        return code;
    return addRow(HeightQueue, RR::HeightTrialRow(nextRow(Queues[HeightQueue]), laneValue, trialNo, result));
}

int TSQLServerFunc::AddDistanceTrialRow(int laneValue, int trialNo, const QString &result, const QString &wind,
                                        const QString &remark)
{
    if (const int code = checkQueue(DistanceQueue))
        return code;
    return addRow(DistanceQueue,
                  RR::DistanceTrialRow(nextRow(Queues[DistanceQueue]), laneValue, trialNo, result, wind, remark));
}

int TSQLServerFunc::AddStartListLaneRow(int arrangeId, int heatNo, int laneNo)
{
    if (const int code = checkQueue(ArrangeQueue))
        return code;
    return addRow(ArrangeQueue, RR::StartListLaneRow(nextRow(Queues[ArrangeQueue]), arrangeId, heatNo, laneNo));
}

// ---- send steps ----

int TSQLServerFunc::SendScheduleQueue()
{
    // The mode is read when the queue is sent, so a SetArrangeMode call between adding rows and
    // sending them still counts. This is also the one send step that posts by mode instead of
    // through PostArrange.
    const QString testMode = RR::TestModeOf(ArrangeMode);
    return sendQueue(
        ScheduleQueue, [&](const QString &rows) { return RR::ScheduleQueue(Identity(), testMode, rows); }, true);
}

int TSQLServerFunc::SendHeatResults()
{
    return sendQueue(
        ResultQueue, [&](const QString &rows) { return RR::HeatResults(Identity(), ScheduleId, HeatNo, rows); }, false);
}

int TSQLServerFunc::SendCheckIn()
{
    return sendQueue(
        ResultQueue, [&](const QString &rows) { return RR::CheckIn(Identity(), ScheduleId, HeatNo, rows); }, false);
}

int TSQLServerFunc::SendLapResults()
{
    return sendQueue(
        LapQueue, [&](const QString &rows) { return RR::LapResults(Identity(), ScheduleId, HeatNo, LapNo, rows); },
        false);
}

int TSQLServerFunc::SendHeightTrials()
{
    // Height trials need three stored values besides the rows: schedule, heat and bar height.
    // SaveHeightTrials sets them together before any row is queued.
    return sendQueue(
        HeightQueue,
        [&](const QString &rows) { return RR::HeightTrials(Identity(), ScheduleId, HeatNo, BarHeight, rows); }, false);
}

int TSQLServerFunc::SendDistanceTrials()
{
    return sendQueue(
        DistanceQueue,
        [&](const QString &rows) { return RR::DistanceTrials(Identity(), ScheduleId, HeatNo, TrialRound, rows); },
        false);
}

int TSQLServerFunc::SendStartListLanes()
{
    return sendQueue(
        ArrangeQueue, [&](const QString &rows) { return RR::StartListLanes(Identity(), ScheduleId, rows); }, false);
}

// ---- reads ------------------------------------------------------------------------------------

int TSQLServerFunc::GetMatchesList(const QString &match)
{
    return postOrgGame(RR::MatchesList(Identity(), match));
}

int TSQLServerFunc::GetSchedulesList(const QString &match)
{
    return postOrgGame(RR::SchedulesList(Identity(), match));
}

int TSQLServerFunc::GetPlanListTrack(int scheduleId, const QString &eventId, const QString &round,
                                     const QString &eventClass)
{
    return postOrgGame(RR::PlanListTrack(Identity(), scheduleId, eventId, round, eventClass));
}

int TSQLServerFunc::GetEventEntryList(int scheduleId, const QString &eventId, const QString &round,
                                      const QString &eventClass)
{
    return postOrgGame(RR::EventEntryList(Identity(), scheduleId, eventId, round, eventClass));
}

int TSQLServerFunc::GetEventStartList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                      const QString &eventClass)
{
    return postOrgGame(RR::EventStartList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

int TSQLServerFunc::GetEventStartListArrange(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                             const QString &eventClass)
{
    return postOrgGame(RR::EventStartListArrange(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

int TSQLServerFunc::GetEventCheckList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                      const QString &eventClass)
{
    return postOrgGame(RR::EventCheckList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

int TSQLServerFunc::GetEventResultList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                       const QString &eventClass)
{
    return postOrgGame(RR::EventResultList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

// heightNo is a whole number, not the height as a double that CreateHeightRound and
// SaveHeightTrials take; the compiler would silently cut a fraction off.
int TSQLServerFunc::GetEventStartListHeight(int scheduleId, int heatNo, int heightNo, const QString &eventId,
                                            const QString &round, const QString &eventClass)
{
    return postOrgGame(RR::EventStartListHeight(Identity(), scheduleId, heatNo, heightNo, eventId, round, eventClass));
}

// The schedule, heat and trial round come from the arguments alone. This method leaves the stored
// ScheduleId, HeatNo and TrialRound as they are, so it does not disturb what a send step reads.
int TSQLServerFunc::GetEventStartListDistance(int scheduleId, int heatNo, int trialRound, const QString &eventId,
                                              const QString &round, const QString &eventClass)
{
    return postOrgGame(
        RR::EventStartListDistance(Identity(), scheduleId, heatNo, trialRound, eventId, round, eventClass));
}

int TSQLServerFunc::GetEventResultListLap(int scheduleId, int heatNo, int lapNo, const QString &eventId,
                                          const QString &round, const QString &eventClass)
{
    return postOrgGame(RR::EventResultListLap(Identity(), scheduleId, heatNo, lapNo, eventId, round, eventClass));
}

int TSQLServerFunc::GetAllRoundResultList(int scheduleId, const QString &eventId)
{
    return postOrgGame(RR::AllRoundResultList(Identity(), scheduleId, eventId));
}

int TSQLServerFunc::GetEventRankList(int scheduleId, const QString &eventId)
{
    return postOrgGame(RR::EventRankList(Identity(), scheduleId, eventId));
}

int TSQLServerFunc::GetSportGroupNames(const QString &gender)
{
    return postOrgGame(RR::SportGroupNames(Identity(), gender));
}

int TSQLServerFunc::GetSportEventNames(const QString &gender, const QString &groupName)
{
    return postOrgGame(RR::SportEventNames(Identity(), gender, groupName));
}

// ---- publishing -------------------------------------------------------------------------------

int TSQLServerFunc::PublishEventStartList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                          const QString &eventClass)
{
    return postOrgGame(RR::PublishEventStartList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

// Takes the same five values as PublishEventStartList; pass the ones used for publishing, so that
// both requests name the same list.
int TSQLServerFunc::PublishUndoStartList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                         const QString &eventClass)
{
    return postOrgGame(RR::PublishUndoStartList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

int TSQLServerFunc::PublishEventResultList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                           const QString &eventClass)
{
    return postOrgGame(RR::PublishEventResultList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

int TSQLServerFunc::PublishUndoResultList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                          const QString &eventClass)
{
    return postOrgGame(RR::PublishUndoResultList(Identity(), scheduleId, heatNo, eventId, round, eventClass));
}

// Ranks are published without a heat or a round, unlike start and result lists, so one call stands
// for the event under that schedule and class.
int TSQLServerFunc::PublishEventRankList(int scheduleId, const QString &eventId, const QString &eventClass)
{
    return postOrgGame(RR::PublishEventRankList(Identity(), scheduleId, eventId, eventClass));
}

int TSQLServerFunc::PublishUndoRankList(int scheduleId, const QString &eventId, const QString &eventClass)
{
    return postOrgGame(RR::PublishUndoRankList(Identity(), scheduleId, eventId, eventClass));
}
