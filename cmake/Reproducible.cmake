# The same sources give the same bytes wherever and whenever they are built:
# no build paths in the objects and no link time in the PE header. The
# compiler takes __DATE__ and __TIME__ from SOURCE_DATE_EPOCH when it is set
# (scripts/release.sh sets it to the commit's time).
if(NOT MSVC)
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
endif()
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
