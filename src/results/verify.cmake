# The check-in verification tab with its logs; its rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VerifyRules.h
  ${CMAKE_CURRENT_LIST_DIR}/VerifyRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Verify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_VerifyChecks.cpp)
