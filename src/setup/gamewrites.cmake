# Competition setup: building the game's tree (new games and sports, groups, events, copies,
# deletions and bulk changes).
list(APPEND VSC_SETUP_SOURCES GameWriteSql.cpp UForm_Para_GameWrites.cpp UForm_Para_GameCopies.cpp)
