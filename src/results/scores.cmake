# The results window's score tables, recounts, score details, statistics, rank summaries and
# the export of result PDFs; their selects and request bodies.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ResultReportSql.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultReportSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Scores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Ranks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Export.cpp)
