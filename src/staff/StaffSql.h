#pragma once
// SQL text of the staff page. Every value goes in through the quoting helper.

#include <QString>

namespace StaffSql {
// Field list and select of the games a user can be given rights for.
extern const QString StaffGamesFields;
QString StaffGamesSql(const QString &orgID);
// The list condition that keeps only one person's record.
QString OwnRecordCondition(const QString &staffID);
// A coach-tree condition (" and <expression>='<value>' ") without its leading "and ", for use
// as the whole condition; the rest of the text stays as it is.
QString WithoutLeadingAnd(const QString &condition);
} // namespace StaffSql
