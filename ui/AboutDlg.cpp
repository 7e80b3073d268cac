#include "ui/AboutDlg.h"

#include "SiteHost.h"
#include "controls/Shade.h"
#include "controls/ShadedBackground.h"
#include "resource.h"
#include "win/PaintDc.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_TITLE, m_titleLabel);
  DDX_Control(pDX, IDC_SITE_LINK, m_siteLink);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // No scheme: the same product page the main window's version link opens.
  m_siteLink.SetLinkUrl(NORVANE_PRODUCT_PAGE_NO_SCHEME);
  m_siteLink.SetLinkColor(RGB(0, 0, 102));
  m_siteLink.EnableTip(true);
  m_siteLink.SetTipText("Click here to get the latest version of Norvane");

  // Above 96 DPI the picture and the emblem are made for the dialog's size.
  m_scale = DialogScale(m_hWnd);
  if (m_scale.ScalesPictures()) {
    m_scaledPicture = m_scale.ShowBitmap(FindPictureStatic(m_hWnd, SS_BITMAP), IDB_ABOUT_PICTURE);
    m_scaledEmblem = m_scale.ShowIcon(FindPictureStatic(m_hWnd, SS_ICON), IDI_EMBLEM);
  }

  // A null font (creation failed) makes the label fall back to the system font.
  m_titleFont.CreateFontA(m_scale.FontHeight(16), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                          ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          ANTIALIASED_QUALITY, 0, "MS Shell Dlg");
  m_titleLabel.SetFont(m_titleFont, TRUE);
  return TRUE;
}

bool CAboutDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMap kMap{
      msgmap::Paint(&CAboutDlg::OnPaint),
      msgmap::CtlColor(&CAboutDlg::OnCtlColor),
  };
  return kMap.Dispatch(*this, message, wParam, lParam, result) ||
         CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CAboutDlg::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  PaintShadedBackground(dc.GetSafeHdc(), m_background, Cushion, client.right - client.left,
                        client.bottom - client.top);
}

HBRUSH CAboutDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
  // The site link sets its own colours here, through the reflected query.
  HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);
  switch (control ? control->GetDlgCtrlID() : 0) {
    case IDC_ABOUT_TITLE:
    case IDC_ABOUT_AUTHOR:
    case IDC_SITE_LINK:
    case IDC_ABOUT_CONTACT:
    case IDC_ABOUT_NOTICE:
    case IDC_ABOUT_LICENSE:
      // Text over the shaded background: draw the letters only. The stock
      // brush belongs to the system and is never deleted.
      dc->SetBkMode(TRANSPARENT);
      return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    default:
      return brush;
  }
}
