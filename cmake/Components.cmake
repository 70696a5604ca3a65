# One static library per component: every .cpp below the component's folder is a source,
# so adding a file needs no edit here. Dependencies only point downward.
set(QO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough)

# Unity builds compile a target's sources in batches, one translation unit per batch, so the
# project's and the standard library's headers are parsed once per batch instead of once per file.
# Names at file scope (anonymous namespaces, statics, using-directives) must therefore be unique
# within a target.
option(QO_UNITY_BUILD "Compile each target's sources in batches" ON)
set(QO_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity translation unit")

# GCC stops inlining once a translation unit has grown by a share of its size (40% by default),
# and a unity batch reaches that bound with small hot functions (string moves and comparisons,
# member look-ups) still called out of line. The components an export runs through for every
# paragraph (the source view, seeding, the editing document, the export walk and its records, the
# Markdown renderer) take a wider bound; the rest of the engine and the tests keep the default,
# since widening it there too costs far more compile time and code size than it saves.
set(QO_HOT_INLINE_UNIT_GROWTH 200 CACHE STRING "GCC's inline-unit-growth for the hot components, in percent")

# qo_inline_hot_loops(<target>): give a component on the export road the wider bound.
function(qo_inline_hot_loops target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE --param=inline-unit-growth=${QO_HOT_INLINE_UNIT_GROWTH})
    # With more of std::string inlined, GCC 12 reports a literal joined to a string as a
    # possible overlap of the copy's source and destination, which it is not.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(qo_apply_flags target)
  target_compile_options(${target} PRIVATE ${QO_WARNINGS})
  if(QO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${QO_UNITY_BATCH_SIZE})
  endif()
  if(QO_BUILD_FUZZ)
    # Only the fuzz build uses clang: quiet what it says of the standard library's headers and of
    # the extensions the usual compiler accepts.
    target_compile_options(${target} PRIVATE -Wno-deprecated-declarations -Wno-nested-anon-types
                                             -Wno-unused-const-variable)
  endif()
  if(QO_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# A folder below a component that has a CMakeLists.txt of its own is a component of its own: its
# sources belong to it, not to the folder around it.
function(qo_drop_nested_components list_var root)
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
  set(kept ${${list_var}})
  foreach(nested ${nested_lists})
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER kept EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

# qo_add_component(<name> [DEPS <targets>...] [LIBS <link libraries>...])
function(qo_add_component name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  qo_drop_nested_components(sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT sources)
    # A component with no sources yet still takes part in the dependency graph.
    add_library(qo_${name} INTERFACE)
    target_include_directories(qo_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(qo_${name} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
    return()
  endif()
  add_library(qo_${name} STATIC ${sources})
  target_include_directories(qo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(qo_${name} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  qo_apply_flags(qo_${name})
endfunction()

# The shared corpus of real packages sits beside the checkout (or beside its worktree folder).
set(QO_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../shared/corpus")
if(NOT IS_DIRECTORY "${QO_CORPUS_DIR}" AND IS_DIRECTORY "${PROJECT_SOURCE_DIR}/../../shared/corpus")
  set(QO_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../../shared/corpus")
endif()

# Test code is compiled with -Og in the optimised configurations: it compiles in about half the
# time -O2 takes and steps well in a debugger, while the engine it calls stays optimised.
function(qo_apply_test_flags target)
  qo_apply_flags(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
endfunction()

# qo_add_component_tests(<name>): one GoogleTest binary per component from tests/cpp/<name>/*.cpp.
function(qo_add_component_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE qo_${name} GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE
    QO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QO_CORPUS_DIR="${QO_CORPUS_DIR}")
  qo_apply_test_flags(test_${name})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
