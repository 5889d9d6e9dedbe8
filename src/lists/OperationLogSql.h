#pragma once
// The shared core of every operation-log printout: the server-side preparation the log needs
// before it is read, the head of the record query and the exclusion of one function. The
// staff page's archives and the games page's log lists build on these texts.

#include <QString>

namespace OperationLog {
// Sent through ExecSql before any log query; its result is not looked at.
QString PreparationSql(const QString &orgID);
// Head of the record query: the log (a), its function names (b) and its record details (c),
// with the acting user as FuncUser, unit as fDBDW and sport as fCSXM. The ID-card variant
// also selects c.IDCard.
QString RecordHead(bool withIDCard = false);
// Leaves function 27 out of the log.
QString FunctionExclusion();
} // namespace OperationLog
