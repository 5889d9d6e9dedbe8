# Shared builders of pasted-table imports and operation-log printouts.
list(APPEND VSC_LISTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PastedTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperationLogSql.cpp)
