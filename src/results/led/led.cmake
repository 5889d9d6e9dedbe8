# The on-site page's LED panel: its screens' rules and the panel with its buttons.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedScreens.h
  ${CMAKE_CURRENT_LIST_DIR}/LedScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultLedPanel.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultLedPanel.cpp)
