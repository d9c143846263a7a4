// SPDX-License-Identifier: GPL-3.0-or-later
#include "Display.h"

#include "ProgramRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the variables a display check reads for one case, every other one of
// them unset, and puts back what was there.
class ScopedDisplayEnvironment {
  public:
    explicit ScopedDisplayEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"}) {
            const char* old = std::getenv(name);
            saved_[name] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
            const auto value = values.find(name);
            if (value == values.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, value->second.c_str(), 1);
            }
        }
    }
    ~ScopedDisplayEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    ScopedDisplayEnvironment(const ScopedDisplayEnvironment&) = delete;
    ScopedDisplayEnvironment& operator=(const ScopedDisplayEnvironment&) = delete;

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// A Unix socket at `path`, listening as a compositor's does, or bound and
// closed again: a file that nobody answers on.
class UnixSocket {
  public:
    UnixSocket(const std::filesystem::path& path, bool listening) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 4), 0);
        if (!listening) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~UnixSocket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

  private:
    int fd_ = -1;
};

// A display number no X server here answers on.
constexpr char kNoXServer[] = ":4711";

// A local X server as far as the check can tell: something listening on the
// abstract socket of display `number`, where libxcb looks first. Abstract
// sockets leave no file behind.
class FakeXServer {
  public:
    explicit FakeXServer(int number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(fd_, 4), 0);
    }
    ~FakeXServer() { ::close(fd_); }
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

  private:
    int fd_ = -1;
};

// Each test runs in a process of its own, several at once: a display number
// of this process alone.
int FakeDisplayNumber() {
    return 10000 + static_cast<int>(::getpid() % 50000);
}

