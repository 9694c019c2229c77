/*
 * Turns recorded messages into text lines of the form "window message state" and compares them
 * with a table of expected lines. SequenceOf builds the lines from a recorder's entries, using
 * MessageName for the middle word. SequenceIs picks out the lines whose window and message occur
 * in its tables, so unrelated traffic does not disturb the comparison, and prints the lists when
 * they differ.
 */
#include "tests/support/message_sequence.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

// The first two words of a line: window and message.
std::string KeyOf(const std::string& line) {
    // "dlg WM_SIZE small" gives "dlg WM_SIZE". A line with fewer than two spaces is already its
    // own key. Window names must therefore contain no space, or the key would be cut before the
    // message.
    const size_t first = line.find(' ');
    if (first == std::string::npos)
        return line;
    const size_t second = line.find(' ', first + 1);
    return second == std::string::npos ? line : line.substr(0, second);
}

void PrintLines(std::ostream& os, const char* title, const std::vector<std::string>& lines) {
    os << "\n" << title << " (" << lines.size() << "):";
    for (const std::string& line : lines)
        os << "\n    " << line;
}

} // namespace

std::string MessageName(UINT message) {
    static const struct {
        UINT message;
        const char* name;
    } kNames[] = {
#define NAME(m) {m, #m}
        NAME(WM_CREATE),
        NAME(WM_DESTROY),
        NAME(WM_MOVE),
        NAME(WM_SIZE),
        NAME(WM_ACTIVATE),
        NAME(WM_SETFOCUS),
        NAME(WM_KILLFOCUS),
        NAME(WM_SETTEXT),
        NAME(WM_PAINT),
        NAME(WM_ERASEBKGND),
        NAME(WM_SHOWWINDOW),
        NAME(WM_ACTIVATEAPP),
        NAME(WM_SETCURSOR),
        NAME(WM_MOUSEACTIVATE),
        NAME(WM_WINDOWPOSCHANGING),
        NAME(WM_WINDOWPOSCHANGED),
        NAME(WM_CONTEXTMENU),
        NAME(WM_NCHITTEST),
        NAME(WM_NCPAINT),
        NAME(WM_NCACTIVATE),
        NAME(WM_TIMER),
        NAME(WM_MOUSEMOVE),
        NAME(WM_LBUTTONDOWN),
        NAME(WM_LBUTTONUP),
        NAME(WM_RBUTTONDOWN),
        NAME(WM_RBUTTONUP),
        NAME(WM_CAPTURECHANGED),
        NAME(WM_INITDIALOG),
        NAME(WM_COMMAND),
#undef NAME
    };
    for (const auto& entry : kNames)
        if (entry.message == message)
            return entry.name;
    // A message outside the table is shown as hex, so 0x0400 becomes "0x0400". Sixteen characters
    // hold even a full 32-bit value: two for the prefix, eight digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", message);
    return text;
}

std::vector<std::string> SequenceOf(const MessageRecorder& recorder,
                                    const std::vector<std::pair<HWND, std::string>>& names) {
    std::vector<std::string> lines;
    for (const MessageRecorder::Entry& e : recorder.Entries()) {
        std::string who = e.who;
        if (who.empty()) {
            const auto named = std::find_if(names.begin(), names.end(),
                                            [&](const auto& n) { return n.first == e.hWnd; });
            // Messages of windows that the caller did not name are left out of the sequence.
            if (named == names.end())
                continue;
            who = named->second;
        }
        std::string line = who + " " + MessageName(e.message);
        if (!e.state.empty())
            line += " " + e.state;
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult SequenceIs(const std::vector<std::string>& recorded,
                                      const std::vector<std::string>& expected,
                                      const std::vector<std::string>& absent) {
    std::vector<std::string> keys;
    // The absent lines are watched too, so that one which does arrive shows up as a surplus line
    // and breaks the equality below.
    for (const auto* table : {&expected, &absent})
        for (const std::string& line : *table)
            keys.push_back(KeyOf(line));
    std::vector<std::string> watched;
    for (const std::string& line : recorded)
        if (std::find(keys.begin(), keys.end(), KeyOf(line)) != keys.end())
            watched.push_back(line);
    // Whole lines are compared, state included, although they were chosen by key alone. With "a
    // WM_SIZE" expected and "a WM_PAINT" absent, a recording of "a WM_SIZE", "b WM_MOVE", "a
    // WM_PAINT" drops the second line and fails on the third.
    if (watched == expected)
        return ::testing::AssertionSuccess();
    std::ostringstream os;
    os << "the watched messages came in another order";
    PrintLines(os, "expected", expected);
    if (!absent.empty())
        PrintLines(os, "never expected", absent);
    PrintLines(os, "watched, as recorded", watched);
    PrintLines(os, "whole recorded sequence", recorded);
    return ::testing::AssertionFailure() << os.str();
}

} // namespace testsupport
