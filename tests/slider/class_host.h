// Identifiers of the window-class tests' host dialog (class_host.rc).
#pragma once

#define IDD_CLASS_HOST 310
#define IDC_CLASS_SLIDER 1100   // a slider named by its class in the template
#define IDC_CLASS_TRACKBAR 1101 // a plain trackbar beside it, for comparison
