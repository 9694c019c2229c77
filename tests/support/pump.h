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
// messages until the desktop reports it there as real input, or timeoutMs
// has passed; returns whether it did. SetCursorPos alone is not enough under
// Wine: the desktop process reports the X pointer's places later, among them
// where it was when a move started, and such a report can come in after
// SetCursorPos has returned and take the cursor back. The reports come in
// order, so once the one of (x, y) is in, no earlier one is left. (x, y)
// must lie on a window (of any program): the desktop reports no place on
// its bare background.
bool MovePointerTo(int x, int y, int timeoutMs = 5000);

} // namespace testsupport
