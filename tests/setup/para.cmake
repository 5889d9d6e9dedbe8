# The system-management window: its builders, modes, organisation, unit, gun-unit and year pages.
list(APPEND VSC_SETUP_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ParaFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_para_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_para_shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_para_orgs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_para_units.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_para_years.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_para_hosts.cpp)
# The data module fixture of the cloud tests serves these tests too.
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud)
