#pragma once
// CAboutDlg: the About dialog (template 100), the product name and version,
// licence, author, contact and the maker's web site as a link. A fresh
// object is made for every opening.

#include "controls/PaletteDib.h"
#include "controls/StaticHyperLink.h"
#include "ui/DpiPictures.h"
#include "win/Dialog.h"
#include "win/Font.h"
#include "win/Static.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnPaint();
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

  // Declared first so that it goes last: the title label draws with it until
  // the dialog's window and controls are gone.
  CFont m_titleFont;
  CPaletteDib m_background;
  CStatic m_titleLabel;
  CStaticHyperLink m_siteLink;
  // The screen's DPI and the dialog's base units, and above 96 DPI the
  // pictures made for them, which the picture statics show.
  DialogScale m_scale;
  GdiObject<HBITMAP> m_scaledPicture;
  IconHandle m_scaledEmblem;
};
