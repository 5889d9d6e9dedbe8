/*
 * Turns values into SQL text: strings are quoted, while number text must parse whole or gives
 * nullopt.
 */
#include "SqlText.h"

#include "TextUtil.h"

#include <QRegularExpression>

QString SqlStr(const QString &value)
{
    QString quoted = value;
    // O'Brien comes out as 'O''Brien'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString SqlNStr(const QString &value)
{
    return u'N' + SqlStr(value);
}

std::optional<QString> SqlInt(const QString &value)
{
    bool ok = false;
    const qint64 number = TrimText(value).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    // Written from the parsed number, so "+007" gives 7.
    return QString::number(number);
}

QString SqlInt(qint64 value)
{
    return QString::number(value);
}

std::optional<QString> SqlNum(const QString &value)
{
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString text = TrimText(value);
    const auto match = decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign = match.captured(1) == u"-" ? QStringLiteral("-") : QString();
    // The digits stay as written and only a plus is dropped: "+1.50" gives 1.50, "-.5" gives -.5.
    return sign + match.captured(2);
}
