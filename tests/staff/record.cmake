# The record page: request builders, entry points, set-up, list, record, save and approval.
list(APPEND VSC_STAFF_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_record.cpp)
# The data module fixture of the cloud tests serves these tests too.
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud)
