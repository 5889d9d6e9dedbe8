# The score tables, recounts, details, statistics, rank summaries and PDF export: their selects
# against golden files, and the commands through the recording report library (bound by the
# main window) against the service stand-in.
vsc_add_test(test_result_scores
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_result_report_sql.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_result_score_commands.cpp
  DEPS vsc_shell vsc_results vsc_test_input
  NEEDS_GUI)
target_include_directories(test_result_scores PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
target_compile_definitions(test_result_scores PRIVATE
  "VSC_REPORT_SELECTS=\"${CMAKE_CURRENT_LIST_DIR}/report-selects\""
  "VSC_TEST_MODULE_DIR=\"${CMAKE_BINARY_DIR}/tests/shell/module_libs\""
  "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
  "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
# The recording report library is built with the shell tests.
add_dependencies(test_result_scores vsc_testmodule_Paginex)
# End to end through the real report library: it runs from bin/, beside the library and the
# settings file the library signs with.
if(TARGET Paginex)
  vsc_add_test(test_result_scores_print
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_result_scores_print.cpp
    DEPS vsc_shell vsc_results
    NEEDS_GUI)
  target_include_directories(test_result_scores_print PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_result_scores_print Paginex)
  target_compile_definitions(test_result_scores_print PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_result_scores_print PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
