# Pages left through the main window let go of their work.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pages_left.cpp)
# The athlete page's reader, camera and runs end with the page and with its user.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_work_ends.cpp)
# Pages taken down run nothing of theirs on the way.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_teardown.cpp)
# The fingerprint window, the report window and the photo panel end with the athlete page.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_windows.cpp)
# The athlete, entry and staff pages whole and true: lists, card face, pictures, entry kinds, own records.
list(APPEND VSC_SHELL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pages_true.cpp)
