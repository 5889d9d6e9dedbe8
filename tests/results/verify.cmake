# The on-site page's LED screens and the check-in verification tab: their rules and the page
# against the service stand-in.
vsc_add_test(test_led_screens
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_led_screens.cpp
  DEPS vsc_results PkgConfig::XLSXWRITER
  NEEDS_GUI)
target_include_directories(test_led_screens PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
