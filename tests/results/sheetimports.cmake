# Record-break and bonus sheets dropped on the results window are written in the test.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(test_result_page PRIVATE PkgConfig::XLSXWRITER)
