// Identifiers of the slider tests' host dialog (slider_host.rc).
#pragma once

#define IDD_SLIDER_HOST 300
#define IDC_HOST_SLIDER 1000 // the trackbar that the slider takes over
#define IDC_HOST_FIELD 1001  // a field that takes the focus from the slider
