# Team management: the coach tree's clicks, the team menu and buttons, training and game plans,
# national-team training and the game line-up.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TeamRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Team.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Plans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Training.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Lineup.cpp)
