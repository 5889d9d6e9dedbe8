#pragma once
// The LED screens of the on-site page: which read each screen button makes for the current item,
// how a read row becomes one line of the show file and the titles handed to the LED frame.
// Pure functions, so each screen is checked against its text.

#include "Json.h"
#include "ResultPageView.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace LedScreens {

// The frame drops empty cells, so a cell that may be empty is written as a pad of fixed width.
enum class Pad { None, P8, P6, P4, P2 };
struct Cell
{
    QString value;
    Pad pad = Pad::None;
};
// Cells joined by "|"; ranked rows begin with "|" before their first cell too.
QString FormatRow(const QList<Cell> &cells, bool ranked);

enum class Button { MatchInfo, Schedule, StartList, Result, ResultList, ResultRank, RankList };

// The current on-site item as the screens read it.
using ItemFacts = OnSiteItemFacts;

// The results-service read a screen makes.
enum class Read {
    Matches,           // GetMatchesList(matchArgument)
    Schedules,         // GetSchedulesList(matchArgument)
    StartList,         // GetEventStartList(schedule, heat)
    ResultLap,         // GetEventResultListLap(schedule, heat, number)
    StartListHeight,   // GetEventStartListHeight(schedule, heat, number)
    StartListDistance, // GetEventStartListDistance(schedule, heat, number)
    ResultList,        // GetEventResultList(schedule, heat)
    RankList           // GetEventRankList(schedule)
};

struct Screen
{
    enum class Outcome { Nothing, Unsupported, Write };
    Outcome outcome = Outcome::Nothing;
    bool openingFonts = false; // the opening screen's fonts and colours, else the list sizes
    Read read = Read::Matches;
    QString matchArgument;
    int scheduleId = -1;
    int heatNo = 0;
    int number = 0; // lap, height number or trial round
    QString templateName;
    int rowsPerScreen = 0;
    QString line1, line2, line3, line4;
    // One read row (and its 1-based position) as a line of the show file; none for no rows.
    std::function<QString(const Json &row, int n)> formatRow;
};

inline const QString UnsupportedText = QStringLiteral("暂不支持");

// What a button does for the item: nothing, "暂不支持", or a read and a show file.
Screen ScreenFor(Button button, const ItemFacts &item);
// The rows of the show file from the read rows; the titles that name the first row's values
// (the opening's match name, the height sheet's height) are completed on the screen.
QStringList ShowRows(Screen &screen, JsonRef rows);

// "【" + sport + "】" unless the game's name holds the sport's.
QString SportTag(const QString &gameName, const QString &sportName);
// A distance event counts as a jump by its title.
bool IsJumpEvent(const QString &eventTitle);

} // namespace LedScreens
