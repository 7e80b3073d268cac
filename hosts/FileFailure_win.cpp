/*
 * Asks the system for the message; a code with no text becomes "error" and the number.
 */
#include <windows.h>

#include "hosts/FileFailure.h"

std::string SystemErrorText(int code) {
  char text[512];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  if (length == 0)
    return "error " + std::to_string(code);
  std::string out(text, length);
  // Trailing CR, LF and blanks are trimmed, so the text fits after "path: ".
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
    out.pop_back();
  return out;
}
