// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardDescriptors.h"

#include "ProgramRun.h"
#include "TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool IsDevNull(int fd) {
    struct stat descriptor {};
    struct stat null {};
    return ::fstat(fd, &descriptor) == 0 && ::stat("/dev/null", &null) == 0 &&
           S_ISCHR(descriptor.st_mode) && descriptor.st_rdev == null.st_rdev;
}

// In a child with the descriptors in `closed` shut: after the call every
// standard descriptor is open, the shut ones on /dev/null, the others as
// they were, and a file opened next does not take a standard number.
// Returns the child's exit status: 0 when all of that holds.
int ChildStatus(const std::vector<int>& closed) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            ::_exit(90);
        }
        // Every standard descriptor starts on this pipe, then some are shut.
        for (int fd = 0; fd <= 2; ++fd) {
            ::dup2(fd == 0 ? pipe[0] : pipe[1], fd);
        }
        ::close(pipe[0]);
        ::close(pipe[1]);
        for (const int fd : closed) {
            ::close(fd);
        }
        if (!ReopenClosedStandardDescriptors()) {
            ::_exit(91);
        }
        for (int fd = 0; fd <= 2; ++fd) {
            bool wasClosed = false;
            for (const int c : closed) {
                wasClosed = wasClosed || c == fd;
            }
            struct stat status {};
            if (::fstat(fd, &status) != 0) {
                ::_exit(10 + fd);  // still closed
            }
            if (wasClosed != IsDevNull(fd) || (!wasClosed && !S_ISFIFO(status.st_mode))) {
                ::_exit(20 + fd);  // on the wrong file
            }
        }
        const int next = ::open("/dev/null", O_RDONLY);
        ::_exit(next > 2 ? 0 : 30);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(ReopenClosedStandardDescriptors, EachClosedOneOnDevNullTheOthersUntouched) {
    const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        EXPECT_EQ(ChildStatus(closed), 0) << "closed: " << testing::PrintToString(closed);
    }
}

// The built programs, started with each standard descriptor closed, must do
// what they do with all three open: end (not hang), with the same status,
// the same output on the descriptors still open and the same files.
struct ProgramCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program
    std::vector<std::string> environment;
    const char* program;
    const char* writes = nullptr;  // a file the run makes, compared too
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedDescriptorTest : public testing::TestWithParam<ProgramCase> {
  protected:
    // One run in a fresh folder holding the tool's fixtures.
    struct Result {
        ProgramOutcome outcome;
        std::string written;
    };
    Result RunWith(int closed) {
        const ProgramCase& c = GetParam();
        const TempFolder folder;
        std::ofstream(folder / "words.txt") << "переподготовка - Учение снова\nкот - Мурлычет\n";
        std::ofstream(folder / "dict.tvl", std::ios::binary)
            << "\xEA\xEE\xF2-\xCC\xF3\xF0\xEB\xFB\xF7\xE5\xF2$\r\n!";
        ProgramRun run{{c.program}, folder.Path(), c.environment, closed};
        run.arguments.insert(run.arguments.end(), c.arguments.begin(), c.arguments.end());
        Result result{RunProgram(run), {}};
        if (c.writes != nullptr) {
            std::ifstream in(folder / c.writes, std::ios::binary);
            result.written.assign(std::istreambuf_iterator<char>(in), {});
        }
        return result;
    }
};

TEST_P(ClosedDescriptorTest, BehavesAsWithAllThreeOpen) {
    const Result open = RunWith(-1);
    ASSERT_TRUE(open.outcome.finished);
    ASSERT_FALSE(open.outcome.signalled);
    for (int fd = 0; fd <= 2; ++fd) {
        SCOPED_TRACE(testing::Message() << "descriptor " << fd << " closed");
        const Result shut = RunWith(fd);
        ASSERT_TRUE(shut.outcome.finished) << "it hung";
        EXPECT_FALSE(shut.outcome.signalled) << "signal " << shut.outcome.status;
        EXPECT_EQ(shut.outcome.status, open.outcome.status) << shut.outcome.errors;
        if (fd != 1) {
            EXPECT_EQ(shut.outcome.output, open.outcome.output);
        }
        if (fd != 2) {
            EXPECT_EQ(shut.outcome.errors, open.outcome.errors);
        }
        EXPECT_EQ(shut.written, open.written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ClosedDescriptorTest,
    testing::Values(
        // No dictionary: the window shows and closes.
        ProgramCase{"GameWithoutDictionary", {}, {"QT_QPA_PLATFORM=offscreen"}, TRIVULYA_GAME},
        ProgramCase{"GameWithoutDisplay", {}, {}, TRIVULYA_GAME},
        ProgramCase{"ToolVersion", {"--version"}, {}, TRIVULYA_DICT},
        ProgramCase{"ToolList", {"list", "dict.tvl"}, {}, TRIVULYA_DICT},
        ProgramCase{"ToolCheckOfMissingFile", {"check", "missing.tvl"}, {}, TRIVULYA_DICT},
        // Its warning (a long word) must not end up in the dictionary.
        ProgramCase{"ToolBuildWithWarning",
                    {"build", "words.txt", "out.tvl"},
                    {},
                    TRIVULYA_DICT,
                    "out.tvl"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
