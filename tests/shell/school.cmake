# The sports-school window opened from the main menu by the demo school user.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_schoolpara_screens.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_test_input)
