# The check-in desk as the demo's organisation manager meets it, from the games page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_verify_demo.cpp)
