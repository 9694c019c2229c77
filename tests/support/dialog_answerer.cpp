/*
 * Hands new dialogs to a test's action by way of a CBT hook on the constructing thread and a
 * message-only window. The hook notes windows as they are created and, when a noted dialog is
 * first activated, posts its handle to that window. The window procedure then stores the dialog's
 * text and caption and runs the action. Neither callback is passed an object, so both find it
 * through g_pActive.
 */
#include "tests/support/dialog_answerer.h"

#include "tests/support/windows_query.h"

namespace testsupport {

namespace {

DialogAnswerer* g_pActive = nullptr;
const UINT kAnswerMessage = WM_APP + 0x51;
const char kPostClass[] = "TestDialogAnswerer";

} // namespace

DialogAnswerer::DialogAnswerer(std::function<void(HWND)> action) : m_action(std::move(action)) {
    WNDCLASSA wc = {};
    // The class stays registered after an answerer is gone, so a later one finds it here and skips
    // the registration.
    if (!::GetClassInfoA(::GetModuleHandleA(NULL), kPostClass, &wc)) {
        wc.lpfnWndProc = &PostProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = kPostClass;
        ::RegisterClassA(&wc);
    }
    m_hWndPost = ::CreateWindowExA(0, kPostClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                                   ::GetModuleHandleA(NULL), NULL);
    m_hHook = ::SetWindowsHookExA(WH_CBT, &CbtProc, NULL, ::GetCurrentThreadId());
    g_pActive = this;
}

DialogAnswerer::~DialogAnswerer() {
    // An older answerer destroyed late must not clear the pointer of the one that replaced it.
    if (g_pActive == this)
        g_pActive = nullptr;
    if (m_hHook != NULL)
        ::UnhookWindowsHookEx(m_hHook);
    if (m_hWndPost != NULL)
        ::DestroyWindow(m_hWndPost);
}

LRESULT CALLBACK DialogAnswerer::CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    DialogAnswerer* self = g_pActive;
    if (self != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (nCode == HCBT_CREATEWND) {
            self->m_created.insert(hWnd);
        } else if (nCode == HCBT_ACTIVATE && self->m_created.count(hWnd) != 0 &&
                   self->m_answered.count(hWnd) == 0 && ClassName(hWnd) == "#32770") {
            // Act later, from the dialog's own message loop, not inside the hook.
            self->m_answered.insert(hWnd);
            ::PostMessageA(self->m_hWndPost, kAnswerMessage, wParam, 0);
        }
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK DialogAnswerer::PostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAnswerMessage && g_pActive != nullptr) {
        HWND hDlg = reinterpret_cast<HWND>(wParam);
        // The dialog may have been destroyed between the post and its dispatch.
        if (::IsWindow(hDlg)) {
            // Text and caption are read before the action runs, because the action may close the
            // dialog.
            g_pActive->m_texts.push_back(DialogMessageText(hDlg));
            g_pActive->m_captions.push_back(WindowText(hDlg));
            g_pActive->m_action(hDlg);
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

void PressButton(HWND hDlg, int nID) {
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, nID)));
}

void SetControlText(HWND hDlg, int nID, const char* text) {
    ::SetDlgItemTextA(hDlg, nID, text);
}

} // namespace testsupport
