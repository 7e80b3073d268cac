// Runs the real norvane-cli binary, as a script would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "NorvaneVersion.h"
#include "cli/CommandLine.h"
#include "hosts/BlockSection.h"
#include "hosts/FileFailure.h"
#include "hosts/OutcomeMessages.h"
#include "tests/hosts/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace {

// Exit status and the two captured streams of one run.
struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Wraps a value in double quotes so that paths with spaces stay one shell argument.
std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// The path comes from the build. On Windows its forward slashes become backslashes before the
// command is built.
std::string CliPath() {
  std::string path = NORVANE_CLI_PATH;
#ifdef _WIN32
  for (char& c : path)
    if (c == '/')
      c = '\\';
#endif
  return path;
}

class CliTest : public ::testing::Test {
 protected:
  // Runs the binary through the shell with stdout and stderr redirected into files in the
  // temporary folder, then reads and deletes those files. A later folder.Listing() therefore shows
  // only what the program itself left.
  CliRun Run(const std::string& args) {
    const std::string out = folder.File("stdout.txt");
    const std::string err = folder.File("stderr.txt");
    std::string command = Quoted(CliPath()) + " " + args + " >" + Quoted(out) + " 2>" + Quoted(err);
#ifdef _WIN32
    // cmd.exe /c drops the outermost pair of quotes.
    command = "\"" + command + "\"";
#endif
    const int status = std::system(command.c_str());
    CliRun run;
#ifdef _WIN32
    run.exitCode = status;
#else
    // On POSIX, std::system returns a wait status. A process that did not exit normally is
    // reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    run.out = Slurp(out);
    run.err = Slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
  }

  // Output as the program prints it: text-mode line ends on Windows.
  static std::string Printed(const std::string& text) {
    return Lines(text + "\n");
  }

  // Members are initialized in declaration order, so folder must be declared before hosts and
  // hostsArg, which use it.
  TempFolder folder;
  std::string hosts = folder.File("hosts");
  std::string hostsArg = "--hosts " + Quoted(hosts);
};

TEST_F(CliTest, StatusBlockUnblockRoundTrip) {
  WriteBytes(hosts, Lines("127.0.0.1 localhost\n"));
  // The file exists but has no section yet.
  CliRun r = Run("status " + hostsArg);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Printed("UNBLOCKED"));

  r = Run("block " + hostsArg);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Printed(kBlockSucceededText));
  EXPECT_EQ(r.err, "");
  // Block keeps the user's bytes and appends the section in the system's line ends.
  EXPECT_EQ(Slurp(hosts), Lines("127.0.0.1 localhost\n") + BuildBlockSection(kSystemLineEnds));

  // The option may come before the action.
  r = Run(hostsArg + " status");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Printed("BLOCKED"));

  r = Run("unblock " + hostsArg);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Printed(kUnblockSucceededText));
  // Stripping removes everything from the start line on. The section's leading line feed stays
  // behind as a blank line after localhost.
  EXPECT_EQ(Slurp(hosts), Lines("127.0.0.1 localhost\n\n"));
}

TEST_F(CliTest, FailureGoesToStderrWithExitOneAndTheReasonAndChangesNothing) {
#ifdef _WIN32
  // The expected reason comes from the system's own message for the error code rather than a fixed
  // English text.
  const std::string missing = SystemErrorText(ERROR_FILE_NOT_FOUND);
  const std::string directory = SystemErrorText(ERROR_ACCESS_DENIED);  // "Access is denied."
#else
  const std::string missing = "No such file or directory";
  const std::string directory = "Is a directory";
#endif
  // The hosts file was never written in this test.
  CliRun r = Run("unblock " + hostsArg);  // no such file
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  // stderr holds the failure line, then a "path: reason" line.
  EXPECT_EQ(r.err, Printed(kUnblockFailedText) + Printed(hosts + ": " + missing));

  r = Run("block --hosts " + Quoted(folder.Path()));  // a directory
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, Printed(kBlockFailedText) + Printed(folder.Path() + ": " + directory));
  // The capture files are already removed, so an empty listing means the failed block created
  // nothing.
  EXPECT_EQ(folder.Listing(), "");
}

