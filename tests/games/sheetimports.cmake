# Spreadsheets the drop target hands to the data module's importers are written in the tests.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
list(APPEND VSC_GAMES_TEST_DEPS PkgConfig::XLSXWRITER)
