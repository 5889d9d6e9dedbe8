# The athlete's sub-records: score pages, levels, resume, family, medical records, imports. The
# score pages, the imports, the medical file and the record tabs are topics of their own here.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteMedicalRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteScorePages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteSubRecordImports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteRecordTabs.cpp)
