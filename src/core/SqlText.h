#pragma once
// The one way values enter SQL text sent to the service.

#include <QString>
#include <optional>

// 'text' with every single quote doubled.
QString SqlStr(const QString &value);
// N'text', for the places that write a Unicode literal.
QString SqlNStr(const QString &value);
// A whole number checked as one (blanks around it allowed); nullopt when the text is no number.
std::optional<QString> SqlInt(const QString &value);
QString SqlInt(qint64 value);
// A decimal number checked as one (C locale, no exponent); nullopt when the text is no number.
std::optional<QString> SqlNum(const QString &value);
