/*
 * Builds SQL fragments for the staff page from plain values, and trims a ready-made condition so
 * that it can stand alone.
 */
#include "StaffSql.h"

#include "SqlText.h"

namespace StaffSql {

const QString StaffGamesFields = QStringLiteral("GameID;GameName");

QString StaffGamesSql(const QString &orgID)
{
    return QStringLiteral("  select GameID,GameName from Info_Games ") + QStringLiteral(" where OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and ResultStatus>0  and GameType<48 ");
}

QString OwnRecordCondition(const QString &staffID)
{
    return QStringLiteral(" a.staffid=") + SqlStr(staffID) + QStringLiteral(" ");
}

// " and b.x='1' " becomes " b.x='1' ": the blank before the word stays, while "and" and the one
// space after it go.
QString WithoutLeadingAnd(const QString &condition)
{
    int at = 0;
    while (at < condition.size() && condition.at(at) <= QChar(0x20))
        ++at;
    if (condition.mid(at, 4).compare(QStringLiteral("and "), Qt::CaseInsensitive) != 0)
        return condition;
    return condition.left(at) + condition.mid(at + 4);
}

} // namespace StaffSql
