/*
 * Gathers a thread's messages into one ordered list through two hooks: one sees messages sent to
 * window procedures, the other sees posted messages as they leave the queue. The hook callbacks
 * get no object and reach the recorder through g_pRecorder, while Note adds a test's own entries
 * to the same list.
 */
#include "tests/support/message_recorder.h"

#include <algorithm>

namespace testsupport {

namespace {
MessageRecorder* g_pRecorder = nullptr;
}

MessageRecorder::MessageRecorder(HWND hWnd) : m_hWnd(hWnd) {
    g_pRecorder = this;
    m_hCallWnd = ::SetWindowsHookExA(WH_CALLWNDPROC, &CallWndProc, NULL, ::GetCurrentThreadId());
    m_hGetMsg = ::SetWindowsHookExA(WH_GETMESSAGE, &GetMsgProc, NULL, ::GetCurrentThreadId());
}

MessageRecorder::~MessageRecorder() {
    if (m_hCallWnd != NULL)
        ::UnhookWindowsHookEx(m_hCallWnd);
    if (m_hGetMsg != NULL)
        ::UnhookWindowsHookEx(m_hGetMsg);
    // Only the current recorder clears the pointer, so destroying an older one leaves its
    // successor recording.
    if (g_pRecorder == this)
        g_pRecorder = nullptr;
}

void MessageRecorder::Note(const std::string& who, UINT message, const std::string& state) {
    // The window is NULL here; who identifies the entry instead.
    m_entries.push_back({NULL, message, 0, 0, who, state});
}

MessageRecorder* MessageRecorder::Current() {
    return g_pRecorder;
}

void MessageRecorder::Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == NULL || hWnd == m_hWnd)
        m_entries.push_back({hWnd, message, wParam, lParam, {}, {}});
}

LRESULT CALLBACK MessageRecorder::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION && g_pRecorder != nullptr) {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pRecorder->Record(cwp->hwnd, cwp->message, cwp->wParam, cwp->lParam);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK MessageRecorder::GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // A peek with PM_NOREMOVE leaves the message queued, to be seen again when it is taken.
    // Counting only PM_REMOVE records it once.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_pRecorder != nullptr) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        g_pRecorder->Record(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

std::vector<UINT> MessageRecorder::Messages(const std::vector<UINT>& filter) const {
    std::vector<UINT> result;
    for (const Entry& e : m_entries) {
        // An empty filter lets every message through, and repeated messages stay repeated.
        if (filter.empty() || std::find(filter.begin(), filter.end(), e.message) != filter.end())
            result.push_back(e.message);
    }
    return result;
}

} // namespace testsupport
