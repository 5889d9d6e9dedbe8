# Competition setup: building the game's tree (new games and sports, groups, events, copies,
# deletions and bulk changes).
list(APPEND VSC_SETUP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameWriteSql.cpp ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Writes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Copies.cpp)
