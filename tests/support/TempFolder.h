// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary folder for one test, removed with all it holds afterwards.
// Needs nothing but the standard library, so every test program can use it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class TempFolder {
  public:
    enum class Enter { No, Yes };

    // With Enter::Yes the folder is the working directory for the lifetime of
    // this object, and the previous one comes back after.
    explicit TempFolder(Enter enter = Enter::No);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return dir_ / name; }

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;  // empty unless entered
};

// For as long as it lives, TMPDIR points into a folder of its own, so that
// the temporary folders of a process that cannot clean up after itself (the
// child of a death test ends without running destructors) are made inside it
// and removed with it.
class TempRoot {
  public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

  private:
    TempFolder folder_;
    std::optional<std::string> previous_;  // TMPDIR before, if it was set
};
