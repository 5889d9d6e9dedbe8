# Cards laid on the athlete page's reader: one reading per card laid down.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_card_readings.cpp)
