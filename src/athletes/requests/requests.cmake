# School business requests and registration change requests of the athlete record.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteRequestRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteRequestPages.cpp)
