# The data module's result-document uploads, with real workbooks.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
list(APPEND VSC_LISTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_lists_result_uploads.cpp)
list(APPEND VSC_LISTS_TEST_DEPS PkgConfig::XLSXWRITER)
