// SPDX-License-Identifier: GPL-3.0-or-later
// Fails a test program whose process ends before its tests have run to the
// end: a stray exit(0) in the code under test would otherwise end the program
// with status 0, which CTest counts as a pass.
//
// The project's test mains (TestMain.cpp, QtTestMain.cpp) arm it; a test
// program is covered by linking one of them (test_main or qt_gtest_main).
#pragma once

// From now on, an end of the process by exit, quick_exit, _exit or _Exit
// fails the program (status 1, or the status asked for when it is not 0) and
// names the test that was running. The children of death tests are left
// alone: there, ending the process is what is being tested. `argv` is the
// program's own, before any option is taken out of it.
void ArmEarlyExitGuard(int argc, char** argv);

// The test framework has finished: the process may end with `status`, which
// is returned.
int TestsFinished(int status);
