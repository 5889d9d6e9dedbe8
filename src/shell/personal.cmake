# The personal centre and the interface-test window.
list(APPEND VSC_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal_Org.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal_Pass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal_School.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal_PhotoPanel.h
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Personal_PhotoPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_PersonalRequests.h
  ${CMAKE_CURRENT_LIST_DIR}/UForm_PersonalRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_InterfaceTest.cpp)
# The photo frame, and the data module's picture display.
list(APPEND VSC_SHELL_DEPS vsc_frames vsc_lists)
