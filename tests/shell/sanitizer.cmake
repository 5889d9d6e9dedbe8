# Run by itself, one test makes LeakSanitizer's own tracer crash at exit: it reads a dynamic-TLS
# range of the main thread that a system library left stale, after the test has passed. That test
# keeps its address and undefined-behaviour checks; only its leak count is off.
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  set(VSC_SHELL_LSAN_FILE ${CMAKE_CURRENT_BINARY_DIR}/shell_lsan_tests.cmake)
  file(WRITE ${VSC_SHELL_LSAN_FILE}
       "set_tests_properties(\"FingerHostTest.AthletePageTakeMatchFailDeleteAndTakeFromItsPicture\"\n"
       "  PROPERTIES ENVIRONMENT_MODIFICATION \"ASAN_OPTIONS=set:detect_leaks=0:fast_unwind_on_malloc=0\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${VSC_SHELL_LSAN_FILE})
endif()
