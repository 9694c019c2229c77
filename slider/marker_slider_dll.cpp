// The entry point of TavreloSlider.dll. When the DLL is unloaded
// (FreeLibrary) its window classes go with it: a class that outlived the
// code would name a window procedure that is no more, and a later load,
// at the same or another address, registers them anew.
#include "framework/window/app.h"
#include "slider/marker_slider_ctrl.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD dwReason, LPVOID lpReserved) {
    // At process exit (lpReserved set) the classes go with the process.
    if (dwReason == DLL_PROCESS_DETACH && lpReserved == nullptr) {
        CMarkerSliderCtrl::UnregisterWindowClasses();
        AfxUnregisterWndClasses();
    }
    return TRUE;
}
