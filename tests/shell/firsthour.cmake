# What a new user meets in the first hour: a log-out that leaves nothing behind, pages made anew for
# each login, the login hint, page titles and menus, record pages that fit their window.
list(APPEND VSC_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShownTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/test_logout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageSnapshot.h
  ${CMAKE_CURRENT_LIST_DIR}/test_login_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_first_hour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutChecks.h
  ${CMAKE_CURRENT_LIST_DIR}/test_record_layouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_record_bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_record_states.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games vsc_staff vsc_athletes)
