# A record's pictures, linked data, commands, period and rights.
list(APPEND VSC_STAFF_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_linked_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_linked.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_staff_rights.cpp)
