# The results window: shell and entries, pages and menus, catalogue, uploads, notices; its rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultPageView.h
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Uploads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Notices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDropFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/FileDropFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultPageRules.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultPageRules.cpp)
list(APPEND VSC_RESULTS_DEPS vsc_lists vsc_cloud)
