// The slider's accessible tree as a screen reader in another process reads
// it: access_reader (a separate program) asks the real slider on the main
// dialog's trackbar for its object while this process runs its messages.
#include "tests/slider/slider_harness.h"

#include <oleacc.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using slidertest::SliderOnDialog;

namespace {

// Dispatches this thread's messages (the reader's calls arrive as messages)
// until the process ends; false when it runs past the bound.
bool PumpUntilExit(HANDLE hProcess, DWORD dwTimeoutMs) {
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeoutMs)
            return false;
        const DWORD r =
            ::MsgWaitForMultipleObjects(1, &hProcess, FALSE, dwTimeoutMs - dwElapsed, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            return true;
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

// The reader's output lines for a command line run against hWnd.
std::vector<std::string> RunReader(HWND hWnd, const std::string& commands) {
    char szExe[MAX_PATH] = {};
    ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string exe(szExe);
    exe = exe.substr(0, exe.find_last_of("\\/") + 1) + "access_reader.exe";

    char szDir[MAX_PATH] = {}, szOut[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szDir);
    ::GetTempFileNameA(szDir, "acc", 0, szOut);
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE hOut = ::CreateFileA(szOut, GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    EXPECT_NE(hOut, INVALID_HANDLE_VALUE);

    char szHwnd[32];
    std::snprintf(szHwnd, sizeof szHwnd, "hwnd:%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hWnd)));
    std::string cmdLine = "\"" + exe + "\" " + szHwnd + " " + commands;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hOut;
    si.hStdError = hOut;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    // Under Wine on a loaded machine a process start now and then fails
    // before the new process runs any of its code (the reader has not
    // started, so nothing of the slider is tested yet): tried a few times.
    BOOL bStarted = FALSE;
    DWORD dwStartError = 0;
    for (int attempt = 0; attempt < 3 && !bStarted; ++attempt) {
        bStarted = ::CreateProcessA(nullptr, &cmdLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &si, &pi);
        if (!bStarted) {
            dwStartError = ::GetLastError();
            std::printf("the reader did not start (error %lu), attempt %d\n",
                        static_cast<unsigned long>(dwStartError), attempt + 1);
        }
    }
    ::CloseHandle(hOut);
    EXPECT_TRUE(bStarted) << exe << ": error " << dwStartError;
    std::vector<std::string> lines;
    if (bStarted) {
        EXPECT_TRUE(PumpUntilExit(pi.hProcess, 60000)) << "the reader did not finish";
        DWORD dwExit = 99;
        ::GetExitCodeProcess(pi.hProcess, &dwExit);
        EXPECT_EQ(dwExit, 0u) << commands;
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        std::ifstream in(szOut);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    ::DeleteFileA(szOut);
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

class AccessFromAnotherProcess : public SliderOnDialog {
protected:
    static void SetUpTestSuite() {
        SliderOnDialog::SetUpTestSuite();
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    }
    static void TearDownTestSuite() { ::OleUninitialize(); }

    // "l,t,w,h" of a marker's box and point on the screen.
    std::string ScreenLoc(float v) const {
        CSliderMarker probe;
        probe.m_fValue = v;
        slider->CalcMarkerRects(&probe);
        CPoint pt(probe.m_rcBody.left, probe.m_rcBody.top);
        slider->ClientToScreen(&pt);
        return std::to_string(pt.x) + "," + std::to_string(pt.y) + ",12," +
               std::to_string(probe.m_rcLeftPoint.bottom - probe.m_rcBody.top);
    }
};

} // namespace

TEST_F(AccessFromAnotherProcess, RoleNameValueChildrenLocationAndFocus) {
    slider->SetAccessibleName("Markers");
    AddMarkers({20.0f, 50.5f, 80.0f});
    slider->SetCurrentMarker(1);
    slider->SetFocus();
    ASSERT_EQ(::GetFocus(), slider->m_hWnd);

    CRect rc;
    slider->GetClientRect(&rc);
    slider->ClientToScreen(&rc);
    const std::string loc = std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                            std::to_string(rc.Width()) + "," + std::to_string(rc.Height());
    // Role 51: a slider, 39: an indicator. States in hex: 100000 focusable,
    // 100004 focusable and focused.
    const std::vector<std::string> want = {
        "self role=51 state=100004 loc=" + loc +
            " count=3 focus=2 name=<Markers> value=<3 markers, 0.0 to 100.0>",
        "child 1 role=39 state=100000 loc=" + ScreenLoc(20.0f) + " name=<Marker 1> value=<20.0>",
        "child 2 role=39 state=100004 loc=" + ScreenLoc(50.5f) + " name=<Marker 2> value=<50.5>",
        "child 3 role=39 state=100000 loc=" + ScreenLoc(80.0f) + " name=<Marker 3> value=<80.0>",
    };
    EXPECT_EQ(Join(RunReader(slider->m_hWnd, "dump")), Join(want));

    // Without the focus no marker is focused; integer mode shows whole numbers.
    ::SetFocus(dialog->GetDlgItem(IDC_HOST_FIELD)->m_hWnd);
    slider->m_bIntegers = TRUE;
    const std::vector<std::string> lines = RunReader(slider->m_hWnd, "dump");
    ASSERT_EQ(lines.size(), 4u) << Join(lines);
    EXPECT_NE(lines[0].find("state=100000 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("focus=-1 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("value=<3 markers, 0 to 100>"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("state=100000 "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("value=<51>"), std::string::npos) << "50.5 shows as 51: " << lines[2];
}

TEST_F(AccessFromAnotherProcess, NameIsTheWindowTextUntilSetAndOneMarkerIsSingular) {
    slider->SetWindowText("Levels");
    AddMarkers({42.0f});
    std::vector<std::string> lines = RunReader(slider->m_hWnd, "dump");
    ASSERT_EQ(lines.size(), 2u) << Join(lines);
    EXPECT_NE(lines[0].find("name=<Levels> value=<1 marker, 0.0 to 100.0>"), std::string::npos)
        << lines[0];
    slider->SetAccessibleName("Markers");
    lines = RunReader(slider->m_hWnd, "dump");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("name=<Markers>"), std::string::npos) << lines[0];
}

TEST_F(AccessFromAnotherProcess, SettingAValueMovesTheMarkerOrIsRefused) {
    AddMarkers({20.0f, 50.0f, 80.0f});
    // E_INVALIDARG is 80070057: a text that is no number, a number out of
    // range, a child that does not exist, the control itself.
    const std::vector<std::string> lines = RunReader(
        slider->m_hWnd, "set 2 abc set 2 150 set 2 -0.1 set 4 10 set 0 10 set 1 \" 65.5 \" dump");
    ASSERT_EQ(lines.size(), 10u) << Join(lines);
    EXPECT_EQ(lines[0], "set 2 hr=80070057");
    EXPECT_EQ(lines[1], "set 2 hr=80070057");
    EXPECT_EQ(lines[2], "set 2 hr=80070057");
    EXPECT_EQ(lines[3], "set 4 hr=80070057");
    EXPECT_EQ(lines[4], "set 0 hr=80070057");
    EXPECT_EQ(lines[5], "set 1 hr=0");
    // Re-sorted as a drop: the marker from 20 now stands second.
    EXPECT_EQ(Values(), (std::vector<float>{50.0f, 65.5f, 80.0f}));
    EXPECT_NE(lines[7].find("name=<Marker 1> value=<50.0>"), std::string::npos) << lines[7];
    EXPECT_NE(lines[8].find("name=<Marker 2> value=<65.5>"), std::string::npos) << lines[8];
    EXPECT_EQ(GetState(*slider).core.GetCurrentIndex(), 1) << "a set marker is the current one";

    // Taking the focus on a child makes it the current marker.
    const std::vector<std::string> selected = RunReader(slider->m_hWnd, "select 3");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], "select 3 hr=0");
    EXPECT_EQ(::GetFocus(), slider->m_hWnd);
    EXPECT_EQ(GetState(*slider).core.GetCurrentIndex(), 2);
}

// In this process: hit testing, navigation, and an object that outlives its
// control fails its calls instead of reaching a deleted one.
TEST_F(AccessFromAnotherProcess, HitTestNavigationAndAfterTheControl) {
    AddMarkers({20.0f, 80.0f});
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(::AccessibleObjectFromWindow(slider->m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                           IID_IAccessible, reinterpret_cast<void**>(&pAcc)),
              S_OK);
    ASSERT_NE(pAcc, nullptr);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;

    CPoint pt = OnMarker(80.0f);
    slider->ClientToScreen(&pt);
    VARIANT hit;
    ::VariantInit(&hit);
    EXPECT_EQ(pAcc->accHitTest(pt.x, pt.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 2);
    pt = OnMarker(50.0f);
    slider->ClientToScreen(&pt);
    EXPECT_EQ(pAcc->accHitTest(pt.x, pt.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF) << "free track space";

    VARIANT to;
    ::VariantInit(&to);
    EXPECT_EQ(pAcc->accNavigate(NAVDIR_LASTCHILD, self, &to), S_OK);
    EXPECT_EQ(to.lVal, 2);
    VARIANT from = to;
    EXPECT_EQ(pAcc->accNavigate(NAVDIR_NEXT, from, &to), S_FALSE) << "past the last marker";
    EXPECT_EQ(pAcc->accNavigate(NAVDIR_PREVIOUS, from, &to), S_OK);
    EXPECT_EQ(to.lVal, 1);

    // The description tells the keys while the keyboard works.
    BSTR text = nullptr;
    EXPECT_EQ(pAcc->get_accDescription(self, &text), S_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text).find(L"Left and Right move the current marker"), 0u);
    ::SysFreeString(text);
    slider->EnableKeyboard(FALSE);
    text = nullptr;
    EXPECT_EQ(pAcc->get_accDescription(self, &text), S_FALSE);
    EXPECT_EQ(text, nullptr);

    slider.reset(); // the control goes while the object is held
    long nCount = -1;
    EXPECT_EQ(pAcc->get_accChildCount(&nCount), RPC_E_DISCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(pAcc->get_accName(self, &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    pAcc->Release();
}

// A disabled slider takes no value from a screen reader; with a snap step a
// value read in lands on the grid: 62.4 is 12.48 steps of 5, so 60.
TEST_F(AccessFromAnotherProcess, ASetValueIsRefusedWhileDisabledAndSnapsToTheStep) {
    AddMarkers({20.0f, 50.0f});
    slider->EnableWindow(FALSE);
    std::vector<std::string> lines = RunReader(slider->m_hWnd, "set 1 30");
    ASSERT_EQ(lines.size(), 1u) << Join(lines);
    EXPECT_EQ(lines[0], "set 1 hr=80070057");
    EXPECT_EQ(Values(), (std::vector<float>{20.0f, 50.0f}));

    slider->EnableWindow(TRUE);
    ASSERT_TRUE(slider->SetStep(5.0f));
    lines = RunReader(slider->m_hWnd, "set 1 62.4");
    ASSERT_EQ(lines.size(), 1u) << Join(lines);
    EXPECT_EQ(lines[0], "set 1 hr=0");
    EXPECT_EQ(Values(), (std::vector<float>{50.0f, 60.0f}));
}

// A vertical slider (the host's trackbar turned: 36 x 246, whose frame is the
// host layout) answers in client coordinates: the marker at 80, on axis
// column 189, has its box and point on rows 183 to 194 and columns 2 to 24,
// and a hit test on row 189 of column 12 finds it.
TEST_F(AccessFromAnotherProcess, AVerticalSlidersMarkersAreFoundWhereTheyAreShown) {
    CRect rcWindow;
    slider->GetWindowRect(&rcWindow);
    ::SetWindowLongPtrA(slider->m_hWnd, GWL_STYLE,
                        ::GetWindowLongPtrA(slider->m_hWnd, GWL_STYLE) | TBS_VERT);
    ::SetWindowPos(slider->m_hWnd, NULL, 0, 0, rcWindow.Height(), rcWindow.Width(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    slider->RecalcLayout();
    AddMarkers({20.0f, 80.0f});
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(::AccessibleObjectFromWindow(slider->m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                           IID_IAccessible, reinterpret_cast<void**>(&pAcc)),
              S_OK);
    ASSERT_NE(pAcc, nullptr);
    CPoint pt(12, 189);
    slider->ClientToScreen(&pt);
    VARIANT hit;
    ::VariantInit(&hit);
    EXPECT_EQ(pAcc->accHitTest(pt.x, pt.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 2);

    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = 2;
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, child), S_OK);
    CPoint corner(2, 183);
    slider->ClientToScreen(&corner);
    EXPECT_EQ(x, corner.x);
    EXPECT_EQ(y, corner.y);
    EXPECT_EQ(cx, 23);
    EXPECT_EQ(cy, 12);

    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    EXPECT_EQ(pAcc->get_accDescription(self, &text), S_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text).find(L"Up and Down move the current marker"), 0u);
    ::SysFreeString(text);
    pAcc->Release();
}
