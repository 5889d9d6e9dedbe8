#pragma once
// Whether a call to the service may change data, decided here for every interface the program
// calls and never by the code that makes the call. A name the table does not know is taken as a
// write: told as one when its answer is lost, and not sent again unasked.

#include "Json.h"

#include <QString>
#include <QStringList>

namespace CallKinds {

enum class Kind { Read, Write };

// The kind of one call: by its interface name and, for the interfaces that do several things, by
// what the request asks (the SQL statement, the function code or title, the message).
Kind KindOf(const QString &interfaceName, JsonRef body);
inline bool Writes(const QString &interfaceName, JsonRef body)
{
    return KindOf(interfaceName, body) == Kind::Write;
}

// What a SQL statement does: a read only when it selects and does nothing else.
Kind SqlKind(const QString &statement);

// Whether the table decides the name; every interface the program calls is in it.
bool Known(const QString &interfaceName);
QStringList KnownNames();

} // namespace CallKinds
