# The ID-card reader layer.
list(APPEND VSC_PLATFORM_TEST_SOURCES test_idcard_reader.cpp)
# The demo card shipped in config/.
add_compile_definitions(VSC_CONFIG_DIR="${PROJECT_SOURCE_DIR}/config")
