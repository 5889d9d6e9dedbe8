# A sports school's printouts from the athlete page: the texts, and the menu handlers.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SchoolReportSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteSchoolReports.cpp)
