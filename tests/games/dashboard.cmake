# The games list, its dashboard, condition boxes, counters, QR codes and new games.
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GamesFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_dashboard_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_selection.cpp)
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud ${PROJECT_SOURCE_DIR}/tests/frames)
