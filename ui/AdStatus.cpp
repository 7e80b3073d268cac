// The ad status display and the Block/Unblock command of CHalberdDlg.

#include <cstring>

#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"
#include "hosts/OutcomeMessages.h"
#include "ui/AdStatusView.h"
#include "ui/HalberdDlg.h"

namespace {

// Repaints a button at once: its tips and icons change without a repaint.
void RepaintNow(CWnd& button) {
  button.InvalidateRect(nullptr, TRUE);
  button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void ApplyIcons(CxShadeButton& button, const ButtonIcons& icons) {
  button.SetIcons(icons.normal, icons.placement, icons.disabled, icons.hover);
}

}  // namespace

void CHalberdDlg::UpdateAdStatus(int blocked) {
  const AdStatusView& view = ViewOfAdStatus(blocked);
  m_statusButton.SetTipTexts(view.statusTip, "");
  ApplyIcons(m_statusButton, view.statusIcons);
  RepaintNow(m_statusButton);

  m_unblockedLabel.ShowWindow(view.showUnblockedLabel ? SW_SHOWNORMAL : SW_HIDE);
  m_blockedLabel.ShowWindow(view.showBlockedLabel ? SW_SHOWNORMAL : SW_HIDE);

  m_toggleButton.SetTipTexts(view.toggleTip, "");
  m_toggleButton.SetWindowText(view.toggleCaption);
  ApplyIcons(m_toggleButton, view.toggleIcons);
  RepaintNow(m_toggleButton);
}

void CHalberdDlg::RefreshAdStatus() {
  UpdateAdStatus(IsAdBlockActive(m_hostsPath));
}

void CHalberdDlg::OnBlockToggle() {
  // The caption is the only memory of the state: anything but the block
  // caption, in any case, means unblock.
  char caption[256] = "";
  m_toggleButton.GetWindowText(caption, sizeof caption);
  const bool block = _stricmp(caption, "block all ads") == 0;

  const SequenceResult result = RunSequenceReportingFailure(block);
  const char* text;
  UINT icon;
  if (result.succeeded) {
    // The new state is on screen while the user reads the message.
    ShowChangedAdStatus(block ? 1 : 0);
    text = block ? kBlockSucceededText : kUnblockSucceededText;
    icon = MB_ICONINFORMATION;
  } else {
    text = block ? kBlockFailedText : kUnblockFailedText;
    icon = MB_ICONERROR;
  }
  MessageBox(text, "Norvane", MB_OK | icon);
  // The read-only protection comes back once the box is closed, whatever the
  // outcome, so a failure never leaves the hosts file unprotected.
  FinishSequence(m_hostsPath, result);
}

SequenceResult CHalberdDlg::RunSequenceReportingFailure(bool block) {
  // Read before the sequence clears it, for the case where the sequence
  // cannot say so itself.
  int wasReadOnly = 0;
  try {
    wasReadOnly = IsReadOnlyFile(m_hostsPath);
    return block ? RunBlockSequence(m_hostsPath) : RunUnblockSequence(m_hostsPath);
  } catch (...) {
    // Out of memory or any other exception. Nothing may escape the handler,
    // or the message and the read-only protection would be lost. The file is
    // replaced in one step, so it holds either its old bytes or the new ones
    // (the exception may come after the replacement): the file itself tells
    // which outcome to report.
    return SequenceResult{ChangeIsInTheFile(block), wasReadOnly};
  }
}

int CHalberdDlg::ChangeIsInTheFile(bool block) {
  try {
    const DWORD attributes = ::GetFileAttributesA(m_hostsPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return 0;
    const int blocked = IsAdBlockActive(m_hostsPath);
    return block ? blocked : !blocked;
  } catch (...) {
    return 0;  // cannot tell: a failure
  }
}

void CHalberdDlg::ShowChangedAdStatus(int blocked) {
  try {
    UpdateAdStatus(blocked);
  } catch (...) {
    // The tooltip texts could not be stored. The file has changed all the
    // same, and the caption and the labels, which need no memory, must say
    // so: the caption decides the next command.
    const AdStatusView& view = ViewOfAdStatus(blocked);
    m_unblockedLabel.ShowWindow(view.showUnblockedLabel ? SW_SHOWNORMAL : SW_HIDE);
    m_blockedLabel.ShowWindow(view.showBlockedLabel ? SW_SHOWNORMAL : SW_HIDE);
    m_toggleButton.SetWindowText(view.toggleCaption);
    RepaintNow(m_toggleButton);
  }
}
