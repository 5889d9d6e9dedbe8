# A page's long work and the clicks queued meanwhile.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_busy_work.cpp)
list(APPEND VSC_FRAMES_TEST_DEPS vsc_test_input)
# What a run says of its rows at its end.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_run_tally.cpp)
