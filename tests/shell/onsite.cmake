# Screenshots of the on-site results page opened by the demo's on-site official.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_onsite_screens.cpp)
