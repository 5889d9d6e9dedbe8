# The workbook reader in place of spreadsheet automation: .xlsx via minizip + QXmlStreamReader,
# .xls via FreeXL. (Not QuaZip: it exports minizip's own symbol names with another I/O layer,
# so it breaks libxlsxwriter, which the exports use, in the same process.)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
list(APPEND VSC_PLATFORM_SOURCES Workbook.cpp WorkbookXlsx.cpp WorkbookXls.cpp)
list(APPEND VSC_PLATFORM_DEPS Qt6::Core PkgConfig::MINIZIP PkgConfig::FREEXL)
