// A dialog holding set-up shade buttons and links, opened and closed many
// times: the layer's live GDI/USER objects return to where they were. Also
// the usage example of win/Dialog.h, built and run as written there.
#include <gtest/gtest.h>

#include "tests/widgets/WidgetsDialog.h"
#include "win/GuiObjectCount.h"

namespace {

void SetUpLikeTheMainWindow(WidgetsDialog& d) {
  d.m_push.SetCaptionFont("Tahoma", 19, 900, 0, 0);
  for (CxShadeButton* button : {&d.m_push, &d.m_check, &d.m_radioA, &d.m_flat}) {
    button->SetTipTexts("Tip", "");
    button->BuildShades();
    button->SetCaptionColors(RGB(0, 0, 0), RGB(255, 0, 0));
    button->SetIcons(IDI_TEST_NORMAL, kIconAtLeft, IDI_TEST_DISABLED, IDI_TEST_HOVER);
  }
  d.m_push.SetIcons(IDI_TEST_NORMAL, kIconCentred, IDI_TEST_NORMAL,
                    IDI_TEST_HOVER);  // again, as on a status change
  d.m_link.EnableTip(true);
  d.m_link.SetTipText("Link tip");
  d.m_link.SetLinkUrl("127.0.0.1/norvane-tool.php");
}

TEST(DialogCycles, OpenAndCloseManyTimesLeavesNoLayerObjects) {
  const long before = LiveGuiObjects();
  long during = 0;
  for (int i = 0; i < 40; ++i) {
    WidgetsDialog dialog;
    dialog.onInit = SetUpLikeTheMainWindow;
    dialog.RunWith([&](WidgetsDialog& d) {
      d.m_push.RedrawWindow();  // a real paint through WM_DRAWITEM
      // The pointer over every button and the link: each makes its tooltip window.
      for (CxShadeButton* button : {&d.m_push, &d.m_check, &d.m_radioA, &d.m_flat})
        button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
      MSG move{d.m_link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), 0, {0, 0}};
      d.m_link.PreTranslateMessage(&move);
      d.m_link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
      d.m_link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0xFFF0, 0xFFF0));
      during = LiveGuiObjects();
    });
  }
  // Fonts, icons, tooltip windows were really held while the dialog was open.
  EXPECT_GT(during, before + 10);
  EXPECT_EQ(LiveGuiObjects(), before);
}

// ---- the usage example of win/Dialog.h
// ------------------------------------------------------------

class CExampleDlg : public CDialog {
 public:
  CExampleDlg() : CDialog(IDD_EXAMPLE) {}
  int linkClicks = 0;
  bool went = false;
  COLORREF titleColourSeen = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GO_BUTTON, m_goButton);  // subclasses: PreSubclassWindow runs
    DDX_Control(pDX, IDC_SITE_LINK, m_siteLink);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();  // binds the controls
    m_goButton.SetTipTexts("Go", "");
    m_siteLink.SetLinkUrl("www.example.com");
    m_siteLink.SetNotifyParent(true);
    PostMessage(WM_APP);
    return TRUE;  // focus to the first tab stop
  }
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    static const MessageMap kMap{
        msgmap::Message(WM_HYPERLINK_CLICKED, &CExampleDlg::OnLinkClicked),
        msgmap::Command(IDC_GO_BUTTON, &CExampleDlg::OnGo),
        msgmap::CtlColor(&CExampleDlg::OnCtlColor),
        msgmap::Message(WM_APP, &CExampleDlg::OnScript),
    };
    return kMap.Dispatch(*this, message, wParam, lParam, result) ||
           CDialog::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  LRESULT OnLinkClicked(WPARAM controlId, LPARAM) {
    if (controlId == IDC_SITE_LINK)
      ++linkClicks;
    return 0;
  }
  void OnGo() {
    went = true;
    EndDialog(IDOK);
  }
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);  // the link colours itself here
    if (control->GetDlgCtrlID() == IDC_TITLE) {
      dc->SetBkMode(TRANSPARENT);
      return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return brush;
  }
  LRESULT OnScript(WPARAM, LPARAM) {
    // The link's own colour comes through the dialog's OnCtlColor and its base.
    HDC dc = ::GetDC(m_hWnd);
    SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(m_siteLink.m_hWnd));
    titleColourSeen = ::GetTextColor(dc);
    ::ReleaseDC(m_hWnd, dc);
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SITE_LINK, STN_CLICKED),
                reinterpret_cast<LPARAM>(m_siteLink.m_hWnd));
    // A real click on the Go button: BN_CLICKED reaches OnGo.
    ::PostMessageA(m_goButton.m_hWnd, BM_CLICK, 0, 0);
    return 0;
  }

  CxShadeButton m_goButton;
  CStaticHyperLink m_siteLink;
};

TEST(DialogExample, RunsAsDocumented) {
  CExampleDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.went);
  EXPECT_EQ(dialog.linkClicks, 1);
  EXPECT_EQ(dialog.titleColourSeen, RGB(240, 255, 220));  // the link colour of a new link
}

}  // namespace
