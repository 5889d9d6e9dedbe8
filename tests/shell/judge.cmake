# The system-management window's judge pages opened from the games page by the demo manager.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParaScreenFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_para_judge_screens.cpp)
