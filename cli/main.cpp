// norvane-cli: the hosts-file engine and the Block/Unblock sequences from the
// command line, for scripts and for systems without the window.
#include <cstdio>
#include <string>

#ifndef _WIN32
#include <csignal>
#endif

#include "NorvaneVersion.h"
#include "cli/CommandLine.h"
#include "hosts/BlockSequence.h"
#include "hosts/FileFailure.h"
#include "hosts/HostsFile.h"
#include "hosts/OutcomeMessages.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The man page (cli/norvane-cli.1.in) lists the same items with the same
// words; a test compares the two.
void PrintHelp() {
  std::printf(
      "%s\n\n"
      "  status        print BLOCKED or UNBLOCKED\n"
      "  block         add the ad-blocking section to the hosts file\n"
      "  unblock       remove the ad-blocking section from the hosts file\n"
      "  --hosts PATH  work on PATH instead of the system hosts file\n"
      "  --help        print the help and exit\n"
      "  --version     print the version and exit\n\n"
      "Exit status: 0 success, 1 the operation failed (the file is unchanged), 2 bad usage.\n",
      kUsageLine);
}

int Report(bool succeeded, const char* successText, const char* failureText) {
  if (succeeded) {
    std::printf("%s\n", successText);
    return std::fflush(stdout) == 0 ? kExitSuccess : kExitFailed;
  }
  std::fprintf(stderr, "%s\n", failureText);
  // Then the reason, as the system gave it.
  const std::string reason = DescribeFileFailure(LastFileFailure());
  if (!reason.empty())
    std::fprintf(stderr, "%s\n", reason.c_str());
  return kExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifndef _WIN32
  // Past a file-size limit a write should fail and be undone, not kill the
  // process halfway through.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  const CommandLine command = ParseCommandLine(argc, argv);
  if (command.action == CommandLine::Action::BadUsage) {
    std::fprintf(stderr, "%s\n", kUsageLine);
    return kExitUsage;
  }
  if (command.action == CommandLine::Action::Help) {
    PrintHelp();
    return kExitSuccess;
  }
  if (command.action == CommandLine::Action::Version) {
    std::printf("norvane-cli %s\n", NORVANE_VERSION);
    return kExitSuccess;
  }

  char systemPath[kHostsPathSize];
  const char* path = command.hostsPath.c_str();
  if (command.hostsPath.empty()) {
    if (GetHostsFilePath(systemPath, sizeof systemPath) == 0) {
      std::fprintf(stderr, "norvane-cli: the system hosts file cannot be located\n");
      return kExitFailed;
    }
    path = systemPath;
  }

  switch (command.action) {
    case CommandLine::Action::Status:
      std::printf("%s\n", IsAdBlockActive(path) ? "BLOCKED" : "UNBLOCKED");
      return kExitSuccess;
    case CommandLine::Action::Block: {
      const SequenceResult result = RunBlockSequence(path);
      FinishSequence(path, result);
      return Report(result.succeeded != 0, kBlockSucceededText, kBlockFailedText);
    }
    case CommandLine::Action::Unblock: {
      const SequenceResult result = RunUnblockSequence(path);
      FinishSequence(path, result);
      return Report(result.succeeded != 0, kUnblockSucceededText, kUnblockFailedText);
    }
    default:
      return kExitUsage;
  }
}
