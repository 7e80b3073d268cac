#pragma once
// The controls' test dialog: template IDD_WIDGETS with every kind of shade
// button and three links bound, and a way to run checks while the modal loop
// is running and the dialog is on screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/CxShadeButton.h"
#include "controls/StaticHyperLink.h"
#include "tests/widgets/WidgetsTestResources.h"
#include "win/Dialog.h"
#include "win/MessageMap.h"

class WidgetsDialog : public CDialog {
 public:
  WidgetsDialog() : CDialog(IDD_WIDGETS) {}

  // Runs check inside the modal run, once the dialog is up, then ends it.
  INT_PTR RunWith(std::function<void(WidgetsDialog&)> check) {
    m_script = std::move(check);
    return DoModal();
  }

  CxShadeButton m_push, m_check, m_radioA, m_radioB, m_radioC, m_flat;
  CStaticHyperLink m_link, m_notifyLink, m_emptyLink;
  std::function<void(WidgetsDialog&)> onInit;
  std::vector<WPARAM> linkClicks;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PUSH, m_push);
    DDX_Control(pDX, IDC_CHECK, m_check);
    DDX_Control(pDX, IDC_RADIO_A, m_radioA);
    DDX_Control(pDX, IDC_RADIO_B, m_radioB);
    DDX_Control(pDX, IDC_RADIO_C, m_radioC);
    DDX_Control(pDX, IDC_FLAT, m_flat);
    DDX_Control(pDX, IDC_LINK, m_link);
    DDX_Control(pDX, IDC_NOTIFY_LINK, m_notifyLink);
    DDX_Control(pDX, IDC_EMPTY_LINK, m_emptyLink);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (onInit)
      onInit(*this);
    PostMessage(kRunCheck);
    return TRUE;
  }
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    static const MessageMap kMap{
        msgmap::Message(kRunCheck, &WidgetsDialog::OnRunCheck),
        msgmap::Message(WM_HYPERLINK_CLICKED, &WidgetsDialog::OnLinkClicked),
    };
    return kMap.Dispatch(*this, message, wParam, lParam, result) ||
           CDialog::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  static constexpr UINT kRunCheck = WM_APP + 20;
  LRESULT OnRunCheck(WPARAM, LPARAM) {
    if (m_script)
      m_script(*this);
    EndDialog(IDOK);
    return 0;
  }
  LRESULT OnLinkClicked(WPARAM id, LPARAM) {
    linkClicks.push_back(id);
    return 0;
  }
  std::function<void(WidgetsDialog&)> m_script;
};

// Dispatches what is waiting in this thread's queue (posted messages such as WM_GROUP_UNCHECK).
inline void PumpPending() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

// A 32-bit top-down DIB in a memory DC: what a paint draws, readable pixel by pixel.
class Canvas {
 public:
  Canvas(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_old = ::SelectObject(m_dc, m_bitmap);
    for (int i = 0; i < width * height; ++i)
      m_bits[i] = 0x00FF00FF;  // magenta: not drawn
  }
  ~Canvas() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return m_dc; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  COLORREF At(int x, int y) const {
    ::GdiFlush();
    const std::uint32_t v = m_bits[y * m_width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

 private:
  int m_width, m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
  std::uint32_t* m_bits = nullptr;
};

// Paints button in itemState into a fresh canvas of its size, through its own DrawItem.
inline std::unique_ptr<Canvas> Render(CxShadeButton& button, UINT itemState) {
  RECT client{};
  button.GetClientRect(&client);
  auto canvas = std::make_unique<Canvas>(client.right, client.bottom);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = itemState;
  item.hwndItem = button.m_hWnd;
  item.hDC = canvas->dc();
  item.rcItem = client;
  button.DrawItem(&item);
  return canvas;
}
