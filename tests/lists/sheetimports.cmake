# The spreadsheet import frame, the flag importers and several workbooks dropped at once, with
# workbooks written in the tests and the .xls fixture of fixtures/make_card_numbers_xls.pl.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
list(APPEND VSC_LISTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_profiles.cpp ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_notes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_game_lists.cpp ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_roster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sheet_file_runs.cpp ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_unknown.cpp)
list(APPEND VSC_LISTS_TEST_DEPS PkgConfig::XLSXWRITER vsc_test_input)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_notes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sheet_import_unknown.cpp PROPERTIES
  COMPILE_DEFINITIONS "VSC_LISTS_FIXTURES=\"${CMAKE_CURRENT_LIST_DIR}/fixtures\"")
