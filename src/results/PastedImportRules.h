#pragma once
// Pasted result tables: the column captions, the kinds and their column presets, one pasted
// line read into its fields, one record per kind, the heat of lanes a run gathers, and the
// temporary rank and record lists' requests. Pure functions.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ImportRules {

// The column boxes in the order of the panel; index = column number.
inline constexpr int ColumnCount = 27;
inline constexpr int FieldCount = 21; // the columns that feed a field; the rest are skipped
QString ColumnCaption(int column);
// Which columns a kind uses (kind -1: none); the six skipped columns are always enabled.
bool ColumnEnabled(int column, int kind);

// The per-line fields, in the order of the columns.
enum Field {
    Delegation, Place, Result, RecordType, Athletes, Gender, Group, Event, Date, Time, Round, Phase, HeatNo,
    LaneNo, IDCard, EnrollID, Birthday, ResultOld, Titles, Details, Places
};
struct PastedLine
{
    std::array<QString, FieldCount> f;
    const QString &operator[](Field field) const { return f[size_t(field)]; }
};
// A memo line read under the chosen columns; nullopt for a title line, a blank line or a line
// of fewer than 3 cells.
std::optional<PastedLine> ParsePastedLine(const QString &line, const QStringList &columns);
// The title line for the chosen columns.
QString ImportTitleLine(const QStringList &columns);

// ---- a run ----
inline constexpr int KindCount = 10;
QString KindInterface(int kind);
// The message refusing a run before it starts; "" when it may run.
QString RunRefusal(int kind, int scheduleNo, bool sportChosen, const QStringList &columns);
// Text put between a line and the service's reason when its post fails.
QString FailureText(int kind);
// What a line's write does, named where its outcome is unknown.
QString KindAct(int kind);
QString FinalMessage(int kind);

struct ImportTarget
{
    QString orgID, gameID, sportID;
    int scheduleNo = -1;
    QString staffID;
    QString pass;
};
// "" for the kinds that send no URL part.
QString RecordUrl(int kind, const ImportTarget &target);
// Kinds 0 and 2 to 9. orderNo is kind 9's parsed start order.
Json LineRecord(int kind, const PastedLine &line, const ImportTarget &target, int orderNo = 0);

// Outcome of taking one line into a heat or a start order.
struct Check
{
    enum Kind { Ok, Ask, Stop } kind = Ok;
    QString text; // appended to the line for the question or message
};

// The lanes of one heat gathered over a run, posted as one record at its end.
class HeatAssembly
{
public:
    Check Take(const PastedLine &line);
    // Kind 9: checks a start order and keeps the detail titles; order receives the number.
    Check TakeOrder(const PastedLine &line, int &order);
    Json Record(const ImportTarget &target) const;

private:
    Check takeTitles(const PastedLine &line, const QString &stopText);
    std::array<QString, 100> rows, details;
    int batchHeat = -1;
    QString titles;
    std::optional<PastedLine> last;
};

// ---- temporary lists ----
QString RankTempClearUrl(const QString &orgID, const QString &gameID, const QString &staffID, const QString &pass,
                         const QString &sportID, const QString &scheduleID);
Json RecordTempClearBody(const QString &orgID, const QString &gameID, const QString &sportID,
                         const QString &scheduleID, const QString &docType, const QString &pass);
Json ExtractBody(const QString &orgID, const QString &gameID, const QString &sportID, const QString &scheduleID,
                 const QString &docType, const QString &pass);
// A document whose temporary lists may be cleared or extracted is selected.
bool DocumentChosen(const QString &docScheduleID);

} // namespace ImportRules
