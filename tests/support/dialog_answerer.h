// Answering the dialogs and message boxes that a modal loop opens.
//
// While a DialogAnswerer exists, every dialog box (class "#32770": message
// boxes, framework dialogs, common dialogs) that this thread creates is
// handed to the action once, as soon as it is shown and the loop that runs
// it dispatches messages; the action typically sets a field and presses a
// button. Dialogs that existed before the answerer are left alone. One
// answerer acts at a time: the one constructed last.
//
//   DialogAnswerer answer([](HWND h) { PressButton(h, IDOK); });
//   dlg.DoModal();   // returns once the action has closed the dialog
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class DialogAnswerer {
public:
    explicit DialogAnswerer(std::function<void(HWND hDlg)> action);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // The dialogs handed to the action so far, with their message texts
    // (DialogMessageText) and captions, in order.
    int Count() const { return static_cast<int>(m_texts.size()); }
    const std::vector<std::string>& Texts() const { return m_texts; }
    const std::vector<std::string>& Captions() const { return m_captions; }

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void(HWND)> m_action;
    HHOOK m_hHook = NULL;
    HWND m_hWndPost = NULL;
    std::set<HWND> m_created;
    std::set<HWND> m_answered;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_captions;
};

// Presses button nID of a dialog as a click would: BN_CLICKED to the dialog.
void PressButton(HWND hDlg, int nID);
// Puts text into control nID of a dialog (WM_SETTEXT).
void SetControlText(HWND hDlg, int nID, const char* text);

} // namespace testsupport
