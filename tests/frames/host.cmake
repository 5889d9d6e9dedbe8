# A page against a recording host, printing through the real report library. It runs from
# bin/, beside the library and the settings file the library reads its keys from.
if(TARGET Paginex)
  vsc_add_test(test_frames_host
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_form_host.cpp
    DEPS vsc_frames vsc_cloud vsc_platform
    NEEDS_GUI)
  target_include_directories(test_frames_host PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_frames_host Paginex)
  target_compile_definitions(test_frames_host PRIVATE PAGINEX_LIBRARY="$<TARGET_FILE:Paginex>")
  set_target_properties(test_frames_host PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
