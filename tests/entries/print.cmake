# End to end through the real report library: it runs from bin/, beside the library and the
# settings file the library signs with.
if(TARGET Paginex)
  vsc_add_test(test_entry_print
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_entry_print.cpp
    DEPS vsc_shell vsc_entries
    NEEDS_GUI)
  target_include_directories(test_entry_print PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_entry_print Paginex)
  target_compile_definitions(test_entry_print PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_entry_print PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
