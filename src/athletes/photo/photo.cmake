# The record's pictures: a title's picture, taking and deleting, the picture menu and the enlarged view.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BigImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthletePhotos.cpp)
