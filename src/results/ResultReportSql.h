#pragma once
// What the results window's score tables, detail reports, statistics, rank summaries and PDF
// export hand the report library or the service: select texts, column lists and titles, as
// functions of the selection. Every value enters the SQL through SqlStr/SqlInt.

#include "Json.h"

#include <QString>
#include <QStringList>

namespace ResultReports {

// A table report: StandardTable(Sql, Fields, Captions, Widths, "", Title, SubTitle, "", 0, 1, 40).
struct Table
{
    QString Sql, Fields, Captions, Widths, Title, SubTitle;
};

// A drill-down table with the detail paper behind its linked counts.
struct JumpTable
{
    Table Summary;
    QString LinkSpec;
    QString DetailFields, DetailCaptions, DetailWidths, DetailSql, DetailOrder, DetailTitle;
};

// The catalogue selection and game the reports read.
struct Selection
{
    int GameID = -1;
    QString GameName;
    QString OrgID; // the organisation owning the game
    QString SportID, SportName;
    QString GameDate;
    QString EventID, EventTitle;
};

// ==== team-score and county tables ==============================================================

// kind 4 (one sport), 8 (whole game) or 9 (school-group summary). nodeSportID filters the
// detail of kind 4.
JumpTable MedalScoreTable(const Selection &s, const QString &sportID, const QString &sportName, int kind,
                          const QString &nodeSportID);
// kind 4 (one sport) or 8 (whole game).
Table CountyScoreTable(const Selection &s, const QString &sportID, const QString &sportName, int kind);

// ==== score details and document statistics =====================================================

enum class DetailScope { Sport, DateSport, Date, Event };
// groupCount picks the layout of the sport, sport-and-day and event scopes.
Table ScoreDetails(const Selection &s, DetailScope scope, int groupCount);
// The upload statistics (false) or the queue's details (true), of the day when one is selected,
// else of the sport.
Table DocStatistics(const Selection &s, bool details);

// ==== rank summaries ============================================================================

QString RankHeadingSql(const QString &orgID, int gameID);
QString RankMaxPlaceSql(const QString &orgID, int gameID, const QString &enroll);
QString RankPlacesSql(const QString &orgID, int gameID, const QString &enroll);
// placeLimit > 0: the first table's rows; 0: the rows of places 9 to 12.
QString RankRowsSql(const QString &orgID, int gameID, const QString &enroll, int placeLimit);
QString RegistrationSportSql(const QString &orgID, int gameID, const QString &sportID);
QString RegistrationSportsSql(const QString &orgID, int gameID);
// The summary's columns: captions and widths for the places given.
QString RankCaptions(const QList<int> &places);
QString RankWidths(int count, bool narrowFirst);
// One place cell: delegation, result (when any) and names, each on its own line.
QString RankCell(const QString &delegation, const QString &result, const QString &names);

// ==== recounts and participation scores ==========================================================

// APP_VRS_SumScore_County: the sport's county scores recounted.
Json CountyRecountBody(const QString &orgID, const QString &gameID, const QString &sportID, const QString &pass);
// APP_Delete_VRS_Temp with document type 99: the sport's participation scores cleared.
Json AwardDeleteBody(const QString &orgID, const QString &gameID, const QString &sportID, const QString &pass);

// ==== export of result PDFs =====================================================================

QString ExportDocsSql(const QString &orgID, int gameID, const QString &sportID);
// The extension of a stored file name's tail: ".PDF" when it has none.
QString ExportExtension(const QString &storedName);

} // namespace ResultReports
