# The drop-down double click that runs a box's action.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_combo_double_click.cpp)
