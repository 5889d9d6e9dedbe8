# The sports-school statistics of the school report menu.
list(APPEND VSC_GAMES_SOURCES
  GameSchoolReportSql.cpp
  GameSchoolListSql.cpp
  GameSchoolReports.cpp
  GameSchoolLists.cpp)
