# The Debian package of the Linux command-line front end, built by CPack
# (scripts/release.sh runs it): norvane-cli in /usr/bin and its manual page.
# Archive members get fixed owners (root) from CPack and fixed times from
# SOURCE_DATE_EPOCH; xz, unlike gzip, writes no time of its own.
if(WIN32 OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvane-cli)
set(CPACK_PACKAGE_VERSION ${NORVANE_VERSION})
set(CPACK_PACKAGE_VENDOR Brackwell)
set(CPACK_PACKAGE_CONTACT "Brackwell <help@norvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block or unblock advertising servers in the hosts file")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "norvane-cli appends a marked section of redirect lines for known ad servers\nto the hosts file, and removes it again. It is the command-line front end\nof Norvane, a Windows program, and works on the same section.")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 1)
include(CPack)
