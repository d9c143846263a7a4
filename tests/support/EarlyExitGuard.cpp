// SPDX-License-Identifier: GPL-3.0-or-later
#include "EarlyExitGuard.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Armed = false;
bool Finished = false;
pid_t GuardedProcess = 0;

// The end of the process without any check: what _exit itself does.
[[noreturn]] void EndNow(int status) {
    for (;;) {
        ::syscall(SYS_exit_group, status);
    }
}

// Whether this end is one the guard must fail. A forked child (a fast death
// test, a child a test spawns) has another process id; a re-executed death
// test child is never armed.
bool EarlyEnd() {
    return Armed && !Finished && ::getpid() == GuardedProcess;
}

[[noreturn]] void FailEarlyEnd(const char* how, int status) {
    std::fflush(nullptr);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr,
                 "\nThe test program ended early, by %s with status %d, %s%s%s%s: "
                 "this counts as a failure.\n",
                 how, status, test != nullptr ? "in the test " : "before its tests had finished",
                 test != nullptr ? test->test_suite_name() : "", test != nullptr ? "." : "",
                 test != nullptr ? test->name() : "");
    std::fflush(stderr);
    EndNow(status == 0 ? 1 : status);
}

void OnExit(int status, void*) {
    if (EarlyEnd()) {
        FailEarlyEnd("exit", status);
    }
}

void OnQuickExit() {
    if (EarlyEnd()) {
        FailEarlyEnd("quick_exit", 0);
    }
}

}  // namespace

// _exit and _Exit skip every exit handler, so the test programs define them
// and check before ending. Calls from the C library itself (exit ends with
// its own) stay with the library's.
extern "C" [[noreturn]] void _exit(int status) {
    if (EarlyEnd()) {
        FailEarlyEnd("_exit", status);
    }
    EndNow(status);
}

extern "C" [[noreturn]] void _Exit(int status) noexcept {
    if (EarlyEnd()) {
        FailEarlyEnd("_Exit", status);
    }
    EndNow(status);
}

void ArmEarlyExitGuard(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test",
                         std::strlen("--gtest_internal_run_death_test")) == 0) {
            return;
        }
    }
    if (Armed) {
        return;
    }
    GuardedProcess = ::getpid();
    Armed = true;
    ::on_exit(OnExit, nullptr);
    std::at_quick_exit(OnQuickExit);
}

int TestsFinished(int status) {
    Finished = true;
    return status;
}
