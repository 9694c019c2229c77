// Resource identifiers of the two-sliders program. The slider's own resources
// come with the package and keep clear of these.
#pragma once

#define IDD_TWO_SLIDERS 100

#define IDC_SLIDER_WIDE 1000
#define IDC_SLIDER_NARROW 1001
#define IDC_VALUES_WIDE 1100
#define IDC_VALUES_NARROW 1101

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
