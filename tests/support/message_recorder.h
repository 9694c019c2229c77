// Records the messages that windows of this thread receive, in order, so
// that a test can check which messages arrived and in what sequence (see
// message_sequence.h for comparing a sequence with a table). One recorder
// records at a time: the one constructed last.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

class MessageRecorder {
public:
    struct Entry {
        HWND hWnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // Set by Note: who saw the message (instead of hWnd) and what state
        // the test noted with it.
        std::string who;
        std::string state;
    };

    // Records messages sent to hWnd (or to every window for NULL) and
    // messages posted to it as they are taken from the queue.
    explicit MessageRecorder(HWND hWnd = NULL);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Adds an entry of the test's own in order with the recorded ones: a
    // stand-in window procedure notes here what it was given and the state
    // it found. Recorded whatever window the recorder watches.
    void Note(const std::string& who, UINT message, const std::string& state = {});

    // The recorder that records now, or nullptr.
    static MessageRecorder* Current();

    const std::vector<Entry>& Entries() const { return m_entries; }
    // Just the message numbers, optionally only those in filter.
    std::vector<UINT> Messages(const std::vector<UINT>& filter = {}) const;
    void Clear() { m_entries.clear(); }

private:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam);
    void Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    HHOOK m_hCallWnd = NULL;
    HHOOK m_hGetMsg = NULL;
    std::vector<Entry> m_entries;
};

} // namespace testsupport
