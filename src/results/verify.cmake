# The on-site page's LED screens; their rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedScreens.h
  ${CMAKE_CURRENT_LIST_DIR}/LedScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Result_Led.cpp)
