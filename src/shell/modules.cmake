# Module library binding, registration and password recovery, version check and update.
list(APPEND VSC_SHELL_SOURCES
  ModuleBinding.h ModuleBinding.cpp
  AdminValues.h RegisterChecks.h RegisterChecks.cpp
  ModuleUpdate.h ModuleUpdate.cpp
  FrmMain_Modules.cpp ULogin_Register.cpp ULogin_Update.cpp)
