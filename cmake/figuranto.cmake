# figuranto_library(NAME SOURCES... [DEPS ...])
# One static library per subsystem folder; it links only the layers below it.
function(figuranto_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(figuranto_${name} STATIC ${ARG_SOURCES})
  target_include_directories(figuranto_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(figuranto_${name} PUBLIC ${ARG_DEPS} PRIVATE figuranto_warnings)
  add_library(figuranto::${name} ALIAS figuranto_${name})
endfunction()

# figuranto_test(NAME SOURCES... DEPS ... [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable per subsystem; every case becomes a CTest test.
function(figuranto_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main figuranto_warnings)
  # Helpers shared by several test executables live in tests/common.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # In the sanitized build the tests' own code is compiled unoptimised: it is
  # most of the compile time and little of the run time, which goes to the
  # program's libraries (still -O1).
  if(FIGURANTO_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  # No case takes more than a few seconds; one that waits for input it never
  # gets (a modal window left open) fails after two minutes instead of
  # holding CI for ctest's default 25.
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENVIRONMENT}" TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
