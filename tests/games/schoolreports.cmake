# The sports-school statistics: their selects against golden files, and the school report menu.
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_school_report_sql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_school_report_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_school_list_sql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_school_list_menus.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/test_school_report_sql.cpp ${CMAKE_CURRENT_LIST_DIR}/test_school_list_sql.cpp
  APPEND PROPERTY COMPILE_DEFINITIONS "VSC_SCHOOL_SELECTS=\"${CMAKE_CURRENT_LIST_DIR}/school-selects\"")
# End to end through the real report library, from bin/ beside it.
if(TARGET Paginex)
  vsc_add_test(test_games_school_print
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_school_print.cpp
    DEPS vsc_shell vsc_games
    NEEDS_GUI)
  target_include_directories(test_games_school_print PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_games_school_print Paginex)
  target_compile_definitions(test_games_school_print PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_games_school_print PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
