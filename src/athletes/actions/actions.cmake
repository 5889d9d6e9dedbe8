# The record's actions: fingerprints, coaches, declaration and approval, with their requests.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteActionRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteFingerprints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteCoaches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteApprovals.cpp)
