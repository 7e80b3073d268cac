// The hyperlink in a real dialog under Wine: its font, hover colour with
// capture, tooltip, notify mode, and what it hands to the shell, observed
// through a recorder registered as the prefix's web browser.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/widgets/WidgetsDialog.h"

namespace {

COLORREF TextColourFor(WidgetsDialog& d, CWnd& link) {
  HDC dc = ::GetDC(d.m_hWnd);
  ::SetTextColor(dc, RGB(9, 9, 9));
  const LRESULT brush = d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(link.m_hWnd));
  const COLORREF colour = ::GetTextColor(dc);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH));
  EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
  ::ReleaseDC(d.m_hWnd, dc);
  return colour;
}

// A mouse message over the link, handed to it as the modal loop does.
void PointerOver(CStaticHyperLink& link) {
  MSG move{link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), 0, {0, 0}};
  link.PreTranslateMessage(&move);
}

std::string TipTextOf(CStaticHyperLink& link) {
  char text[1100] = {};
  link.GetToolTip().GetText(text, sizeof text, &link, CStaticHyperLink::kLinkToolId);
  return text;
}

void ClickLink(WidgetsDialog& d, CWnd& link) {
  d.SendMessage(WM_COMMAND, MAKEWPARAM(link.GetDlgCtrlID(), STN_CLICKED),
                reinterpret_cast<LPARAM>(link.m_hWnd));
}

TEST(HyperLink, AttachUnderlinesTheFontAndAddsNotify) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    EXPECT_TRUE(d.m_link.GetStyle() & SS_NOTIFY);
    ASSERT_NE(d.m_link.GetUnderlineFont(), nullptr);
    EXPECT_EQ(d.m_link.GetFont(), d.m_link.GetUnderlineFont());
    LOGFONTA underlined{}, dialogFont{};
    ::GetObjectA(d.m_link.GetUnderlineFont(), sizeof underlined, &underlined);
    ::GetObjectA(d.GetFont(), sizeof dialogFont, &dialogFont);
    EXPECT_EQ(underlined.lfUnderline, 1);
    EXPECT_EQ(underlined.lfHeight, dialogFont.lfHeight);
    EXPECT_STREQ(underlined.lfFaceName, dialogFont.lfFaceName);
  });
}

TEST(HyperLink, TheTooltipComesWithTheFirstMouseMessageOverTheLink) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    RECT boundClient{};
    d.m_link.GetClientRect(&boundClient);
    EXPECT_EQ(d.m_link.GetToolTip().m_hWnd, nullptr);
    // Messages of other windows, and keys, make none.
    MSG other{d.m_push.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), 0, {0, 0}};
    d.m_link.PreTranslateMessage(&other);
    MSG key{d.m_link.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    d.m_link.PreTranslateMessage(&key);
    EXPECT_EQ(d.m_link.GetToolTip().m_hWnd, nullptr);

    // The text set before it exists is the one it starts with.
    d.m_link.EnableTip(true);
    d.m_link.SetTipText("Early tip");
    PointerOver(d.m_link);
    const HWND tip = d.m_link.GetToolTip().m_hWnd;
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(::IsWindowVisible(tip));
    EXPECT_EQ(TipTextOf(d.m_link), "Early tip");
    // The tool is the control's client rectangle as it was when bound.
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = d.m_link.m_hWnd;
    info.uId = CStaticHyperLink::kLinkToolId;
    ASSERT_TRUE(::SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_TRUE(::EqualRect(&info.rect, &boundClient) != FALSE);

    PointerOver(d.m_link);
    EXPECT_EQ(d.m_link.GetToolTip().m_hWnd, tip);  // one window for the control's life
  });
}

TEST(HyperLink, HoverColourSwitchesWithCaptureAndBack) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    d.m_link.SetLinkColor(RGB(0, 0, 102));
    EXPECT_EQ(TextColourFor(d, d.m_link), RGB(0, 0, 102));
    d.m_link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(d.m_link.IsHovering());
    EXPECT_EQ(::GetCapture(), d.m_link.m_hWnd);
    EXPECT_EQ(TextColourFor(d, d.m_link), RGB(255, 0, 0));
    d.m_link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));  // still inside: nothing changes
    EXPECT_TRUE(d.m_link.IsHovering());
    RECT client{};
    d.m_link.GetClientRect(&client);
    d.m_link.SendMessage(WM_MOUSEMOVE, 0,
                         MAKELPARAM(client.right, 2));  // the right edge is outside
    EXPECT_FALSE(d.m_link.IsHovering());
    EXPECT_NE(::GetCapture(), d.m_link.m_hWnd);
    EXPECT_EQ(TextColourFor(d, d.m_link), RGB(0, 0, 102));

    // An empty link reacts over its whole client rectangle too.
    d.m_emptyLink.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(d.m_emptyLink.IsHovering());
    d.m_emptyLink.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0xFFF0, 0xFFF0));  // (-16, -16)
    EXPECT_FALSE(d.m_emptyLink.IsHovering());

    // The hand cursor, whatever the hit-test code.
    EXPECT_EQ(d.m_link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(d.m_link.m_hWnd),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_HAND));
  });
}

TEST(HyperLink, TipTextOnlyAfterEnableTip) {
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    const auto tipText = [&]() { return TipTextOf(d.m_link); };
    PointerOver(d.m_link);
    EXPECT_EQ(tipText(), "");
    d.m_link.SetTipText("Dropped");
    EXPECT_EQ(tipText(), "");
    d.m_link.EnableTip(true);
    d.m_link.SetTipText("Click here to get the latest version of Norvane");
    EXPECT_EQ(tipText(), "Click here to get the latest version of Norvane");
    // A text beyond what a tooltip takes is cut, not refused. (The tooltip hands back at most
    // 80 characters through TTM_GETTEXTA under Wine, so only the start can be read here.)
    d.m_link.SetTipText(std::string(2000, 'x').c_str());
    const std::string cut = tipText();
    EXPECT_FALSE(cut.empty());
    EXPECT_LE(cut.size(), 1024u);
    EXPECT_EQ(cut.find_first_not_of('x'), std::string::npos);
  });
}

