// Resource identifiers of the marker slider, shared by its resource script
// (slider/slider.rc) and its code. Every program that links the slider links
// these resources too, so the control needs nothing from its host's script.
#pragma once

// The removal cursor and the value dialog's template; these two numbers are
// fixed, a host's script must not use them.
#define IDC_REMOVE_CURSOR 133
#define IDD_MARKER_VALUE 136

// Control identifiers of the slider's dialogs: a block of their own, which a
// host's controls stay out of.
#define IDC_SLIDER_FIRST 2000
#define IDC_SLIDER_LAST 2099

// The value field of the value dialog.
#define IDC_VALUE 2000
