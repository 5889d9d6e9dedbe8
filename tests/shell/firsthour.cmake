# What a new user meets in the first hour: a log-out that leaves nothing behind.
list(APPEND VSC_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShownTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/test_logout.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_staff)
