// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into trivulya-dict by ToolTest to make what a test cannot make
// otherwise, each only when its variable is set:
// - TRIVULYA_HOLD_FIFO: when the tool syncs its temporary file, say so on
//   that FIFO and wait for ever, so that the test's signal finds the file
//   written and not yet renamed;
// - TRIVULYA_FAIL_FSTAT: the second fstat of the file with that name fails
//   with EIO (the first one is the open's own);
// - TRIVULYA_STALE_ERRNO: once standard output has failed, every read that
//   succeeds leaves errno at ENOENT, as a call that succeeds may.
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

template <typename Status>
int FailingFstat(const char* name, int fd, Status* status) {
    if (FailThisFstat(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto real = Real<int (*)(int, Status*)>(name);
    return real(fd, status);
}

extern "C" int fstat(int fd, struct stat* status) {
    return FailingFstat("fstat", fd, status);
}

extern "C" int fstat64(int fd, struct stat64* status) {
    return FailingFstat("fstat64", fd, status);
}

extern "C" std::size_t fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream) {
    static const auto real =
        Real<std::size_t (*)(void*, std::size_t, std::size_t, std::FILE*)>("fread");
    const std::size_t n = real(buffer, size, count, stream);
    if (std::getenv("TRIVULYA_STALE_ERRNO") != nullptr && std::ferror(stdout) &&
        !std::ferror(stream)) {
        errno = ENOENT;
    }
    return n;
}
