#pragma once
// What every school report click shares: the report school from the page and the session, and
// the hand-over of one job to the report library.

#include "GameSchoolReportSql.h"

#include <optional>

class TFrmGameList;

namespace SchoolReports {

// The report school of a click, with the page's conditions; nullopt once the user has been told
// to choose a school.
std::optional<Scope> ScopeOf(const TFrmGameList &form);
// Binds while unbound, shows the report window on the main window and hands it the table.
void Print(const Job &job);

} // namespace SchoolReports
