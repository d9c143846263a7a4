// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that need a Qt application, guarded against an
// early end of the process. Test discovery runs the program without CTest's
// environment, so default to the offscreen platform here rather than relying
// on QT_QPA_PLATFORM.
#include "EarlyExitGuard.h"
#include "TempFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>

int main(int argc, char** argv) {
    ArmEarlyExitGuard(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Without a runtime folder Qt makes /tmp/runtime-<user>, outside the
    // test's own folders; the programs the tests start inherit this one.
    std::optional<TempFolder> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime->Path().string()));
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return TestsFinished(RUN_ALL_TESTS());
}
