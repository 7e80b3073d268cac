#pragma once
// CHalberdDlg: Norvane's main window, a modal dialog on template 102. It
// shows the ad status read from the hosts file, runs the Block/Unblock
// command, opens the About dialog and the product page, and shows the
// version announcement of the update check.

#include <memory>

#include "controls/PaletteDib.h"
#include "controls/CxShadeButton.h"
#include "controls/StaticHyperLink.h"
#include "hosts/BlockSequence.h"
#include "ui/DpiPictures.h"
#include "update/VersionAnnouncer.h"
#include "win/Dialog.h"
#include "win/Font.h"
#include "win/Static.h"

class CHalberdDlg : public CDialog {
 public:
  CHalberdDlg();
  ~CHalberdDlg() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // Esc, the close box, the system menu's Close and the hidden Close button.
  void OnCancel() override;

 private:
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnPaint();
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
  HCURSOR OnQueryDragIcon();
  LRESULT OnHyperlinkClicked(WPARAM controlId, LPARAM);
  LRESULT OnVersionAnnounced(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  // The first paint is done: the update check may load its HTTP client.
  LRESULT OnTimer(WPARAM id, LPARAM);
  static constexpr UINT_PTR kFirstPaintTimer = 1;
  void OpenProductPage();
  void OnHiddenButton() {}
  void ShowAboutDialog();

  // The status display and the Block/Unblock command (AdStatus.cpp).
  void UpdateAdStatus(int blocked);
  void RefreshAdStatus();
  void OnBlockToggle();
  // The sequence in the chosen direction; an exception inside it is a failure.
  SequenceResult RunSequenceReportingFailure(bool block);
  // After an exception: 1 when the hosts file shows the command's change.
  int ChangeIsInTheFile(bool block);
  // UpdateAdStatus after a successful change, at least the caption and labels if that throws.
  void ShowChangedAdStatus(int blocked);

  void SetUpPictures();
  void SetUpFonts();
  void SetUpLinks();
  void SetUpButtons();

  CFont m_labelFont;
  CFont m_stateFont;
  CFont m_linkFont;
  CFont m_boldLinkFont;
  HICON m_appIcon = nullptr;  // shared icon from LoadIcon: never destroyed
  CStaticHyperLink m_helpLink;
  CStaticHyperLink m_aboutLink;
  CPaletteDib m_background;
  char m_hostsPath[512] = "";
  CxShadeButton m_toggleButton;
  CStaticHyperLink m_versionLink;
  CxShadeButton m_closeButton;
  CxShadeButton m_helpButton;
  CxShadeButton m_statusButton;
  CStatic m_statusLabel;
  CStatic m_blockedLabel;
  CxShadeButton m_hiddenButton;
  CStatic m_unblockedLabel;
  CStaticHyperLink m_toolsLink;
  // Shared with the update-check worker, which outlives nothing it must not:
  // it only ever posts through the announcer, and not once detached.
  std::shared_ptr<VersionAnnouncer> m_versionAnnouncer;
  bool m_firstPaintNoted = false;
  // The screen's DPI and the dialog's base units, and above 96 DPI the banner
  // made for them (the banner control shows it, so it outlives the window).
  DialogScale m_scale;
  GdiObject<HBITMAP> m_scaledBanner;
};
