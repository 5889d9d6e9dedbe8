# Row buttons and right clicks on the demo's lists act on their own row.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_row_buttons.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes vsc_results vsc_setup vsc_staff)
