#pragma once
// The results window's texts built from its state: title line, SQL, URL parts, request bodies,
// menu tables and file routing. Pure functions, so each is checked against its exact text.

#include "Json.h"

#include <QColor>
#include <QString>
#include <optional>

namespace ResultRules {

// ---- title line ----
enum class Page { Notice, Arrange, CoachPlan, CommonDoc, RankList, ResultDoc, Verify, ResultVRS };
struct Title
{
    QString text;
    QColor color;
    int pointSize = 16;
};
QString NoticeCategory(int noticeKind, int orgFuncType);
Title FormTitle(Page page, int accessMode, int noticeKind, int orgFuncType, const QString &subTitle);

// ---- entries ----
// " where OrgID='<org>'  and GameID=<game> "
QString GameCondition(const QString &gameOrgID, int gameID);
QString GameRowSql(const QString &gameOrgID, int gameID);
QString AwardCountSql(const QString &gameOrgID, int gameID);
QString OwnSportCountSql(const QString &gameOrgID, const QString &staffID);
// ownSports: the own-sport restriction holds; else staff type 27 limits to the user's sport.
QString SportListSql(const QString &gameOrgID, int gameID, bool ownSports, int userFlag, const QString &staffID,
                     const QString &userSport);
QString ArrangedSportCountSql(const QString &gameOrgID, int gameID);
// "1", "true": true; "", "0", "false" (any case): false.
bool AsBoolean(const QString &text);

// ---- catalogue ----
// The header line: the game, then the sport in 【】 when there is one.
QString GameAndSport(const QString &gameName, const QString &sportName);
// nullopt when the game id is no number: nothing is read.
std::optional<QString> GroupChoiceSql(const QString &orgID, const QString &gameID, const QString &sportID);
std::optional<QString> EventChoiceSql(const QString &orgID, const QString &gameID, const QString &sportID);
std::optional<QString> ScheduleRowSql(const QString &orgID, const QString &gameID, const QString &sportID,
                                      const QString &scheduleID);
QString ScheduleGenderText(const QString &groupGender);
int DocListStatusFilter(int accessMode);

struct DocMenu
{
    bool resultConfirm = false, resultCancel = false, rankConfirm = false, rankCancel = false, rankTemp = false,
         recordTemp = false, award = false, breaker1 = false, breaker2 = false, rankFromResult = false,
         recordFromResult = false, download = false;
};
DocMenu DocumentMenu(int accessMode, int docType, int docStatus, bool hasAwardEvents, int hasRecord);

QString ResultDocUrl(const QString &orgID, const QString &gameID, const QString &sportID, const QString &scheduleID,
                     const QString &docType);
QString ScheduleDeleteUrl(const QString &gameOrgID, int gameID, const QString &staffID, const QString &pass,
                          const QString &sportID, int scheduleNo);

// ---- uploads and publication ----
bool IsDocumentFile(const QString &file);  // .PDF .DOC .DOCX
bool IsSheetFile(const QString &file);     // .XLS .XLSX
bool DragAccepted(const QString &file);    // the five, and .XML while dragging
enum class SheetRoute { RecordBreak, AwardGame, AwardSingle, Upload };
SheetRoute RouteSheet(const QString &file);
// -1 when empty or no number.
int ScheduleNumber(const QString &text);

enum class Publication { ResultConfirm, ResultCancel, RankConfirm, RankCancel };
QString PublicationInterface(Publication command);
QString PublicationQuestion(Publication command);
bool PublicationRecounts(Publication command);
QString PublicationUrl(const QString &docOrgID, const QString &staffID);
Json PublicationBody(Publication command, const QString &orgID, const QString &gameID, const QString &sportID,
                     const QString &scheduleID, const QString &docType, const QString &pass);

// ---- notices ----
struct NoticeScope
{
    QString scope; // empty: this organisation
    int documentsFlag = 0;
};
// nullopt: nothing is requested for this kind and role.
std::optional<NoticeScope> NoticeScopeFor(int noticeKind, int userFlag, const QString &unit, const QString &schoolID);
QString NoticeListUrl(const QString &orgID, const QString &scope, int documentsFlag, bool manage, bool allNotices);
QString NoticeCountSuffix(int noticeKind);
QString NoticeDetail(JsonRef rows, int i, bool manage);
QString NoticeDocUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &docID);
Json NoticeCheckBody(const QString &userID, const QString &orgID, const QString &staffID, const QString &pass,
                     int noticeKind, const QString &fileName);
Json NoticeContentBody(const QString &userID, const QString &orgID, const QString &staffID, const QString &pass,
                       const QString &docID);
bool NoticeFileAccepted(const QString &file);

} // namespace ResultRules
