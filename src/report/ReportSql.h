#pragma once
// SQL the library writes itself: the standard athlete lists and count tables, and the
// detail select behind a clicked cell of a jump table.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Paginex {

// Columns of the standard athlete list.
struct StandardColumns
{
    QString fields, captions, widths;
};
StandardColumns AthleteListColumns();

// The standard athlete list over the athlete register, joined with the year's declaration
// table when the year is a number. unit and sport narrow it when not empty; filter is the
// caller's fragment beginning " and "; breakField (a column name) orders the list first.
QString AthleteListSql(const QString &orgID, const QString &unit, const QString &sport, const QString &filter,
                       const QString &year, const QString &breakField);

// The count table by report and grouping code (grouping 11 unit, 12 sport, 13 competition
// age, 14 birth year, 15 school and grade, 16 school grade, 18 school and team); nullopt for
// a table this library has no layout for. The approval tables (report 23 by unit or sport)
// add a column for each review state of the register after the declared count.
struct TotalListQuery
{
    QString sql, fields, captions, widths;
};
std::optional<TotalListQuery> TotalListSql(const QString &orgID, const QString &unit, const QString &sport,
                                           const QString &filter, const QString &year, int report, int grouping);

// True when the link items make the column a link to the detail paper: with "#" items the
// items stand by column (an empty item links nothing); without, every column links.
bool IsLinkedColumn(const QStringList &linkItems, int column);

// The detail select for a click on row/column: the key items fix the row ("col=%Field%" a
// quoted text, "col=@Field@" a number, a bare "Field" the field equal to the row's value);
// the clicked column's "#condition&Ua-Ub" adds its condition to union parts a..b.
struct DetailQuery
{
    bool ok = false;
    QString sql;
    QString error;
};
DetailQuery DetailSql(const QString &detailSql, const QString &order, const QStringList &linkItems, const Json &row,
                      int column);

// A column or table name put into SQL as it stands: letters, digits and "_" only.
bool IsPlainIdentifier(const QString &name);

} // namespace Paginex
