# Helpers shared by every folder's CMakeLists: a library per subsystem that
# names its sources, and a test executable per subsystem folder of tests/.

function(tessalyn_global_options)
  add_compile_options(-Wall -Wextra)
  if(TESSALYN_WERROR)
    add_compile_options(-Werror)
  endif()
  # g++ 12's optimiser reports a false -Wrestrict overlap inside libstdc++'s
  # own string concatenation ("literal" + std::string) in optimised builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
  endif()
  if(TESSALYN_LINKER)
    add_link_options(-fuse-ld=${TESSALYN_LINKER})
  endif()
  if(TESSALYN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The instrumented programs start hundreds of times in the tests. As
    # position-independent executables each start first applied about two
    # million relocations (the sanitizer describes every global with
    # pointers) and copied every page they touch; linked at a fixed address
    # they apply none.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
  endif()
  if(TESSALYN_TSAN)
    if(TESSALYN_SANITIZE OR TESSALYN_FUZZ)
      message(FATAL_ERROR "TESSALYN_TSAN cannot be combined with AddressSanitizer")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
  endif()
  if(TESSALYN_FUZZ)
    add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endfunction()

# tessalyn_library(<name> [SYSTEM] [HEADERS_ONLY] [FOLDER <folder>]
#                  DEPS <lib>... SOURCES <file>...)
# Every library names its sources: the list is its table of contents, and a
# stray file cannot join it silently. SYSTEM marks the system's own code,
# built without exceptions; HEADERS_ONLY a library of headers alone. FOLDER
# (relative to the project; by default the calling CMakeLists' folder) is
# what the library's code lives in: the layer check allows its files to
# include only their own folder and those of the libraries it links.
function(tessalyn_library name)
  cmake_parse_arguments(ARG "SYSTEM;HEADERS_ONLY" "FOLDER" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_FOLDER)
    file(RELATIVE_PATH ARG_FOLDER ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_HEADERS_ONLY)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    if(NOT ARG_SOURCES)
      message(FATAL_ERROR "tessalyn_library(${name}) names no SOURCES")
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_SYSTEM)
      target_compile_options(${name} PRIVATE -fno-exceptions)
    endif()
  endif()
  set_property(TARGET ${name} PROPERTY TESSALYN_FOLDER ${ARG_FOLDER})
  set_property(GLOBAL APPEND PROPERTY TESSALYN_LAYER_LIBRARIES ${name})
endfunction()

# The layered libraries a target links directly: through umbrella targets
# of no folder of their own (tessalyn_platform), not through layered ones.
function(tessalyn_layer_deps target out)
  get_target_property(type ${target} TYPE)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    list(APPEND links ${own})
  endif()
  set(found)
  foreach(link IN LISTS links)
    if(NOT TARGET ${link})
      continue()  # a system library, or a generator expression (LINK_ONLY)
    endif()
    get_target_property(imported ${link} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(folder ${link} TESSALYN_FOLDER)
    if(folder)
      list(APPEND found ${folder})
    else()
      tessalyn_layer_deps(${link} through)
      list(APPEND found ${through})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tessalyn_layer_check(): writes the table of layers (each library's folder
# and the folders of the libraries it links) into the build folder, and
# registers the test that holds every include of the libraries' code to it.
# Called once, after every library is defined.
function(tessalyn_layer_check)
  get_property(libraries GLOBAL PROPERTY TESSALYN_LAYER_LIBRARIES)
  set(table "# folder: the folders it may include besides its own (made by CMake)\n")
  foreach(library IN LISTS libraries)
    get_target_property(folder ${library} TESSALYN_FOLDER)
    tessalyn_layer_deps(${library} deps)
    list(JOIN deps " " deps)
    string(APPEND table "${folder}: ${deps}\n")
  endforeach()
  set(table_file ${CMAKE_BINARY_DIR}/include_layers.txt)
  file(WRITE ${table_file} "${table}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME IncludeLayers.EveryIncludeGoesDownward
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-include-layers.py
                   ${PROJECT_SOURCE_DIR} ${table_file})
  # Beside it, the maps a newcomer reads: the README's Layout names every
  # folder, and no comment points to a file that is gone.
  add_test(NAME ReadmeLayout.NamesEveryFolder
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-readme-layout.py ${PROJECT_SOURCE_DIR})
  add_test(NAME CommentFiles.NameFilesThatExist
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-comment-files.py
                   ${PROJECT_SOURCE_DIR} ${TESSALYN_GENERATED_DIR})
  # And no text a user sees is named by its number rather than its name.
  add_test(NAME StringNames.NoTextWrittenAsANumber
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-string-names.py ${PROJECT_SOURCE_DIR})
  # Commands, key codes, private messages and menu items go by their names
  # on the floors a key press crosses.
  add_test(NAME NumberNames.NoBareCommandsOrCodes
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-number-names.py ${PROJECT_SOURCE_DIR})
endfunction()

# tessalyn_test_suite(<subsystem-folder> DEPS <lib>... [SHARDS <n>]
#                     [ALONE <test-pattern>...]): one GoogleTest executable per
# folder of tests/, its files found by glob. Starting a sanitizer-instrumented
# executable costs about a second, more than most tests, so ctest runs each
# executable as SHARDS entries (default 2), each a share of its tests in one
# process (GoogleTest's own sharding: test i runs in shard i mod n); a failure
# is named by test in the shard's output. SHARDS is set by the executable's
# measured time so that ctest keeps every core busy. A test that cannot
# share a process (ALONE, a --gtest_filter pattern) gets an entry of its own
# and is left out of the shards.
function(tessalyn_test_suite folder)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;ALONE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tessalyn_test_support GTest::gtest GTest::gmock)
  tessalyn_test_precompiled_headers(${target})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 2)
  endif()
  tessalyn_add_test_shards(${target} ${ARG_SHARDS} ALONE ${ARG_ALONE})
