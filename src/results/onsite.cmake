# The on-site results page: entry and schedule tree, tree clicks and the result grid, result
# entry with arrangement and trials, the schedule editor, publishing; its rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/OnSiteRules.h
  ${CMAKE_CURRENT_LIST_DIR}/OnSiteRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnSitePage.h
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_OnSiteLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_OnSite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_OnSiteGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_OnSiteEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_OnSiteEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_OnSitePublish.cpp)
