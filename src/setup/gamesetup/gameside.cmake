# Competition setup's side panels: teams, pictures, ranking points, age limits, rule documents.
list(APPEND VSC_SETUP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameSideTables.cpp ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Teams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Pictures.cpp ${CMAKE_CURRENT_LIST_DIR}/GameSetup_RankAge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Documents.cpp)
