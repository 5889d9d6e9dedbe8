# Coach plans, pasted-table imports and temporary lists: their rules, and the page against the
# service stand-in.
vsc_add_test(test_result_plans
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/plans/test_plan_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_import_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plans/test_coach_plans.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_result_imports.cpp
  DEPS vsc_results vsc_test_input
  NEEDS_GUI)
# The coach-plan tests stand in plans/ and share the page fixture here.
target_include_directories(test_result_plans PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(test_result_plans PRIVATE
  PLAN_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
