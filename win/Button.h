#pragma once
// CButton: a bound button control. An owner-drawn button paints in DrawItem,
// which receives the WM_DRAWITEM that the parent reflects back to it.

#include "win/Wnd.h"

class CButton : public CWnd {
 public:
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}

  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, pushed); }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnReflectedDrawItem(LPDRAWITEMSTRUCT item) { DrawItem(item); }
};
