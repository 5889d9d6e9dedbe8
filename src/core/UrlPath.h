#pragma once
// URL path parameters: every segment percent-encoded on its own, so that a "/" typed by
// a user can never split the path. "|" stays as it is (it joins staff id and pass).

#include <QString>
#include <QStringList>

QString UrlSegment(const QString &segment);
QString UrlPath(const QStringList &segments);
