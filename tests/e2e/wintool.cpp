// wintool: a small console helper that end-to-end scripts use to look at the
// windows of another process on the shared Wine desktop (all programs of the
// prefix share it, so FindWindow sees across processes).
//
//   wintool wait TITLE MS         wait until a top-level window TITLE is
//                                 visible; print its screen rectangle "l t r b"
//   wintool gone TITLE MS         wait until no window TITLE exists
//   wintool rect TITLE ID         screen rectangle of child control ID
//   wintool client TITLE ID       client size "w h" of child control ID
//   wintool text TITLE ID         text of child control ID
//   wintool visible TITLE ID      1 when child control ID is visible, else 0
//   wintool focus                 id of the control with the keyboard focus
//                                 in the foreground window (0 when none)
//   wintool foreground            title of the foreground window
//   wintool close TITLE           ask window TITLE to close
//   wintool program TITLE         file of the program that owns window TITLE
//   wintool version FILE          fixed file version of FILE, "a.b.c.d"
//   wintool popups TITLE          screen rectangles "l t r b", one a line, of
//                                 the visible captionless top-level windows
//                                 of the program that owns window TITLE (its
//                                 tips)
//   wintool tiptexts TITLE        the texts of those windows, one a line
//   wintool clipboard FILE        the clipboard's picture (CF_DIB) into FILE,
//                                 a BMP
//   wintool active                screen rectangle "l t r b" of the foreground
//                                 window, then on a line of its own the title
//                                 of the window that owns it (empty when none)
//   wintool move TITLE X Y        move window TITLE (by code) to screen point X Y
//   wintool senddrag TITLE ID X1 X2 Y
//                                 a left drag by sent messages to child ID from
//                                 (X1, Y) to (X2, Y), client coordinates: press,
//                                 movements in 4-pixel steps, release
//   wintool dpi FILE              the DPI settings of FILE's manifest as the
//                                 loader reads them: "dpiAware=... dpiAwareness=..."
//                                 (empty values for settings it does not have)
//   wintool windows               the visible top-level windows of every program
//                                 but the desktop's own, one a line: "pid title"
//   wintool end PID               end the process PID (a Windows process id)
//
// Exit status 0 on success, 1 when the window or control is not there (or
// did not answer within WINTOOL_ANSWER_MS, 30000 by default), 2 on bad
// usage. The scripts take any other status for a tool that did not run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The top-level window TITLE, with the child control CHILD_ID when that is
// not -1. A program can have several windows of one title (its message
// boxes take its name, and a window may linger hidden), so a visible one
// without an owner comes first, then a visible one, then any.
HWND FindTopLevel(const char* title, int child_id = -1) {
    HWND best = nullptr;
    int best_rank = -1;
    for (HWND h = FindWindowExA(nullptr, nullptr, nullptr, title); h != nullptr;
         h = FindWindowExA(nullptr, h, nullptr, title)) {
        if (child_id != -1 && GetDlgItem(h, child_id) == nullptr) {
            continue;
        }
        const int rank = (IsWindowVisible(h) ? 2 : 0) + (GetWindow(h, GW_OWNER) == nullptr ? 1 : 0);
        if (rank > best_rank) {
            best = h;
            best_rank = rank;
        }
    }
    return best;
}

HWND WaitFor(const char* title, DWORD ms, bool present) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND h = FindTopLevel(title);
        // A dialog exists before it is initialised, placed and shown: only a
        // visible window has its final rectangle.
        if (present && h != nullptr && !IsWindowVisible(h)) {
            h = nullptr;
        }
        if ((h != nullptr) == present) {
            return present ? h : reinterpret_cast<HWND>(1);
        }
        if (GetTickCount() - start >= ms) {
            return nullptr;
        }
        Sleep(20); // polling another process: there is nothing to wait on
    }
}

void PrintRect(const RECT& rc) {
    std::printf("%ld %ld %ld %ld\n", static_cast<long>(rc.left), static_cast<long>(rc.top),
                static_cast<long>(rc.right), static_cast<long>(rc.bottom));
}

