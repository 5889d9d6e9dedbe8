# The staff page as a user meets it.
list(APPEND VSC_STAFF_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_staff_as_user.cpp)
