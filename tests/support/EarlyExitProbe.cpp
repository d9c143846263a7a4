// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that end their own process, each run alone by early_exit_tests to see
// what the guard of the test mains makes of it. Run together they would stop
// at the first.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

TEST(Ends, AtTheEndOfTheTests) {
    EXPECT_EQ(1 + 1, 2);
}

TEST(Ends, ByExit) {
    std::exit(0);
}

TEST(Ends, ByExitWithFailure) {
    std::exit(3);
}

TEST(Ends, ByQuickExit) {
    std::quick_exit(0);
}

TEST(Ends, ByUnderscoreExit) {
    _exit(0);
}

TEST(Ends, ByCapitalExit) {
    std::_Exit(0);
}

// Death tests end a child on purpose, in either style; the parent goes on.
TEST(EndsDeathTest, ChildrenOfDeathTestsEndAsTheyPlease) {
    for (const char* style : {"threadsafe", "fast"}) {
        GTEST_FLAG_SET(death_test_style, style);
        EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "") << style;
        EXPECT_EXIT(std::_Exit(0), testing::ExitedWithCode(0), "") << style;
        EXPECT_EXIT(_exit(4), testing::ExitedWithCode(4), "") << style;
    }
}

// A child that a test forks (as QProcess does) is not the test program.
TEST(Ends, ForkedChildEndsFreely) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
