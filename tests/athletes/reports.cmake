# The athlete page's report menu and printouts: builders against the texts they must send, and
# the school library's athlete query.
target_sources(test_athletes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_athlete_report_sql.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/test_athlete_school_query.cpp)
