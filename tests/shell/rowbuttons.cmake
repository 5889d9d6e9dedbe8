# Row buttons and right clicks on the demo's lists act on their own row.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_row_buttons.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes vsc_results vsc_setup vsc_staff)
# Right clicks away from rows and on lists without a row menu; the athlete clicked on any page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_row_menus.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_entries)
