/*
 * Turns norvane-cli's arguments into one CommandLine with exactly one action word and at most one
 * --hosts with a non-empty path. --help or --version returns at once when reached, so "status
 * --help" gives Help. An unknown word, a second action or a second --hosts gives BadUsage.
 */
#include "cli/CommandLine.h"

#include <cstring>

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine bad;
  CommandLine result;
  bool haveAction = false;
  bool haveHosts = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      CommandLine help;
      help.action = CommandLine::Action::Help;
      return help;
    }
    if (std::strcmp(arg, "--version") == 0) {
      CommandLine version;
      version.action = CommandLine::Action::Version;
      return version;
    }
    if (std::strcmp(arg, "--hosts") == 0) {
      // An empty path is refused because an empty hostsPath means the system hosts file.
      if (haveHosts || i + 1 >= argc || argv[i + 1][0] == '\0')
        return bad;
      result.hostsPath = argv[++i];
      haveHosts = true;
      continue;
    }
    CommandLine::Action action;
    if (std::strcmp(arg, "status") == 0)
      action = CommandLine::Action::Status;
    else if (std::strcmp(arg, "block") == 0)
      action = CommandLine::Action::Block;
    else if (std::strcmp(arg, "unblock") == 0)
      action = CommandLine::Action::Unblock;
    else
      return bad;
    if (haveAction)
      return bad;
    result.action = action;
    haveAction = true;
  }
  // Only options and no action, e.g. "--hosts x" alone, is BadUsage.
  return haveAction ? result : bad;
}
