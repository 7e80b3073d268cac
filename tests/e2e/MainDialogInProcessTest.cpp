// The main dialog and the About dialog run inside this test process (the
// main one against the prefix's hosts file): what their initialisation sets
// up that another process cannot read (tooltip texts, link addresses and
// colours, fonts, the system menu entry, the window icons).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SiteHost.h"
#include "controls/StaticHyperLink.h"
#include "hosts/BlockSection.h"
#include "resource.h"
#include "tests/e2e/HostsFileFixture.h"
#include "controls/CxShadeButton.h"
#include "controls/PictureScale.h"
#include "controls/ScaledPicture.h"
#include "tests/e2e/InProcessDialog.h"
#include "ui/AboutDlg.h"
#include "ui/HalberdDlg.h"
#include "win/WinApp.h"

namespace {

// Lets each test name only what it inspects; inspect runs about 200 ms after the dialog starts,
// and the dialog must then return IDCANCEL from DoModal.
void RunMainDialog(std::function<void(HWND)> inspect) {
  RunDialog<CHalberdDlg>(std::move(inspect));
}

// What a link was set up with.
struct LinkSeen {
  std::string url;
  COLORREF color;
  COLORREF hover;
  std::string tip;
  // Compares all four fields, so EXPECT_EQ can check a whole link at once; operator<< below prints
  // both sides when it fails.
  bool operator==(const LinkSeen& other) const {
    return url == other.url && color == other.color && hover == other.hover && tip == other.tip;
  }
};

// Colours print in hex, two digits per channel with red in the low byte of a COLORREF; std::dec
// restores decimal output on the stream afterwards.
std::ostream& operator<<(std::ostream& out, const LinkSeen& link) {
  return out << "\"" << link.url << "\" " << std::hex << link.color << " " << link.hover << std::dec
             << " \"" << link.tip << "\"";
}

// A control that is not a CStaticHyperLink attached as a permanent CWnd yields a marker url, so
// the mismatch shows in the failure text instead of crashing.
LinkSeen LinkOf(HWND dialog, int id) {
  auto* link = dynamic_cast<CStaticHyperLink*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, id)));
  if (!link)
    return {"<not a link>", 0, 0, ""};
  // The tooltip is made when the pointer first comes over the link, as the
  // modal loop hands the link its mouse messages.
  MSG move{link->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), 0, {0, 0}};
  // Handing the move straight to PreTranslateMessage does what the modal loop would do; without it
  // the link's tooltip would not be made yet and the text read below would stay empty.
  link->PreTranslateMessage(&move);
  char tip[1100] = "";
  link->GetToolTip().GetText(tip, sizeof tip, link, CStaticHyperLink::kLinkToolId);
  return {link->GetLinkUrl(), link->GetLinkColor(), link->GetHoverColor(), tip};
}

// Reads the tip text the button reports; a control that is not a CxShadeButton yields a marker
// string that fails the comparison visibly.
std::string TipOf(HWND dialog, int id) {
  auto* button = dynamic_cast<CxShadeButton*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, id)));
  return button ? button->GetTipTextShown() : "<not a shade button>";
}

struct FontSeen {
  std::string face;
  long height;
  long weight;
  bool operator==(const FontSeen& other) const {
    return face == other.face && height == other.height && weight == other.weight;
  }
};

std::ostream& operator<<(std::ostream& out, const FontSeen& font) {
  return out << font.face << " " << font.height << " " << font.weight;
}

FontSeen FontOf(HWND dialog, int id) {
  LOGFONTA font{};
  HFONT handle = reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(dialog, id), WM_GETFONT, 0, 0));
  if (!handle || !GetObjectA(handle, sizeof font, &font))
    return {"<none>", 0, 0};
  return {font.lfFaceName, font.lfHeight, font.lfWeight};
}

// A font height given for 96 DPI, at the screen's DPI (the dialogs grow
// their fixed-size fonts with it).
long Px(int height96) {
  // Expected heights go through the same scaling as the dialogs' fixed-size fonts, so the font
  // checks hold at any screen DPI.
  return ScaleFontHeight(height96, ScreenDpi());
}

