// Helpers shared by the dictionary tool's tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace dict_test {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<std::FILE, FileCloser>;

// A stream over exactly these bytes.
Stream StreamOf(const std::string& bytes);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Code page 1251 bytes of a UTF-8 literal (through the tool's own codec).
std::string Cp(const std::string& utf8);

// A fresh folder, removed with everything in it at the end of the test.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of the files in the folder, sorted.
    std::string Listing() const;

  private:
    std::filesystem::path path_;
};

}  // namespace dict_test
