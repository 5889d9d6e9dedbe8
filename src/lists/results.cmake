# The data module's result-document uploads, through the results-service client.
list(APPEND VSC_LISTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ResultUploadSheets.h
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_ResultUploads.cpp)
list(APPEND VSC_LISTS_DEPS vsc_results_client)
