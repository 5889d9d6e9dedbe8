# The system-management window: its shell, the settings binder, the list maker both parameter
# windows use, the pure builders, and the organisation, unit, gun-unit and year pages.
list(APPEND VSC_SETUP_SOURCES
  ParaRequests.cpp ParaBinder.cpp ParaLists.cpp
  UForm_Para.cpp UForm_Para_Layout.cpp UForm_Para_Orgs.cpp UForm_Para_Units.cpp UForm_Para_GunUnits.cpp
  UForm_Para_Years.cpp)
list(APPEND VSC_SETUP_DEPS vsc_lists)
