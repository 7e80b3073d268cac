// The window layer under Wine: modal runs, binding, message maps, reflection,
// pre-translation and the owner's enabling, with real dialogs from the
// test's own resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/win/WinTestResources.h"
#include "win/Button.h"
#include "win/Dialog.h"
#include "win/GuiObjectCount.h"
#include "win/MessageMap.h"
#include "win/Resources.h"
#include "win/Static.h"

namespace {

// Private messages a test posts to a ScriptedDialog so that a step runs inside the modal loop,
// after OnInitDialog has returned; their offsets differ from the WidgetsDialog's WM_APP + 20.
constexpr UINT kFinish = WM_APP + 1;
// Posted straight to the statics' windows, so the modal loop sees it first; RecordingStatic's
// PreTranslateMessage swallows it, and OnEatMe should never run.
constexpr UINT kEatMe = WM_APP + 5;
constexpr UINT kRunInner = WM_APP + 7;

// A static that records its binding, answers colour queries itself and eats kEatMe before dispatch.
class RecordingStatic : public CStatic {
 public:
  // Holds a reference to the dialog's bindOrder vector, so that vector must be constructed before
  // this static and must outlive it.
  RecordingStatic(std::vector<int>& bindOrder, bool coloursItself)
      : m_bindOrder(bindOrder), m_coloursItself(coloursItself) {}
  int eaten = 0;
  int dispatched = 0;

  // Returning TRUE tells the modal loop the message is handled, so it is not dispatched; the
  // pre-translation test expects eaten 1 and dispatched 0.
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message == kEatMe) {
      ++eaten;
      return TRUE;
    }
    return CStatic::PreTranslateMessage(message);
  }

 protected:
  // Runs when DDX_Control binds the window, so bindOrder follows the order of the DDX_Control
  // calls, not the order of the controls in the template.
  void PreSubclassWindow() override { m_bindOrder.push_back(GetDlgCtrlID()); }
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // The map is tried first; anything it does not handle falls through to the base static.
    static const MessageMap kMap{
        msgmap::ReflectedCtlColor(&RecordingStatic::CtlColor),
        msgmap::Message(kEatMe, &RecordingStatic::OnEatMe),
    };
    return kMap.Dispatch(*this, message, wParam, lParam, result) ||
           CStatic::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  // Reached through the reflected WM_CTLCOLORSTATIC; returning nullptr declines, and the dialog
  // then answers with its default brush, which the colour test expects to be neither null nor
  // black.
  HBRUSH CtlColor(CDC* dc, UINT) {
    if (!m_coloursItself)
      return nullptr;  // not handled: the dialog's default applies
    // An unusual marker colour, so the test can tell that this handler set the text colour on the
    // caller's DC.
    dc->SetTextColor(RGB(1, 2, 3));
    return static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  }
  LRESULT OnEatMe(WPARAM, LPARAM) {
    ++dispatched;
    return 0;
  }
  std::vector<int>& m_bindOrder;
  bool m_coloursItself;
};

class RecordingButton : public CButton {
 public:
  explicit RecordingButton(std::vector<int>& bindOrder) : m_bindOrder(bindOrder) {}
  int drawn = 0;
  // Reached when the dialog reflects WM_DRAWITEM back to the button; it counts each paint and
  // fills the item rectangle white.
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    ++drawn;
    ::FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  }

 protected:
  void PreSubclassWindow() override { m_bindOrder.push_back(GetDlgCtrlID()); }

 private:
  std::vector<int>& m_bindOrder;
};

class ScriptedDialog : public CDialog {
 public:
  // Builds from IDD_LAYER_TEST unless a test names another template, such as 9999 for a missing
  // one or IDD_LAYER_INNER for the nested run.
  explicit ScriptedDialog(UINT id = IDD_LAYER_TEST, CWnd* parent = nullptr) : CDialog(id, parent) {}

