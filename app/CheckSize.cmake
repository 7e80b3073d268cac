# cmake -DFILE=PATH -DLIMIT=BYTES -P CheckSize.cmake
# Fails when the file is larger than the limit, and says by how much.
file(SIZE "${FILE}" size)
if(size GREATER LIMIT)
  math(EXPR over "${size} - ${LIMIT}")
  message(FATAL_ERROR "${FILE} is ${size} bytes, ${over} over its limit of ${LIMIT}")
endif()
message(STATUS "${FILE}: ${size} bytes (limit ${LIMIT})")
