// Message order as data: a recorded sequence written as lines
// "window MESSAGE[ state]" and compared with a table of expected lines, the
// whole recorded sequence printed when they differ.
#pragma once

#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The name of a window message ("WM_PAINT"), or its number in hex.
std::string MessageName(UINT message);

// The recorder's entries as lines: "name MESSAGE" for messages of the named
// windows (others are left out), "who MESSAGE state" for noted entries.
std::vector<std::string> SequenceOf(const MessageRecorder& recorder,
                                    const std::vector<std::pair<HWND, std::string>>& names);

// Compares the recorded lines whose window and message ("slider
// WM_LBUTTONUP", the first two words) appear in expected or in absent with
// expected, in order: the watched messages came exactly so, and none of
// absent came at all. The failure message shows both sequences in full.
::testing::AssertionResult SequenceIs(const std::vector<std::string>& recorded,
                                      const std::vector<std::string>& expected,
                                      const std::vector<std::string>& absent = {});

} // namespace testsupport
