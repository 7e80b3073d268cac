# Test helpers shared by every subsystem's tests.
#
# norvane_add_gtest(NAME SOURCES src... [LIBS lib...] [DISPLAY] [PORT80] [LABELS l...])
#   Builds a GoogleTest executable and registers each of its tests with CTest.
#   Natively it runs as is; in the Windows build it runs under Wine through the
#   wrapper set as the cross-compiling emulator. DISPLAY marks tests that use
#   the X display (windows, mouse, pixels): they take a shared lock so that two
#   of them never move the one pointer at the same time. PORT80 marks tests
#   that bind 127.0.0.1:80 or start an update check (Norvane.exe, or its main
#   dialog in process): they take the lock "port80", so that no request of
#   one test reaches another test's server.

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

function(norvane_add_gtest name)
  cmake_parse_arguments(T "DISPLAY;PORT80" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${NORVANE_GTEST_LIBS})
  set(locks "")
  if(T_DISPLAY)
    list(APPEND locks display)
  endif()
  if(T_PORT80)
    list(APPEND locks port80)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${name}."
    TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT 120)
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
endfunction()
