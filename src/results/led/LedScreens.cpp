/*
 * Decides what an LED screen button does for the current item and turns the rows read for it into
 * lines of text. ScreenFor() maps the button and the item to a Screen: the read to make with its
 * arguments, the template, the titles and, where rows are listed, a formatRow function. The caller
 * makes the read and passes the rows with the same Screen to ShowRows(), which completes titles
 * that depend on the first row and then formats the rows. FormatRow() joins the cells and replaces
 * empty ones by pads. Nothing is kept between calls, so the Screen carries all the state.
 */
#include "LedScreens.h"

#include "Frame_LED.h"
#include "onsite/OnSiteRules.h"

namespace LedScreens {

using OnSiteRules::RowText;

namespace {

// A pad brings its own leading bar, so FormatRow() must not add another: P4 is a bar and four
// spaces. Pad::None has no text, and FormatRow() does not ask for it.
QString PadText(Pad pad)
{
    switch (pad) {
    case Pad::P8:
        return QStringLiteral("|        ");
    case Pad::P6:
        return QStringLiteral("|      ");
    case Pad::P4:
        return QStringLiteral("|    ");
    case Pad::P2:
        return QStringLiteral("|  ");
    case Pad::None:
        break;
    }
    return QString();
}

using Columns = QList<std::pair<const char *, Pad>>;

// A row of plain columns read by key.
std::function<QString(const Json &, int)> ByKeys(Columns columns, bool ranked)
{
    // The column list is moved into the function object, which lives on in Screen::formatRow after
    // ScreenFor() has returned. The keys are plain pointers and must therefore be string literals.
    // The row's position is ignored.
    return [columns = std::move(columns), ranked](const Json &row, int) {
        QList<Cell> cells;
        for (const auto &[key, pad] : columns)
            cells.append({RowText(row, key), pad});
        return FormatRow(cells, ranked);
    };
}

// Confirmed results of a height or distance sheet, also its round ranking.
const Columns FieldResultColumns{{"place", Pad::P4},        {"athletenumbers", Pad::None}, {"athletenames", Pad::None},
                                 {"delegation", Pad::None}, {"result", Pad::P8},           {"resultdiff", Pad::P4},
                                 {"remark", Pad::None}};

// A value stays one cell of its row: the show file ends a row at a line break and the frame
// splits it at every bar, so a bar inside a value is written as a full-width one.
QString CellText(const QString &value)
{
    return LedLineText(value).replace(u'|', u'\uFF5C');
}

QString HeatText(int heatNo)
{
    return QStringLiteral("第") + QString::number(heatNo) + QStringLiteral("组");
}

} // namespace

// For example, the cells "3", "Li" and an empty P8 give "3|Li|" and eight spaces. The same cells
// as a ranked row start with a bar: "|3|Li|" and the spaces.
QString FormatRow(const QList<Cell> &cells, bool ranked)
{
    QString out;
    for (int i = 0; i < cells.size(); ++i) {
        const Cell &cell = cells.at(i);
        const QString value = CellText(cell.value);
        // A value of blanks alone counts as empty. An empty cell without a pad still gets its bar
        // below, but then nothing stands between it and the next one.
        if (cell.pad != Pad::None && value.trimmed().isEmpty())
            out += PadText(cell.pad);
        else if (i == 0 && !ranked)
            out += value;
        else
            out += u'|' + value;
    }
    return out;
}

// An empty sport name counts as contained in any game name, so it yields no tag instead of a pair
// of empty brackets.
QString SportTag(const QString &gameName, const QString &sportName)
{
    return gameName.contains(sportName) ? QString() : QStringLiteral("【") + sportName + QStringLiteral("】");
}

// The title is lowered before the English word is sought, so "Long Jump" matches as well. A title
// with neither word is captioned as a throw by ScreenFor().
bool IsJumpEvent(const QString &eventTitle)
{
    return eventTitle.contains(QStringLiteral("远")) || eventTitle.toLower().contains(QStringLiteral("jump"));
}

// A default Screen has the outcome Nothing, so "return Screen();" is how a case says the button
// does nothing. It also drops the titles already filled in.
Screen ScreenFor(Button button, const ItemFacts &item)
{
    Screen s;
    // The id -1 stands for no current item, which silences every button.
    if (item.scheduleId == -1)
        return s;
    const int h = item.heatNo;
    const QString tag = SportTag(item.gameName, item.sportName);
    s.scheduleId = item.scheduleId;
    s.heatNo = h;
    // These are the defaults for all buttons; cases that need other titles or another row count
    // overwrite them after this point.
    s.line1 = item.gameName;
    s.line3 = tag + item.eventTitle + item.round;
    s.rowsPerScreen = 8;
    // Until this is called the outcome stays Nothing, so a case that is to produce a file must go
    // through it.
    auto write = [&s](Read read, const QString &templateName) {
        s.outcome = Screen::Outcome::Write;
        s.read = read;
        s.templateName = templateName;
    };
    // The instant result button divides these sheets further: 7 is read by lap, 6 by heat, 12 by
    // height and 13 by trial round.
    const bool trackSheet = item.docType == 6 || item.docType == 7;
    const bool fieldSheet = item.docType == 12 || item.docType == 13;

    switch (button) {
    case Button::MatchInfo:
        write(Read::Matches, QStringLiteral("ShowMatchInfo.lbl"));
        s.openingFonts = true;
        // The match goes out as its id here but as its name for the schedule, both through
        // matchArgument. No formatRow is set, since this screen consists of titles only.
        s.matchArgument = QString::number(item.matchId);
        s.rowsPerScreen = 0;
        s.line2 = item.sportName;
        s.line3.clear(); // the match's name, from the first row
        break;
    case Button::Schedule:
        write(Read::Schedules, QStringLiteral("ShowProgram.lbl"));
        s.matchArgument = item.matchName;
        s.rowsPerScreen = 0;
        s.line3 = tag + item.matchName + QStringLiteral("竞赛日程");
        // This screen numbers its rows, so it uses the position that ByKeys() ignores. The second
        // row might read "2|100米决赛（甲组）|3|09:30"; the class brackets are left out when there is no
        // class.
        s.formatRow = [](const Json &row, int n) {
            QString event = RowText(row, "eventtitle") + RowText(row, "round");
            const QString eventClass = RowText(row, "eventclass");
            if (!eventClass.isEmpty())
                event += QStringLiteral("（") + eventClass + QStringLiteral("）");
            return FormatRow({{QString::number(n)}, {event}, {RowText(row, "heatcounts")}, {RowText(row, "starttime")}},
                             false);
        };
        break;
    case Button::StartList:
        // A start list belongs to one heat, so an item without a heat number of 1 or more shows
        // nothing.
        if (h <= 0)
            return Screen();
        write(Read::StartList, QStringLiteral("ShowStartList.lbl"));
        s.line4 = HeatText(h);
        s.formatRow = ByKeys({{"laneno", Pad::None},
                              {"athletenumbers", Pad::None},
                              {"athletenames", Pad::None},
                              {"delegation", Pad::None}},
                             false);
        break;
    case Button::Result:
        if (item.docType == 7) {
            // Lap 0 is accepted; only a negative lap number means there is no lap to show.
            if (h <= 0 || item.lapNo < 0)
                return Screen();
            write(Read::ResultLap, QStringLiteral("ShowResultLap.lbl"));
            s.number = item.lapNo;
            s.formatRow = ByKeys({{"laneno", Pad::None},
                                  {"athletenames", Pad::None},
                                  {"delegation", Pad::None},
                                  {"lapno", Pad::None},
                                  {"result", Pad::P8},
                                  {"remark", Pad::None}},
                                 false);
        } else if (item.docType == 6) {
            if (h <= 0)
                return Screen();
            // The same read as for the start list button, with result, reaction time and place
            // taken from its rows in addition.
            write(Read::StartList, QStringLiteral("ShowResultHeat.lbl"));
            s.formatRow = ByKeys({{"laneno", Pad::None},
                                  {"athletenames", Pad::None},
                                  {"delegation", Pad::None},
                                  {"result", Pad::P8},
                                  {"reactiontime", Pad::P8},
                                  {"heatplace", Pad::P4},
                                  {"remark", Pad::None}},
                                 false);
        } else if (item.docType == 12) {
            if (h <= 0)
                return Screen();
            write(Read::StartListHeight, QStringLiteral("ShowResultHeightTrail.lbl"));
            // trialNo travels as the height number here. The heat title set after the branches is
            // only provisional, as ShowRows() replaces it once the height is known from the rows.
            s.number = item.trialNo;
            s.formatRow = ByKeys({{"laneno", Pad::None},
                                  {"athletenumbers", Pad::None},
                                  {"athletenames", Pad::None},
                                  {"delegation", Pad::None},
                                  {"trial1", Pad::P4},
                                  {"trial2", Pad::P4},
                                  {"trial3", Pad::P4},
                                  {"allowcount", Pad::P2},
                                  {"trialcount", Pad::P2},
                                  {"failcount", Pad::P2}},
                                 false);
        } else if (item.docType == 13) {
            if (h <= 0)
                return Screen();
            // Round 1 shows trials 1 to 3 and any other round trials 4 to 6, so trialNo 2 reads
            // trial4, trial5 and trial6 into the second template.
            const bool firstTrials = item.trialNo == 1;
            write(Read::StartListDistance, firstTrials ? QStringLiteral("ShowResultDistanceTrail1.lbl")
                                                       : QStringLiteral("ShowResultDistanceTrail2.lbl"));
            s.number = item.trialNo;
            // The caption is complete here, so this branch leaves by its own break; the shared
            // assignment after the branches would cut it back to the heat alone.
            s.line4 = HeatText(h) +
                      (IsJumpEvent(item.eventTitle) ? QStringLiteral("-试跳成绩") : QStringLiteral("-试掷成绩")) +
                      OnSiteRules::TrialRoundSuffix(item.trialNo);
            s.formatRow = ByKeys({{"laneno", Pad::None},
                                  {"athletenumbers", Pad::None},
                                  {"athletenames", Pad::None},
                                  {"delegation", Pad::None},
                                  {firstTrials ? "trial1" : "trial4", Pad::P6},
                                  {firstTrials ? "trial2" : "trial5", Pad::P6},
                                  {firstTrials ? "trial3" : "trial6", Pad::P6},
                                  {"result", Pad::P8},
                                  {"remark", Pad::None}},
                                 false);
            break;
        } else {
            // The reset clears the titles already set, leaving only the outcome that makes the
            // caller show its message.
            s = Screen();
            s.outcome = Screen::Outcome::Unsupported;
            return s;
        }
        s.line4 = HeatText(h);
        break;
    case Button::ResultList:
        // The sheet type is tested before the heat, so an unsupported sheet gets the message even
        // when no heat is chosen.
        if (!trackSheet && !fieldSheet) {
            s = Screen();
            s.outcome = Screen::Outcome::Unsupported;
            return s;
        }
        if (h < 1)
            return Screen();
        s.line4 = HeatText(h) + QStringLiteral("-成绩公告");
        if (trackSheet) {
            write(Read::ResultList, QStringLiteral("ShowResultList.lbl"));
            s.formatRow = ByKeys({{"heatplace", Pad::P4},
                                  {"laneno", Pad::None},
                                  {"athletenames", Pad::None},
                                  {"delegation", Pad::None},
                                  {"reactiontime", Pad::P8},
                                  {"result", Pad::P8},
                                  {"resultdiff", Pad::P4},
                                  {"remark", Pad::None}},
                                 true);
        } else {
            write(Read::ResultList, QStringLiteral("ShowResultHeight.lbl"));
            s.heatNo = -1; // all heats, while the title names the one on screen
            s.rowsPerScreen = 6;
            s.formatRow = ByKeys(FieldResultColumns, true);
        }
        break;
    case Button::ResultRank:
        // There is no heat check in this case, because the ranking asks for all heats with -1.
        if (!trackSheet && !fieldSheet) {
            s = Screen();
            s.outcome = Screen::Outcome::Unsupported;
            return s;
        }
        s.heatNo = -1;
        s.rowsPerScreen = 6;
        s.line4 = QStringLiteral("成绩排序");
        if (trackSheet) {
            write(Read::ResultList, QStringLiteral("ShowResultRank.lbl"));
            // Rows of several heats are mixed here, so the heat number gets a column that the
            // single heat's list does without.
            s.formatRow = ByKeys({{"place", Pad::P4},
                                  {"heatno", Pad::None},
                                  {"laneno", Pad::None},
                                  {"athletenames", Pad::None},
                                  {"delegation", Pad::None},
                                  {"reactiontime", Pad::P8},
                                  {"result", Pad::P8},
                                  {"resultdiff", Pad::P4},
                                  {"remark", Pad::None}},
                                 true);
        } else {
            write(Read::ResultList, QStringLiteral("ShowResultHeight.lbl"));
            s.formatRow = ByKeys(FieldResultColumns, true);
        }
        break;
    case Button::RankList:
        // Only rounds 8 and 9 have a rank list; for other rounds the button does nothing.
        if (item.roundNo != 8 && item.roundNo != 9)
            return Screen();
        write(Read::RankList, QStringLiteral("ShowRankList.lbl"));
        // The round is left out of this title, unlike the default one.
        s.line3 = tag + item.eventTitle;
        s.line4 = QStringLiteral("名次公告");
        s.formatRow = ByKeys({{"place", Pad::P4},
                              {"delegation", Pad::None},
                              {"athletenames", Pad::None},
                              {"result", Pad::P8},
                              {"remark", Pad::None}},
                             true);
        break;
    }
    return s;
}

// Takes the Screen that chose the read, because its read and formatRow must fit the rows. Its
// titles are changed in place, so the caller may pass them on only after this call.
QStringList ShowRows(Screen &screen, JsonRef rows)
{
    QStringList lines;
    const bool any = rows && rows->is_array() && !rows->empty();
    // Without a usable first row an empty object takes its place, so the titles below can be built
    // without a further check.
    const Json first = any && (*rows)[0].is_object() ? (*rows)[0] : Json::object();
    if (screen.read == Read::Matches) {
        screen.line3 = RowText(first, "matchname");
        return lines;
    }
    // With heat 2, heightno 3 and height 1.85 the title becomes "第2组-试跳成绩（第3轮试跳，当前高度:1.85）". It is
    // set even when no rows came back.
    if (screen.read == Read::StartListHeight)
        screen.line4 = HeatText(screen.heatNo) + QStringLiteral("-试跳成绩") + QStringLiteral("（第") +
                       RowText(first, "heightno") + QStringLiteral("轮试跳，") + QStringLiteral("当前高度:") +
                       RowText(first, "height") + QStringLiteral("）");
    if (!any || !screen.formatRow)
        return lines;
    int n = 0;
    // An entry that is not an object is formatted as an empty row and still counted, so line n
    // always belongs to row n.
    for (const Json &row : *rows)
        lines << screen.formatRow(row.is_object() ? row : Json::object(), ++n);
    return lines;
}

} // namespace LedScreens
