#include "ui/HalberdDlg.h"

#include <string>

#include "SiteHost.h"
#include "controls/LinkAddress.h"
#include "controls/Shade.h"
#include "controls/ShadedBackground.h"
#include "hosts/HostsPath.h"
#include "resource.h"
#include "ui/AboutDlg.h"
#include "ui/DpiPictures.h"
#include "update/VersionCheck.h"
#include "win/PaintDc.h"
#include "win/Resources.h"
#include "win/ShellOpen.h"

namespace {

// The banner control's size in dialog units.
constexpr int kBannerWidthDlu = 343;
constexpr int kBannerHeightDlu = 63;

// Fonts of the main window: positive heights are cell heights, given for 96
// DPI and grown with the screen's DPI.
void MakeFont(CFont& font, const char* face, int height, int weight) {
  font.CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, face);
}

}  // namespace

CHalberdDlg::CHalberdDlg() : CDialog(IDD_NORVANE_DIALOG, nullptr) {
  m_appIcon = ::LoadIconW(ResourceModule(), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CHalberdDlg::~CHalberdDlg() {
  if (m_versionAnnouncer)
    m_versionAnnouncer->Detach();
}

void CHalberdDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_HELP_LINK, m_helpLink);
  DDX_Control(pDX, IDC_ABOUT_LINK, m_aboutLink);
  DDX_Control(pDX, IDC_TOGGLE_BUTTON, m_toggleButton);
  DDX_Control(pDX, IDC_VERSION_LINK, m_versionLink);
  DDX_Control(pDX, IDC_CLOSE_BUTTON, m_closeButton);
  DDX_Control(pDX, IDC_HELP_BUTTON, m_helpButton);
  DDX_Control(pDX, IDC_STATUS_BUTTON, m_statusButton);
  DDX_Control(pDX, IDC_STATUS_CAPTION, m_statusLabel);
  DDX_Control(pDX, IDC_BLOCKED_LABEL, m_blockedLabel);
  DDX_Control(pDX, IDC_HIDDEN_BUTTON, m_hiddenButton);
  DDX_Control(pDX, IDC_UNBLOCKED_LABEL, m_unblockedLabel);
  DDX_Control(pDX, IDC_TOOLS_LINK, m_toolsLink);
}

BOOL CHalberdDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (HMENU systemMenu = GetSystemMenu(FALSE)) {
    const std::string aboutText = LoadResourceString(IDS_ABOUTBOX);
    if (!aboutText.empty()) {
      ::AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
      ::AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
    }
  }
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_appIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_appIcon));

  GetHostsFilePath(m_hostsPath, sizeof m_hostsPath);

  SetUpPictures();
  SetUpLinks();
  SetUpButtons();
  SetUpFonts();
  RefreshAdStatus();

  // The update check runs on its own; the worker reaches this window only
  // through the announcer, which posts WM_VERSION_ANNOUNCED.
  // It fetches once the window has painted itself for the first time.
  m_versionAnnouncer =
      std::make_shared<VersionAnnouncer>(m_hWnd, WM_VERSION_ANNOUNCED, /*waitForFirstPaint=*/true);
  StartVersionCheck(m_versionAnnouncer);
  return TRUE;
}

// Above 96 DPI the banner is made for its control's size and the buttons'
// icons for theirs; at 96 DPI the stored pictures are shown as they are.
void CHalberdDlg::SetUpPictures() {
  m_scale = DialogScale(m_hWnd);
  if (!m_scale.ScalesPictures())
    return;
  RECT banner{0, 0, kBannerWidthDlu, kBannerHeightDlu};
  ::MapDialogRect(m_hWnd, &banner);
  m_scaledBanner = m_scale.ShowBitmap(::GetDlgItem(m_hWnd, IDC_BANNER), IDB_BANNER,
                                      PictureSize{banner.right, banner.bottom});
  auto loader = [scale = m_scale](WORD number) { return scale.LoadIcon(number); };
  m_toggleButton.SetIconLoader(loader);
  m_statusButton.SetIconLoader(loader);
  m_helpButton.SetIconLoader(loader);
}

