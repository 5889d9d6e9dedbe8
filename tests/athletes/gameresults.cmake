# Game results on the athlete page and the related-records menus, against the service stand-in;
# the enrolment window is the recording test library.
vsc_add_test(test_game_results SOURCES test_game_results.cpp test_game_result_rules.cpp DEPS vsc_athletes NEEDS_GUI)
target_include_directories(test_game_results PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
target_compile_definitions(test_game_results PRIVATE VSC_ARTEFACT_DIR="${CMAKE_BINARY_DIR}/artefacts"
                           "VSC_ENROLL_TEST_LIBRARY=\"$<TARGET_FILE:vsc_testmodule_Bramlet>\"")
add_dependencies(test_game_results vsc_testmodule_Bramlet)
