# The product version, from the project version: NORVANE_VERSION ("3.0", as
# the product shows it) for artefact names, and a generated header,
# NorvaneVersion.h, for the C++ code and the resource script.
if(PROJECT_VERSION_PATCH EQUAL 0)
  set(NORVANE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
else()
  set(NORVANE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/NorvaneVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/NorvaneVersion.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