// Steps 5 to 11 of the start-up: link fonts, addresses, colours and tips.
// Setting a font replaces the underlined one a link makes when it is bound.
void CHalberdDlg::SetUpLinks() {
  MakeFont(m_linkFont, "Tahoma", m_scale.FontHeight(12), FW_SEMIBOLD);
  m_helpLink.SetFont(m_linkFont, TRUE);
  m_aboutLink.SetFont(m_linkFont, TRUE);
  m_aboutLink.SetNotifyParent(true);

  m_helpLink.SetLinkUrl(NORVANE_PRODUCT_PAGE_NO_SCHEME);
  m_helpLink.EnableTip(true);
  m_helpLink.SetTipText("Click here to get the latest version of 'Norvane'");

  MakeFont(m_boldLinkFont, "MS Shell Dlg", m_scale.FontHeight(12), FW_BOLD);
  m_versionLink.SetFont(m_boldLinkFont, TRUE);
  m_versionLink.SetLinkUrl(NORVANE_PRODUCT_PAGE_URL);
  m_versionLink.EnableTip(true);
  m_versionLink.SetLinkColor(RGB(0, 0, 0));
  m_versionLink.SetTipText("Download New version of Norvane");

  m_toolsLink.SetFont(m_boldLinkFont, TRUE);
  m_toolsLink.SetLinkUrl(NORVANE_DOWNLOAD_PAGE_URL);
  m_toolsLink.EnableTip(true);
  m_toolsLink.SetLinkColor(RGB(96, 96, 96));
  m_toolsLink.SetHoverColor(RGB(255, 0, 0));
  m_toolsLink.SetTipText("Get 100's of Free Security Tools from Brackwell");
}

// Steps 12 to 14, in the buttons' calling order: font, tips, shades, caption
// colours, icons. The hidden buttons 1024 and 3 get nothing.
void CHalberdDlg::SetUpButtons() {
  m_toggleButton.SetCaptionFont("Tahoma", m_scale.FontHeight(19), 900, FALSE, FALSE);
  m_toggleButton.SetTipTexts("Block Ads across All Web Browsers", "");
  m_toggleButton.BuildShades();
  m_toggleButton.SetCaptionColors(RGB(0, 0, 0), RGB(255, 0, 0));
  m_toggleButton.SetIcons(IDI_BLOCK, kIconAtLeft, IDI_BLOCK_DISABLED, IDI_BLOCK_HOVER);

  m_statusButton.SetTipTexts("Current Ad Status", "");
  m_statusButton.BuildShades();
  m_statusButton.SetCaptionColors(RGB(0, 0, 0), RGB(255, 0, 0));
  m_statusButton.SetIcons(IDI_STATUS_UNBLOCKED, kIconCentred, IDI_STATUS_UNBLOCKED,
                          IDI_STATUS_UNBLOCKED_HOVER);

  m_helpButton.SetTipTexts("Get more help on Norvane Tool", "");
  m_helpButton.BuildShades();
  m_helpButton.SetCaptionColors(RGB(0, 0, 0), RGB(255, 0, 0));
  m_helpButton.SetIcons(IDI_HELP, kIconCentred, IDI_HELP, IDI_HELP_HOVER);
}

// Step 15: the status caption and the two state labels.
void CHalberdDlg::SetUpFonts() {
  MakeFont(m_labelFont, "MS Shell Dlg", m_scale.FontHeight(21), FW_EXTRABOLD);
  MakeFont(m_stateFont, "Tahoma", m_scale.FontHeight(24), FW_EXTRABOLD);
  m_statusLabel.SetFont(m_labelFont, TRUE);
  m_blockedLabel.SetFont(m_stateFont, TRUE);
  m_unblockedLabel.SetFont(m_stateFont, TRUE);
}

