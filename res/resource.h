// Resource numbers of Norvane.exe: dialog templates, strings, icons,
// bitmaps, control IDs and the system menu command. Shared by the .rc file
// (through windres's preprocessor) and by the C++ code.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_NORVANE_DIALOG 102

// Strings.
#define IDS_ABOUTBOX 101

// Icons.
#define IDR_MAINFRAME 128
#define IDI_EMBLEM 146
#define IDI_HELP 147
#define IDI_HELP_HOVER 148
#define IDI_BLOCK 151
#define IDI_BLOCK_DISABLED 152
#define IDI_BLOCK_HOVER 153
#define IDI_STATUS_BLOCKED 154
#define IDI_UNBLOCK 155
#define IDI_UNBLOCK_DISABLED 156
#define IDI_UNBLOCK_HOVER 157
#define IDI_STATUS_UNBLOCKED 158
#define IDI_STATUS_BLOCKED_HOVER 159
#define IDI_STATUS_UNBLOCKED_HOVER 160

// Bitmaps.
#define IDB_BANNER 141
#define IDB_ABOUT_PICTURE 142

// System menu entry that opens the About dialog (the low four bits of a
// system command are the system's own, so 16 to 31 all mean About).
#define IDM_ABOUTBOX 0x0010

// Controls of the main dialog (102). The Block/Unblock button carries the
// OK command's number, the hidden spare button the Abort command's.
#define IDC_TOGGLE_BUTTON 1
#define IDC_HIDDEN_BUTTON 3
#define IDC_HELP_BUTTON 1001
#define IDC_STATUS_BUTTON 1002
#define IDC_BANNER 1009
#define IDC_HELP_LINK 1010
#define IDC_ABOUT_LINK 1011
#define IDC_VERSION_LINK 1012
#define IDC_STATUS_CAPTION 1018
#define IDC_BLOCKED_LABEL 1019
#define IDC_TOOLS_LINK 1020
#define IDC_UNBLOCKED_LABEL 1021
#define IDC_CLOSE_BUTTON 1024

// Controls of the About dialog (100).
#define IDC_ABOUT_TITLE 1005
#define IDC_ABOUT_AUTHOR 1013
#define IDC_SITE_LINK 1014
#define IDC_ABOUT_CONTACT 1015
#define IDC_ABOUT_NOTICE 1016
#define IDC_ABOUT_LICENSE 1017

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
