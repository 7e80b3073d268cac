#include "controls/LinkAddress.h"

#include <cctype>

namespace {

bool IsAlpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A port after "host:": 1 to 5 digits, then the end or the start of a path, query or fragment.
bool IsPortAt(const std::string& url, std::size_t at) {
  std::size_t end = at;
  while (end < url.size() && IsDigit(url[end]))
    ++end;
  const std::size_t digits = end - at;
  return digits >= 1 && digits <= 5 &&
         (end == url.size() || url[end] == '/' || url[end] == '?' || url[end] == '#');
}

// The scheme's length (the text before ':'), or 0 when the address has none.
std::size_t SchemeLength(const std::string& url) {
  if (url.empty() || !IsAlpha(url[0]))
    return 0;
  std::size_t i = 1;
  while (i < url.size() && (IsAlnum(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.'))
    ++i;
  return i < url.size() && url[i] == ':' ? i : 0;
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<std::string> LinkAddressToOpen(const std::string& url) {
  if (url.empty())
    return std::nullopt;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      return std::nullopt;
  }
  const std::size_t schemeLength = SchemeLength(url);
  if (schemeLength > 0) {
    const std::string scheme = Lower(url.substr(0, schemeLength));
    if (scheme == "http" || scheme == "https")
      return url;
    // "host:port/path" has no scheme; anything else with one is not a web address.
    if (!IsPortAt(url, schemeLength + 1))
      return std::nullopt;
  }
  // Without a scheme it must read as a host name: no path, UNC or drive forms.
  if (!IsAlnum(url[0]) || url.find('\\') != std::string::npos)
    return std::nullopt;
  return "http://" + url;
}
