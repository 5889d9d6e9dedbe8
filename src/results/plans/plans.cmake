# The coach-plan tab with the staff remarks; its rules.
list(APPEND VSC_RESULTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoachPlanRules.h
  ${CMAKE_CURRENT_LIST_DIR}/CoachPlanRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultCoachPlans.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultCoachPlans.cpp)
