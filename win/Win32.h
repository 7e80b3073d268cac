#pragma once
// The one place the window layer includes the platform headers, so every
// file sees the same narrow ("A") API and the same common-controls level.

#ifdef UNICODE
#error "Norvane uses the narrow (A) Win32 functions; build without UNICODE."
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef STRICT
#define STRICT
#endif
#include <windows.h>
#include <commctrl.h>
