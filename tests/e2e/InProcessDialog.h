#pragma once
// Runs one of this process's dialogs modally for a test: once it is up,
// inspect is called with its window, then the dialog is cancelled.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

// Calls inspect with the active window 200 ms from now, then cancels that
// window; ClearDialogInspection forgets inspect again.
void InspectThenCancelActiveDialog(std::function<void(HWND)> inspect);
void ClearDialogInspection();

template <class Dialog>
void RunDialog(std::function<void(HWND)> inspect) {
  InspectThenCancelActiveDialog(std::move(inspect));
  Dialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ClearDialogInspection();
}
