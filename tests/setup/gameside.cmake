# Competition setup's side panels: the builders, then each panel as a user works it.
list(APPEND VSC_SETUP_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_game_side_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_side_teams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_side_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_side_rankage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_side_documents.cpp)
# Clicks queued as the window system queues them, made while a loop runs.
list(APPEND VSC_SETUP_TEST_DEPS vsc_test_input)
