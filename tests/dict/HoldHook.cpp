// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into trivulya-dict by ToolTest to make what a test cannot make
// otherwise, each only when its variable is set:
// - TRIVULYA_HOLD_FIFO: when the tool syncs its temporary file, say so on
//   that FIFO and wait for ever, so that the test's signal finds the file
//   written and not yet renamed;
// - TRIVULYA_FAIL_FSTAT: the second fstat of the file with that name fails
//   with EIO (the first one is the open's own);
// - TRIVULYA_FULL_STDOUT: every write to standard output fails with ENOSPC,
//   as on a full disk, and every read after it that succeeds leaves errno at
//   ENOENT, as a call that succeeds may.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The path of an open descriptor, empty when it has none.
const char* PathOf(int fd, char (&target)[PATH_MAX]) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    target[n > 0 ? n : 0] = '\0';
    return target;
}

bool EndsWith(const char* text, const char* tail) {
    const std::size_t length = std::strlen(text);
    const std::size_t wanted = std::strlen(tail);
    return length >= wanted && std::strcmp(text + length - wanted, tail) == 0;
}

bool gStdoutFailed = false;

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool FailThisFstat(int fd) {
    static int seen = 0;
    const char* name = std::getenv("TRIVULYA_FAIL_FSTAT");
    char path[PATH_MAX];
    return name != nullptr && EndsWith(PathOf(fd, path), name) && ++seen == 2;
}

}  // namespace

extern "C" int fsync(int fd) {
    const char* fifo = std::getenv("TRIVULYA_HOLD_FIFO");
    char path[PATH_MAX];
    if (fifo != nullptr && std::strstr(PathOf(fd, path), "/.trivulya-") != nullptr) {
        const int out = ::open(fifo, O_WRONLY);
        if (out >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(out, "held\n", 5);
            ::close(out);
        }
        for (;;) {
            ::pause();
        }
    }
    static const auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fstat(int fd, struct stat* status) {
    if (FailThisFstat(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto real = Real<int (*)(int, struct stat*)>("fstat");
    return real(fd, status);
}

extern "C" int fstat64(int fd, struct stat64* status) {
    if (FailThisFstat(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto real = Real<int (*)(int, struct stat64*)>("fstat64");
    return real(fd, status);
}

extern "C" ssize_t write(int fd, const void* buffer, std::size_t size) {
    if (fd == 1 && std::getenv("TRIVULYA_FULL_STDOUT") != nullptr) {
        gStdoutFailed = true;
        errno = ENOSPC;
        return -1;
    }
    static const auto real = Real<ssize_t (*)(int, const void*, std::size_t)>("write");
    return real(fd, buffer, size);
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
    static const auto real = Real<ssize_t (*)(int, void*, std::size_t)>("read");
    const ssize_t n = real(fd, buffer, size);
    if (n >= 0 && gStdoutFailed) {
        errno = ENOENT;
    }
    return n;
}
