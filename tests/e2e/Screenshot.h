#pragma once
// Saves what the screen shows of a window's client area as a 24-bit
// BMP file, so that a person can look at the windows after a test run.

#include <windows.h>

#include <string>

// Writes <directory>\<name>.bmp and returns its path, or "" on failure.
std::string SaveWindowScreenshot(HWND window, const std::string& directory, const char* name);