  std::function<void(ScriptedDialog&)> onInit;
  std::function<void(ScriptedDialog&)> onFinish;
  std::function<void(ScriptedDialog&)> onRunInner;
  std::vector<int> bindOrder;
  std::vector<std::string> log;
  // These controls take a reference to bindOrder, which is declared above them so that it is
  // constructed first.
  RecordingStatic m_label{bindOrder, true};
  RecordingStatic m_plain{bindOrder, false};
  RecordingButton m_drawn{bindOrder};
  // The nested test sets this to false for IDD_LAYER_INNER, so that DoDataExchange binds nothing
  // in that dialog.
  bool bindControls = true;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    if (!bindControls)
      return;
    DDX_Control(pDX, IDC_PLAIN, m_plain);
    DDX_Control(pDX, IDC_LABEL, m_label);
    DDX_Control(pDX, IDC_OWNERDRAW, m_drawn);
  }
  // The controls are bound by the time onInit runs, as the lookup test checks from inside onInit;
  // "init" is always the first log entry.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    log.push_back("init");
    if (onInit)
      onInit(*this);
    return TRUE;
  }
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    static const MessageMap kMap{
        msgmap::Command(IDC_GO, &ScriptedDialog::OnGo),
        msgmap::Message(kFinish, &ScriptedDialog::OnFinish),
        msgmap::Message(kRunInner, &ScriptedDialog::OnRunInner),
        msgmap::Message(WM_SETTEXT, &ScriptedDialog::OnSetText),
    };
    return kMap.Dispatch(*this, message, wParam, lParam, result) ||
           CDialog::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  // Reached through the Command entry for IDC_GO when the dialog receives WM_COMMAND.
  void OnGo() { log.push_back("go"); }
  LRESULT OnFinish(WPARAM, LPARAM) {
    if (onFinish)
      onFinish(*this);
    return 0;
  }
  LRESULT OnRunInner(WPARAM, LPARAM) {
    if (onRunInner)
      onRunInner(*this);
    return 0;
  }
  LRESULT OnSetText(WPARAM, LPARAM) {
    // The test reads the text back with GetWindowText, which only works if Default() still lets
    // the dialog manager store it.
    log.push_back("settext");
    return Default();  // the dialog manager still stores the text
  }
};

// Both messages are posted from onInit, so they are handled in order once the modal loop starts:
// "go" is logged, and then WM_CLOSE ends the run with IDCANCEL.
TEST(Dialog, DoModalBindsInOrderDispatchesAndEndsWithCancel) {
  ScriptedDialog dialog;
  HWND window = nullptr;
  dialog.onInit = [&](ScriptedDialog& d) {
    window = d.m_hWnd;
    d.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_GO, BN_CLICKED),
                  reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_GO)));
    d.PostMessage(WM_CLOSE);  // the dialog manager turns it into IDCANCEL
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.bindOrder, (std::vector<int>{IDC_PLAIN, IDC_LABEL, IDC_OWNERDRAW}));
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "go"}));
  // The window is gone and every binding with it.
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_label.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_drawn.m_hWnd, nullptr);
}

