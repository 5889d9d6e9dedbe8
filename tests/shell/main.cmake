# Start-up, main window, menu and page hosting, login.
list(APPEND VSC_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShellFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportCallLog.h
  ${CMAKE_CURRENT_LIST_DIR}/test_login.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_first_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_wait_sign_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_layout_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_page_openings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_demo_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_games_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_athlete_demo.cpp)
# Screenshots land in the build folder for a reviewer; the demo login uses the shipped rules.
cmake_language(DEFER CALL target_compile_definitions test_shell PRIVATE
  "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
  "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
