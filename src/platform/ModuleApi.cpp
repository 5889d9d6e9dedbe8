/*
 * Converts report arguments to code page 936, collecting the cell pointers only after all the
 * cells' bytes are stored.
 */
#include "ModuleApi.h"

#include "TextUtil.h"

ReportText::ReportText(const QString &text)
    : bytes(ToCp936(text))
{}

ReportRow::ReportRow(const QStringList &cells)
{
    bytes.reserve(size_t(cells.size()));
    for (const QString &cell : cells)
        bytes.push_back(ToCp936(cell));
    for (const QByteArray &cell : bytes)
        pointers.push_back(cell.constData());
    pointers.push_back(nullptr);
}
