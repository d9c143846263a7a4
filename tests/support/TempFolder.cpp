// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <stdlib.h>

// Makes a uniquely named folder, enters it on request, and leaves and deletes it on destruction;
// TempRoot holds one and points TMPDIR at it meanwhile.
TempFolder::TempFolder(Enter enter) {
    // mkdtemp makes a new, private folder even when tests run in parallel.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trivulya-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    // mkdtemp has replaced the X's in place, so this is the real name.
    dir_ = pattern;
    if (enter == Enter::Yes) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!previous_.empty()) {
        // Step out first, so the working directory isn't the folder being deleted.
        std::filesystem::current_path(previous_, ignored);
    }
    std::filesystem::remove_all(dir_, ignored);
}

TempRoot::TempRoot() {
    if (const char* tmpdir = std::getenv("TMPDIR")) {
        // Copied, since the setenv below may invalidate getenv's pointer.
        previous_ = tmpdir;
    }
    ::setenv("TMPDIR", folder_.Path().c_str(), 1);
}

TempRoot::~TempRoot() {
    if (previous_) {
        ::setenv("TMPDIR", previous_->c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}