class MainDialogInProcessTest : public HostsFileFixture {
 protected:
  // Common controls are initialised once for the whole suite, before any dialog creates its
  // controls.
  static void SetUpTestSuite() { InitCommonControlsForLayer(); }
};

}  // namespace

TEST_F(MainDialogInProcessTest, SetsUpFontsMenuIconsAndUnblockedTips) {
  // One localhost line and no block section, so the dialog starts in the unblocked state and shows
  // the Block tips.
  WriteHosts("127.0.0.1 localhost\r\n");
  bool inspected = false;
  RunMainDialog([&](HWND dialog) {
    inspected = true;
    EXPECT_EQ(TipOf(dialog, IDC_TOGGLE_BUTTON), "Block Ads across all Web Browsers");
    EXPECT_EQ(TipOf(dialog, IDC_STATUS_BUTTON), "Current Ad Status: UNBLOCKED");
    EXPECT_EQ(TipOf(dialog, IDC_HELP_BUTTON), "Get more help on Norvane Tool");

    EXPECT_EQ(FontOf(dialog, IDC_STATUS_CAPTION), (FontSeen{"MS Shell Dlg", Px(21), FW_EXTRABOLD}));
    EXPECT_EQ(FontOf(dialog, IDC_BLOCKED_LABEL), (FontSeen{"Tahoma", Px(24), FW_EXTRABOLD}));
    EXPECT_EQ(FontOf(dialog, IDC_UNBLOCKED_LABEL), (FontSeen{"Tahoma", Px(24), FW_EXTRABOLD}));
    EXPECT_EQ(FontOf(dialog, IDC_ABOUT_LINK), (FontSeen{"Tahoma", Px(12), FW_SEMIBOLD}));
    EXPECT_EQ(FontOf(dialog, IDC_HELP_LINK), (FontSeen{"Tahoma", Px(12), FW_SEMIBOLD}));
    EXPECT_EQ(FontOf(dialog, IDC_VERSION_LINK), (FontSeen{"MS Shell Dlg", Px(12), FW_BOLD}));
    EXPECT_EQ(FontOf(dialog, IDC_TOOLS_LINK), (FontSeen{"MS Shell Dlg", Px(12), FW_BOLD}));
    auto* toggle = dynamic_cast<CxShadeButton*>(
        CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_TOGGLE_BUTTON)));
    // An ASSERT here only returns from the lambda: the later checks are skipped, but the timer
    // still cancels the dialog.
    ASSERT_TRUE(toggle && toggle->GetCaptionLogFont());
    EXPECT_EQ(toggle->GetCaptionLogFont()->lfHeight, Px(19));
    // 900 is FW_HEAVY, one step above the FW_EXTRABOLD used by the labels.
    EXPECT_EQ(toggle->GetCaptionLogFont()->lfWeight, 900);

    // The system menu ends with a separator and the About entry, command 16.
    HMENU menu = GetSystemMenu(dialog, FALSE);
    ASSERT_TRUE(menu);
    // Items are addressed by position from the end, so entries the system menu already holds
    // before them do not matter.
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    char text[64] = "";
    GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About Norvane...");
    EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_EQ(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));

    // Every link shares the same hover colour, pure red.
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(LinkOf(dialog, IDC_HELP_LINK),
              (LinkSeen{NORVANE_PRODUCT_PAGE_NO_SCHEME, RGB(240, 255, 220), red,
                        "Click here to get the latest version of 'Norvane'"}));
    EXPECT_EQ(LinkOf(dialog, IDC_VERSION_LINK), (LinkSeen{NORVANE_PRODUCT_PAGE_URL, RGB(0, 0, 0),
                                                          red, "Download New version of Norvane"}));
    EXPECT_EQ(LinkOf(dialog, IDC_TOOLS_LINK),
              (LinkSeen{NORVANE_DOWNLOAD_PAGE_URL, RGB(96, 96, 96), red,
                        "Get 100's of Free Security Tools from Brackwell"}));

    // Both the big and the small icon must be set; WM_GETICON returns null for a size that was
    // never set.
    EXPECT_TRUE(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0));
    EXPECT_TRUE(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0));
  });
  // Catches a run where the timer found no active window, in which case none of the checks above
  // ran.
  EXPECT_TRUE(inspected);
}

