# Shade button and hyperlink control.
# The window-free decisions build everywhere; the controls themselves in the Windows build.
add_library(norvane_widgets_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ShadeButtonModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureScale.cpp)
target_include_directories(norvane_widgets_core PUBLIC ${CMAKE_SOURCE_DIR})

if(WIN32)
  add_library(norvane_widgets STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CxShadeButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CxShadeButtonDraw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScaledPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaticHyperLink.cpp)
  target_link_libraries(norvane_widgets PUBLIC norvane_widgets_core norvane_win norvane_shading)
endif()
