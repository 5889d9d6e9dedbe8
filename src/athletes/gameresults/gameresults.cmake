# Game results on the athlete page, and the related-records menus. The game-result page is a topic
# of its own here; the related-records menus and the record lists' shared delete are still the
# window's.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameResultRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../UForm_Athlete_SubMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteGameResultPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteGameResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteResultImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteResultEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../UForm_Athlete_DeleteList.cpp)
list(APPEND VSC_ATHLETES_INCLUDES ${CMAKE_CURRENT_LIST_DIR})
