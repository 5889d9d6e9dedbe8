# The game and organisation papers: their selects and their layouts.
target_sources(vsc_report_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GamePaperSelects.cpp ${CMAKE_CURRENT_LIST_DIR}/GamePapers.cpp)
