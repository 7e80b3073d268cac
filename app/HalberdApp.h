#pragma once
// CHalberdApp: Norvane's application object. Its only work is to run the
// main dialog modally; when the dialog ends, the program ends.

#include "win/WinApp.h"

class CHalberdApp : public CWinApp {
 public:
  // FALSE: the program ends when the dialog does, without a message loop of its own.
  BOOL InitInstance() override;
};
