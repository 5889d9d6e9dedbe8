# Pasted-table imports and the temporary rank and record lists.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PastedImportRules.h
  ${CMAKE_CURRENT_LIST_DIR}/PastedImportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Imports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_TempLists.cpp)
