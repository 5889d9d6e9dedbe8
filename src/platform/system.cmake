# System layers: settings store, ini files, keychain, shell open, dialogs, restart, local address.
find_package(Qt6 REQUIRED COMPONENTS DBus)
find_package(Qt6Keychain REQUIRED)
list(APPEND VSC_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SystemSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SecretStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellOpen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineServices.cpp)
list(APPEND VSC_PLATFORM_DEPS Qt6::Gui Qt6::Widgets Qt6::DBus Qt6Keychain::Qt6Keychain vsc_simpleini)
# Short sounds from a folder.
find_package(Qt6 REQUIRED COMPONENTS Multimedia GLOBAL)
list(APPEND VSC_PLATFORM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.cpp)
list(APPEND VSC_PLATFORM_DEPS Qt6::Multimedia)
# The module libraries' argument texts.
list(APPEND VSC_PLATFORM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModuleApi.cpp)
# The file dialogs in the program's language, header-only: the report library uses them too.
add_library(vsc_file_dialogs INTERFACE)
target_include_directories(vsc_file_dialogs INTERFACE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vsc_file_dialogs INTERFACE Qt6::Widgets)
list(APPEND VSC_PLATFORM_DEPS vsc_file_dialogs)
