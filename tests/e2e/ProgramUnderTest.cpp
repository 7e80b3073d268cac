/*
 * Chooses the program the driver runs: an environment variable when it is set and non-empty,
 * otherwise the value built in. The path becomes a Wine path, and the caption follows the site
 * host.
 */
#include "tests/e2e/ProgramUnderTest.h"

#include <cstdlib>

#include "SiteHost.h"
#include "tests/e2e/WindowProbe.h"

namespace probe {

namespace {
std::string Setting(const char* name, const char* builtIn) {
  const char* value = std::getenv(name);
  return value && *value ? value : builtIn;
}
}  // namespace

std::string ProgramPath() {
  return WinePath(Setting("NORVANE_E2E_EXE", NORVANE_EXE_PATH).c_str());
}

std::string ProgramSiteHost() {
  return Setting("NORVANE_E2E_SITE_HOST", NORVANE_SITE_HOST);
}

std::string ProgramMainCaption() {
  return "Norvane - " + ProgramSiteHost();
}

}  // namespace probe
