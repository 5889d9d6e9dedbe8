list(APPEND VSC_FRAMES_TEST_SOURCES
  test_led.cpp
  test_qr_encode.cpp
  test_string_grid.cpp)
