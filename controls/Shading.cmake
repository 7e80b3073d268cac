# Palette bitmap and shading: portable core, plus the GDI drawing in the Windows build.
set(_shading_sources
  ${CMAKE_CURRENT_LIST_DIR}/PaletteDib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shade.cpp)
if(WIN32)
  list(APPEND _shading_sources
    ${CMAKE_CURRENT_LIST_DIR}/PaletteDibDraw_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShadedBackground.cpp)
endif()
add_library(norvane_shading STATIC ${_shading_sources})
target_include_directories(norvane_shading PUBLIC ${CMAKE_SOURCE_DIR})
if(WIN32)
  target_link_libraries(norvane_shading PUBLIC gdi32)
endif()
if(WIN32)
  # The GDI parts live in norvane_shading itself; this name is kept for callers that link it.
  add_library(norvane_shading_win INTERFACE)
  target_link_libraries(norvane_shading_win INTERFACE norvane_shading)
endif()
