# School business requests and registration change requests against the service stand-in.
vsc_add_test(test_athlete_requests SOURCES test_athlete_requests.cpp DEPS vsc_athletes NEEDS_GUI)
target_include_directories(test_athlete_requests PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
