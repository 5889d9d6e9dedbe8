# The check-in verification tab with its checks and logs; its rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VerifyRules.h
  ${CMAKE_CURRENT_LIST_DIR}/VerifyRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultCheckIn.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultCheckIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultCheckInChecks.cpp)
