#pragma once
// Captions built from values that may be missing: a separator never stands where a value is not.

#include <QString>

// A name and the caption that follows it ("市运会" + "--参赛报名"). Without a name the caption
// stands alone, never behind a separator that leads nowhere ("参赛报名").
QString NameThenCaption(const QString &name, const QString &caption);
// A span of two values joined by the separator ("2026-05-01~~2026-05-20"); one missing value
// leaves the other alone, two leave nothing.
QString JoinedSpan(const QString &from, const QString &separator, const QString &to);
