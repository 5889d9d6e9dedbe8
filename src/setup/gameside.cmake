# Competition setup's side panels: teams, pictures, ranking points, age limits, rule documents.
list(APPEND VSC_SETUP_SOURCES
  GameSideTables.cpp UForm_Para_Teams.cpp UForm_Para_Pictures.cpp UForm_Para_RankAge.cpp UForm_Para_Documents.cpp)
