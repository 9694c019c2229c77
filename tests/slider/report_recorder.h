// What the slider tells its parent and screen readers, recorded in order:
// each WM_NOTIFY record it sends (with the marker values the list held when
// it arrived) and each win event it raises for its client object; and keys
// sent to it.
#pragma once

#include "slider/marker_slider_ctrl.h"
#include "tests/support/pump.h"

#include <windows.h>

#include <string>
#include <vector>

namespace slidertest {

struct Notification {
    UINT code;
    int iItem;
    float fNew;
    float fOld;
    COLORREF clrNew;
    COLORREF clrOld;
    UINT_PTR idFrom;
    HWND hwndFrom;
    std::vector<float> listThen; // the marker values when the parent got it
};

struct WinEvent {
    DWORD event;
    LONG childId;
};

// Records while it exists; one at a time (the last constructed).
class ReportRecorder {
public:
    explicit ReportRecorder(const CMarkerSliderCtrl& slider) : m_slider(slider) {
        s_pActive = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &CallWndProc, NULL, ::GetCurrentThreadId());
        m_hEvents =
            ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_VALUECHANGE, NULL, &EventProc,
                              ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~ReportRecorder() {
        ::UnhookWindowsHookEx(m_hHook);
        ::UnhookWinEvent(m_hEvents);
        s_pActive = nullptr;
    }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    const std::vector<Notification>& Notes() const { return m_notes; }
    // The win events that arrived so far (they come through the queue).
    const std::vector<WinEvent>& Events() {
        testsupport::PumpPending();
        return m_events;
    }
    void Clear() {
        testsupport::PumpPending();
        m_notes.clear();
        m_events.clear();
    }

private:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
        const auto* pcw = reinterpret_cast<const CWPSTRUCT*>(lParam);
        ReportRecorder* self = s_pActive;
        if (nCode == HC_ACTION && self && pcw->message == WM_NOTIFY) {
            const auto* rec = reinterpret_cast<const NMMARKERSLIDER*>(pcw->lParam);
            if (rec->hdr.hwndFrom == self->m_slider.m_hWnd && rec->hdr.code >= MSN_FIRST &&
                rec->hdr.code <= MSN_BANDCOLORCHANGED)
                self->m_notes.push_back({rec->hdr.code, rec->iItem, rec->fNewValue, rec->fOldValue,
                                         rec->clrNew, rec->clrOld, rec->hdr.idFrom,
                                         rec->hdr.hwndFrom, self->m_slider.GetMarkerValues()});
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static void CALLBACK EventProc(HWINEVENTHOOK, DWORD event, HWND hWnd, LONG idObject,
                                   LONG idChild, DWORD, DWORD) {
        ReportRecorder* self = s_pActive;
        if (self && hWnd == self->m_slider.m_hWnd && idObject == OBJID_CLIENT)
            self->m_events.push_back({event, idChild});
    }

    static inline ReportRecorder* s_pActive = nullptr;
    const CMarkerSliderCtrl& m_slider;
    HHOOK m_hHook = NULL;
    HWINEVENTHOOK m_hEvents = NULL;
    std::vector<Notification> m_notes;
    std::vector<WinEvent> m_events;
};

// A key pressed and released on wnd as the keyboard would send it, with Ctrl
// held or not (the thread's key state says so while it is handled).
inline void SendKey(CWnd& wnd, UINT vk, bool bCtrl = false) {
    BYTE state[256];
    ::GetKeyboardState(state);
    const BYTE old = state[VK_CONTROL];
    state[VK_CONTROL] = bCtrl ? 0x80 : 0;
    ::SetKeyboardState(state);
    wnd.SendMessage(WM_KEYDOWN, vk, 1);
    wnd.SendMessage(WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    state[VK_CONTROL] = old;
    ::SetKeyboardState(state);
}

inline const char* CodeName(UINT code) {
    switch (code) {
    case MSN_MARKERADDED:
        return "added";
    case MSN_MARKERDRAGGED:
        return "dragged";
    case MSN_MARKERDROPPED:
        return "dropped";
    case MSN_MARKERREMOVED:
        return "removed";
    case MSN_MARKEREDITED:
        return "edited";
    case MSN_BANDCOLORCHANGED:
        return "band";
    default:
        return "?";
    }
}

// "code item new old" for each record, one per line, values as %g.
inline std::string Describe(const std::vector<Notification>& notes) {
    std::string out;
    for (const Notification& n : notes) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %g %g\n", CodeName(n.code), n.iItem,
                      static_cast<double>(n.fNew), static_cast<double>(n.fOld));
        out += line;
    }
    return out;
}

inline std::string Describe(const std::vector<WinEvent>& events) {
    std::string out;
    for (const WinEvent& e : events) {
        const char* name = e.event == EVENT_OBJECT_CREATE        ? "create"
                           : e.event == EVENT_OBJECT_DESTROY     ? "destroy"
                           : e.event == EVENT_OBJECT_FOCUS       ? "focus"
                           : e.event == EVENT_OBJECT_VALUECHANGE ? "value"
                           : e.event == EVENT_OBJECT_NAMECHANGE  ? "name"
                                                                 : nullptr;
        if (name)
            out += std::string(name) + " " + std::to_string(e.childId) + "\n";
    }
    return out;
}

} // namespace slidertest
