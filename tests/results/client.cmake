# The results-service client against two stand-ins: the central host and the organisation's server.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
vsc_add_test(test_results_client
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ResultsClientFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_results_binding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_results_requests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_results_documents.cpp
  DEPS vsc_results_client PkgConfig::XLSXWRITER)
