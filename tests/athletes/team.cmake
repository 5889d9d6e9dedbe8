# Team management: the builders against their golden texts, and the coach tree and team pages as
# a user works them against the service stand-in.
target_sources(test_athletes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_team_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/test_team_pages.cpp)
