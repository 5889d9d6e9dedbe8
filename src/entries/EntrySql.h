#pragma once
// SQL texts of the entry page; every value goes through the quoting helpers.

#include <QString>

inline const QString GameRowFields = QStringLiteral("GameType;EnrollYear;GameName;EntrySourceType");
QString GameRowSql(const QString &orgId, int gameId);