// One setting of an activation context's windowsSettings, "" when absent.
std::string ManifestSetting(HANDLE hContext, const wchar_t* ns, const wchar_t* name) {
    wchar_t buffer[64] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, hContext, ns, name, buffer, 64, &written)) {
        return "";
    }
    char text[64] = {};
    WideCharToMultiByte(CP_ACP, 0, buffer, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// How long a program may take to answer: WINTOOL_ANSWER_MS, by default a
// bound generous enough for a busy program on a loaded machine.
UINT AnswerBound() {
    char value[16] = {};
    const DWORD length = GetEnvironmentVariableA("WINTOOL_ANSWER_MS", value, sizeof value);
    return length > 0 && length < sizeof value ? std::strtoul(value, nullptr, 10) : 30000;
}

// The text of a window; false when its thread did not answer, so that an
// unanswered read is not taken for an empty field.
bool WindowText(HWND h, std::string* text) {
    char buffer[4096] = {};
    DWORD_PTR copied = 0;
    // WM_GETTEXT is marshalled across processes for standard controls.
    if (SendMessageTimeoutA(h, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                            SMTO_ABORTIFHUNG, AnswerBound(), &copied) == 0) {
        return false;
    }
    *text = buffer;
    return true;
}

// The visible top-level windows without a caption of one process.
struct PopupSearch {
    DWORD pid;
    int count;
};

BOOL CALLBACK PrintPopup(HWND h, LPARAM lParam) {
    auto* search = reinterpret_cast<PopupSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    if (pid == search->pid && IsWindowVisible(h) && (style & WS_CAPTION) != WS_CAPTION) {
        RECT rc;
        GetWindowRect(h, &rc);
        PrintRect(rc);
        ++search->count;
    }
    return TRUE;
}

// The texts of the same windows, one a line.
BOOL CALLBACK PrintPopupText(HWND h, LPARAM lParam) {
    auto* search = reinterpret_cast<PopupSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    std::string text;
    if (pid == search->pid && IsWindowVisible(h) && (style & WS_CAPTION) != WS_CAPTION &&
        WindowText(h, &text)) {
        std::printf("%s\n", text.c_str());
        ++search->count;
    }
    return TRUE;
}

// The clipboard's device-independent bitmap as a BMP file.
bool ClipboardToFile(const char* path) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    bool ok = false;
    HANDLE data = GetClipboardData(CF_DIB);
    const auto* header = data ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(data)) : nullptr;
    if (header != nullptr) {
        const SIZE_T size = GlobalSize(data);
        DWORD colors = header->biClrUsed;
        if (colors == 0 && header->biBitCount <= 8) {
            colors = 1u << header->biBitCount;
        }
        DWORD masks = header->biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42; // "BM"
        file.bfOffBits =
            static_cast<DWORD>(sizeof file + header->biSize + masks + colors * sizeof(RGBQUAD));
        file.bfSize = static_cast<DWORD>(sizeof file + size);
        FILE* out = std::fopen(path, "wb");
        ok = out != nullptr && std::fwrite(&file, sizeof file, 1, out) == 1 &&
             std::fwrite(header, size, 1, out) == 1;
        if (out != nullptr) {
            ok = std::fclose(out) == 0 && ok;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return ok;
}

// The visible top-level windows of other programs, but not the desktop's own
// (the shell's process, explorer.exe, owns the desktop and its tray).
BOOL CALLBACK PrintWindow(HWND h, LPARAM lParam) {
    const DWORD shell_pid = static_cast<DWORD>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (IsWindowVisible(h) && pid != shell_pid && pid != GetCurrentProcessId()) {
        // Another process's caption as the system keeps it: no message to
        // a program that may be ending.
        char title[256] = {};
        GetWindowTextA(h, title, sizeof title);
        std::printf("%lu %s\n", static_cast<unsigned long>(pid), title);
    }
    return TRUE;
}

int Usage() {
    std::fputs("usage: wintool wait|gone|rect|client|text|visible|focus|foreground|close|program|"
               "version|popups|tiptexts|clipboard|active|move|senddrag|dpi|windows|end ...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string cmd = argv[1];
    if ((cmd == "wait" || cmd == "gone") && argc == 4) {
        const DWORD ms = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
        HWND h = WaitFor(argv[2], ms, cmd == "wait");
        if (h == nullptr) {
            return 1;
        }
        if (cmd == "wait") {
            RECT rc;
            GetWindowRect(h, &rc);
            PrintRect(rc);
        }
        return 0;
    }
    if ((cmd == "rect" || cmd == "client" || cmd == "text" || cmd == "visible") && argc == 4) {
        const int id = std::atoi(argv[3]);
        HWND top = FindTopLevel(argv[2], id);
        HWND child = top ? GetDlgItem(top, id) : nullptr;
        if (child == nullptr) {
            return 1;
        }
        if (cmd == "rect") {
            RECT rc;
            GetWindowRect(child, &rc);
            PrintRect(rc);
        } else if (cmd == "client") {
            RECT rc;
            GetClientRect(child, &rc);
            std::printf("%ld %ld\n", static_cast<long>(rc.right), static_cast<long>(rc.bottom));
        } else if (cmd == "text") {
            std::string text;
            if (!WindowText(child, &text)) {
                return 1;
            }
            std::printf("%s\n", text.c_str());
        } else {
            std::printf("%d\n", IsWindowVisible(child) ? 1 : 0);
        }
        return 0;
    }
    if (cmd == "focus" && argc == 2) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        HWND fg = GetForegroundWindow();
        DWORD thread = fg ? GetWindowThreadProcessId(fg, nullptr) : 0;
        int id = 0;
        if (thread && GetGUIThreadInfo(thread, &info) && info.hwndFocus) {
            id = GetDlgCtrlID(info.hwndFocus);
        }
        std::printf("%d\n", id);
        return 0;
    }
    if (cmd == "foreground" && argc == 2) {
        HWND fg = GetForegroundWindow();
        std::string title;
        if (fg == nullptr || !WindowText(fg, &title)) {
            return 1;
        }
        std::printf("%s\n", title.c_str());
        return 0;
    }
    if (cmd == "close" && argc == 3) {
        HWND h = FindTopLevel(argv[2]);
        if (h == nullptr) {
            return 1;
        }
        PostMessageA(h, WM_CLOSE, 0, 0);
        return 0;
    }
    if (cmd == "program" && argc == 3) {
        HWND h = FindTopLevel(argv[2]);
        DWORD pid = 0;
        if (h == nullptr || GetWindowThreadProcessId(h, &pid) == 0) {
            return 1;
        }
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        char path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        const bool ok = process && QueryFullProcessImageNameA(process, 0, path, &size);
        if (process) {
            CloseHandle(process);
        }
        if (!ok) {
            return 1;
        }
        std::printf("%s\n", path);
        return 0;
    }
    if (cmd == "popups" && argc == 3) {
        HWND h = FindTopLevel(argv[2]);
        PopupSearch search{0, 0};
        if (h == nullptr || GetWindowThreadProcessId(h, &search.pid) == 0) {
            return 1;
        }
        EnumWindows(&PrintPopup, reinterpret_cast<LPARAM>(&search));
        return 0;
    }
    if (cmd == "tiptexts" && argc == 3) {
        HWND h = FindTopLevel(argv[2]);
        PopupSearch search{0, 0};
        if (h == nullptr || GetWindowThreadProcessId(h, &search.pid) == 0) {
            return 1;
        }
        EnumWindows(&PrintPopupText, reinterpret_cast<LPARAM>(&search));
        return 0;
    }
    if (cmd == "clipboard" && argc == 3) {
        return ClipboardToFile(argv[2]) ? 0 : 1;
    }
    if (cmd == "move" && argc == 5) {
        HWND h = FindTopLevel(argv[2]);
        return h != nullptr && SetWindowPos(h, nullptr, std::atoi(argv[3]), std::atoi(argv[4]), 0,
                                            0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (cmd == "senddrag" && argc == 7) {
        HWND top = FindTopLevel(argv[2]);
        HWND child = top ? GetDlgItem(top, std::atoi(argv[3])) : nullptr;
        if (child == nullptr) {
            return 1;
        }
        const int x1 = std::atoi(argv[4]), x2 = std::atoi(argv[5]), y = std::atoi(argv[6]);
        const int step = x2 >= x1 ? 4 : -4;
        SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x1, y));
        for (int x = x1 + step; step > 0 ? x < x2 : x > x2; x += step) {
            SendMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        }
        SendMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y));
        SendMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(x2, y));
        return 0;
    }
    if (cmd == "version" && argc == 3) {
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeA(argv[2], &handle);
        std::string block(size, '\0');
        void* value = nullptr;
        UINT length = 0;
        if (size == 0 || !GetFileVersionInfoA(argv[2], 0, size, block.data()) ||
            !VerQueryValueA(block.data(), "\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return 1;
        }
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        std::printf("%u.%u.%u.%u\n", static_cast<unsigned>(HIWORD(fixed->dwFileVersionMS)),
                    static_cast<unsigned>(LOWORD(fixed->dwFileVersionMS)),
                    static_cast<unsigned>(HIWORD(fixed->dwFileVersionLS)),
                    static_cast<unsigned>(LOWORD(fixed->dwFileVersionLS)));
        return 0;
    }
    if (cmd == "active" && argc == 2) {
        HWND h = GetForegroundWindow();
        if (h == nullptr) {
            return 1;
        }
        RECT rc;
        GetWindowRect(h, &rc);
        PrintRect(rc);
        HWND owner = GetWindow(h, GW_OWNER);
        std::string title;
        if (owner != nullptr && !WindowText(owner, &title)) {
            return 1;
        }
        std::printf("%s\n", title.c_str());
        return 0;
    }
    if (cmd == "windows" && argc == 2) {
        DWORD shell_pid = 0;
        GetWindowThreadProcessId(GetDesktopWindow(), &shell_pid);
        EnumWindows(&PrintWindow, static_cast<LPARAM>(shell_pid));
        return 0;
    }
    if (cmd == "end" && argc == 3) {
        const DWORD pid = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        if (process == nullptr) {
            return 1;
        }
        const bool ended =
            TerminateProcess(process, 1) && WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
        CloseHandle(process);
        return ended ? 0 : 1;
    }
    if (cmd == "dpi" && argc == 3) {
        // The program's own manifest (resource 1), parsed by the loader's
        // activation-context code as at the program's start.
        ACTCTXA context = {};
        context.cbSize = sizeof context;
        context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = argv[2];
        context.lpResourceName = MAKEINTRESOURCEA(1);
        HANDLE hContext = CreateActCtxA(&context);
        if (hContext == INVALID_HANDLE_VALUE) {
            return 1;
        }
        const std::string aware = ManifestSetting(hContext, nullptr, L"dpiAware");
        const std::string awareness = ManifestSetting(
            hContext, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");
        ReleaseActCtx(hContext);
        std::printf("dpiAware=%s dpiAwareness=%s\n", aware.c_str(), awareness.c_str());
        return 0;
    }
    return Usage();
}
