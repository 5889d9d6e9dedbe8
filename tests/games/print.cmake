# End to end through the real report library: it runs from bin/, beside the library and the
# settings file the library signs with.
if(TARGET Paginex)
  vsc_add_test(test_game_print
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_game_print.cpp
    DEPS vsc_shell vsc_games
    NEEDS_GUI)
  target_include_directories(test_game_print PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_game_print Paginex)
  target_compile_definitions(test_game_print PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_game_print PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
