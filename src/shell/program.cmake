# The program: a thin entry over the shell library, beside the shipped settings file.
add_executable(Velantro_Sports_Cloud ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Velantro_Sports_Cloud PRIVATE vsc_shell)
set_target_properties(Velantro_Sports_Cloud PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
