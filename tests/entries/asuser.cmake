# The entry page as a user meets it.
target_sources(test_entries PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_entry_as_user.cpp)
