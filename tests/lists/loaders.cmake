# Shared list loaders, uploads, logos and verification flags.
list(APPEND VSC_LISTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_lists_sql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lists_trees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lists_school_trees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lists_doclists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lists_uploads.cpp)
# The data module fixture of the cloud tests serves these tests too.
include_directories(${PROJECT_SOURCE_DIR}/tests/cloud)
# Which calls go out as writes, said where each is made.
list(APPEND VSC_LISTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_call_marks.cpp)
