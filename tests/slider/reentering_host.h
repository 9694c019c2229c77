// A host that acts in the middle of a gesture, for the window tests.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <utility>

namespace slidertest {

// The host dialog's own procedure, with the owner's reaction to the slider's
// notifications and the trackbar's own messages in front of it.
class ReenteringHost {
public:
    using React = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

    ReenteringHost(HWND hDialog, React react) : m_hDialog(hDialog), m_react(std::move(react)) {
        s_pActive = this;
        m_pfnOld = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hDialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~ReenteringHost() {
        ::SetWindowLongPtrA(m_hDialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld));
        s_pActive = nullptr;
    }
    ReenteringHost(const ReenteringHost&) = delete;
    ReenteringHost& operator=(const ReenteringHost&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        ReenteringHost* self = s_pActive;
        if (message == WM_NOTIFY || message == WM_HSCROLL)
            self->m_react(message, wParam, lParam);
        return ::CallWindowProcA(self->m_pfnOld, hWnd, message, wParam, lParam);
    }

    HWND m_hDialog;
    React m_react;
    WNDPROC m_pfnOld = nullptr;
    static inline ReenteringHost* s_pActive = nullptr;
};

inline UINT NotifyCode(UINT message, LPARAM lParam) {
    return message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->code : 0;
}

} // namespace slidertest
