# Competition setup: the demo organisation manager building a game's tree.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_game_writes_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_setup)
