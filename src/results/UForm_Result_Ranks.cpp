// The results window's rank summaries: one table per registration sport, a column per place,
// laid out here from the ranking rows and sent to the report library's paper row by row.
#include "UForm_Result.h"

#include "DataModule.h"
#include "ReportCall.h"
#include "ResultReportSql.h"
#include "TextUtil.h"

using namespace ResultReports;

namespace {

// Used by both row queries below. `FillRankTable` reads its values by these names, so a renamed
// field must change in both places.
const QString RankFields = QStringLiteral("EventID;EventTitle;DelegationName;place;Result;Names;RecordType;RankNo");

// Null or anything but an array counts as zero rows, which lets the callers test for "no data" and
// for a failed query in one step.
int RowCount(const JsonPtr &rows)
{
    return rows && rows->is_array() ? int(rows->size()) : 0;
}

// One table row per event; the rows of one event fill the cells of their places, ties share a cell.
void FillRankTable(TReportCall &report, const JsonPtr &rows, const QList<int> &places)
{
    // A starting value meant to differ from the first event's id, so that the first row opens a
    // table line.
    QString currentEvent = QStringLiteral("XX");
    QStringList cells;
    // Rows must arrive grouped by event. If the rows of one event were split by another's, that
    // event would get two lines.
    for (int i = 0; i < RowCount(rows); ++i) {
        const QString eventID = TDM::ReadArrayText(rows, i, QStringLiteral("EventID"));
        if (eventID != currentEvent) {
            // A change of event sends the finished line. On the first row `cells` is still empty,
            // so nothing is sent.
            if (!cells.isEmpty())
                report.Call(&ReportModuleApi::AddRowToTable, cells, 1);
            currentEvent = eventID;
            cells = QStringList{TDM::ReadArrayText(rows, i, QStringLiteral("EventTitle"))};
            for (int k = 0; k < places.size(); ++k)
                cells << QStringLiteral(" ");
        }
        // Finds the column of a place: with places 1, 2, 3, 5, place 5 has index 3 and goes to
        // cell 4, since cell 0 holds the event title. A place outside the list is skipped, but its
        // event already has a line, which may then print with blank cells.
        const int column = int(places.lastIndexOf(TDM::ReadArrayInt(rows, i, QStringLiteral("place"))));
        if (column < 0)
            continue;
        const QString text = RankCell(TDM::ReadArrayText(rows, i, QStringLiteral("DelegationName")),
                                      TDM::ReadArrayText(rows, i, QStringLiteral("Result")),
                                      TDM::ReadArrayText(rows, i, QStringLiteral("Names")));
        // Trimming turns the blank placeholder into an empty text, so the first entry replaces it.
        // A second entry for the same place is put below it: two third places A and B give "A\rB".
        const QString old = TrimText(cells.at(column + 1));
        cells[column + 1] = old.isEmpty() ? text : old + u'\r' + text;
    }
    // The loop sends a line only when the event changes, so the last one has to be sent here.
    if (!cells.isEmpty())
        report.Call(&ReportModuleApi::AddRowToTable, cells, 1);
}

} // namespace

