#pragma once
// The selects behind the one-person papers: an athlete's register row with its school record,
// a staff member's row, and one medical record's sections.

#include <QString>

namespace Paginex {

// One athlete's register row, joined with the identity-card record, the school record and the
// class as the school rosters join them.
QString AthletePaperSql(const QString &orgID, const QString &athleteID);
QString AthletePaperFields();

// One staff member's row with the school, the user power and the derived columns of the staff lists.
QString StaffPaperSql(const QString &orgID, const QString &staffID);
QString StaffPaperFields();

// The six sections of one medical record, turned into text by the database.
QString MedicalPaperSql(const QString &orgID, const QString &athleteID, const QString &date);
QString MedicalPaperFields();

} // namespace Paginex
