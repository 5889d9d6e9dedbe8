# The games page's printouts through the recording report library.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_game_reports.cpp)
