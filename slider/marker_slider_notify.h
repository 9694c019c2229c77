// What the marker slider tells its parent window: the WM_NOTIFY codes
// (MSN_*) and the NMMARKERSLIDER record that comes with them, defined once
// in the C header of the slider's window class. Hosts include either.
#pragma once

#include "slider/marker_slider_api.h"
