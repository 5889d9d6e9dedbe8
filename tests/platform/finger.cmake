# The fingerprint devices' stand-ins.
list(APPEND VSC_PLATFORM_TEST_SOURCES test_finger_devices.cpp)
