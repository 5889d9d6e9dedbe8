# Printouts, server documents and files of the games window.
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_game_logs.cpp)
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_game_documents.cpp)
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_game_files.cpp)
