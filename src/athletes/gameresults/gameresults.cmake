# Game results on the athlete page, a topic of its own.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameResultRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteGameResultPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteGameResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteResultImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteResultEntry.cpp)
