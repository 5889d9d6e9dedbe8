# The registration report menus of the games page through the recording report library.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_enroll_report_calls.cpp)
