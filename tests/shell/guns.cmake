# The gun pages as the demo declaring unit reaches them from the games page's gun item.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_gun_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes)
