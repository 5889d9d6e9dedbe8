# The sports school's team pages as the demo school manager reaches them from the games page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_team_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_team_layouts.cpp
  # Pages at the sizes users meet them at: whole, no blank band, values from their start.
  ${CMAKE_CURRENT_LIST_DIR}/test_page_room.cpp
  # Every way off a typed entry asks: the team pages and the staff page.
  ${CMAKE_CURRENT_LIST_DIR}/test_entry_leaves.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_athletes vsc_games vsc_staff)
