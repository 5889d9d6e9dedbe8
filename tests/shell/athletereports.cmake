# The athlete page's report menu and its test and outline printouts through the recording report library.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_athlete_reports.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/test_athlete_templates.cpp)
# The demo users' athlete printouts drawn by the real report library from the demo rules; it runs
# from bin/, beside the library and the settings file the library signs with.
if(TARGET Paginex)
  vsc_add_test(test_athlete_print
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_athlete_report_pdf.cpp
    DEPS vsc_shell vsc_athletes vsc_report_api
    NEEDS_GUI)
  target_include_directories(test_athlete_print PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_athlete_print Paginex)
  target_compile_definitions(test_athlete_print PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_athlete_print PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
