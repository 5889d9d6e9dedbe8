# The personal centre and the interface-test window.
list(APPEND VSC_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_personal_support.h
  ${CMAKE_CURRENT_LIST_DIR}/test_personal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_interfacetest.cpp)
