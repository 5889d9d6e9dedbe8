# Competition setup reached from the games page by the demo organisation manager.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_game_setup_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_setup)
