// Resource ids of the framework tests' dialog templates.
#pragma once

#define IDD_TEST_VALUES 200   // at (0, 0), no alignment style: centred
#define IDD_TEST_PLACED 201   // at (10, 10): left where it is
#define IDD_TEST_ABSALIGN 202 // at (0, 0) with DS_ABSALIGN: left at the screen origin

#define IDC_INT 1001
#define IDC_FLOAT 1002
#define IDC_TEXT 1003
#define IDC_CHECK 1004
#define IDC_GO 1005
