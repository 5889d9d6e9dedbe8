# The school the athlete page works on, as the main menu and the games page's school picker give it.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_athlete_school.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes vsc_games)
