/*
 * Numeric ids shared by the widget test resources and code: dialog templates from 300, controls
 * from 1001, and icons from 151.
 */
#pragma once
// Resource ids of the controls' test executable.
#define IDD_WIDGETS 300
#define IDD_EXAMPLE 301
#define IDC_PUSH 1001
#define IDC_CHECK 1002
#define IDC_RADIO_A 1003
#define IDC_RADIO_B 1004
#define IDC_RADIO_C 1005
#define IDC_FLAT 1006
#define IDC_LINK 1010
#define IDC_NOTIFY_LINK 1011
#define IDC_EMPTY_LINK 1012
#define IDC_GO_BUTTON 1020
#define IDC_SITE_LINK 1021
#define IDC_TITLE 1022
#define IDI_TEST_NORMAL 151
#define IDI_TEST_DISABLED 152
#define IDI_TEST_HOVER 153
