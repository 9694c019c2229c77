// access_reader: reads a marker slider's accessible tree from another
// process, as a screen reader does, and prints what it finds.
//
//   access_reader TARGET COMMAND...
//     TARGET   hwnd:HEX            the slider window
//              dlg:TITLE:ID        control ID of the top-level window TITLE
//     dump                         the object and each child, one line each:
//                                  "self|child N role=R state=HEX loc=L,T,W,H
//                                   count=C focus=F name=<..> value=<..>"
//     set N TEXT                   put_accValue on child N: "set N hr=HEX"
//     select N                     accSelect(SELFLAG_TAKEFOCUS) on child N
//
// Exit status 0 when the object was obtained, 1 when not, 2 on bad usage.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Converts up to the first null character into the ANSI code page. A null string gives "(null)",
// so a missing name prints differently from an empty one, which prints as <>.
std::string Narrow(BSTR bstr) {
    if (!bstr)
        return "(null)";
    // With length -1 the count includes the terminator: "abc" gives 4, and the resize below trims
    // the text to 3. A failed conversion gives 0, and the one-character buffer then shrinks to an
    // empty string.
    const int n = WideCharToMultiByte(CP_ACP, 0, bstr, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, bstr, -1, &text[0], n, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The outputs start empty or zero, so a call that fails without writing them still leaves
// something printable.
void PrintElement(IAccessible* acc, long id) {
    const VARIANT child = Child(id);
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    BSTR name = nullptr, value = nullptr;
    long l = 0, t = 0, w = 0, h = 0;
    const HRESULT hrRole = acc->get_accRole(child, &role);
    acc->get_accState(child, &state);
    acc->get_accName(child, &name);
    acc->get_accValue(child, &value);
    acc->accLocation(&l, &t, &w, &h, child);
    // Count and focus are asked of the object itself only; a focus result that is not a VT_I4
    // child id prints as -1.
    if (id == CHILDID_SELF) {
        long count = -1;
        acc->get_accChildCount(&count);
        VARIANT focus;
        VariantInit(&focus);
        acc->get_accFocus(&focus);
        std::printf("self role=%ld state=%lx loc=%ld,%ld,%ld,%ld count=%ld focus=%ld", role.lVal,
                    state.lVal, l, t, w, h, count, focus.vt == VT_I4 ? focus.lVal : -1L);
    } else {
        std::printf("child %ld role=%ld state=%lx loc=%ld,%ld,%ld,%ld", id,
                    SUCCEEDED(hrRole) ? role.lVal : -1L, state.lVal, l, t, w, h);
    }
    // The temporaries from Narrow live until printf returns, which keeps both c_str pointers
    // valid. The strings belong to the caller and are freed afterwards; SysFreeString accepts
    // null.
    std::printf(" name=<%s> value=<%s>\n", Narrow(name).c_str(), Narrow(value).c_str());
    SysFreeString(name);
    SysFreeString(value);
}

HWND FindTarget(const std::string& target) {
    if (target.rfind("hwnd:", 0) == 0)
        return reinterpret_cast<HWND>(
            static_cast<INT_PTR>(std::strtoull(target.c_str() + 5, nullptr, 16)));
    if (target.rfind("dlg:", 0) == 0) {
        // The last colon splits title from ID, so the title may hold colons itself: "dlg:A:B:7"
        // looks for window "A:B" and control 7.
        const std::size_t colon = target.rfind(':');
        const std::string title = target.substr(4, colon - 4);
        HWND top = FindWindowA(nullptr, title.c_str());
        return top ? GetDlgItem(top, std::atoi(target.c_str() + colon + 1)) : nullptr;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    HWND hwnd = FindTarget(argv[1]);
    if (!hwnd) {
        std::printf("no window\n");
        return 1;
    }
    // COM must be up before the object is requested, and stays up until the object is released at
    // the end.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* acc = nullptr;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                                  IID_IAccessible, reinterpret_cast<void**>(&acc));
    if (FAILED(hr) || !acc) {
        std::printf("no object hr=%lx\n", static_cast<unsigned long>(hr));
        CoUninitialize();
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string cmd = argv[i];
        if (cmd == "dump") {
            PrintElement(acc, CHILDID_SELF);
            long count = 0;
            acc->get_accChildCount(&count);
            // Child ids start at 1, since 0 is the object itself; a count left at 0 prints no
            // children.
            for (long id = 1; id <= count; ++id)
                PrintElement(acc, id);
        } else if ((cmd == "set" && i + 2 < argc) || (cmd == "select" && i + 1 < argc)) {
            const long id = std::atol(argv[++i]);
            HRESULT result = E_FAIL;
            if (cmd == "set") {
                const std::string text = argv[++i];
                // Widens char by char, which keeps ASCII text unchanged.
                std::wstring wide(text.begin(), text.end());
                BSTR value = SysAllocString(wide.c_str());
                result = acc->put_accValue(Child(id), value);
                SysFreeString(value);
            } else {
                result = acc->accSelect(SELFLAG_TAKEFOCUS, Child(id));
            }
            // A refused call shows only in the printed hr; the exit status stays 0.
            std::printf("%s %ld hr=%lx\n", cmd.c_str(), id, static_cast<unsigned long>(result));
        } else {
            // Commands already run keep their effect and output; the break still passes through
            // the cleanup below.
            status = 2;
            break;
        }
        std::fflush(stdout);
    }
    acc->Release();
    CoUninitialize();
    return status;
}
