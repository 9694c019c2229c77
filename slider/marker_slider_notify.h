// What the marker slider tells its parent window: WM_NOTIFY codes and the
// record that comes with them. Hosts include this header on its own.
//
// Sent with SendMessage(parent, WM_NOTIFY, idFrom, &record) after the change
// is applied (the marker list already holds the new state), for real changes
// only: a refused action, or one that leaves a value or colour as it was,
// sends nothing. The parent may change or destroy the slider in its handler.
#pragma once

#include <windows.h>

// WM_NOTIFY codes the marker slider sends to its parent. Positive, so they never meet
// the common controls' own (negative) codes, which the trackbar also sends.
constexpr UINT MSN_FIRST = 0x0A00;
constexpr UINT MSN_MARKERADDED = MSN_FIRST + 0;   // a marker placed (click, Insert key)
constexpr UINT MSN_MARKERDRAGGED = MSN_FIRST + 1; // a grabbed marker moved (each accepted movement)
// A marker dropped at a new value and re-sorted (mouse release; also a key
// move and a screen-reader set).
constexpr UINT MSN_MARKERDROPPED = MSN_FIRST + 2;
constexpr UINT MSN_MARKERREMOVED = MSN_FIRST + 3; // a marker removed (dropped outside, Delete key)
constexpr UINT MSN_MARKEREDITED = MSN_FIRST + 4;  // a value typed in the value dialog (re-sorted)
constexpr UINT MSN_BANDCOLORCHANGED = MSN_FIRST + 5; // a band's colour chosen

struct NMMARKERSLIDER {
    NMHDR hdr;       // hwndFrom: the slider; idFrom: its control id; code: MSN_*
    int iItem;       // index in list order after the change; MSN_MARKERREMOVED: the index it had;
                     // MSN_BANDCOLORCHANGED: the band index
    float fNewValue; // value after the change (MSN_MARKERREMOVED: its last value)
    float fOldValue; // value before the gesture (MSN_MARKERADDED: equal to fNewValue;
                     // MSN_MARKERDRAGGED: before this step; MSN_MARKERDROPPED and a
                     // dragged marker's MSN_MARKERREMOVED: at the grab)
    COLORREF clrNew; // MSN_BANDCOLORCHANGED only, else 0
    COLORREF clrOld; // MSN_BANDCOLORCHANGED only, else 0
};
