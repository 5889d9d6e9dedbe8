# Competition setup: building the game's tree.
list(APPEND VSC_SETUP_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameWritesFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_game_write_sql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_writes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_groups_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_copies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_write_runs.cpp)
