# The on-site results page: entry and schedule tree, tree clicks and the result grid, result
# entry with arrangement and trials, the schedule editor, publishing; its rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/OnSiteRules.h
  ${CMAKE_CURRENT_LIST_DIR}/OnSiteRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnSitePage.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSitePage.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSiteLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSitePage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSiteGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSiteEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSiteEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultOnSitePublish.cpp)
