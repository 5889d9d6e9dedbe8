# Competition setup's side panels on the demo game, reached from the games page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_game_side_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_setup)
