# The record page: entry points, set-up, dictionaries, list, record display, save and approval.
list(APPEND VSC_STAFF_SOURCES
  UForm_Staff.cpp UForm_Staff_Ui.cpp UForm_Staff_Setup.cpp UForm_Staff_Lists.cpp UForm_Staff_Record.cpp
  UForm_Staff_Save.cpp StaffWidgets.cpp StaffRequests.cpp StaffSql.cpp)
