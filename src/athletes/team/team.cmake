# Team management's pages: training and game plans, national-team training and the game line-up.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TeamRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteTeamPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteTeamEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteTeamPlans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteTeamTraining.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteTeamLineup.cpp)
