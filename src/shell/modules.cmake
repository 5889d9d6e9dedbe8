# Module library binding, registration and password recovery, version check and update.
list(APPEND VSC_SHELL_SOURCES ModuleBinding.cpp)