endfunction()

# tessalyn_add_test_shards(<target> <shards> [ALONE <test-pattern>...]
#                          [ENVIRONMENT <VAR=value>...] [PROPERTIES <prop> <value>...]):
# registers a GoogleTest executable with ctest as <shards> entries
# <target>.shard_<i>_of_<n>, and one entry <target>.<pattern> for each ALONE
# pattern. Sanitizer options come from the environment `make test` sets.
# The tests run in the build folder, where the paths of __FILE__ start
# (Ninja names the sources relative to it).
# The shards start before the small tests (COST), the biggest run longest.
function(tessalyn_add_test_shards target shards)
  cmake_parse_arguments(ARG "" "" "ALONE;ENVIRONMENT;PROPERTIES" ${ARGN})
  set(filter)
  if(ARG_ALONE)
    list(JOIN ARG_ALONE ":" alone)
    set(filter --gtest_filter=-${alone})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(name ${target}.shard_${index}_of_${shards})
    set(environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index} ${ARG_ENVIRONMENT})
    add_test(NAME ${name} COMMAND ${target} ${filter} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" COST 100 ${ARG_PROPERTIES})
  endforeach()
  foreach(pattern IN LISTS ARG_ALONE)
    set(name ${target}.${pattern})
    add_test(NAME ${name} COMMAND ${target} --gtest_filter=${pattern} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES COST 100 ${ARG_PROPERTIES})
    if(ARG_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()

# tessalyn_export_platform(<target>): a program or test that loads plug-ins
# (the speech plug-in) shares its one platform with them: every platform
# library is linked whole and the program exports its symbols, which the
# plug-ins leave undefined.
function(tessalyn_export_platform target)
  get_property(libraries GLOBAL PROPERTY TESSALYN_PLATFORM_LIBRARIES)
  set(whole "LINKER:--whole-archive")
  foreach(library IN LISTS libraries)
    list(APPEND whole "$<TARGET_FILE:${library}>")
  endforeach()
  list(APPEND whole "LINKER:--no-whole-archive")
  target_link_options(${target} PRIVATE ${whole})
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
endfunction()

# tessalyn_unity_build(TARGETS <target>... [EXCLUDE <regex>...] [SOLO <file>...]):
# with TESSALYN_UNITY (what `make test` configures), each target compiles its
# sources in batches of TESSALYN_UNITY_BATCH files, one compiler run per
# batch: most of a file's compile time goes to reading the standard and
# project headers, which a batch reads once. Sources whose path matches an
# EXCLUDE pattern (folders that change often), the SOLO files (relative to
# the project: file-local names that clash with a neighbour's) and the
# generated ones compile on their own. Builds configured by hand stay file by file, so that a missing
# include still shows.
function(tessalyn_unity_build)
  cmake_parse_arguments(ARG "" "" "TARGETS;EXCLUDE;SOLO" ${ARGN})
  if(NOT TESSALYN_UNITY)
    return()
  endif()
  list(TRANSFORM ARG_SOLO PREPEND ${PROJECT_SOURCE_DIR}/)
  foreach(target IN LISTS ARG_TARGETS)
    if(NOT TARGET ${target})
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSALYN_UNITY_BATCH})
    # g++ takes a batched file for a header and warns of every test whose
    # fixture sits in the file's anonymous namespace: true of a header, not
    # of a file compiled in a batch.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      set(alone OFF)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} generated)
      if(generated OR path IN_LIST ARG_SOLO)
        set(alone ON)
      endif()
      foreach(pattern IN LISTS ARG_EXCLUDE)
        if(path MATCHES "${pattern}")
          set(alone ON)
        endif()
      endforeach()
      if(alone)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# tessalyn_test_precompiled_headers(<target>): with TESSALYN_PCH (what
# `make test` configures), a test executable compiles with GoogleTest's
# header and the standard headers most tests use read once, from one header
# precompiled for them all. It is made by a target of its own with only the
# definitions every test executable has (g++ refuses a precompiled header
# made with a macro that the file using it lacks); the executables' own
# definitions come on top. Off in builds configured by hand: ccache does not
# cache what reads a precompiled header, and a file that forgets an include
# still fails there.
function(tessalyn_test_precompiled_headers target)
  if(NOT TESSALYN_PCH)
    return()
  endif()
  if(NOT TARGET tessalyn_test_pch)
    set(source ${TESSALYN_GENERATED_DIR}/tests/test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the test executables' precompiled header.\n")
    add_library(tessalyn_test_pch OBJECT ${source})
    target_link_libraries(tessalyn_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(tessalyn_test_pch PRIVATE <gtest/gtest.h> <algorithm> <cstdint> <cstring>
                              <filesystem> <fstream> <functional> <memory> <string> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM tessalyn_test_pch)
endfunction()
