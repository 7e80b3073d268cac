#pragma once
// Dialog data exchange: binds template controls to member objects.

#include "win/Win32.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

// Binds control id of the dialog to control by subclassing it, which runs the
// control's PreSubclassWindow. A control bound already, or an id the template
// lacks, is left as it is.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
