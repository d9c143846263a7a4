// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "Display.h"
#include "StandardDescriptors.h"
#include "Unit1.h"

#include <cstdlib>
#include <string>

// Checks the display before constructing the application, so a reported problem returns
// EXIT_FAILURE before any window exists.
int main(int argc, char** argv) {
    ReopenClosedStandardDescriptors();
    if (const std::string problem = DisplayProblem(argc, argv); !problem.empty()) {
        ReportNoDisplay(problem);
        return EXIT_FAILURE;
    }
    // Must come before the application object, since Qt aborts during construction when no
    // platform plugin loads.
    ExitQuietlyOnPlatformFailure();
    TApplication application(argc, argv);
    EndPlatformFailureHandling();
    ReleaseDisplayConnection();
    return RunApplication([] { return std::make_unique<TForm1>(); });
}
