# The staff page as a demo user sees it.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_staff_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_linked_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_staff)
# The staff printouts through the recording report library.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_staff_reports.cpp)
