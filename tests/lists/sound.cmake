# Sound playback of the data module.
list(APPEND VSC_LISTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sound.cpp)
list(APPEND VSC_LISTS_TEST_DEPS Qt6::Multimedia)
# The data module fixture of the cloud tests serves these tests too.
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud)
