// SPDX-License-Identifier: GPL-3.0-or-later
#include "Display.h"

#include "ProgramRun.h"
#include "TempFolder.h"

#include <QString>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The line itself, as a player reads it.
constexpr char kLine[] =
    "trivulya: ошибка: не удалось открыть окно игры: нет графического рабочего стола. "
    "Запустите игру из меню рабочего стола (сеанс X11 или Wayland), а не из текстовой "
    "консоли.\n";

TEST(NoDisplayMessage, IsTheLineThePlayerReads) {
    EXPECT_EQ(std::string(kNoDisplayMessage) + "\n", kLine);
}

// What reached the handler that was there before, in order.
std::vector<std::string> Received;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Received.push_back(std::to_string(type) + " " +
                       (context.category == nullptr ? "-" : context.category) + " " +
                       message.toStdString());
}

// Qt's handler, recorded, around each case; the default one after it.
class PlatformFailureTest : public testing::Test {
  protected:
    PlatformFailureTest() {
        Received.clear();
        qInstallMessageHandler(Record);
    }
    ~PlatformFailureTest() override { qInstallMessageHandler(nullptr); }
};

TEST_F(PlatformFailureTest, MessagesWhileStartingReachQtsHandlerOnceItHasStarted) {
    ExitQuietlyOnPlatformFailure();
    qWarning("first");
    qInfo("second");
    EXPECT_TRUE(Received.empty()) << Received.front();
    EndPlatformFailureHandling();
    EXPECT_EQ(Received, (std::vector<std::string>{std::to_string(QtWarningMsg) + " default first",
                                                  std::to_string(QtInfoMsg) + " default second"}));
    // Its own handler again: a message now goes straight to it, and only once.
    qWarning("third");
    EndPlatformFailureHandling();
    EXPECT_EQ(Received.size(), 3u);
    EXPECT_EQ(Received.back(), std::to_string(QtWarningMsg) + " default third");
}

// A platform Qt could not start: the line alone, status 1, no abort (and so
// no core file); Qt's warnings before it are not shown.
TEST_F(PlatformFailureTest, FatalMessageWhileStartingIsTheOneLineAndStatusOne) {
    EXPECT_EXIT(
        {
            ::unsetenv("QT_DEBUG_PLUGINS");
            ExitQuietlyOnPlatformFailure();
            qWarning("qt.qpa.xcb: could not connect to display");
            qFatal("This application failed to start");
        },
        testing::ExitedWithCode(1), testing::StrEq(kLine));
}

// Whoever asks Qt why its plugins fail gets Qt's own messages, then the line.
TEST_F(PlatformFailureTest, WithPluginDebuggingQtsReasonsComeFirst) {
    EXPECT_EXIT(
        {
            ::setenv("QT_DEBUG_PLUGINS", "1", 1);
            qInstallMessageHandler(nullptr);  // Qt's default output, to standard error
            ExitQuietlyOnPlatformFailure();
            qWarning("could not connect to display");
            qFatal("failed to start");
        },
        testing::ExitedWithCode(1),
        testing::StrEq("could not connect to display\nfailed to start\n" + std::string(kLine)));
}

// A Unix socket file in `path` that nobody listens on any more: a server
// that has gone.
void LeaveDeadSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
}

struct NoDisplayCase {
    const char* name;
    // "@" stands for a folder of the case's own, where "dead" is a socket
    // file nobody answers on
    std::vector<std::string> environment;
    std::vector<std::string> arguments = {};  // Qt's, after the program
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

// The whole game, with every display variable but the case's unset and a
// working folder without a dictionary: it must not get as far as a window.
TEST_P(NoDisplayTest, GameSaysSoInOneLineAndExitsWithOne) {
    const TempFolder sockets;
    LeaveDeadSocket(sockets / "dead");
    const auto inFolder = [&sockets](std::vector<std::string> texts) {
        for (std::string& text : texts) {
            for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) {
                text.replace(at, 1, sockets.Path().string());
            }
        }
        return texts;
    };
    std::vector<std::string> arguments = inFolder(GetParam().arguments);
    arguments.insert(arguments.begin(), TRIVULYA_GAME);
    const TempFolder folder;
    const ProgramOutcome outcome =
        RunProgram({arguments, folder.Path(), inFolder(GetParam().environment)});
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.signalled) << "signal " << outcome.status;
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors, kLine);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "it left a file behind";
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, NoDisplayTest,
    testing::Values(
        NoDisplayCase{"NothingSet", {}},
        NoDisplayCase{"X11WithoutDisplay", {"QT_QPA_PLATFORM=xcb"}},
        // An X server's socket left behind, and a display of no server at all.
        NoDisplayCase{"X11ServerGone", {"QT_QPA_PLATFORM=xcb", "DISPLAY=@/dead"}},
        NoDisplayCase{"X11NoSuchServer", {"QT_QPA_PLATFORM=xcb", "DISPLAY=@/none"}},
        NoDisplayCase{"X11DisplayArgumentOverDisplay",
                      {"QT_QPA_PLATFORM=xcb", "DISPLAY=@/none"},
                      {"-display", "@/dead"}},
        NoDisplayCase{"PlatformArgument", {}, {"-platform", "no-such-platform"}},
        NoDisplayCase{"UnknownPlatform", {"QT_QPA_PLATFORM=no-such-platform"}},
        NoDisplayCase{"WaylandNoSocket", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=@/none"}},
        NoDisplayCase{"WaylandCompositorGone",
                      {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=@/dead"}},
        // A Wayland session whose compositor is not there, and no X server:
        // Qt tries each in turn, and neither starts.
        NoDisplayCase{"WaylandSessionThenX11",
                      {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=@/none"}},
        NoDisplayCase{"PlatformListNoneReached",
                      {"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=@/dead", "DISPLAY=@/dead"}}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
