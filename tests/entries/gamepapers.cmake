# The sport menu's papers walked on the entry page through the real report library.
if(TARGET test_entry_print)
  target_sources(test_entry_print PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_entry_game_papers.cpp)
endif()
