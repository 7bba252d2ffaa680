# Finds GoogleTest (a source tree given by TROVIX_GTEST_SOURCE_DIR, or an installed package)
# and provides trovix_add_gtest(), which registers every test case of an executable with CTest.
set(TROVIX_HAVE_GTEST OFF)
if(TROVIX_GTEST_SOURCE_DIR AND NOT EXISTS "${TROVIX_GTEST_SOURCE_DIR}/CMakeLists.txt")
  # The presets name Debian's GoogleTest sources: without them the tests would silently not exist.
  message(FATAL_ERROR "No GoogleTest sources in TROVIX_GTEST_SOURCE_DIR (${TROVIX_GTEST_SOURCE_DIR}): "
                      "install the Debian package googletest, or configure with -DTROVIX_BUILD_TESTS=OFF")
elseif(TROVIX_GTEST_SOURCE_DIR)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory("${TROVIX_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  set(TROVIX_HAVE_GTEST ON)
else()
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(TROVIX_HAVE_GTEST ON)
  else()
    message(STATUS "GoogleTest not found: tests are not built")
  endif()
endif()

include(GoogleTest)

# trovix_add_gtest(NAME SOURCES src... [LIBS lib...] [LABELS label...] [RESOURCE_LOCK res]
#                  [FIXTURES_REQUIRED fixture...])
# Under Wine an unhandled exception can still exit 0, so its report fails the test.
function(trovix_add_gtest name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS;FIXTURES_REQUIRED" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  trovix_warnings(${name})
  set(props FAIL_REGULAR_EXPRESSION "wine: Unhandled")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_FIXTURES_REQUIRED)
    list(APPEND props FIXTURES_REQUIRED "${ARG_FIXTURES_REQUIRED}")
  endif()
  # PRE_TEST: listing the tests at build time would start Wine during the build.
  # NO_PRETTY_VALUES: cases keep the names their suites give them, not a dump of their bytes.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ${props})
endfunction()
