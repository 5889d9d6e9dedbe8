# The on-site page's LED screens and the check-in verification tab with its logs; their rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedScreens.h
  ${CMAKE_CURRENT_LIST_DIR}/LedScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Led.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerifyRules.h
  ${CMAKE_CURRENT_LIST_DIR}/VerifyRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Verify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_VerifyChecks.cpp)
