#pragma once
// Which Norvane.exe the end-to-end driver starts, and the web site host it
// was built with (its main window's caption and the About dialog name it).
// By default the Norvane.exe of the driver's own build tree; the variables
// NORVANE_E2E_EXE (a Unix or Windows path) and NORVANE_E2E_SITE_HOST name
// another build instead, such as the shipped one of a release.

#include <string>

namespace probe {

std::string ProgramPath();  // a Windows path
std::string ProgramSiteHost();
std::string ProgramMainCaption();

}  // namespace probe
