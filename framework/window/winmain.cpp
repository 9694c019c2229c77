// The program's entry point, kept apart so that programs with their own main
// (the tests) do without it.
#include "framework/window/app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    return AfxWinMain(hInstance, nCmdShow);
}
