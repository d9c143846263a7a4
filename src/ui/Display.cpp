// SPDX-License-Identifier: GPL-3.0-or-later
#include "Display.h"

#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr char kNoDisplay[] = "нет графического дисплея: ";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The value of Qt's own argument `-name` (or `--name`), if given.
std::string Argument(int argc, char** argv, std::string_view name) {
    std::string value;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, 2) == "--") {
            arg.remove_prefix(1);
        }
        if (arg.size() == name.size() + 1 && arg[0] == '-' && arg.substr(1) == name) {
            value = argv[i + 1];
        }
    }
    return value;
}

std::vector<std::string> Split(const std::string& list, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = list.find(separator);; end = list.find(separator, start)) {
        parts.push_back(list.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

// Whether a Unix socket at `address` takes a connection. Nothing is said on
// it: only the server's presence is checked.
bool Answers(const sockaddr_un& address, socklen_t length) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    const int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    // A server too busy to accept at once is still there.
    const bool reached = connected == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return reached;
}

// The display number of a local display, ":N" or "unix:N" with an optional
// ".screen"; empty for any other form (a host, a socket path), which only
// libxcb itself parses.
std::string LocalDisplayNumber(std::string_view display) {
    if (display.substr(0, 5) == "unix:") {
        display.remove_prefix(5);
    } else if (display.substr(0, 1) == ":") {
        display.remove_prefix(1);
    } else {
        return {};
    }
    const std::size_t dot = display.find('.');
    const std::string_view number = display.substr(0, dot);
    const std::string_view screen =
        dot == std::string_view::npos ? std::string_view() : display.substr(dot + 1);
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(number) || number.size() > 9 ||
        (dot != std::string_view::npos && !digits(screen))) {
        return {};
    }
    return std::string(number);
}

// A local X server answers on its socket, the abstract one first as libxcb
// tries them. The check stops short of the handshake: Qt makes the one real
// connection, and a client that leaves before its handshake does not make
// the server reset, as a last client leaving would.
bool LocalXServerAnswers(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.data(), path.size());  // abstract: a NUL first
    if (Answers(address,
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size()))) {
        return true;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return Answers(address, sizeof address);
}

// For a display that is not local, the check's own X connection, kept until
// Qt has made its own: an X server that loses its last client resets itself,
// and Qt would wait for that (about 40 ms on Xvfb).
xcb_connection_t* CheckConnection = nullptr;

std::string X11Problem(const std::string& displayArgument) {
    const std::string display = displayArgument.empty() ? Environment("DISPLAY") : displayArgument;
    if (display.empty()) {
        return "переменная DISPLAY не задана";
    }
    const std::string cannotConnect = "не удалось подключиться к X-серверу «" + display + "»";
    if (const std::string number = LocalDisplayNumber(display); !number.empty()) {
        return LocalXServerAnswers(number) ? std::string() : cannotConnect;
    }
    // The same connection Qt makes, authorisation included.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return cannotConnect;
    }
    CheckConnection = connection;
    return {};
}

std::string WaylandProblem() {
    if (!Environment("WAYLAND_SOCKET").empty()) {
        return {};  // a connection handed over by whoever started the game
    }
    std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";  // what the Wayland library assumes
    }
    std::string path = name;
    if (name[0] != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "переменная XDG_RUNTIME_DIR не задана, сокет Wayland «" + name + "» не найти";
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return "слишком длинный путь к сокету Wayland «" + path + "»";
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (!Answers(address, sizeof address)) {
        return "не удалось подключиться к сокету Wayland «" + path + "»";
    }
    return {};
}

// Every platform Qt may try, in its order; it takes the first that starts.
std::vector<std::string> Platforms(int argc, char** argv) {
    std::string list = Argument(argc, argv, "platform");
    if (list.empty()) {
        list = Environment("QT_QPA_PLATFORM");
    }
    if (list.empty()) {
        list =
            Environment("XDG_SESSION_TYPE") == "wayland" || !Environment("WAYLAND_DISPLAY").empty()
                ? "wayland;xcb"
                : "xcb";
    }
    return Split(list, ';');
}

QtMessageHandler PreviousHandler = nullptr;

void PlatformFailureHandler(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type != QtFatalMsg) {
        PreviousHandler(type, context, message);
        return;
    }
    // Qt's own message, in English, stays out of the one line.
    ReportNoDisplay("Qt не смог запустить графическую платформу");
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

std::string DisplayProblem(int argc, char** argv) {
    ReleaseDisplayConnection();
    std::string problems;
    for (const std::string& platform : Platforms(argc, argv)) {
        // Options follow the name after a colon (offscreen:configfile=...).
        const std::string name = platform.substr(0, platform.find(':'));
        std::string problem;
        if (name == "xcb") {
            problem = X11Problem(Argument(argc, argv, "display"));
        } else if (name.rfind("wayland", 0) == 0) {
            problem = WaylandProblem();
        }
        if (problem.empty()) {
            return {};
        }
        problems += (problems.empty() ? "" : "; ") + problem;
    }
    return problems;
}

void ReportNoDisplay(const std::string& problem) {
    std::fprintf(stderr, "%s%s\n", kNoDisplay, problem.c_str());
    std::fflush(stderr);
}

void ExitQuietlyOnPlatformFailure() {
    PreviousHandler = qInstallMessageHandler(PlatformFailureHandler);
}

void EndPlatformFailureHandling() {
    qInstallMessageHandler(PreviousHandler);
}

void ReleaseDisplayConnection() {
    if (CheckConnection != nullptr) {
        xcb_disconnect(CheckConnection);
        CheckConnection = nullptr;
    }
}
