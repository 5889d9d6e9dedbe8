# The record's single values sent on their own: the boxes, the unit declaration, the birth year
# and the entrance culture score.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteFlagFields.cpp)
