# The site host check, run with cmake -P: a table of values it must take and
# values it must refuse, then one real configuration of the project with a
# host:port, which must stop before anything is built.
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder> -P SiteHostCheckTest.cmake
cmake_policy(VERSION 3.20)
include(${SOURCE_DIR}/cmake/SiteHost.cmake)

set(accepted
  "127.0.0.1" "0.0.0.0" "255.255.255.255" "10.20.30.40"
  "localhost" "www.norvane.example" "Norvane.Example" "a" "x-1.example" "123.example"
  "xn--bcher-kva.example")
set(refused
  "" " " "www.norvane.example " " www.norvane.example" "www norvane.example" "www.norvane.example\t"
  "127.0.0.1:80" "www.norvane.example:8080" "[::1]" "::1"
  "http://www.norvane.example" "https://www.norvane.example" "//www.norvane.example"
  "www.norvane.example/" "www.norvane.example/path" "/"
  "256.1.1.1" "1.2.3" "1.2.3.4.5" "01.2.3.4" "1..2.3"
  "-bad.example" "bad-.example" ".example" "example." "a..b" "under_score.example"
  "user@www.norvane.example" "www.norvane.example?x" "quote\"d")
string(REPEAT "a" 64 longLabel)
list(APPEND refused "${longLabel}.example")

set(failures 0)
foreach(value IN LISTS accepted)
  norvane_site_host_problem("${value}" problem)
  if(problem)
    message(SEND_ERROR "refused a good site host '${value}': ${problem}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
# The list holds an empty entry on purpose; IN LISTS keeps it.
foreach(value IN LISTS refused)
  norvane_site_host_problem("${value}" problem)
  if(NOT problem)
    message(SEND_ERROR "accepted a bad site host '${value}'")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# The real configuration refuses a host with a port, and says why.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -DNORVANE_SITE_HOST=127.0.0.1:8080
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(SEND_ERROR "configuring with NORVANE_SITE_HOST=127.0.0.1:8080 succeeded")
  math(EXPR failures "${failures} + 1")
elseif(NOT errors MATCHES "NORVANE_SITE_HOST '127.0.0.1:8080' cannot be used")
  message(SEND_ERROR "configuring with a port failed for another reason:\n${errors}")
  math(EXPR failures "${failures} + 1")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

list(LENGTH accepted acceptedCount)
list(LENGTH refused refusedCount)
message(STATUS "site host check: ${acceptedCount} taken, ${refusedCount} refused, ${failures} wrong")
