# The record panel's related-records button and menus, the page switches they lead to, and the
# record lists' shared delete.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteRelatedRecords.cpp)
