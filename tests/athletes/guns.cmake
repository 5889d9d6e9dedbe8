# The gun registry, gun-holding athletes and purchase plans: builders, and the pages as a user
# works them against the service stand-in.
target_sources(test_athletes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_gun_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/test_gun_pages.cpp)
