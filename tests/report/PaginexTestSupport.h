#pragma once
// What the library tests share: narrow texts for the entry points, reply rows, and the report
// window's paper as a reader gets it (saved through its own button and read back as text).
#include "Json.h"
#include "ReportPdf.h"
#include "TextUtil.h"

// Narrow code page 936 text, alive for the statement that uses it.
inline QByteArray N(const QString &text)
{
    return ToCp936(text);
}

inline Json ParseRows(const char *text)
{
    Json value;
    ParseJson(QByteArray(text), value);
    return value;
}
