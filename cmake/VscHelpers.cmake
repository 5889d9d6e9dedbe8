include(GoogleTest)

# vsc_fragment(file): includes a CMake fragment of the calling folder (a path below it) and
# notes it, so vsc_check_build_covers_tree() can tell a fragment nobody includes. A macro, so the
# fragment's lists land in the caller's scope as with include().
macro(vsc_fragment file)
  set_property(GLOBAL APPEND PROPERTY VSC_FRAGMENTS_INCLUDED "${CMAKE_CURRENT_LIST_DIR}/${file}")
  include("${CMAKE_CURRENT_LIST_DIR}/${file}")
  vsc_check_fragment_files("${CMAKE_CURRENT_LIST_DIR}/${file}" "${CMAKE_CURRENT_SOURCE_DIR}")
endmacro()

# vsc_check_fragment_files(fragment base): notes each source a fragment lists outside its own folder
# and the folders below it, for vsc_check_build_covers_tree() to report: an area's fragment lists its own files
# only, so that moving or dropping a folder cannot leave another area building a file it lost.
# Plain names count from base, the folder whose targets take them.
function(vsc_check_fragment_files fragment base)
  cmake_path(GET fragment PARENT_PATH own)
  file(READ "${fragment}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "[^ \t\r\n()\";]+\\.(cpp|cc|c|h|hpp)" listed "${text}")
  foreach(name ${listed})
    string(REPLACE "\${CMAKE_CURRENT_LIST_DIR}" "${own}" name "${name}")
    string(REPLACE "\${CMAKE_CURRENT_SOURCE_DIR}" "${base}" name "${name}")
    string(REPLACE "\${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}" name "${name}")
    string(REPLACE "\${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}" name "${name}")
    if(name MATCHES "\\$\\{")
      continue() # built from other variables: not known here
    endif()
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX own "${path}" NORMALIZE inside)
    if(NOT inside)
      set_property(GLOBAL APPEND PROPERTY VSC_FRAGMENT_PROBLEMS
                   "fragment lists a file outside its own folder: ${fragment} lists ${path}")
    endif()
  endforeach()
endfunction()

# vsc_add_library(name SOURCES ... [DEPS ...])
function(vsc_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vsc_add_test(name SOURCES ... [DEPS ...] [NEEDS_GUI])
# One GoogleTest executable, its cases discovered by CTest.
function(vsc_add_test name)
  cmake_parse_arguments(ARG "NEEDS_GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vsc_test_support GTest::gtest Qt6::Test)
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/TestPrinters.h)
  if(ARG_NEEDS_GUI)
    target_compile_definitions(${name} PRIVATE VSC_TEST_NEEDS_GUI=1)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  # The sanitizers run the same tests several times slower.
  set(timeout 120)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(timeout 900)
  endif()
  # A parameterised case is named by its own name generator; the value's printout (a byte dump
  # of a struct) stays out of the name.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout})
endfunction()

function(vsc_collect_target_sources dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    foreach(src ${sources})
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${base} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND found ${path})
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    vsc_collect_target_sources(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# vsc_check_build_covers_tree(): run once at the end of the top CMakeLists.txt. A fragment that
# nobody includes, a fragment that lists a file outside its own folder, or a source file that no
# target builds, fails the configure by name, so a dropped include or a misspelt listing cannot
# lose sources or tests quietly.
function(vsc_check_build_covers_tree)
  set(roots ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # Sources no target of this configuration builds on purpose.
  set(unbuilt)
  if(NOT VSC_BUILD_BENCH)
    list(APPEND unbuilt ${PROJECT_SOURCE_DIR}/tests/report/bench_report.cpp)
  endif()

  get_property(problems GLOBAL PROPERTY VSC_FRAGMENT_PROBLEMS)
  get_property(included GLOBAL PROPERTY VSC_FRAGMENTS_INCLUDED)
  set(includedPaths)
  foreach(file ${included})
    cmake_path(NORMAL_PATH file OUTPUT_VARIABLE path)
    list(APPEND includedPaths ${path})
  endforeach()
  list(TRANSFORM roots APPEND "/*.cmake" OUTPUT_VARIABLE fragmentGlobs)
  file(GLOB_RECURSE fragments CONFIGURE_DEPENDS ${fragmentGlobs})
  foreach(fragment ${fragments})
    if(NOT fragment IN_LIST includedPaths)
      list(APPEND problems "fragment not included (vsc_fragment) by its folder's CMakeLists.txt: ${fragment}")
    endif()
  endforeach()

  vsc_collect_target_sources(${PROJECT_SOURCE_DIR} built)
  list(TRANSFORM roots APPEND "/*.cpp" OUTPUT_VARIABLE sourceGlobs)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${sourceGlobs})
  foreach(src ${sources})
    if(NOT src IN_LIST built AND NOT src IN_LIST unbuilt)
      list(APPEND problems "source not built by any target: ${src}")
    endif()
  endforeach()

  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The build leaves out part of the tree:\n  ${text}")
  endif()
endfunction()
