#pragma once
#include <string>

// What norvane-cli was asked to do.
struct CommandLine {
  enum class Action { Status, Block, Unblock, Help, Version, BadUsage };
  Action action = Action::BadUsage;
  std::string hostsPath;  // empty: the system hosts file
};

// norvane-cli status|block|unblock [--hosts PATH] | --help | --version
// --help and --version win wherever they stand, as with most tools.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

constexpr const char kUsageLine[] =
    "usage: norvane-cli status|block|unblock [--hosts PATH] | --help | --version";
