# The site host setting (NORVANE_SITE_HOST) names the server of the update
# check, which always connects to port 80, and goes into the links' addresses,
# the caption and the resource script. Only a bare host name or an IPv4
# address works in all of them: a port, a path or a scheme would be shown in
# the links while the update check silently asks a server that does not exist.

# Sets OUT to an empty string when VALUE is a usable site host, else to the reason.
function(norvane_site_host_problem value out)
  string(LENGTH "${value}" length)
  if(length EQUAL 0)
    set(problem "it is empty")
  elseif(value MATCHES "[ \t\r\n]")
    set(problem "it holds a blank")
  elseif(value MATCHES "://")
    set(problem "it holds a scheme; give the host alone")
  elseif(value MATCHES ":")
    set(problem "it holds a ':' (a port?); the update check always uses port 80")
  elseif(value MATCHES "/")
    set(problem "it holds a '/'; give the host alone, without a path")
  elseif(length GREATER 253)
    set(problem "it is longer than 253 characters")
  elseif(value MATCHES "^[0-9.]+$")
    # Only digits and dots: it has to be a dotted IPv4 address, four numbers
    # 0 to 255 without leading zeros (some resolvers read those as octal).
    if(NOT value MATCHES "^(0|[1-9][0-9]?[0-9]?)\\.(0|[1-9][0-9]?[0-9]?)\\.(0|[1-9][0-9]?[0-9]?)\\.(0|[1-9][0-9]?[0-9]?)$")
      set(problem "it is not a dotted IPv4 address")
    else()
      foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
        if(part GREATER 255)
          set(problem "an IPv4 address has numbers from 0 to 255")
        endif()
      endforeach()
    endif()
  else()
    # A host name: dot-separated labels of letters, digits and inner hyphens.
    set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
    if(NOT value MATCHES "^${label}(\\.${label})*$")
      set(problem "it is not a host name (letters, digits, inner hyphens, dots between labels)")
    else()
      string(REPLACE "." ";" labels "${value}")
      foreach(part IN LISTS labels)
        string(LENGTH "${part}" partLength)
        if(partLength GREATER 63)
          set(problem "a label of a host name is at most 63 characters")
        endif()
      endforeach()
    endif()
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()

# Stops the configuration when VALUE is not a usable site host.
function(norvane_check_site_host value)
  norvane_site_host_problem("${value}" problem)
  if(problem)
    message(FATAL_ERROR "NORVANE_SITE_HOST '${value}' cannot be used: ${problem}.")
  endif()
endfunction()
