# Start-up, the main window with its menu and page hosting, the login.
list(APPEND VSC_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmMain_Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmMain_Menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmMain_PageSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramLocale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopCompositing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ULogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ULogin_Login.cpp)
# The desktop's compositing is asked of the X server itself.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
list(APPEND VSC_SHELL_DEPS PkgConfig::XCB)
list(APPEND VSC_SHELL_DEPS vsc_athletes vsc_staff vsc_games vsc_entries vsc_results vsc_setup vsc_platform)
