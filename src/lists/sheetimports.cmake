# The data module's spreadsheet imports.
list(APPEND VSC_LISTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_SheetImports.cpp)
