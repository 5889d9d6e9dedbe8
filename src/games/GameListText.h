#pragma once
// Texts and choices of the games list that need no widgets.

#include "Json.h"

#include <QString>
#include <QStringList>

// The line under an item's name: the unit in brackets for unit users, the item's switches,
// then the kind's own text.
QString GameItemDetail(const Json &row, int userFlag, const QString &unit, const QString &unitDeclare);
// The row to select first for the role; 0 when none qualifies.
int InitialGameIndex(const Json &rows, int userFlag, int orgFuncType);
// The keys an item keeps, each as text ("" when the row lacks it).
Json GameItemData(const Json &row);
// The thirteen captioned registration counters of a statistics row.
QString EnrollStatisticsText(const Json &row, int userFlag);
// Sport names for an SQL in (...): each quoted, joined by ",".
QString QuotedSportList(const QStringList &names);
