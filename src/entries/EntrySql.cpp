/*
 * Builds the query for one game's row; it selects the columns GameRowFields lists, in the same
 * order.
 */
#include "EntrySql.h"

#include "SqlText.h"

QString GameRowSql(const QString &orgId, int gameId)
{
    return QStringLiteral(" select GameType,EnrollYear,GameName,EntrySourceType from Info_Games ")
           + QStringLiteral(" where orgid=") + SqlStr(orgId) + QStringLiteral(" ") + QStringLiteral(" and  GameID=")
           + SqlInt(qint64(gameId));
}
