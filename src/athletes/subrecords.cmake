# The athlete's sub-records: score pages, levels, resume, family, medical records, imports.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SubRecordRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Scores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Resume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Athlete_Imports.cpp)