// Prints one registration sport: a first table for the places up to the limit and, if there are
// higher ones, a second on a new page. The queries for the first table run before the report is
// opened, so a sport without data returns without touching the paper.
void TFrmResult::PrintRankSummary(const QString &orgID, const QString &gameID, const QString &enroll, bool newPaper)
{
    bool isNumber = false;
    const int game = gameID.toInt(&isNumber);
    if (!isNumber)
        return;
    TDM *dm = DM();
    const JsonPtr heading = dm->QueryRows(QStringLiteral("OrgName;GameName"), RankHeadingSql(orgID, game));
    if (RowCount(heading) == 0)
        return;
    const QString title = TDM::ReadArrayText(heading, 0, QStringLiteral("OrgName")) +
                          TDM::ReadArrayText(heading, 0, QStringLiteral("GameName")) + QStringLiteral("名次汇总表");

    const JsonPtr highest = dm->QueryRows(QStringLiteral("place"), RankMaxPlaceSql(orgID, game, enroll));
    // The limit is 9 only when the place read is exactly 9; that keeps a ninth place in the first
    // table instead of giving it a page of its own. With 12 the limit is 8, so places 1, 2, 8, 9,
    // 12 split into 1, 2, 8 and 9, 12. With 6 it is also 8 and the second list stays empty.
    const int limit = RowCount(highest) > 0 && TDM::ReadArrayInt(highest, 0, QStringLiteral("place")) == 9 ? 9 : 8;
    const JsonPtr placeRows = dm->QueryRows(QStringLiteral("place"), RankPlacesSql(orgID, game, enroll));
    if (RowCount(placeRows) == 0)
        return;
    QList<int> first, second;
    for (int i = 0; i < RowCount(placeRows); ++i) {
        const int place = TDM::ReadArrayInt(placeRows, i, QStringLiteral("place"));
        (place <= limit ? first : second) << place;
    }
    const JsonPtr rows = dm->QueryRows(RankFields, RankRowsSql(orgID, game, enroll, limit));
    if (RowCount(rows) == 0)
        return;

    TReportCall report = TReportCall::Open();
    if (!report)
        return;
    if (newPaper)
        report.Call(&ReportModuleApi::InitNewPaper, title);
    else
        report.Call(&ReportModuleApi::AddPageBreak);
    // Without first-table places (all above the limit) the table has the event column alone.
    report.Call(&ReportModuleApi::AddTextLineToPaper, enroll, 8, 1)
        .Call(&ReportModuleApi::InitNewTableWithTitle, first.isEmpty() ? QString() : RankCaptions(first),
              first.isEmpty() ? QString() : RankWidths(int(first.size()), limit == 9), 4, 1, 3);
    FillRankTable(report, rows, first);
    report.Call(&ReportModuleApi::WriteTableToPaper, 1).PrnTitle(title);

    if (second.isEmpty())
        return;
    // Asked with limit 0 this time. Rows whose place is not in `second` do no harm, as
    // `FillRankTable` skips them.
    const JsonPtr upper = dm->QueryRows(RankFields, RankRowsSql(orgID, game, enroll, 0));
    if (RowCount(upper) == 0)
        return;
    report.Call(&ReportModuleApi::AddPageBreak)
        .Call(&ReportModuleApi::AddTextLineToPaper, enroll + QStringLiteral("【9-12名】"), 8, 1)
        .Call(&ReportModuleApi::InitNewTableWithTitle, RankCaptions(second), RankWidths(int(second.size()), false), 4,
              1, 3);
    // Lines can only be added between setting up the table and writing it to the paper.
    FillRankTable(report, upper, second);
    report.Call(&ReportModuleApi::WriteTableToPaper, 1);
}

void TFrmResult::mRankListClick()
{
    if (NodeSportID.isEmpty())
        return;
    TDM *dm = DM();
    const JsonPtr enroll =
        dm->QueryRows(QStringLiteral("SportEnroll"), RegistrationSportSql(dm->GameOrgID, GameID, NodeSportID));
    if (!TReportCall::Continue())
        return;
    PrintRankSummary(dm->GameOrgID, QString::number(GameID),
                     TDM::ReadArrayText(enroll, 0, QStringLiteral("SportEnroll")), true);
    TReportCall::Continue().Call(&ReportModuleApi::FinishReport);
}

void TFrmResult::mRankListAllClick()
{
    if (!TReportCall::Continue())
        return;
    TDM *dm = DM();
    const JsonPtr sports = dm->QueryRows(QStringLiteral("SportEnroll"), RegistrationSportsSql(dm->GameOrgID, GameID));
    for (int i = 0; i < RowCount(sports); ++i)
        PrintRankSummary(dm->GameOrgID, QString::number(GameID),
                         TDM::ReadArrayText(sports, i, QStringLiteral("SportEnroll")), i == 0);
    // Called once, after the loop, so that the sports share one report instead of each closing its
    // own.
    TReportCall::Continue().Call(&ReportModuleApi::FinishReport);
}
