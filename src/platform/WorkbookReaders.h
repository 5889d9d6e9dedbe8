#pragma once
// The two file readers behind Workbook::Open. Each reads the active sheet into book and
// returns false when the file cannot be read as its kind of workbook.

class QString;
class Workbook;

bool ReadXlsxWorkbook(const QString &path, Workbook &book);
bool ReadXlsWorkbook(const QString &path, Workbook &book);
