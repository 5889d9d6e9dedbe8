# The athlete page's report menu and its printouts through the report library.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteReportSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteReports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteReportMenus.cpp)
