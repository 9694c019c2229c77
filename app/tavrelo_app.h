// The application object: runs the main dialog as the program's only window.
#pragma once

#include "framework/window/app.h"

class CTavreloApp : public CWinApp {
public:
    CTavreloApp();

    // Runs the main dialog modally and returns FALSE, so the program ends
    // when the dialog closes, without a message loop of its own.
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};

// The program's one application object.
extern CTavreloApp theApp;
