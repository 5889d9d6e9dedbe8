# The left column's coach tree: groups and coaches, or the games of the game-result mode.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteCoachTree.cpp)
