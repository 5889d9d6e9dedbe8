# The fingerprint devices and their stand-ins that read finger pictures from a folder.
list(APPEND VSC_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/finger/FingerDevices.h
  ${CMAKE_CURRENT_LIST_DIR}/finger/FingerStandIn.h
  ${CMAKE_CURRENT_LIST_DIR}/finger/FingerStandIn.cpp)
