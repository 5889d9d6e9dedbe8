# The registration report menus: the builders against their texts, the menus as a user opens them.
list(APPEND VSC_GAMES_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_enroll_report_sql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_enroll_report_menus.cpp)
