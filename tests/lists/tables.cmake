# Pasted-table rows and the operation-log query core.
list(APPEND VSC_LISTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pasted_table.cpp)
