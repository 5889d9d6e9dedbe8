# The system-management window's judge pages.
list(APPEND VSC_SETUP_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_para_judge.cpp)
