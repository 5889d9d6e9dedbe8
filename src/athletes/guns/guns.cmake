# The gun registry with its holders, gun-holding athletes and the gun purchase plans.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GunRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteGunPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AthleteGunBuyPlans.cpp)
