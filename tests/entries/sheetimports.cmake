# Black and white lists dropped on the entry page are written in the test.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(test_entries PRIVATE PkgConfig::XLSXWRITER)