TEST_F(CliTest, BadUsageExitsTwoWithOneUsageLine) {
  // Each case starts a process (slow under Wine); the parser test has the rest.
  for (const char* args : {"", "stat", "status --hosts"}) {
    const CliRun r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(r.err, Printed(kUsageLine)) << args;
  }
  const CliRun help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  // Help exits 0, and its output on stdout begins with the usage line.
  EXPECT_EQ(help.out.rfind(kUsageLine, 0), 0u);
}

TEST(CommandLineParse, AcceptsTheActionAndPathInEitherOrder) {
  const char* a[] = {"norvane-cli", "--hosts", "/x/hosts", "unblock"};
  // argc counts argv[0], the program name, which the parser is given like a real argv.
  CommandLine c = ParseCommandLine(4, a);
  EXPECT_EQ(c.action, CommandLine::Action::Unblock);
  EXPECT_EQ(c.hostsPath, "/x/hosts");

  const char* b[] = {"norvane-cli", "status"};
  c = ParseCommandLine(2, b);
  EXPECT_EQ(c.action, CommandLine::Action::Status);
  // Without --hosts, the path is left empty.
  EXPECT_EQ(c.hostsPath, "");

  // Repeated --hosts, an empty path, two actions, a dangling --hosts and an unknown option are
  // each BadUsage. --help after an action still gives Help.
  const char* d[] = {"norvane-cli", "block", "--hosts", "p", "--hosts", "q"};
  EXPECT_EQ(ParseCommandLine(6, d).action, CommandLine::Action::BadUsage);
  const char* e[] = {"norvane-cli", "block", "--hosts", ""};
  EXPECT_EQ(ParseCommandLine(4, e).action, CommandLine::Action::BadUsage);
  const char* f[] = {"norvane-cli", "status", "unblock"};
  EXPECT_EQ(ParseCommandLine(3, f).action, CommandLine::Action::BadUsage);
  const char* g[] = {"norvane-cli", "--hosts"};
  EXPECT_EQ(ParseCommandLine(2, g).action, CommandLine::Action::BadUsage);
  const char* h[] = {"norvane-cli", "status", "--frobnicate"};
  EXPECT_EQ(ParseCommandLine(3, h).action, CommandLine::Action::BadUsage);
  const char* i[] = {"norvane-cli", "unblock", "--help"};
  EXPECT_EQ(ParseCommandLine(3, i).action, CommandLine::Action::Help);
}

}  // namespace

namespace {

TEST_F(CliTest, VersionPrintsTheProjectVersion) {
  for (const char* args : {"--version", "status --version"}) {
    const CliRun r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << args;
    EXPECT_EQ(r.out, Printed(std::string("norvane-cli ") + NORVANE_VERSION)) << args;
    EXPECT_EQ(r.err, "") << args;
  }
}

TEST(CommandLineParse, HelpAndVersionWinWhereverTheyStand) {
  struct Case {
    std::vector<const char*> args;
    CommandLine::Action action;
  };
  // The first of an error, --help or --version decides, reading left to right. --frobnicate before
  // --version is BadUsage; after it, Version wins. Neither "-v" nor a bare "version" is accepted.
  const Case cases[] = {
      {{"--version"}, CommandLine::Action::Version},
      {{"block", "--hosts", "p", "--version"}, CommandLine::Action::Version},
      {{"--frobnicate", "--version"}, CommandLine::Action::BadUsage},  // the first fault wins
      {{"--version", "--frobnicate"}, CommandLine::Action::Version},
      {{"--version", "--help"}, CommandLine::Action::Version},
      {{"--help", "--version"}, CommandLine::Action::Help},
      {{"-v"}, CommandLine::Action::BadUsage},
      {{"version"}, CommandLine::Action::BadUsage},
  };
  for (const Case& c : cases) {
    // Every case gets a program name in front, as a real argv has.
    std::vector<const char*> argv{"norvane-cli"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data()).action, c.action)
        << c.args.front() << " ... (" << c.args.size() << " arguments)";
  }
}

}  // namespace
