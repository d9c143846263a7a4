// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictFiles.h"

#include "DictCheck.h"
#include "DictMessages.h"
#include "Dictionary.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace dict {

namespace {

// The temporary file being written, for the signal handler to remove, and
// the line it then writes. Fixed buffers: the handler may not allocate.
char gTemporary[4096];
char gInterrupted[16384];
std::size_t gInterruptedLength = 0;
volatile sig_atomic_t gHaveTemporary = 0;
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryAndDie(int signal) {
    if (gHaveTemporary != 0) {
        ::unlink(gTemporary);
        // The rename is never under way here (the signals are held around
        // it), so the old dictionary is as it was.
        [[maybe_unused]] const ssize_t ignored = ::write(2, gInterrupted, gInterruptedLength);
    }
    // Then end as the signal would have ended us, so the caller sees it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

sigset_t CleanupSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kCleanupSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// Holds the cleanup signals until the returned mask is set again.
sigset_t HoldSignals() {
    const sigset_t set = CleanupSignals();
    sigset_t old;
    ::sigprocmask(SIG_BLOCK, &set, &old);
    return old;
}

// Makes the temporary file and arms the cleanup, with the signals held so
// that none can come between the two. Its name is short and of fixed length,
// so that any output name the file system allows leaves room for it.
// `interrupted` is what the cleanup says.
int MakeTemporary(const std::filesystem::path& folder, std::string& temporary,
                  const std::string& interrupted) {
    temporary = (folder / ".trivulya-XXXXXX").string();
    if (temporary.size() >= sizeof gTemporary) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // A path too long for the buffer loses its end, never the line break.
    gInterruptedLength = std::min(interrupted.size(), sizeof gInterrupted - 1);
    std::memcpy(gInterrupted, interrupted.data(), gInterruptedLength);
    gInterrupted[gInterruptedLength++] = '\n';
    const sigset_t old = HoldSignals();
    const int fd = ::mkstemp(temporary.data());
    const int error = errno;
    if (fd >= 0) {
        std::memcpy(gTemporary, temporary.c_str(), temporary.size() + 1);
        gHaveTemporary = 1;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndDie;
        action.sa_mask = CleanupSignals();  // one cleanup, not one inside another
        for (const int signal : kCleanupSignals) {
            struct sigaction previous {};
            ::sigaction(signal, nullptr, &previous);
            // A signal the caller ignores (nohup) stays ignored.
            if (previous.sa_handler != SIG_IGN) {
                ::sigaction(signal, &action, nullptr);
            }
        }
    }
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return fd;
}

// The temporary file is gone (renamed or removed): nothing left to clean.
void Disarm() {
    const sigset_t old = HoldSignals();
    gHaveTemporary = 0;
    for (const int signal : kCleanupSignals) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == RemoveTemporaryAndDie) {
            ::signal(signal, SIG_DFL);
        }
    }
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

WriteResult Failed(const std::string& path, const std::string& why) {
    return WriteResult{msg::FileError(ShownPath(path), msg::CannotWrite(why)), {}};
}

}  // namespace

std::string ShownPath(const std::string& path) {
    return EscapeUtf8(path);
}

OpenedInput OpenInput(const std::string& path) {
    OpenedInput input;
    int failure = 0;
    input.file = OpenDictionary(path.c_str(), &failure);
    if (!input.file) {
        struct stat info {};
        std::string why = msg::SystemError(failure);
        if (failure == kNotRegularFile) {
            why = msg::NotRegularInput(
                ::stat(path.c_str(), &info) == 0 ? msg::FileKind(info.st_mode) : "");
        }
        input.error = msg::FileError(ShownPath(path), msg::CannotOpen(why));
        return input;
    }
    // Telling the output from the input needs the file's identity.
    if (::fstat(::fileno(input.file.get()), &input.info) != 0) {
        input.error = msg::FileError(ShownPath(path), msg::CannotOpen(msg::SystemError(errno)));
        input.file.Close();
    }
    return input;
}

