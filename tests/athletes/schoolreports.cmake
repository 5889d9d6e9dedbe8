# A sports school's printouts from the athlete page: the texts against the exact strings.
target_sources(test_athletes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_school_report_sql.cpp)
