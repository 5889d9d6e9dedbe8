/*
 * Builds the text pieces of an operation-log query; the record head ends after its joins, without
 * a where clause, so the caller adds that itself.
 */
#include "OperationLogSql.h"

#include "SqlText.h"

namespace OperationLog {

QString PreparationSql(const QString &orgID)
{
    return QStringLiteral("exec dbo.ProcessLog_Format ") + SqlStr(orgID) + QStringLiteral(" ");
}

QString RecordHead(bool withIDCard)
{
    return (withIDCard ? QStringLiteral("select a.*, c.Name, c.UserType,c.IDCard,")
                       : QStringLiteral("select a.*, c.Name, c.UserType,")) +
           QStringLiteral(" case when a.UserID<>a.UserName then a.UserID+'('+a.UserName+')' else a.UserID end as "
                          "FuncUser,") +
           QStringLiteral(" c.Unit as fDBDW,c.Sport as fCSXM,b.funcname from (tbAthlete_ProcessLog a left outer join "
                          "Info_Function b on a.funcid=b.funcid ) ") +
           QStringLiteral(" left outer join tbAthlete_ProcessLog_info c on a.ID=c.ID  ");
}

QString FunctionExclusion()
{
    // Must follow a where condition: directly behind RecordHead it would extend the last left
    // join's condition and leave no log row out.
    return QStringLiteral(" and a.funcid<>") + SqlInt(27);
}

} // namespace OperationLog
