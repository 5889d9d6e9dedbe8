include(GoogleTest)

# vsc_add_library(name SOURCES ... [DEPS ...])
function(vsc_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vsc_add_test(name SOURCES ... [DEPS ...] [NEEDS_GUI])
# One GoogleTest executable, its cases discovered by CTest.
function(vsc_add_test name)
  cmake_parse_arguments(ARG "NEEDS_GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vsc_test_support GTest::gtest Qt6::Test)
  if(ARG_NEEDS_GUI)
    target_compile_definitions(${name} PRIVATE VSC_TEST_NEEDS_GUI=1)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
