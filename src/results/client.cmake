# The results-service client: no widgets, over the cloud core (which brings the workbook reader).
vsc_add_library(vsc_results_client
  SOURCES
    client/VRS_Function.h client/VRS_Function.cpp client/VRS_Documents.cpp client/VRS_Operations.cpp
    client/ResultsRequests.h client/ResultsRequests.cpp client/ResultSheets.h
  DEPS vsc_cloud_core)
target_include_directories(vsc_results_client PUBLIC ${CMAKE_CURRENT_LIST_DIR}/client)
list(APPEND VSC_RESULTS_DEPS vsc_results_client)
