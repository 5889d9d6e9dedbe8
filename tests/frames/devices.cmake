# The photo and camera frame and the ID-card reader frame.
list(APPEND VSC_FRAMES_TEST_SOURCES test_image_frame.cpp test_idcard_frame.cpp)
list(APPEND VSC_FRAMES_TEST_DEPS vsc_cloud vsc_platform vsc_lists)
# The data module fixture of the cloud tests serves these tests too.
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud)