namespace {

// Counts the windows whose class is the common-controls tooltip class, compared
// case-insensitively, and always returns TRUE so every top-level window of the thread is visited.
BOOL CALLBACK CountTooltip(HWND window, LPARAM counter) {
  char name[64] = "";
  ::GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
    ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

}  // namespace

// Tooltip windows are top-level windows, each a few milliseconds of start-up
// under Wine: none is made before the pointer needs it.
TEST_F(MainDialogInProcessTest, MakesEachTooltipWindowOnlyWhenThePointerFirstComes) {
  WriteHosts("127.0.0.1 localhost\r\n");
  bool inspected = false;
  RunMainDialog([&](HWND dialog) {
    inspected = true;
    // Counted afresh on each call over this thread's top-level windows, which is where the tooltip
    // windows live.
    const auto tooltips = []() {
      int count = 0;
      ::EnumThreadWindows(::GetCurrentThreadId(), CountTooltip, reinterpret_cast<LPARAM>(&count));
      return count;
    };
    // Zero right after the dialog is up: neither a button nor a link has made its tooltip yet.
    EXPECT_EQ(tooltips(), 0);

    auto* toggle = dynamic_cast<CxShadeButton*>(
        CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_TOGGLE_BUTTON)));
    ASSERT_TRUE(toggle);
    // SendMessage runs the button's window procedure at once, so the tooltip already exists when
    // the next line checks it.
    toggle->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(toggle->GetToolTip().m_hWnd);
    char text[256] = "";
    // No tool id is passed here, unlike LinkOf, which asks for kLinkToolId.
    toggle->GetToolTip().GetText(text, sizeof text, toggle);
    EXPECT_STREQ(text, "Block Ads across all Web Browsers");
    // A second move over the same button must reuse its tooltip, so the count stays at one.
    toggle->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(tooltips(), 1);

    EXPECT_EQ(LinkOf(dialog, IDC_TOOLS_LINK).tip,
              "Get 100's of Free Security Tools from Brackwell");
    // LinkOf's simulated move makes the link's own tooltip, which is the second window.
    EXPECT_EQ(tooltips(), 2);
  });
  EXPECT_TRUE(inspected);
}

TEST_F(MainDialogInProcessTest, ShowsTheBlockedTipsWhenTheHostsFileHoldsASection) {
  // A whole block section after the user's line puts the dialog in the blocked state from the
  // start.
  WriteHosts("127.0.0.1 localhost\r\n" + BuildBlockSection(LineEnds::CrLf));
  bool inspected = false;
  RunMainDialog([&](HWND dialog) {
    inspected = true;
    EXPECT_EQ(TipOf(dialog, IDC_TOGGLE_BUTTON), "Unblock Ads across all Web Browsers");
    EXPECT_EQ(TipOf(dialog, IDC_STATUS_BUTTON), "Current Ad Status: BLOCKED");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_BLOCKED_LABEL)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_UNBLOCKED_LABEL)));
  });
  EXPECT_TRUE(inspected);
}

TEST_F(MainDialogInProcessTest, AboutDialogSetsUpItsTitleAndSiteLink) {
  bool inspected = false;
  // The About dialog runs through the same timer-and-cancel path as the main dialog, without any
  // hosts file written by the test.
  RunDialog<CAboutDlg>([&](HWND dialog) {
    inspected = true;
    EXPECT_EQ(FontOf(dialog, IDC_ABOUT_TITLE), (FontSeen{"MS Shell Dlg", Px(16), FW_BOLD}));
    EXPECT_EQ(LinkOf(dialog, IDC_SITE_LINK),
              (LinkSeen{NORVANE_PRODUCT_PAGE_NO_SCHEME, RGB(0, 0, 102), RGB(255, 0, 0),
                        "Click here to get the latest version of Norvane"}));
  });
  EXPECT_TRUE(inspected);
}
