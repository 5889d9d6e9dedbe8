# The shared list look; its screenshot lands in the build folder for a reviewer.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_list_delegate.cpp)
cmake_language(DEFER CALL target_compile_definitions test_frames PRIVATE
  "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\"")
