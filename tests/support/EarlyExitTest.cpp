// SPDX-License-Identifier: GPL-3.0-or-later
// The guard of the test mains, seen from outside: each test of the probe runs
// alone in a process of its own, under the plain main and under the Qt one,
// and its status tells whether the guard caught the early end.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

extern char** environ;

namespace {

struct Outcome {
    int status = -1;  // the exit status, or -1 when the probe did not exit
    std::string output;
};

Outcome RunProbe(const char* program, const std::string& test) {
    const TempFolder folder;
    const std::string log = (folder / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string filter = "--gtest_filter=" + test;
    char* argv[] = {const_cast<char*>(program), filter.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return outcome;
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    std::ifstream in(log);
    outcome.output.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

struct Case {
    const char* test;
    int status;          // what the probe must end with
    const char* report;  // what it must say; empty: no report of an early end
};

const Case kCases[] = {
    {"Ends.AtTheEndOfTheTests", 0, ""},
    {"Ends.ByExit", 1, "ended early, by exit with status 0, in the test Ends.ByExit"},
    {"Ends.ByExitWithFailure", 3, "by exit with status 3"},
    {"Ends.ByQuickExit", 1, "by quick_exit"},
    {"Ends.ByUnderscoreExit", 1, "by _exit with status 0, in the test Ends.ByUnderscoreExit"},
    {"Ends.ByCapitalExit", 1, "by _Exit with status 0"},
    {"EndsDeathTest.ChildrenOfDeathTestsEndAsTheyPlease", 0, ""},
    {"Ends.ForkedChildEndsFreely", 0, ""},
};

// What a parameter prints as in a failure: the probe's test.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.test;
}

class EarlyExit : public testing::TestWithParam<Case> {};

TEST_P(EarlyExit, FailsTheProgramUnlessTheTestsFinished) {
    const Case& c = GetParam();
    for (const char* program : {TRIVULYA_PROBE_PLAIN, TRIVULYA_PROBE_QT}) {
        SCOPED_TRACE(program);
        const Outcome outcome = RunProbe(program, c.test);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        if (*c.report != '\0') {
            EXPECT_NE(outcome.output.find(c.report), std::string::npos) << outcome.output;
        } else {
            EXPECT_EQ(outcome.output.find("ended early"), std::string::npos) << outcome.output;
            // The test did run, and passed.
            EXPECT_NE(outcome.output.find("[  PASSED  ] 1 test"), std::string::npos)
                << outcome.output;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Probe, EarlyExit, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.test; *c != '\0'; ++c) {
                                 name += *c == '.' ? '_' : *c;
                             }
                             return name;
                         });

}  // namespace
