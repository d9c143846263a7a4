// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramRun.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

// Runs a program in a child process and collects its output, its error text and how it ended. The
// argument and environment arrays are built first, then the child wires its standard descriptors
// to pipes and replaces itself with the program. The parent reads both streams until they close or
// time runs out, and only then reaps the child. One deadline covers both the reading and the
// waiting.
extern char** environ;

namespace {

const char* const kDisplayVariables[] = {"DISPLAY",         "WAYLAND_DISPLAY",  "WAYLAND_SOCKET",
                                         "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"};

// An entry is dropped only when its whole name, up to the first '=', matches: "DISPLAY=:0" goes,
// "DISPLAYX=1" stays.
std::vector<std::string> Environment(const std::vector<std::string>& added) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool removed = false;
        for (const char* variable : kDisplayVariables) {
            removed = removed || name == variable;
        }
        if (!removed) {
            result.push_back(entry);
        }
    }
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

// The pointers borrow the strings' own buffers, so `strings` must outlive the result and stay
// unchanged. The closing null is how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramOutcome RunProgram(const ProgramRun& run, int seconds) {
    std::vector<std::string> arguments = run.arguments;
    // Qt makes a runtime folder in /tmp when it has none: give it one here.
    const TempFolder runtime;
    std::vector<std::string> added = run.environment;  // the first of a name counts
    added.push_back("XDG_RUNTIME_DIR=" + runtime.Path().string());
    std::vector<std::string> environment = Environment(added);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    // Built before the fork, since the child may not allocate memory.
    const std::string folder = run.folder.string();

    // Close-on-exec keeps the original pipe ends out of the program; the dup2 copies lose the flag
    // and stay. Otherwise the program would hold the write end of its own input and never read its
    // end.
    int input[2], output[2], errors[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0 ||
        ::pipe2(errors, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        if (::chdir(folder.c_str()) != 0 || ::dup2(input[0], 0) < 0 || ::dup2(output[1], 1) < 0 ||
            ::dup2(errors[1], 2) < 0) {
            ::_exit(126);
        }
        if (run.closedDescriptor >= 0) {
            ::close(run.closedDescriptor);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(input[1]);  // an empty standard input
    ::close(output[1]);
    ::close(errors[1]);

    ProgramOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd streams[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.output, &outcome.errors};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is worked out anew each round, so steady output cannot extend the
        // deadline.
        if (left.count() <= 0 || ::poll(streams, 2, static_cast<int>(left.count())) <= 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Both streams are drained together, so a program filling one pipe does not block
            // while the other is read. A hang-up also sets revents; read then returns 0 and the
            // stream is closed.
            if (streams[i].fd >= 0 && streams[i].revents != 0) {
                char buffer[4096];
                const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
                if (got > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(got));
                } else {
                    ::close(streams[i].fd);
                    // poll skips negative descriptors.
                    streams[i].fd = -1;
                    --open;
                }
            }
        }
    }
    // The streams are closed when the program ends (or closed them); wait for
    // the end itself until the deadline too.
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            for (const pollfd& stream : streams) {
                if (stream.fd >= 0) {
                    ::close(stream.fd);
                }
            }
            // `finished` stays false and `status` -1, but text read so far is kept.
            return outcome;
        }
        ::usleep(10000);
    }
    for (const pollfd& stream : streams) {
        if (stream.fd >= 0) {
            ::close(stream.fd);
        }
    }
    outcome.finished = true;
    outcome.signalled = WIFSIGNALED(status);
    // Exit code 1 gives status 1; death by SIGKILL gives `signalled` and status 9.
    outcome.status = outcome.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
    return outcome;
}
