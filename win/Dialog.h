#pragma once
// CDialog: a dialog from a template in the program's resources, run modally.
//
// How a message reaches a member: the dialog procedure (DialogProc) gets
// `this` with WM_INITDIALOG, keeps it in GWLP_USERDATA and hands every later
// message to CWnd::Dispatch: WM_COMMAND notifications and WM_DRAWITEM go first
// to the bound control they concern (CWnd::OnChildNotify), then the class's
// OnWndMsg runs its message map and, failing that, its base's. What no map
// handles goes to the dialog manager's default processing.
//
// Usage:
//
//   class CExampleDlg : public CDialog {
//    public:
//     CExampleDlg() : CDialog(IDD_EXAMPLE) {}
//
//    protected:
//     void DoDataExchange(CDataExchange* pDX) override {
//       CDialog::DoDataExchange(pDX);
//       DDX_Control(pDX, IDC_GO_BUTTON, m_goButton);   // subclasses: PreSubclassWindow runs
//       DDX_Control(pDX, IDC_SITE_LINK, m_siteLink);
//     }
//     BOOL OnInitDialog() override {
//       CDialog::OnInitDialog();                        // binds the controls
//       m_goButton.SetTipTexts("Go", "");
//       m_siteLink.SetLinkUrl("www.example.com");
//       return TRUE;                                    // focus to the first tab stop
//     }
//     bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
//       static const MessageMap kMap{
//           msgmap::Message(WM_HYPERLINK_CLICKED, &CExampleDlg::OnLinkClicked),
//           msgmap::Command(IDC_GO_BUTTON, &CExampleDlg::OnGo),
//           msgmap::CtlColor(&CExampleDlg::OnCtlColor),
//       };
//       return kMap.Dispatch(*this, message, wParam, lParam, result) ||
//              CDialog::OnWndMsg(message, wParam, lParam, result);
//     }
//
//    private:
//     LRESULT OnLinkClicked(WPARAM controlId, LPARAM) { return 0; }
//     void OnGo() { EndDialog(IDOK); }
//     HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
//       HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);  // the link colours itself here
//       if (control->GetDlgCtrlID() == IDC_TITLE) {
//         dc->SetBkMode(TRANSPARENT);
//         return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
//       }
//       return brush;
//     }
//
//     CxShadeButton m_goButton;
//     CStaticHyperLink m_siteLink;
//   };
//
//   CExampleDlg dialog;
//   dialog.DoModal();   // IDOK, IDCANCEL, or -1 if the dialog could not be created

#include "win/DataExchange.h"
#include "win/Dc.h"
#include "win/MessageMap.h"
#include "win/Win32.h"
#include "win/Wnd.h"

class CDialog : public CWnd {
 public:
  // parent null: the owner is the active window of this thread, else the application's main window.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr)
      : m_templateId(templateId), m_parent(parent) {}
  ~CDialog() override;

  // Creates the dialog, disables its owner and runs the layer's own modal loop
  // (pre-translation, then IsDialogMessage) until EndDialog. Returns the
  // EndDialog result, or -1 if the dialog could not be created.
  virtual INT_PTR DoModal();
  // Ends the modal run with result; the window is destroyed when DoModal returns.
  void EndDialog(int result);
  // FALSE: DoDataExchange binds controls. TRUE: the same call in the save direction.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // Default commands: IDOK ends with IDOK, IDCANCEL (Esc, close box, system menu Close) with
  // IDCANCEL.
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // Colour query: offered first to the bound control it concerns (the control may set the text
  // colour and return a brush); otherwise the system's default colours and brush.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

  // The running CDialog that owns window, or null.
  static CDialog* FromDialogHandle(HWND window);
  // In a dialog, the default processing (the dialog manager's) runs after the handler returns.
  LRESULT Default() override;

 protected:
  // Binds the controls (UpdateData(FALSE)). Return TRUE to give the focus to the first tab stop.
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange*) {}
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR DialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleInitDialog();
  void CenterOverOwner();
  HWND FindOwner() const;
  void RunModalLoop();
  bool PreTranslateChain(MSG& message);

  UINT m_templateId;
  CWnd* m_parent;
  bool m_endModal = false;
  int m_modalResult = -1;
  bool m_deferToDefault = false;
};
