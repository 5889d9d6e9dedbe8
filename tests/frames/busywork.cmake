# A page's long work and the clicks queued meanwhile.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_busy_work.cpp)
# Clicks made while a call waits, the user's call or the program's own, and a button's double click.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_user_waits.cpp)
list(APPEND VSC_FRAMES_TEST_DEPS vsc_test_input)
# What a run says of its rows at its end.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_run_tally.cpp)
