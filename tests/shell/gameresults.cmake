# The game-result page reached from the athlete record's related-records menu.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_game_results_demo.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes)
