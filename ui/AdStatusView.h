#pragma once
// What the main window shows for each ad status, and how the Block/Unblock
// button's caption decides the direction of the next command. Plain data, so
// the window code only applies it.

#include "controls/ShadeButtonModel.h"  // kIconAtLeft, kIconCentred
#include "resource.h"

struct ButtonIcons {
  int normal;
  int placement;  // kIconAtLeft or kIconCentred
  int disabled;
  int hover;
};

struct AdStatusView {
  const char* statusTip;
  ButtonIcons statusIcons;
  bool showUnblockedLabel;
  bool showBlockedLabel;
  const char* toggleTip;
  const char* toggleCaption;
  ButtonIcons toggleIcons;
};

// blocked: 1 when the block section is in the hosts file, 0 when not.
inline const AdStatusView& ViewOfAdStatus(int blocked) {
  static const AdStatusView kBlocked{
      "Current Ad Status: BLOCKED",
      {IDI_STATUS_BLOCKED, kIconCentred, IDI_STATUS_BLOCKED, IDI_STATUS_BLOCKED_HOVER},
      false,
      true,
      "Unblock Ads across all Web Browsers",
      "Unblock ALL Ads",
      {IDI_UNBLOCK, kIconAtLeft, IDI_UNBLOCK_DISABLED, IDI_UNBLOCK_HOVER}};
  static const AdStatusView kUnblocked{
      "Current Ad Status: UNBLOCKED",
      {IDI_STATUS_UNBLOCKED, kIconCentred, IDI_STATUS_UNBLOCKED, IDI_STATUS_UNBLOCKED_HOVER},
      true,
      false,
      "Block Ads across all Web Browsers",
      "Block ALL Ads",
      {IDI_BLOCK, kIconAtLeft, IDI_BLOCK_DISABLED, IDI_BLOCK_HOVER}};
  return blocked ? kBlocked : kUnblocked;
}
