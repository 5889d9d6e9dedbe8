# Printouts and the batch import.
list(APPEND VSC_STAFF_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_report_sql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_import.cpp)
