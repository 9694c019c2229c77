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

} // namespace testsupport
