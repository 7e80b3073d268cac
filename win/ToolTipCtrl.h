#pragma once
// CToolTipCtrl: an owning tooltip window. The window is destroyed with the
// object, or earlier with its owner (the top-level window of its parent); the
// object notices either way and counts the window as released.

#include "win/Wnd.h"

class CToolTipCtrl : public CWnd {
 public:
  CToolTipCtrl() = default;
  ~CToolTipCtrl() override;

  // A tooltip window owned by parent with WS_POPUP | style. TRUE if created.
  BOOL Create(CWnd* parent, DWORD style = 0);
  // window's whole area as the tool when rect is null and toolId 0 (identified by its handle);
  // otherwise rect (client coordinates of window) as tool toolId.
  BOOL AddTool(CWnd* window, const char* text, const RECT* rect = nullptr, UINT_PTR toolId = 0);
  void UpdateTipText(const char* text, CWnd* window, UINT_PTR toolId = 0);
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
  void RelayEvent(MSG* message) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
  }
  int SetMaxTipWidth(int width) {
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width));
  }
  void Pop() { SendMessage(TTM_POP); }
  void Update() { SendMessage(TTM_UPDATE); }
  // The text of the tool, for tests and diagnostics; empty when there is none.
  void GetText(char* buffer, int size, CWnd* window, UINT_PTR toolId = 0) const;
  BOOL DestroyWindow();

 protected:
  void PostNcDestroy() override;

 private:
  static void FillToolInfo(TTTOOLINFOA& info, CWnd* window, UINT_PTR toolId);
};
