# The demo's registration reports end to end through the real report library (beside it in bin/).
if(TARGET test_game_print)
  target_sources(test_game_print PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_enroll_print.cpp)
endif()