bool CHalberdDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMap kMap{
      msgmap::SysCommand(&CHalberdDlg::OnSysCommand),
      msgmap::Paint(&CHalberdDlg::OnPaint),
      msgmap::CtlColor(&CHalberdDlg::OnCtlColor),
      msgmap::QueryDragIcon(&CHalberdDlg::OnQueryDragIcon),
      msgmap::Command(IDC_TOGGLE_BUTTON, &CHalberdDlg::OnBlockToggle),
      msgmap::Message(WM_HYPERLINK_CLICKED, &CHalberdDlg::OnHyperlinkClicked),
      msgmap::Command(IDC_CLOSE_BUTTON, &CHalberdDlg::OnCancel),
      msgmap::Command(IDC_HELP_BUTTON, &CHalberdDlg::OpenProductPage),
      msgmap::Command(IDC_HIDDEN_BUTTON, &CHalberdDlg::OnHiddenButton),
      msgmap::Message(WM_VERSION_ANNOUNCED, &CHalberdDlg::OnVersionAnnounced),
      msgmap::Message(WM_DESTROY, &CHalberdDlg::OnDestroy),
      msgmap::Message(WM_TIMER, &CHalberdDlg::OnTimer),
  };
  return kMap.Dispatch(*this, message, wParam, lParam, result) ||
         CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CHalberdDlg::OnCancel() {
  // From here on the worker posts nothing to this window.
  if (m_versionAnnouncer)
    m_versionAnnouncer->Detach();
  CDialog::OnCancel();
}

LRESULT CHalberdDlg::OnDestroy(WPARAM, LPARAM) {
  if (m_versionAnnouncer)
    m_versionAnnouncer->Detach();
  return Default();
}

void CHalberdDlg::OnSysCommand(UINT id, LPARAM) {
  // The system keeps the low four bits of a command for itself.
  if ((id & ~0xFu) == IDM_ABOUTBOX) {
    ShowAboutDialog();
  } else {
    Default();
  }
}

void CHalberdDlg::ShowAboutDialog() {
  CAboutDlg about;
  about.DoModal();
}

LRESULT CHalberdDlg::OnHyperlinkClicked(WPARAM controlId, LPARAM) {
  if (controlId == IDC_ABOUT_LINK)
    ShowAboutDialog();
  return 0;
}

LRESULT CHalberdDlg::OnVersionAnnounced(WPARAM, LPARAM) {
  const std::string announcement = m_versionAnnouncer ? m_versionAnnouncer->Take() : std::string();
  if (!announcement.empty())
    m_versionLink.SetWindowText(announcement.c_str());
  return 0;
}

void CHalberdDlg::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (IsIconic()) {
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int x = (width - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (height - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_appIcon);
  } else {
    PaintShadedBackground(dc.GetSafeHdc(), m_background, EdgedRowCurve, width, height);
  }
  // A timer message comes only once no paint is pending, so its arrival
  // means the controls have painted too.
  if (!m_firstPaintNoted) {
    m_firstPaintNoted = true;
    ::SetTimer(m_hWnd, kFirstPaintTimer, USER_TIMER_MINIMUM, nullptr);
  }
}

LRESULT CHalberdDlg::OnTimer(WPARAM id, LPARAM) {
  if (id != kFirstPaintTimer)
    return Default();
  ::KillTimer(m_hWnd, kFirstPaintTimer);
  if (m_versionAnnouncer)
    m_versionAnnouncer->FirstPaintDone();
  return 0;
}

HBRUSH CHalberdDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
  // The links set their own colours here, through the reflected query.
  HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);
  COLORREF text;
  switch (control ? control->GetDlgCtrlID() : 0) {
    case IDC_STATUS_CAPTION:
      text = RGB(32, 32, 32);
      break;
    case IDC_BLOCKED_LABEL:
      text = RGB(255, 0, 0);
      break;
    case IDC_UNBLOCKED_LABEL:
      text = RGB(0, 102, 255);
      break;
    default:
      return brush;
  }
  // Letters only, over the shaded background; the stock brush is the system's.
  dc->SetTextColor(text);
  dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

HCURSOR CHalberdDlg::OnQueryDragIcon() {
  return static_cast<HCURSOR>(m_appIcon);
}

void CHalberdDlg::OpenProductPage() {
  // The links' rule applies here too: only a web address reaches the shell.
  if (const auto address = LinkAddressToOpen(NORVANE_PRODUCT_PAGE_URL)) {
    ShellOpenAddress(address->c_str(), SW_SHOWMINIMIZED);
  }
}
