# QR pictures of the data module.
list(APPEND VSC_LISTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_qr_images.cpp)
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud ${PROJECT_SOURCE_DIR}/tests/frames)
