// What the wrapper tests read from the slider's object behind a window of
// the class, where no message reads it back, and the host window they make;
// kept out of the wrapper's test units, which include no class framework.
#pragma once

#include <windows.h>

#include <vector>

namespace wrapperprobe {

// A shown top-level window of a plain class of the test's own.
HWND MakeParent();

std::vector<COLORREF> BandColors(HWND hSlider);
float Step(HWND hSlider);
// Whether the object's mode of that MSS_ bit is in the bit's sense (for
// MSS_NOKEYBOARD: the keyboard off).
bool ObjectMode(HWND hSlider, DWORD dwBit);

} // namespace wrapperprobe
