# The on-site results page: its rules from schedule-row fixtures and tables, and the page
# against the service stand-in.
vsc_add_test(test_onsite_page
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_onsite_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_onsite_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_onsite_entry.cpp
  DEPS vsc_results vsc_test_input PkgConfig::XLSXWRITER
  NEEDS_GUI)
# The on-site tests stand in onsite/ and share the page fixture with the LED panel's.
target_include_directories(test_onsite_page PRIVATE ${PROJECT_SOURCE_DIR}/tests/results ${PROJECT_SOURCE_DIR}/tests/cloud
                                                    ${PROJECT_SOURCE_DIR}/tests/resultsclient)
