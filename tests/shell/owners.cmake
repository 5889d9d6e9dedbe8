# What a page holds asks before anything replaces it: each way named, as the demo users take it.
# Its own executable, so that the pages' gate is tried without the whole walk of the shell's tests.
vsc_add_test(test_entry_owners SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_entry_owners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_entry_let_go.cpp
  DEPS vsc_shell vsc_athletes vsc_games vsc_staff vsc_results vsc_test_input NEEDS_GUI)
target_include_directories(test_entry_owners PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/cloud)
target_compile_definitions(test_entry_owners PRIVATE "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
  "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
