# The check-in verification tab: its rules and the page against the service stand-in.
vsc_add_test(test_verify
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_verify_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_verify_page.cpp
  DEPS vsc_results vsc_test_input
  NEEDS_GUI)
target_include_directories(test_verify PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud ${PROJECT_SOURCE_DIR}/tests/athletes)
target_compile_definitions(test_verify PRIVATE "VSC_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
