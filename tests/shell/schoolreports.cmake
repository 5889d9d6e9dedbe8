# The games page's sports-school statistics through the recording report library.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_school_reports.cpp)
# The school lists: coach statistic, rosters, attendance, guns and coach plan templates.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_school_lists.cpp)
