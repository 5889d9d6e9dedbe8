# The register's list: the query bar above it and the athlete list with its count line.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteList.cpp)
