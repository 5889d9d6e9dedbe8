# The workbook reader on crafted files.
list(APPEND VSC_PLATFORM_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbook_bounds.cpp)
