// SPDX-License-Identifier: GPL-3.0-or-later
// The GoogleTest main of test programs without Qt, guarded against an early
// end of the process.
#include "EarlyExitGuard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ArmEarlyExitGuard(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return TestsFinished(RUN_ALL_TESTS());
}
