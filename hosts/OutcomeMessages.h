#pragma once

// The four outcome texts of the Block/Unblock command, shared by the main
// window's message boxes and norvane-cli.
constexpr const char kBlockFailedText[] =
    "Failed to Block Ads on your system. Make sure you have admin permissions and try again.";
constexpr const char kBlockSucceededText[] =
    "Successfully Blocked All Ads on your system.\n\nYou may have to close and open the browsers "
    "(like Firefox, Chrome, IE etc) for changes to take effect.";
constexpr const char kUnblockFailedText[] =
    "Failed to Unblock Ads on your system. Make sure you have admin permissions and try again.";
constexpr const char kUnblockSucceededText[] =
    "Successfully Unblocked All Ads on your system.\n\nYou may have to close and open the browsers "
    "(like Firefox, Chrome, IE etc) for changes to take effect.";
