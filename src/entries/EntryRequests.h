#pragma once
// Requests of the entry page: the entry interface's parameter objects, one builder per
// operation, and the URL parts of the page's GET calls. Plain functions of plain values.

#include "Json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What the requests carry of the session and of the page.
struct EntryCallContext
{
    QString orgId;
    QString userId;
    QString staffId;
    QString functionPass;
    int userFlag = 0;
    int userPower = 0;
    QString serverYear;

    int gameId = 0;
    QString sportId;
    int entryMode = 0;
    int testMode = 0;
    QString enrollYear;

    QString athleteId;
    QString entrySportId;
    QString eventId;
    QString delegationId;
    int entryId = -1;
    int enablePrepare = 0;
};

inline const QString EntryInterfaceName = QStringLiteral("Interface_Entry_Function");

// functype 0: the game's sports.
Json EntrySportsRequest(const EntryCallContext &ctx);
// functype 1: the groups of the chosen sport.
Json EntryGroupsRequest(const EntryCallContext &ctx);
// functype 2: the athletes open for entry; the filters only when given.
Json EntryAthletesRequest(const EntryCallContext &ctx, int gameId, const QString &sportId,
                          const std::optional<QString> &delegationName, const std::optional<QString> &groupName);
// functype 3: the chosen athlete's entry data.
Json EntryAthleteInfoRequest(const EntryCallContext &ctx);
// functype 4: the athlete's events; queryflag by role, power, year and mode.
Json EntryAthleteEventsRequest(const EntryCallContext &ctx);
QString EntryEventsQueryFlag(const EntryCallContext &ctx);

// functype 5 from the row menu and the pairing menu.
enum class EntryCommand { New, Team, NonQuota, Special, Substitute, NationalRank, PairingEntry, PairingReserve };
Json EntryCommandRequest(const EntryCallContext &ctx, EntryCommand command);

// functype 5 from the save: the visible result edits' texts with their result ids.
struct EntrySaveInput
{
    QString pairName;
    QList<QPair<QString, QString>> results; // (result id, text)
    bool reserved = false;
    bool team = false;
    bool nonQuota = false;
    bool special = false;
    bool substitute = false;
    bool nationalRank = false;
    bool united = false;
};
// The key a result id selects: 1..5 "result".."result5", 9 "rankno", else none.
QString EntryResultKey(const QString &resultId);
Json EntrySaveRequest(const EntryCallContext &ctx, const EntrySaveInput &input);

// functype 6: one entry result.
Json EntryResultRequest(const EntryCallContext &ctx, const QString &entryGameIdText, const QString &eventId,
                        const QString &entryId, const QString &resultId, const QString &result);
// functype 7: cancel the athlete's entry in the event.
Json EntryDeleteRequest(const EntryCallContext &ctx);
// functype 8: one athlete detail.
Json EntryDetailRequest(const EntryCallContext &ctx, const QString &infoTitle, const QString &info);

// URL parts.
QString JudgeDutyPath(const EntryCallContext &ctx, const QString &sportEnroll);
QString AthleteResultPath(const EntryCallContext &ctx, const QString &entryGameIdText);
QString EntryEventInfoPath(const EntryCallContext &ctx);
// The staff list of a sport; the judge list adds its judge-mode code.
QString EntryStaffListPath(const EntryCallContext &ctx, int gameId, const QString &sportId, const QString &listFlag,
                           const std::optional<QString> &judgeCode);
// The judge list's flag and judge-mode code by entry mode.
QString JudgeListFlag(int entryMode);
QString JudgeModeCode(int entryMode);

// The delegation's entries in the event that the athlete may join.
QString EntryPairingPath(const EntryCallContext &ctx, int gameId, const QString &sportId, const QString &delegationId,
                         const QString &athleteId, const QString &eventId);
// The athlete's school-status certificate for the game.
QString SchoolCardPath(const EntryCallContext &ctx);
// One person's entry details; modeCode "0" for staff, the judge-mode code for judges.
QString EntryStaffInfoPath(const EntryCallContext &ctx, int gameId, const QString &sportId, const QString &personId,
                           const QString &modeCode);
// Cancels a staff entry; the session's staff id and pass travel as one "<staff>|<pass>" part.
QString DeleteEntryStaffPath(const EntryCallContext &ctx, const QString &personId, const QString &delegationId);
// A person's photo.
QString CoachPicturePath(const EntryCallContext &ctx, const QString &personId);

// APP_Add_Entry_Staff bodies: a staff member's entry type, or a judge's duty ("取消" cancels).
Json AddEntryStaffRequest(const EntryCallContext &ctx, const QString &staffTypeId, const QString &delegationId,
                          const QString &personId);
Json JudgeDutyRequest(const EntryCallContext &ctx, int judgeGameId, const QString &dutyName, const QString &personId);
