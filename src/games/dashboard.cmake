# The games list, the work-panel dashboard, its condition boxes, counters, QR codes and new games.
list(APPEND VSC_GAMES_SOURCES
  UForm_GameList.cpp
  GameButtons.cpp
  GameWidgets.cpp
  GameListText.cpp
  Dashboard.cpp
  GameList_Load.cpp
  GameList_Conditions.cpp
  GameList_Select.cpp
  GameList_NewGame.cpp)
