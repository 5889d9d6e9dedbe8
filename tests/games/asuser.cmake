# The games page as a user meets it, with the demo's own replies where it needs them.
list(APPEND VSC_GAMES_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_games_as_user.cpp)
cmake_language(DEFER CALL target_compile_definitions test_games PRIVATE
  "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
