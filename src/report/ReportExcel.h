#pragma once
// Writes a report's tables into an .xlsx workbook.

#include "ReportModel.h"

namespace Paginex {

// One sheet: the title and text lines, then each table with its captions and rows.
// The file is replaced only when the workbook is complete.
bool WriteExcel(const ReportDocument &doc, const QString &path, QString *error = nullptr);
// Saves into a folder (made when missing) under the report's name; the path written, or
// empty with the reason in error.
QString SaveExcelInFolder(const ReportDocument &doc, const QString &folder, QString *error = nullptr);
// The user's documents folder.
QString DocumentsFolder();

} // namespace Paginex
