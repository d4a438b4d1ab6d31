# kelvor_library(name SOURCES ... DEPS ...): a library of the engine or the game.
function(kelvor_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  # Shared, so that every object file (and the type registrations in it) is
  # part of the program even when nothing refers to it by symbol.
  add_library(${name} SHARED ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY KELVOR_LIBS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  target_compile_definitions(${name} PRIVATE KELVOR_ASSET_DIR="${KELVOR_ASSET_DIR}")
endfunction()

# kelvor_test(name SOURCES ... DEPS ...): a GoogleTest program, each case a CTest test.
function(kelvor_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock kelvor_testmain)
  target_link_options(${name} PRIVATE -Wl,--no-as-needed)
  target_compile_definitions(${name} PRIVATE KELVOR_ASSET_DIR="${KELVOR_ASSET_DIR}"
    KELVOR_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures" KELVOR_TEST_BINARY="$<TARGET_FILE:${name}>")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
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
