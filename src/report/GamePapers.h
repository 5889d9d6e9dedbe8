#pragma once
// The game and organisation papers: each reads what it needs through the reader it is given
// and returns the document to show. A failed read is shown as the reason in place of what it
// concerns; an empty one says so.

#include "GamePaperSelects.h"
#include "ReportModel.h"
#include "ReportSession.h"

#include <functional>
#include <memory>

namespace Paginex {

// Runs a select: the field list and the SQL to the rows, or the reason it failed.
using PaperReader = std::function<QueryOutcome(const QString &fields, const QString &sql)>;

// The user the caller set: their own staff row decides whether the entry papers keep to the
// delegations of their unit.
struct PaperUser
{
    QString orgID, staffID;
};

using DocumentPtr = std::shared_ptr<ReportDocument>;

// A sport's entry list, event by event; withResult adds the entry results.
DocumentPtr EntryListPaper(const PaperReader &read, const PaperUser &user, EntrySet set, const QString &orgID,
                           int gameID, const QString &sportID, bool withResult);
// A sport's entry sheet: one page per delegation with its athletes and its team staff.
DocumentPtr EntrySheetPaper(const PaperReader &read, const PaperUser &user, EntrySet set, const QString &orgID,
                            int gameID, const QString &sportID, bool withResult);
// A sport's entries with one column per event name.
DocumentPtr CrossSheetPaper(const PaperReader &read, const PaperUser &user, const QString &orgID, int gameID,
                            const QString &sportID);
// The game's counts: endedOnly keeps the sports whose entry period has ended; shortOnly gives
// the one table with a row per sport.
DocumentPtr EntryTotalPaper(const PaperReader &read, const QString &orgID, int gameID, bool endedOnly, bool shortOnly);
DocumentPtr StaffTotalPaper(const PaperReader &read, const QString &orgID, int gameID, bool endedOnly, bool shortOnly);
DocumentPtr JudgeTotalPaper(const PaperReader &read, const QString &orgID, int gameID, bool shortOnly);
// A unit's gun and ammunition purchase plan of the year; an empty unit covers every unit.
DocumentPtr GunPaper(const PaperReader &read, const QString &orgID, const QString &unit, const QString &year);
// A coach's plan or summary form of one kind (1-3, 5-7).
DocumentPtr CoachPlanPaper(const PaperReader &read, const QString &orgID, const QString &staffID, const QString &date,
                           int kind);

} // namespace Paginex
