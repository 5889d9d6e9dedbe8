# The athlete's medical printouts through the recording report library, and the sub-record pages
# as the demo users reach them from the games page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_medical_reports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_subrecord_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes)
