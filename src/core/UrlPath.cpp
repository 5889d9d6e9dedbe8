/*
 * Percent-encodes each segment, then joins them with slashes: "a/b" and "c" give "a%2Fb/c", no
 * segments an empty path.
 */
#include "UrlPath.h"

#include <QUrl>

QString UrlSegment(const QString &segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment, QByteArrayLiteral("|")));
}

QString UrlPath(const QStringList &segments)
{
    QStringList encoded;
    encoded.reserve(segments.size());
    for (const QString &segment : segments)
        encoded << UrlSegment(segment);
    return encoded.join(u'/');
}
