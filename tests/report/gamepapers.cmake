# The game and organisation papers: their selects and the papers made through the library.
target_sources(test_report PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_game_paper_selects.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/test_game_papers.cpp)
