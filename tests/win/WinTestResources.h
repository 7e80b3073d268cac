#pragma once
// Resource ids of the window layer's test executable.
#define IDD_LAYER_TEST 200
#define IDD_LAYER_INNER 201
#define IDC_GO 1001
#define IDC_LABEL 1002
#define IDC_PLAIN 1003
#define IDC_OWNERDRAW 1004
#define IDS_LAYER_TEST 300
