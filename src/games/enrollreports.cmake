# The registration report menus: their openers, handlers and the builders of what they print.
list(APPEND VSC_GAMES_SOURCES
  EnrollReportSql.cpp
  GameEnrollReports.cpp)
