// Keyboard operation of the marker slider as pure functions: which key does
// what to which marker, the step sizes, where an inserted marker goes and
// which marker is the current one. The control maps its virtual keys onto
// Key and applies the command it gets back.
#pragma once

#include "framework/core/types.h"

#include <vector>

namespace keys {

// The keys the slider takes while it has the focus; everything else belongs
// to the dialog manager (Tab, Enter, Esc) or to nobody.
enum class Key { Left, Right, PageUp, PageDown, Home, End, Delete, Insert, F2 };

enum class Action {
    None,   // nothing to do (no marker, the list full, no room in the range)
    Move,   // move marker nIndex to fValue, re-sorted as a drop
    Select, // make marker nIndex current and show its value (also a move that changes nothing)
    Remove, // remove marker nIndex
    Insert, // add a marker at fValue and make it current
    Edit,   // open the value dialog for marker nIndex
};

struct Command {
    Action action = Action::None;
    int nIndex = -1;
    float fValue = 0.0f;
};

// What a key decision looks at: the marker values in list order, the
// remembered current marker (its index, or -1 when there is none or it is
// gone), the range, the display mode, the scale step and the marker limit.
struct SliderState {
    std::vector<float> values;
    int nCurrent = -1;
    float fMin = 0.0f;
    float fMax = 0.0f;
    BOOL bIntegers = FALSE;
    int nTicStep = 0;
    int nMaxMarkers = 0;
    float fStep = 0.0f; // snap step; 0 snaps nothing
    // Least distance between neighbours (model/spacing.h); 0 keeps none.
    float fMinDistance = 0.0f;
};

// The current marker: the remembered one while it is in the list, else the
// first in the list; -1 for an empty list.
int CurrentIndex(int nRemembered, int nCount);

// The marker next to nCurrent in list order (nDirection -1 or +1), staying
// at the first and at the last; -1 for an empty list.
int NeighbourIndex(int nCurrent, int nCount, int nDirection);

// Steps in tenths of a value unit: one display step is 1 tenth (one
// decimal) or 10 tenths (integer mode); a page is the scale step, and at
// least one display step.
int DisplayStepTenths(BOOL bIntegers);
int PageStepTenths(int nTicStep, BOOL bIntegers);

// The value nSteps display-grid steps of nTenths from v, counted from v as
// its value text shows it (rounded to the display step, halves away from
// zero, so 12.34 steps to 12.4 and 12.2), kept inside [fMin, fMax].
// Where the floats lie farther apart than the steps, so that the target
// narrows back to v, the grid value nearest the next float in the step's
// direction. A non-finite v, or a range that holds nothing, gives v back.
float StepValue(float v, int nTenths, int nSteps, float fMin, float fMax, BOOL bIntegers);

// Where the Insert key puts a marker: the middle of the widest free interval
// of [fMin, fMax] between the markers (the lowest such interval on a tie),
// rounded to the display step when that stays strictly inside the interval
// (so it never lands on a marker or an end of the range). Values
// outside the range (or NaN) bound no interval. False when the range holds
// no value.
bool InsertValue(const std::vector<float>& values, float fMin, float fMax, BOOL bIntegers,
                 float& fValue);

// With a snap step s every move and insertion lands on min + k * s inside
// the range: Left and Right move by one step from the grid value nearest the
// marker, Page Up and Page Down by the scale step in whole steps (at least
// one), End to the last grid value at or below max. Where the grid is
// finer than the floats, a move goes to the grid value nearest the next
// float in its direction, never nowhere.
float SnapStepValue(float v, int nSteps, float fStep, float fMin, float fMax);
// Whole snap steps of a page: the scale step in steps, at least one.
int PageSnapSteps(int nTicStep, float fStep);

// The wheel: nDelta (WM_MOUSEWHEEL's, 120 a notch) added to what earlier
// turns left over (nRemainder, less than a notch either way); returns the
// whole notches now due (forward positive) and keeps the rest. Each notch is
// one Left (forward: towards the start, as the native trackbar's line up) or
// Right key (WheelKey).
int WheelNotches(int& nRemainder, int nDelta);
inline Key WheelKey(int nNotches) {
    return nNotches > 0 ? Key::Left : Key::Right;
}

// What key (with Ctrl held or not) does. Ctrl only changes Left and Right:
// they choose the previous and next marker instead of moving one. With a
// least distance a move stops at it, as at the range's ends (a marker that
// cannot move only shows its value), and Insert places nothing where the
// widest gap leaves no room.
Command DecideKey(Key key, bool bCtrl, const SliderState& state);

} // namespace keys
