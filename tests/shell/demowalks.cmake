# Every demo user's walk over the menu, the personal centre and the dashboards, and the demo
# walks that save, delete and upload on the built pages.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_demo_walks.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_games)
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_demo_saves.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_staff vsc_athletes vsc_entries vsc_results)
# Demo writes whose answer is lost: the words name the record shown and call nothing failed.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_lost_write_words.cpp)
list(APPEND VSC_SHELL_TEST_DEPS vsc_setup)
