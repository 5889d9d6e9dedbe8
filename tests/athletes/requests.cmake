# School business requests and registration change requests against the service stand-in.
vsc_add_test(test_athlete_requests SOURCES test_athlete_requests.cpp DEPS vsc_athletes NEEDS_GUI)
target_include_directories(test_athlete_requests PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
# The same on demo records, in the program's windows as the demo users reach them.
vsc_add_test(test_athlete_requests_demo SOURCES test_athlete_requests_demo.cpp DEPS vsc_shell vsc_athletes vsc_games NEEDS_GUI)
target_include_directories(test_athlete_requests_demo PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
target_compile_definitions(test_athlete_requests_demo PRIVATE "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
  "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
