/*
 * Binds a template control once; a null exchange or dialog does nothing.
 */
#include "win/DataExchange.h"

#include "win/Wnd.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (!pDX || !pDX->m_pDlgWnd || control.m_hWnd)
    return;
  control.SubclassWindow(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, id));
}