InputFile ReadInputFile(const std::string& path, std::size_t limit) {
    InputFile input;
    OpenedInput opened = OpenInput(path);
    if (!opened.error.empty()) {
        input.error = std::move(opened.error);
        return input;
    }
    input.info = opened.info;
    if (static_cast<unsigned long long>(opened.info.st_size) > limit) {
        input.error = msg::FileError(ShownPath(path), msg::SourceOverLimit(limit));
        return input;
    }
    errno = 0;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, opened.file.get())) > 0) {
        // The file may grow while it is read.
        if (input.bytes.size() + n > limit) {
            input.bytes.clear();
            input.error = msg::FileError(ShownPath(path), msg::SourceOverLimit(limit));
            return input;
        }
        input.bytes.append(buffer, n);
    }
    if (std::ferror(opened.file.get())) {
        input.bytes.clear();
        input.error =
            msg::FileError(ShownPath(path), msg::CannotRead(msg::SystemError(errno ? errno : EIO)));
    }
    return input;
}

WriteResult WriteDictionaryFile(const std::string& path, std::string_view bytes,
                                const struct stat& input, const WriteOptions& options) {
    namespace fs = std::filesystem;
    // A link is followed to the file it names, so that the link stays and
    // its target gets the dictionary.
    fs::path target(path);
    struct stat info {};
    // What the name leads to first: /dev/stdout may lead to a pipe, which no
    // path names.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Failed(path, msg::SpecialOutput(msg::FileKind(info.st_mode), ShownPath(path)));
    }
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::error_code error;
        target = fs::canonical(target, error);
        if (error) {
            return Failed(path, error.value() == ENOENT
                                    ? msg::NoMissingTarget()
                                    : msg::DanglingLink(msg::SystemError(error.value())));
        }
    }
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        return Failed(path, msg::SystemError(errno));
    }
    if (exists && !S_ISREG(info.st_mode)) {
        return Failed(path, msg::SpecialOutput(msg::FileKind(info.st_mode), ShownPath(path)));
    }
    if (exists && info.st_dev == input.st_dev && info.st_ino == input.st_ino) {
        return Failed(path, msg::OutputIsInput());
    }
    // Replacing needs only the folder's permission, but a file the user may
    // not write (or, for root, one with no write bit at all) is one they
    // meant to keep.
    // A read-only file system is the folder's fault, said when the
    // temporary file cannot be made.
    if (exists && !options.replaceReadOnly &&
        ((::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) ||
         (info.st_mode & 0222) == 0)) {
        return Failed(path, options.shownSource.empty()
                                ? msg::ReadOnlyOutput()
                                : msg::ReadOnlyOutput(options.shownSource, ShownPath(path)));
    }
    WriteResult result;
    if (exists && info.st_nlink > 1) {
        result.warnings.push_back(msg::HardLinks(info.st_nlink - 1));
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary;
    const int fd =
        MakeTemporary(folder, temporary,
                      msg::ProgramPrefix() + msg::FileError(ShownPath(path), msg::Interrupted()));
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS) {
            return WriteResult{
                msg::FileError(ShownPath(path), msg::CannotWriteInFolder(ShownPath(folder.string()),
                                                                         msg::SystemError(error))),
                {}};
        }
        return Failed(path, msg::SystemError(error));
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Disarm();
        return Failed(path, msg::SystemError(error));
    };

    // mkstemp makes the file private: give it the mode the old file had, or
    // the one any new file gets.
    mode_t mode = 0;
    if (exists) {
        // Keep the owner where we may (root, or a group we belong to); the
        // mode is set after, since a change of owner clears set-id bits.
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
        }
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        return fail(errno);
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return fail(errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Disarm();
        return Failed(path, msg::SystemError(error));
    }
    if (options.beforeRename) {
        options.beforeRename();
    }
    // A signal now waits until the rename is done or undone, so that the
    // cleanup's word on the old dictionary holds.
    const sigset_t old = HoldSignals();
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Disarm();
        ::sigprocmask(SIG_SETMASK, &old, nullptr);
        return Failed(path, msg::SystemError(error));
    }
    Disarm();
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    return result;
}

}  // namespace dict
