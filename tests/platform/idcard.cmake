# The ID-card reader layer.
list(APPEND VSC_PLATFORM_TEST_SOURCES test_idcard_reader.cpp)
