# Module binding, registration and update tests. The test libraries (one per module kind)
# land in module_libs/ beside the test program, which points the module folder there.
foreach(kind FINGER SCHOOL ENROLL REPORT)
  if(kind STREQUAL "FINGER")
    set(name Pollicard)
  elseif(kind STREQUAL "SCHOOL")
    set(name Quorlen)
  elseif(kind STREQUAL "ENROLL")
    set(name Bramlet)
  else()
    set(name Paginex)
  endif()
  add_library(vsc_testmodule_${name} SHARED TestModuleLibrary.cpp)
  target_compile_definitions(vsc_testmodule_${name} PRIVATE TEST_MODULE_${kind})
  target_include_directories(vsc_testmodule_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform)
  target_link_libraries(vsc_testmodule_${name} PRIVATE Qt6::Widgets)
  set_target_properties(vsc_testmodule_${name} PROPERTIES
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/module_libs)
  list(APPEND VSC_MODULE_TEST_LIBRARIES vsc_testmodule_${name})
endforeach()
cmake_language(DEFER CALL add_dependencies test_shell ${VSC_MODULE_TEST_LIBRARIES})

list(APPEND VSC_SHELL_TEST_SOURCES ModuleTestSupport.h test_module_binding.cpp test_register_checks.cpp test_module_update.cpp test_login_panels.cpp test_module_windows.cpp test_module_abi.cpp test_finger_host.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_report_api vsc_finger_api)
# The real report library, bound as the program binds it.
if(TARGET Paginex)
  cmake_language(DEFER CALL add_dependencies test_shell Paginex Pollicard)
  cmake_language(DEFER CALL target_compile_definitions test_shell PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\"")
endif()
