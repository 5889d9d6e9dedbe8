# The system layers.
list(APPEND VSC_PLATFORM_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_system.cpp)
