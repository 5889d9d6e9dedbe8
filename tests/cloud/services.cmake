# Spreadsheet rows, the face-recognition client and the downloader.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
vsc_add_test(test_cloud_services
  SOURCES test_excel_rows.cpp test_face.cpp test_download.cpp
  DEPS vsc_cloud_core vsc_platform PkgConfig::XLSXWRITER PkgConfig::HTTPLIB)
target_compile_definitions(test_cloud_services PRIVATE VSC_CLOUD_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")

# The data module's face members.
vsc_add_test(test_cloud_services_dm
  SOURCES test_face_dm.cpp
  DEPS vsc_cloud PkgConfig::HTTPLIB
  NEEDS_GUI)
