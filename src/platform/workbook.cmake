# The workbook reader in place of spreadsheet automation: .xlsx via minizip + QXmlStreamReader,
# .xls via FreeXL. (Not QuaZip: it exports minizip's own symbol names with another I/O layer,
# so it breaks libxlsxwriter, which the exports use, in the same process.)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
# Notes written back into a workbook: the .xlsx rezipped with minizip, copies by libxlsxwriter.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
# A target of its own (Qt Core only), so the widget-free cloud core can read workbooks.
vsc_add_library(vsc_workbook SOURCES Workbook.cpp WorkbookXlsx.cpp WorkbookXls.cpp WorkbookNotes.cpp WorkbookFolder.cpp
  DEPS Qt6::Core PkgConfig::MINIZIP PkgConfig::FREEXL PkgConfig::XLSXWRITER)
list(APPEND VSC_PLATFORM_DEPS vsc_workbook)
