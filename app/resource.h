// Resource identifiers of the program, shared by the resource script and the code.
#pragma once

// Dialog templates, strings, icon and cursor.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TAVRELO_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_REMOVE_CURSOR 133
#define IDD_MARKER_VALUE 136

// Controls of the main dialog.
#define IDC_SLIDER 1000
#define IDC_MIN 1001
#define IDC_MAX 1002
#define IDC_UPDATE_SLIDER 1003
#define IDC_INTEGERS 1004
#define IDC_COLORS 1005
#define IDC_OUT1 1006
#define IDC_OUT2 1007
#define IDC_OUT3 1008
#define IDC_OUT4 1009
#define IDC_OUT5 1010
#define IDC_OUT6 1011
#define IDC_OUT7 1012
#define IDC_UPDATE 1014
#define IDC_NUM_MARKERS 1015

// The value field of the marker value dialog; that dialog has no IDC_OUT2.
#define IDC_VALUE 1007

// System-menu command that opens the About box.
#define IDM_ABOUTBOX 0x0010

// Controls without an identifier of their own.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The framework's Help command; the framework's own definition wins when present.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
