# The entry page as a demo user sees it.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_entry_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_entries)
# The entry printouts through the recording report library.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_entry_reports.cpp)
