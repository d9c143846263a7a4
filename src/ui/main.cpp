// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "Display.h"
#include "StandardDescriptors.h"
#include "Unit1.h"

// Brackets construction of the application object with platform-failure handling, then runs the
// main window.
int main(int argc, char** argv) {
    ReopenClosedStandardDescriptors();
    ExitQuietlyOnPlatformFailure();
    TApplication application(argc, argv);
    EndPlatformFailureHandling();
    // Takes a factory, so no widget is built before the application object exists.
    return RunApplication([] { return std::make_unique<TForm1>(); });
}
