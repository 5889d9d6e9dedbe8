# The athlete's sub-records: their builders, and the pages against the service stand-in; the
# page's runs of calls with clicks queued meanwhile, and the other pages' runs in the same table.
vsc_add_test(test_athlete_subrecords SOURCES test_subrecord_rules.cpp test_subrecord_pages.cpp test_subrecord_imports.cpp test_page_runs.cpp DEPS vsc_athletes vsc_results vsc_test_input NEEDS_GUI)
target_include_directories(test_athlete_subrecords PRIVATE ${PROJECT_SOURCE_DIR}/tests/cloud)
target_compile_definitions(test_athlete_subrecords PRIVATE VSC_ARTEFACT_DIR="${CMAKE_BINARY_DIR}/artefacts")
# Sheets dropped on the import tab are written in the test.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(test_athlete_subrecords PRIVATE PkgConfig::XLSXWRITER)
