# Long work in the main window with clicks queued meanwhile: units added to a game, a list
# dropped on the games page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_busy_windows.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_setup vsc_test_input)
# Clicks made while a call or a read loop of the user's waits for a slow service.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_waiting_clicks.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes vsc_staff)
