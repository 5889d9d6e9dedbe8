# The wrapping bar layout.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_flow_layout.cpp)
