# Game results on the athlete page, and the related-records menus.
list(APPEND VSC_ATHLETES_SOURCES GameResultRules.cpp UForm_Athlete_SubMenus.cpp UForm_Athlete_GameResultPage.cpp
     UForm_Athlete_GameResults.cpp UForm_Athlete_ResultImport.cpp UForm_Athlete_ResultEntry.cpp
     UForm_Athlete_DeleteList.cpp)
