# The dashboard's launchers, judge duty, menus and module windows.
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LaunchHost.h
  ${CMAKE_CURRENT_LIST_DIR}/test_launch_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_launchers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_menus.cpp)
