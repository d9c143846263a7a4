// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that need a Qt application, guarded against an
// early end of the process. Test discovery runs the program without CTest's
// environment, so default to the offscreen platform here rather than relying
// on QT_QPA_PLATFORM.
#include "EarlyExitGuard.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ArmEarlyExitGuard(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return TestsFinished(RUN_ALL_TESTS());
}
