# Test helpers shared by every subsystem's tests.
#
# norvane_add_gtest(NAME SOURCES src... [LIBS lib...] [DISPLAY] [PORT80] [LABELS l...])
#   Builds a GoogleTest executable and registers it with CTest. Natively it
#   runs as is; in the Windows build it runs under Wine through the wrapper
#   set as the cross-compiling emulator.
#   DISPLAY marks tests that use the X display (windows, mouse, pixels): they
#   take a shared lock so that two of them never move the one pointer at the
#   same time. PORT80 marks tests that bind 127.0.0.1:80 or start an update
#   check (Norvane.exe, or its main dialog in process): they take the lock
#   "port80", so that no request of one test reaches another test's server.
#
# Each test of a program is registered on its own (one process per test),
# unless NORVANE_TEST_WHOLE_PROGRAMS is on: then each program is one CTest
# test that runs all its tests in one process. That is how the 32-bit stage
# runs, where every process start is costly (under emulation, many seconds).
#
# Every test program also gets a check of its pointer size (see
# tests/support/PointerSizeTest.cpp), so a run that expects 32-bit programs
# fails if it is handed 64-bit ones.

include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  # GoogleTest from its installed sources, built for the target.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(NORVANE_GTEST_LIBS gtest gtest_main)

  # Every Windows test runs in a prefix of its own inside the build tree.
  set(NORVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(NORVANE_WINEARCH win64)
  else()
    set(NORVANE_WINEARCH win32)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
else()
  find_package(GTest REQUIRED)
  set(NORVANE_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

option(NORVANE_TEST_WHOLE_PROGRAMS "Register each test program as one CTest test (all its tests in one process)" OFF)
# A per-test limit covers one test; a whole program runs dozens, and under
# emulation each Wine process start and window close costs seconds.
set(NORVANE_TEST_TIMEOUT 120 CACHE STRING "Time limit in seconds for one test (one process per test)")
set(NORVANE_PROGRAM_TIMEOUT 1500 CACHE STRING "Time limit in seconds for one whole test program")

# The pointer-size check, linked into every test program as objects (a static
# library's unreferenced test would be dropped by the linker).
add_library(norvane_pointer_size_test OBJECT ${CMAKE_SOURCE_DIR}/tests/support/PointerSizeTest.cpp)
target_compile_definitions(norvane_pointer_size_test PRIVATE NORVANE_BUILD_POINTER_BYTES=${CMAKE_SIZEOF_VOID_P})
target_link_libraries(norvane_pointer_size_test PRIVATE ${NORVANE_GTEST_LIBS})

# norvane_add_test_program(NAME [DISPLAY] [PORT80] [LABELS l...])
#   Registers an already built GoogleTest executable, per test or whole (see
#   above). For test programs that need an add_executable of their own.
function(norvane_add_test_program name)
  cmake_parse_arguments(T "DISPLAY;PORT80" "" "LABELS" ${ARGN})
  target_link_libraries(${name} PRIVATE norvane_pointer_size_test)
  set(locks "")
  if(T_DISPLAY)
    list(APPEND locks display)
  endif()
  if(T_PORT80)
    list(APPEND locks port80)
  endif()
  if(NORVANE_TEST_WHOLE_PROGRAMS)
    add_test(NAME ${name} COMMAND ${name})
    # The exit code decides; a failure line decides too, should a program
    # ever end with 0 after a failed test.
    set_tests_properties(${name} PROPERTIES TIMEOUT ${NORVANE_PROGRAM_TIMEOUT}
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]" RESOURCE_LOCK "${locks}" LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 60
      TEST_PREFIX "${name}."
      TEST_LIST ${name}_TESTS
      PROPERTIES TIMEOUT ${NORVANE_TEST_TIMEOUT})
    # Properties holding lists (two locks, two labels) lose their grouping on
    # the way through the discovery, so they are set by a script that CTest
    # runs after the discovered tests have been added.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(WRITE ${script}
      "if(${name}_TESTS)\n"
      "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
      "    RESOURCE_LOCK \"${locks}\" LABELS \"${T_LABELS}\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()

function(norvane_add_gtest name)
  cmake_parse_arguments(T "DISPLAY;PORT80" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${NORVANE_GTEST_LIBS})
  set(flags "")
  if(T_DISPLAY)
    list(APPEND flags DISPLAY)
  endif()
  if(T_PORT80)
    list(APPEND flags PORT80)
  endif()
  norvane_add_test_program(${name} ${flags} LABELS ${T_LABELS})
endfunction()
