# A spreadsheet dropped on the athlete page's import tab by a demo user.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes)
list(APPEND VSC_SHELL_TEST_DEPS vsc_entries vsc_test_input)
