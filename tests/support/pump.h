// Waiting on a condition, never on a guess.
#pragma once

#include <functional>

namespace testsupport {

// Dispatches this thread's messages until pred() holds or timeoutMs has
// passed; returns whether pred() held. pred() is checked before the first
// wait, so a condition that already holds returns at once.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Dispatches every message already queued (paints, timers due, posted
// messages) and returns.
void PumpPending();

// Moves the real pointer to (x, y) in screen coordinates and dispatches
// messages until the move is over, or timeoutMs has passed; returns whether
// it got there. SetCursorPos alone is not enough under Wine: the desktop
// reports each move later, in two reports, the place the pointer went to
// and the place it came from, in either order. The one of the place it came
// from takes the cursor back there; when it comes last, the window system
// keeps that place (GetCursorPos says so for a while, a click lands there,
// and a SetCursorPos to it moves nothing) although the X pointer is at
// (x, y). So the move waits for both reports and, where needed, tells the
// window system the place once more; every move starts with a step aside,
// so that it is never a move to where the window system believes the
// pointer to be. (x, y) must lie on a window (of any program): the desktop
// reports no place on its bare background.
bool MovePointerTo(int x, int y, int timeoutMs = 5000);

} // namespace testsupport
