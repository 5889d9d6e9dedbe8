# The score tables, recounts, details, statistics, rank summaries and PDF export: their selects
# against golden files, and the commands through the recording report library (bound by the
# main window) against the service stand-in.
vsc_add_test(test_result_scores
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_result_report_sql.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_result_score_commands.cpp
  DEPS vsc_shell vsc_results
  NEEDS_GUI)
target_include_directories(test_result_scores PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
target_compile_definitions(test_result_scores PRIVATE
  "VSC_REPORT_SELECTS=\"${CMAKE_CURRENT_LIST_DIR}/report-selects\""
  "VSC_TEST_MODULE_DIR=\"${CMAKE_BINARY_DIR}/tests/shell/module_libs\""
  "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
  "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
# The recording report library is built with the shell tests.
add_dependencies(test_result_scores vsc_testmodule_Paginex)
