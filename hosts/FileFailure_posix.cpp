/*
 * Returns strerror's text for the errno value.
 */
#include <cstring>

#include "hosts/FileFailure.h"

std::string SystemErrorText(int code) {
  return std::strerror(code);
}
