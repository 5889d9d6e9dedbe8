# The dashboard's launchers: athlete, staff, entry, results and parameter pages, judge duty,
# menus and the school and enrolment module windows.
list(APPEND VSC_GAMES_SOURCES
  GameLaunchRules.cpp
  GameLaunchers.cpp
  GameJudgeDuty.cpp
  GameMenus.cpp
  GameModules.cpp)
list(APPEND VSC_GAMES_DEPS vsc_athletes vsc_staff)
