#pragma once
// SQL texts, URL paths and request bodies of the data module's shared loaders, uploads,
// pictures and verification flags. Free functions of values: every value goes through
// SqlStr/SqlInt, every path through UrlPath, so the loaders never splice by hand.

#include "Json.h"

#include <QString>
#include <optional>

namespace ListsSql {

// ---- entry and special-list trees ----------------------------------------------------------

// The entry tables of one test mode: athletes of an event entry (a), event entries (d),
// athlete entry data (b).
struct EntryTables
{
    QString athletes;
    QString entries;
    QString athleteInfo;
};
EntryTables EntryTablesFor(int testMode);

QString EntrySourceTypeSql(const QString &orgId, int gameId);

// What decides the unit filter of the event-entry tree besides the caller's own filter.
struct EntryUnitScope
{
    int userFlag = 0;
    int entrySourceType = 0;
    QString sessionUnit;
    QString sessionSchoolName;
};

extern const QString EventEntryFields;
QString EventEntryTreeSql(const QString &orgId, int gameId, const QString &sportId, const QString &groupId,
                          const QString &eventId, const QString &unitFilter, int testMode, const EntryUnitScope &scope);

extern const QString SpecialListFields;
// extraCondition is a fragment built by code (see SpecialListSportCondition), never by hand.
QString EntrySpecialListSql(const QString &orgId, int gameId, bool whiteList, int listType,
                            const QString &extraCondition);
// The sport condition the entry form appends to its white list.
QString SpecialListSportCondition(const QString &sportId);

// ---- spreadsheet imports (the entry special-list import) ----
// Count of a sport's groups of a game whose EntrySourceType is >= 1 (fromSource) or <= 1.
QString SportGroupCountSql(const QString &orgId, int gameId, const QString &sportId, bool fromSource);

// ---- age-group and score-type trees --------------------------------------------------------

extern const QString GroupAgeFields;
QString GroupAgeTreeSql(const QString &orgId, int gameId, const QString &sportId);
extern const QString ScoreTypeFields;
QString ScoreTypeTreeSql(const QString &orgId, int gameId);

// ---- game and arranged-event trees ---------------------------------------------------------

// Count of the sports assigned to a staff member (other than the all-sports entry).
QString StaffSportCountSql(const QString &orgId, const QString &staffId);
// " and c.SportEnroll in (...)": the sports assigned to a staff member.
QString StaffSportsCondition(const QString &orgId, const QString &staffId);
QString GameNameSql(const QString &orgId, int gameId);

// How a staff member's view of a game's sports is limited.
struct SportScope
{
    bool restricted = false; // limited to the sports of Info_Staff_Sports
    QString sessionOrgId;
    QString staffId;
    QString sessionSport; // used when not restricted, unless empty or the all-sports entry
};

extern const QString GameEventFields;
QString GameEventTreeSql(const QString &orgId, int gameId, const SportScope &scope);

extern const QString ArrangedEventFields;
QString ArrangedEventTreeSql(const QString &orgId, int gameId, const QString &sportId, const SportScope &scope);

extern const QString ResultDocFields;
// game and item are texts that must hold whole numbers; nullopt when either does not.
std::optional<QString> ResultDocListSql(const QString &orgId, const QString &game, const QString &sportId,
                                        const QString &item, int mode);

// ---- award and result-data lists -----------------------------------------------------------

extern const QString AwardFields;
std::optional<QString> AwardListSql(const QString &orgId, const QString &game, const QString &sportId);
// Interface and path of the result data of one document type; an empty interface for
// types that have none.
struct ResultDataCall
{
    QString interfaceName;
    QString path;
};
ResultDataCall ResultDataRequest(int docType, const QString &orgId, const QString &game, const QString &sportId,
                                 const QString &schedule);

// ---- coach, game-result and staff-statistics trees -----------------------------------------

// The role fields that decide what a coach user sees.
struct CoachScope
{
    QString orgId;
    QString staffId;
    QString sport;
    int userFlag = 0;
    int userPower = 0;
    bool isCoach() const { return userFlag == 23; }
};

QString CoachGroupLookupSql(const CoachScope &scope);
extern const QString CoachGroupFields;
// groupFilter empty: the whole school.
QString CoachGroupTreeSql(const CoachScope &scope, const QString &schoolId, const QString &groupFilter);
// "国家教练" -> "国家", else "高级教练" -> "高教", else "助理教练" -> "助教".
QString AbbreviateProfessional(const QString &professional);

extern const QString GameResultFields;
QString AthleteGameResultSql(const CoachScope &scope, bool schoolOrg, const QString &schoolId);

extern const QString StaffStatisticsFields;
// category 0 project, 1 professional title, 2 coach class.
QString StaffStatisticsSql(int category, const CoachScope &scope, const QString &schoolId);
// The condition that selects the coaches of one group of a category.
QString StaffStatisticsGroupCondition(int category, const QString &groupName);

// ---- score sums ----------------------------------------------------------------------------

QString SchoolScorePath(const QString &orgId, const QString &gameId, const QString &staffId,
                        const QString &functionPass);
QString SportScorePath(const QString &orgId, const QString &gameId, const QString &staffId, const QString &functionPass,
                       const QString &sportId);

// ---- picture uploads -----------------------------------------------------------------------

// The file's name without its folder, taken from the trimmed path ("/" and "\" both separate).
QString PhotoFileName(const QString &path);
Json StaffPhotoRequest(const QString &orgId, const QString &schoolId, const QString &personId, int staffType,
                       const QString &fileName, const QString &photo);
Json AthletePhotoRequest(const QString &orgId, const QString &schoolId, int athleteType, const QString &fileName,
                         const QString &photo);

// ---- logos and pictures --------------------------------------------------------------------

QString OrgLogoPath(const QString &orgId, int photoType);
QString GameLogoPath(const QString &orgId, const QString &gameId, int photoType);
// The row condition of a sport's logo; nullopt when the game id is no whole number.
std::optional<QString> SportLogoCondition(const QString &orgId, const QString &gameId, const QString &sportId);
Json ImageFieldRequest(const QString &orgId, const QString &userId, const QString &staffId, const QString &functionPass,
                       const QString &table, const QString &imageField, const QString &condition,
                       const QString &otherField);
Json SetOrgLogoRequest(const QString &orgId, int photoType, const QString &fileName, const QString &photo,
                       const QString &userOrgId, const QString &functionPass);
Json DeleteOrgLogoRequest(const QString &orgId, int photoType, const QString &functionPass);
Json SetGameLogoRequest(const QString &orgId, const QString &gameId, int photoType, const QString &fileName,
                        const QString &photo, const QString &functionPass);
Json DeleteGameLogoRequest(const QString &orgId, const QString &gameId, int photoType, const QString &functionPass);
Json SetSportLogoRequest(const QString &orgId, const QString &gameId, const QString &sportId, const QString &fileName,
                         const QString &photo, const QString &functionPass);
Json DeleteSportLogoRequest(const QString &orgId, const QString &gameId, const QString &sportId,
                            const QString &functionPass);

// ---- verification flags and group counts ---------------------------------------------------

Json VerifyFlagRequest(const QString &orgId, const QString &athleteId, int gameOrGroup, int verifyType, int verifyMode,
                       const QString &finger, bool passed, const QString &functionPass);
Json BoneAgeVerifyRequest(const QString &orgId, const QString &athleteId, int groupNo, const QString &finger,
                          const QString &functionPass);
QString StaffGroupNoPath(const QString &userId, const QString &staffId, const QString &orgId);
QString CountSportGroupsSql(const QString &orgId, int gameId, const QString &sportId);

} // namespace ListsSql
