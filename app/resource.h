// Resource identifiers of the program, shared by the resource script and the
// code. The slider's own (133, 136 and its control block) are in
// slider/slider_resource.h.
#pragma once

// Dialog templates, strings and icon.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TAVRELO_DIALOG 102
#define IDR_MAINFRAME 128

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
