#pragma once
// Text rules the whole program shares.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Removes characters up to U+0020 at both ends (a full-width blank U+3000 stays).
QString TrimText(const QString &text);
QString TrimLeftText(const QString &text);
QString TrimRightText(const QString &text);

// ASCII-only case changes for keys and codes.
QString AsciiUpper(const QString &text);
QString AsciiLower(const QString &text);

// Whole 32-bit number of the unchanged text (optional sign, no blanks); fallback on any failure.
int ParseInt(const QString &text, int fallback = 0);
bool TryParseInt(const QString &text, int &out);
// Decimal number in the C locale; fallback on any failure.
double ParseFloat(const QString &text, double fallback = 0.0);

// Code page 936 text for the report library, LED files and the card reader's record.
// Characters the code page cannot hold become "?".
QByteArray ToCp936(const QString &text);
QString FromCp936(const QByteArray &bytes);
// Text kept as lines in code page 936, each ended by CR LF, as the other clients of such
// records write it; read back with a UTF-8 or UTF-16 byte-order mark honoured. Lines whose
// code page 936 bytes would begin like a UTF-8 mark, or that begin with U+FEFF, are written as
// marked UTF-8, so that every text reads back as it was.
QByteArray LinesToCp936(const QStringList &lines);
// The same lines as UTF-8 behind its mark, each ended by CR LF.
QByteArray LinesToMarkedUtf8(const QStringList &lines);
QStringList LinesFromCp936(const QByteArray &bytes);

// Translates a date/time pattern of the form "yyyy-mm-dd hh:nn:ss" (mm month,
// nn minutes, zzz milliseconds) into the QDateTime pattern.
QString QtDatePattern(const QString &pattern);
