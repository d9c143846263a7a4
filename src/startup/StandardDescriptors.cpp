// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool ReopenClosedStandardDescriptors() {
    bool allOpen = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // Every lower descriptor is open by now, so open returns this one.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            allOpen = false;
        } else if (opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return allOpen;
}
