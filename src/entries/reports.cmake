# Printouts and exports through the report library, documents the service builds, card tables
# and photos.
list(APPEND VSC_ENTRIES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Reports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryReports.cpp)
