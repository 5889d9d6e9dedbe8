# The on-site page's LED panel: its screens' rules and the panel against the service stand-in.
vsc_add_test(test_led_screens
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_led_screens.cpp
  DEPS vsc_results PkgConfig::XLSXWRITER
  NEEDS_GUI)
target_include_directories(test_led_screens PRIVATE ${PROJECT_SOURCE_DIR}/tests/results ${PROJECT_SOURCE_DIR}/tests/cloud
                                                    ${PROJECT_SOURCE_DIR}/tests/resultsclient)
