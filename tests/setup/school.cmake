# The sports-school window.
list(APPEND VSC_SETUP_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_school_para.cpp)