struct DisplayCase {
    const char* name;
    // "@" stands for the test's folder, "#" for the fake X server's number
    std::map<std::string, std::string> environment;
    std::vector<std::string> arguments;  // Qt's, after the program's name
    const char* problem;  // a part of the reason, or nullptr when the display is reached
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayTest : public testing::TestWithParam<DisplayCase> {
  protected:
    const TempFolder folder_;
    // wayland-0 answers in the folder; stale-0 is a socket file left by a
    // compositor that has gone.
    const UnixSocket compositor_{folder_ / "wayland-0", true};
    const UnixSocket gone_{folder_ / "stale-0", false};
    const FakeXServer x11_{FakeDisplayNumber()};
};

TEST_P(DisplayTest, ReachedOrNamesWhyNot) {
    const DisplayCase& c = GetParam();
    std::map<std::string, std::string> environment;
    for (auto [name, value] : c.environment) {
        for (std::size_t at = value.find('@'); at != std::string::npos; at = value.find('@')) {
            value.replace(at, 1, folder_.Path().string());
        }
        for (std::size_t at = value.find('#'); at != std::string::npos; at = value.find('#')) {
            value.replace(at, 1, std::to_string(FakeDisplayNumber()));
        }
        environment[name] = value;
    }
    const ScopedDisplayEnvironment scoped(environment);
    std::vector<std::string> arguments = {"trivulya"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const std::string problem = DisplayProblem(static_cast<int>(arguments.size()), argv.data());
    if (c.problem == nullptr) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, DisplayTest,
    testing::Values(
        DisplayCase{"OffscreenNeedsNone", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, nullptr},
        DisplayCase{"OffscreenWithOptions",
                    {{"QT_QPA_PLATFORM", "offscreen:configfile=/x.json"}},
                    {},
                    nullptr},
        DisplayCase{"MinimalNeedsNone", {{"QT_QPA_PLATFORM", "minimal"}}, {}, nullptr},
        DisplayCase{"NothingSetMeansX11WithoutDisplay", {}, {}, "DISPLAY"},
        DisplayCase{"X11WithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}}, {}, "DISPLAY"},
        DisplayCase{"X11ServerNotThere",
                    {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", kNoXServer}},
                    {},
                    "«:4711»"},
        DisplayCase{
            "X11LocalServerAnswers", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":#"}}, {}, nullptr},
        DisplayCase{"X11LocalServerByUnixNameAndScreen",
                    {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", "unix:#.0"}},
                    {},
                    nullptr},
        DisplayCase{"X11ScreenOfAServerNotThere",
                    {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":4711.0"}},
                    {},
                    "«:4711.0»"},
        DisplayCase{"X11DisplayArgument",
                    {{"QT_QPA_PLATFORM", "xcb"}},
                    {"-display", kNoXServer},
                    "«:4711»"},
        DisplayCase{"WaylandSocketAnswers",
                    {{"QT_QPA_PLATFORM", "wayland"},
                     {"XDG_RUNTIME_DIR", "@"},
                     {"WAYLAND_DISPLAY", "wayland-0"}},
                    {},
                    nullptr},
        DisplayCase{"WaylandDefaultName",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "@"}},
                    {},
                    nullptr},
        DisplayCase{"WaylandAbsolutePath",
                    {{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "@/wayland-0"}},
                    {},
                    nullptr},
        DisplayCase{"WaylandNoSocket",
                    {{"QT_QPA_PLATFORM", "wayland"},
                     {"XDG_RUNTIME_DIR", "@"},
                     {"WAYLAND_DISPLAY", "wayland-9"}},
                    {},
                    "wayland-9»"},
        DisplayCase{"WaylandSocketLeftBehind",
                    {{"QT_QPA_PLATFORM", "wayland"},
                     {"XDG_RUNTIME_DIR", "@"},
                     {"WAYLAND_DISPLAY", "stale-0"}},
                    {},
                    "stale-0»"},
        DisplayCase{"WaylandWithoutRuntimeFolder",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                    {},
                    "XDG_RUNTIME_DIR"},
        DisplayCase{"WaylandSessionByDefault",
                    {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "@"}},
                    {},
                    nullptr},
        // Qt tries each in turn: one that answers is enough; when none does,
        // each one's reason is given.
        DisplayCase{"FallbackReached",
                    {{"QT_QPA_PLATFORM", "xcb;wayland"}, {"XDG_RUNTIME_DIR", "@"}},
                    {},
                    nullptr},
        DisplayCase{"NoneOfTheListReached",
                    {{"QT_QPA_PLATFORM", "wayland;xcb"},
                     {"XDG_RUNTIME_DIR", "@"},
                     {"WAYLAND_DISPLAY", "wayland-9"}},
                    {},
                    "wayland-9»; переменная DISPLAY не задана"},
        // Qt's -platform argument wins over the environment, with one dash
        // or two.
        DisplayCase{"PlatformArgumentOverEnvironment",
                    {{"QT_QPA_PLATFORM", "xcb"}},
                    {"-platform", "offscreen"},
                    nullptr},
        DisplayCase{"DoubleDashPlatformArgument",
                    {{"QT_QPA_PLATFORM", "offscreen"}},
                    {"--platform", "xcb"},
                    "DISPLAY"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

// The whole game without a display: one Russian line, status 1, no abort
// and so no core file.
TEST(NoDisplay, GameSaysSoInOneLineAndExitsWithOne) {
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        const char* line;
    };
    const Case cases[] = {
        {"nothing set", {}, "нет графического дисплея: переменная DISPLAY не задана\n"},
        {"no X server",
         {"QT_QPA_PLATFORM=xcb", std::string("DISPLAY=") + kNoXServer},
         "нет графического дисплея: не удалось подключиться к X-серверу «:4711»\n"},
        // A platform the check does not know, which Qt then fails to start.
        {"unknown platform",
         {"QT_QPA_PLATFORM=no-such-platform"},
         "нет графического дисплея: Qt не смог запустить графическую платформу\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder;
        const ProgramOutcome outcome = RunProgram({{TRIVULYA_GAME}, folder.Path(), c.environment});
        ASSERT_TRUE(outcome.finished);
        EXPECT_FALSE(outcome.signalled) << "signal " << outcome.status;
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.output, "");
        // Qt may warn before it fails; the reason is the last line.
        const std::string& errors = outcome.errors;
        EXPECT_TRUE(
            errors.size() >= std::strlen(c.line) &&
            errors.compare(errors.size() - std::strlen(c.line), std::string::npos, c.line) == 0)
            << errors;
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "it left a file behind";
    }
}

}  // namespace