TEST(HyperLink, NotifyModeTellsTheParentAndOpensNothing) {
  WidgetsDialog dialog;
  dialog.onInit = [](WidgetsDialog& d) {
    d.m_notifyLink.SetNotifyParent(true);
    d.m_notifyLink.SetLinkUrl("http://127.0.0.1/should-not-open");
  };
  dialog.RunWith([](WidgetsDialog& d) {
    ClickLink(d, d.m_notifyLink);
    // A real click: the static reports it (SS_NOTIFY) and the dialog hands it back to the link.
    d.m_notifyLink.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    d.m_notifyLink.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  });
  ASSERT_EQ(dialog.linkClicks.size(), 2u);
  EXPECT_EQ(dialog.linkClicks[0], WPARAM(IDC_NOTIFY_LINK));
  EXPECT_EQ(dialog.linkClicks[1], WPARAM(IDC_NOTIFY_LINK));
}

// ---- what reaches the shell
// ----------------------------------------------------------------------

std::string Directory(const std::string& path) {
  return path.substr(0, path.find_last_of('\\') + 1);
}

std::string ModuleDirectory() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return Directory(path);
}

// Registers the recorder as this prefix's handler for web, mail and file addresses, for the
// test's duration. Under Wine the shell reads HKLM\Software\Classes only (HKCR does not merge the
// user's classes), so the machine's entries are replaced and put back afterwards.
class RecordingBrowser {
 public:
  RecordingBrowser() : m_record(ModuleDirectory() + "opened.txt") {
    std::remove(m_record.c_str());
    const std::string command = "\"" + ModuleDirectory() + "link_recorder.exe\" \"%1\"";
    for (const char* scheme : kSchemes) {
      Saved saved;
      saved.key = std::string("Software\\Classes\\") + scheme + "\\shell\\open\\command";
      HKEY handle = nullptr;
      DWORD disposition = 0;
      if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, saved.key.c_str(), 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, &handle,
                            &disposition) != ERROR_SUCCESS) {
        continue;
      }
      char old[1024] = {};
      DWORD size = sizeof old - 1;
      saved.hadValue = ::RegQueryValueExA(handle, nullptr, nullptr, nullptr,
                                          reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
      saved.value = old;
      ::RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
      ::RegCloseKey(handle);
      m_saved.push_back(saved);
    }
  }
  ~RecordingBrowser() {
    for (const Saved& saved : m_saved) {
      HKEY handle = nullptr;
      if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, saved.key.c_str(), 0, KEY_WRITE, &handle) !=
          ERROR_SUCCESS)
        continue;
      if (saved.hadValue) {
        ::RegSetValueExA(handle, nullptr, 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(saved.value.c_str()),
                         static_cast<DWORD>(saved.value.size() + 1));
      } else {
        ::RegDeleteValueA(handle, nullptr);
      }
      ::RegCloseKey(handle);
    }
    std::remove(m_record.c_str());
  }

  // The addresses opened so far, waiting up to timeoutMs for at least one.
  std::string Opened(DWORD timeoutMs) const {
    const DWORD start = ::GetTickCount();
    for (;;) {
      std::ifstream file(m_record);
      std::stringstream text;
      text << file.rdbuf();
      if (!text.str().empty() || ::GetTickCount() - start > timeoutMs)
        return text.str();
      ::Sleep(100);
    }
  }

 private:
  static constexpr const char* kSchemes[] = {"http", "https", "mailto", "file"};
  struct Saved {
    std::string key;
    bool hadValue = false;
    std::string value;
  };
  std::string m_record;
  std::vector<Saved> m_saved;
};

TEST(HyperLink, SchemeLessAddressIsOpenedAsHttp) {
  RecordingBrowser browser;
  WidgetsDialog dialog;
  dialog.onInit = [](WidgetsDialog& d) { d.m_link.SetLinkUrl("127.0.0.1/norvane-tool.php"); };
  dialog.RunWith([](WidgetsDialog& d) {
    ClickLink(d, d.m_link);
    // The pointer is taken to be still over the link: capture again for hover tracking.
    EXPECT_EQ(::GetCapture(), d.m_link.m_hWnd);
    ::ReleaseCapture();
  });
  EXPECT_EQ(browser.Opened(20000), "http://127.0.0.1/norvane-tool.php\n");
}

TEST(HyperLink, NonWebAddressesAreNeverOpened) {
  RecordingBrowser browser;
  WidgetsDialog dialog;
  dialog.RunWith([](WidgetsDialog& d) {
    for (const char* url : {"mailto:someone@example.com", "file:///C:/windows/notepad.exe",
                            "C:\\windows\\notepad.exe"}) {
      d.m_link.SetLinkUrl(url);
      ClickLink(d, d.m_link);
    }
    // Notify mode never opens, even an address that would be opened.
    d.m_notifyLink.SetNotifyParent(true);
    d.m_notifyLink.SetLinkUrl("127.0.0.1/notify");
    ClickLink(d, d.m_notifyLink);
    // A web address last, so the wait ends when the recorder has run.
    d.m_link.SetLinkUrl("http://127.0.0.1/last");
    ClickLink(d, d.m_link);
    ::ReleaseCapture();
  });
  EXPECT_EQ(browser.Opened(20000), "http://127.0.0.1/last\n");
}

}  // namespace
