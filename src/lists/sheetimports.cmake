# The data module's spreadsheet imports: one frame, and the importers' profiles on it.
list(APPEND VSC_LISTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportNotes.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportNotes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportProfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportProfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportGameLists.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportGameLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportRoster.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetImportRoster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_SheetImports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDropRun.h
  ${CMAKE_CURRENT_LIST_DIR}/FileDropRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetFileRun.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetFileRun.cpp)
