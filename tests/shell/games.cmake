# The games page's launchers in the program's windows.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_games_launch_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_athletes vsc_staff)
