# Competition setup: the tables, the tree and panels, the loaders and the editors.
list(APPEND VSC_SETUP_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameSetupFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_game_para_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_setup_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_setup_loaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_game_setup_editors.cpp)
