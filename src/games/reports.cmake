# Printouts, server documents and files of the games window.
list(APPEND VSC_GAMES_SOURCES
  GameLogSql.cpp
  GameReports.cpp
  GameMessages.cpp)
list(APPEND VSC_GAMES_SOURCES
  GameDocuments.cpp
  GameFileRoutes.cpp
  GameFiles.cpp
  GameStandardReports.cpp)