TEST(Dialog, EscapeAndEndDialogResults) {
  ScriptedDialog escape;
  escape.onInit = [](ScriptedDialog& d) {
    d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);  // through IsDialogMessage: IDCANCEL
  };
  EXPECT_EQ(escape.DoModal(), IDCANCEL);

  ScriptedDialog ended;
  ended.onInit = [](ScriptedDialog& d) { d.EndDialog(42); };  // ends before the loop starts
  EXPECT_EQ(ended.DoModal(), 42);

  // No template has id 9999, so no dialog is created and DoModal returns -1.
  ScriptedDialog missing(9999);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST(Dialog, BoundObjectsAreFoundFromTheirWindows) {
  ScriptedDialog dialog;
  dialog.onInit = [](ScriptedDialog& d) {
    EXPECT_EQ(CWnd::FromHandlePermanent(d.m_hWnd), &d);
    EXPECT_EQ(CWnd::FromHandlePermanent(d.m_label.m_hWnd), &d.m_label);
    EXPECT_EQ(CWnd::FromHandlePermanent(d.GetDlgItem(IDC_GO)), nullptr);  // never bound
    // Binding a bound control again changes nothing.
    CStatic second;
    // The label is already bound to m_label, so a second object cannot subclass the same window
    // and gets false.
    EXPECT_FALSE(second.SubclassWindow(d.m_label.m_hWnd));
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(Dialog, ColourQueryIsReflectedToTheBoundControlElseDefault) {
  ScriptedDialog dialog;
  dialog.onInit = [](ScriptedDialog& d) { d.PostMessage(kFinish); };
  dialog.onFinish = [](ScriptedDialog& d) {
    // One DC is shared by all three queries and is released at the end; the text colour check
    // reads the colour that CtlColor set on it.
    HDC dc = ::GetDC(d.m_hWnd);
    const auto brushFor = [&](int id) {
      return reinterpret_cast<HBRUSH>(d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(d.GetDlgItem(id))));
    };
    EXPECT_EQ(brushFor(IDC_LABEL), ::GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
    // A bound control that declines, and a plain one: the system's brush.
    const HBRUSH declined = brushFor(IDC_PLAIN);
    EXPECT_NE(declined, nullptr);
    EXPECT_NE(declined, ::GetStockObject(BLACK_BRUSH));
    // IDC_GO was never bound, so its query goes straight to the default handling and still gets a
    // brush.
    EXPECT_NE(brushFor(IDC_GO), nullptr);
    ::ReleaseDC(d.m_hWnd, dc);
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(Dialog, OwnerDrawIsReflectedToTheButton) {
  ScriptedDialog dialog;
  dialog.onInit = [](ScriptedDialog& d) { d.PostMessage(kFinish); };
  dialog.onFinish = [](ScriptedDialog& d) {
    // RDW_UPDATENOW paints at once, so the reflected WM_DRAWITEM reaches the button before
    // EndDialog ends the run.
    d.m_drawn.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    d.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_GE(dialog.m_drawn.drawn, 1);
}

TEST(Dialog, ModalLoopPreTranslatesBeforeDispatch) {
  ScriptedDialog dialog;
  dialog.onInit = [](ScriptedDialog& d) {
    ::PostMessageA(d.m_label.m_hWnd, kEatMe, 0, 0);
    ::PostMessageA(d.m_plain.m_hWnd, kEatMe, 0, 0);
    d.PostMessage(kFinish);
  };
  dialog.onFinish = [](ScriptedDialog& d) { d.EndDialog(IDOK); };
  dialog.DoModal();
  EXPECT_EQ(dialog.m_label.eaten, 1);
  EXPECT_EQ(dialog.m_label.dispatched, 0);
  // m_plain is also a RecordingStatic and eats kEatMe the same way; its declining colour handling
  // makes no difference here.
  EXPECT_EQ(dialog.m_plain.eaten, 1);
}

TEST(Dialog, DefaultInAHandlerStillRunsTheDialogManager) {
  ScriptedDialog dialog;
  std::string text;
  dialog.onInit = [&](ScriptedDialog& d) {
    d.SetWindowText("Changed");
    char buffer[64] = {};
    d.GetWindowText(buffer, sizeof buffer);
    text = buffer;
    d.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_EQ(text, "Changed");
  EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "settext"), dialog.log.end());
}

TEST(Dialog, OwnerIsDisabledWhileANestedDialogRunsAndEnabledAfter) {
  ScriptedDialog outer;
  HWND innerOwner = nullptr;
  HWND outerWindow = nullptr;
  // Starts at TRUE and ownerEnabledAfter starts at FALSE, so a callback that never runs makes the
  // checks below fail.
  BOOL ownerEnabledDuring = TRUE;
  BOOL ownerEnabledAfter = FALSE;
  outer.onInit = [](ScriptedDialog& d) { d.PostMessage(kRunInner); };
  outer.onRunInner = [&](ScriptedDialog& o) {
    outerWindow = o.m_hWnd;
    // No parent is given, yet the test expects the outer dialog to be this dialog's owner and to
    // be disabled while it runs.
    ScriptedDialog inner(IDD_LAYER_INNER);
    inner.bindControls = false;
    inner.onInit = [&](ScriptedDialog& i) {
      innerOwner = ::GetWindow(i.m_hWnd, GW_OWNER);
      i.PostMessage(kFinish);
    };
    inner.onFinish = [&](ScriptedDialog& i) {
      ownerEnabledDuring = ::IsWindowEnabled(o.m_hWnd);
      i.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(inner.DoModal(), IDCANCEL);
    ownerEnabledAfter = ::IsWindowEnabled(o.m_hWnd);
    o.EndDialog(IDOK);
  };
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_NE(innerOwner, nullptr);
  EXPECT_EQ(innerOwner, outerWindow);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(ownerEnabledAfter);
}

TEST(Dialog, OpenCloseCyclesLeaveNoLayerObjects) {
  // Fifty open and close cycles must leave the live GUI object count unchanged, so any object
  // leaked per dialog shows up as growth.
  const long before = LiveGuiObjects();
  for (int i = 0; i < 50; ++i) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) { d.EndDialog(IDOK); };
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(LiveGuiObjects(), before);
}

TEST(Resources, StringsLoadFromTheProcessModule) {
  EXPECT_EQ(LoadResourceString(IDS_LAYER_TEST), "Layer test string");
  // No string has id 12345, and the test expects an empty string rather than a failure.
  EXPECT_EQ(LoadResourceString(12345), "");
}

}  // namespace
