// TavreloSlider.dll as a host loads it at run time: LoadLibrary, the
// registration through GetProcAddress, a slider made and destroyed,
// FreeLibrary; twice, the second time at another base address. Each load
// makes working sliders, and nothing of a module that is gone stays
// registered (a class naming a procedure that is no more).
#include "slider/marker_slider_api.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t kHostClass[] = L"TavreloDllReloadHost";

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

// The classes of this thread's top-level windows that belong to hModule
// (the slider's value tip among them).
std::vector<std::wstring> ModuleClasses(HMODULE hModule) {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<std::wstring> names;
    for (HWND hWnd : windows) {
        wchar_t name[128] = L"";
        ::GetClassNameW(hWnd, name, 128);
        if (reinterpret_cast<HMODULE>(::GetClassLongPtrW(hWnd, GCLP_HMODULE)) == hModule)
            names.push_back(name);
    }
    return names;
}

// The size of the module's image, from its headers.
SIZE_T ImageSize(HMODULE hModule) {
    const auto* pBase = reinterpret_cast<const BYTE*>(hModule);
    const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    return pNt->OptionalHeader.SizeOfImage;
}

struct LoadResult {
    HMODULE hModule = NULL;
    SIZE_T nImageSize = 0;
};

// One round: load, register, make a slider and use it, destroy, unload.
void LoadUseAndFree(LoadResult& result) {
    HMODULE hDll = ::LoadLibraryW(TAVRELO_SLIDER_DLL);
    ASSERT_NE(hDll, nullptr) << "error " << ::GetLastError();
    result.hModule = hDll;
    result.nImageSize = ImageSize(hDll);
    auto pfnRegister = reinterpret_cast<PFNREGISTERMARKERSLIDERCLASS>(
        reinterpret_cast<void (*)()>(::GetProcAddress(hDll, "RegisterMarkerSliderClass")));
    ASSERT_NE(pfnRegister, nullptr);
    ASSERT_TRUE(pfnRegister(NULL));

    HWND hParent = ::CreateWindowExW(0, kHostClass, L"Reload host", WS_OVERLAPPEDWINDOW, 100, 100,
                                     320, 120, NULL, NULL, ::GetModuleHandleW(NULL), NULL);
    ASSERT_NE(hParent, nullptr);
    ::SetLastError(0);
    HWND hSlider = ::CreateWindowExW(0, WC_MARKERSLIDERW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 252,
                                     42, hParent, reinterpret_cast<HMENU>(7), NULL, NULL);
    EXPECT_NE(hSlider, nullptr) << "error " << ::GetLastError();
    if (hSlider) {
        EXPECT_TRUE(::SendMessageW(hSlider, MSM_SETMAXMARKERS, 4, 0));
        const float values[2] = {25.0f, 75.0f};
        EXPECT_EQ(::SendMessageW(hSlider, MSM_SETMARKERS, 2, reinterpret_cast<LPARAM>(values)), 2);
        EXPECT_EQ(::SendMessageW(hSlider, MSM_GETMARKERCOUNT, 0, 0), 2);
        EXPECT_EQ(::SendMessageW(hSlider, TBM_GETRANGEMAX, 0, 0), 100) << "the trackbar inside";
    }
    // The slider's value tip is a window of a class of the DLL.
    const std::vector<std::wstring> dllClasses = ModuleClasses(hDll);
    EXPECT_FALSE(dllClasses.empty());
    ::DestroyWindow(hParent);

    ASSERT_TRUE(::FreeLibrary(hDll));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    EXPECT_FALSE(::GetClassInfoExW(::GetModuleHandleW(NULL), WC_MARKERSLIDERW, &wc))
        << "the slider's class outlived the DLL";
    EXPECT_FALSE(::GetClassInfoExW(NULL, WC_MARKERSLIDERW, &wc));
    for (const std::wstring& name : dllClasses)
        EXPECT_FALSE(::GetClassInfoExW(hDll, name.c_str(), &wc))
            << "the DLL's class " << std::string(name.begin(), name.end()) << " outlived it";
}

} // namespace

TEST(SliderDll, LoadedTwiceAtTwoAddressesEachLoadWorksAndLeavesNoClass) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &HostWndProc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    ASSERT_TRUE(::RegisterClassExW(&wc));

    LoadResult first;
    LoadUseAndFree(first);
    if (HasFatalFailure())
        return;

    // The first load's addresses held, so that the second load goes
    // elsewhere (the DLL is relocatable).
    void* pHeld = ::VirtualAlloc(first.hModule, first.nImageSize, MEM_RESERVE, PAGE_NOACCESS);
    EXPECT_EQ(pHeld, static_cast<void*>(first.hModule));
    LoadResult second;
    LoadUseAndFree(second);
    EXPECT_NE(second.hModule, first.hModule) << "the second load was not moved";
    if (pHeld)
        ::VirtualFree(pHeld, 0, MEM_RELEASE);

    // A third load at the first base again: what the first left behind
    // would be found there.
    LoadResult third;
    LoadUseAndFree(third);
}
