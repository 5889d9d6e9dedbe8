# The widgets several pages share: the date box's calendar and the combo's drop-down signals.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_shared_widgets.cpp)
# The watchers' contexts and the order in which a page comes down.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_event_watcher.cpp)
# The scroll box that never cuts a control at its lower edge.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_scroll_box.cpp)
# A paste of a clipboard without text, in every kind of field.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_paste_guard.cpp)
# A page's entries: what a command sends alone and what it asks about, one question for one act,
# and the highlight on the record shown.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_shown_entries.cpp)
# A key's repeats and release reach only the window its press came to.
list(APPEND VSC_FRAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_key_owners.cpp)
