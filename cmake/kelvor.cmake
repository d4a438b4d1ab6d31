# kelvor_library(name SOURCES ... [TYPES file] DEPS ...): a library of the engine
# or the game. Its registration function (KELVOR_LIBRARY_TYPES(name),
# engine/core/Registration.h) sits in the source named RegisterTypes.cpp, or in
# the file TYPES names: every program that links the library keeps that
# function, and through it every registered class, also when the libraries are
# static (KELVOR_STATIC).
# Library sources that are compiled with KELVOR_ASSET_DIR (the default asset folder).
set(KELVOR_ASSET_DIR_SOURCES Resources.cpp Files.cpp)

function(kelvor_library name)
  cmake_parse_arguments(A "" "TYPES" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(A_TYPES)
    list(REMOVE_ITEM A_SOURCES ${A_TYPES})
    list(APPEND A_SOURCES ${A_TYPES})
  else()
    foreach(src ${A_SOURCES})
      get_filename_component(_n ${src} NAME)
      if(_n STREQUAL "RegisterTypes.cpp")
        set(A_TYPES ${src})
      endif()
    endforeach()
  endif()
  if(KELVOR_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  if(A_TYPES)
    target_link_options(${name} INTERFACE "LINKER:--undefined=kelvor_register_${name}")
    set_property(GLOBAL APPEND PROPERTY KELVOR_TYPE_LIBS ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY KELVOR_LIBS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  target_compile_definitions(${name} PRIVATE KELVOR_LIBRARY="${name}")
  # The asset folder is an absolute path: only the sources that read it get it, so
  # the other objects are the same in every checkout (and ccache can share them).
  foreach(src ${A_SOURCES})
    get_filename_component(_n ${src} NAME)
    if(_n IN_LIST KELVOR_ASSET_DIR_SOURCES)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS KELVOR_ASSET_DIR="${KELVOR_ASSET_DIR}")
    endif()
  endforeach()
endfunction()

# kelvor_test(name SOURCES ... DEPS ... [PROPERTIES ...]): a GoogleTest program, each case a CTest test
# (PROPERTIES replace the default timeout, KELVOR_TEST_TIMEOUT, and add test properties).
set(KELVOR_TEST_TIMEOUT 120 CACHE STRING "Default time limit of a test in seconds (the sanitizer build raises it)")
function(kelvor_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock kelvor_testmain)
  target_link_options(${name} PRIVATE -Wl,--no-as-needed)
  target_compile_definitions(${name} PRIVATE KELVOR_ASSET_DIR="${KELVOR_ASSET_DIR}"
    KELVOR_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures" KELVOR_TEST_BINARY="$<TARGET_FILE:${name}>")
  if(NOT A_PROPERTIES)
    set(A_PROPERTIES TIMEOUT ${KELVOR_TEST_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${A_PROPERTIES})
endfunction()

# kelvor_bench(name SOURCES ... DEPS ...): a Google Benchmark program.
function(kelvor_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_link_options(${name} PRIVATE -Wl,--no-as-needed)
  target_compile_definitions(${name} PRIVATE KELVOR_ASSET_DIR="${KELVOR_ASSET_DIR}")
  set_property(GLOBAL APPEND PROPERTY KELVOR_BENCHES ${name})
endfunction()
