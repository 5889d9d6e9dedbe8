# The results window against the service stand-in, and its rules.
vsc_add_test(test_result_page
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_result_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_result_page.cpp
  DEPS vsc_results vsc_test_input
  NEEDS_GUI)
target_include_directories(test_result_page PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
