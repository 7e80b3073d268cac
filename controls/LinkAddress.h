#pragma once
// Which address a link may hand to the shell. Only web addresses are opened:
// http and https as they are, an address without a scheme (a host name and
// path, "www.example.com/page") as http. Everything else (mailto:, file:,
// javascript:, drive paths, UNC paths, ...) is refused, so a link can never
// make the shell run a program or open a local file.

#include <optional>
#include <string>

std::optional<std::string> LinkAddressToOpen(const std::string& url);
