# The personal centre and the interface-test window.
list(APPEND VSC_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_InterfaceTest.cpp)
