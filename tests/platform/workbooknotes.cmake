# Failure notes written back into workbooks, read again with the workbook reader.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
list(APPEND VSC_PLATFORM_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbook_notes.cpp)
list(APPEND VSC_PLATFORM_TEST_DEPS PkgConfig::XLSXWRITER)
