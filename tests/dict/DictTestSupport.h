// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the dictionary tool's tests.
#pragma once

#include <filesystem>
#include <string>

namespace dict_test {

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Code page 1251 bytes of a UTF-8 literal (through the game's code page table).
std::string Cp(const std::string& utf8);

// Names of the files in `folder`, sorted, separated by spaces.
std::string Listing(const std::filesystem::path& folder);

}  // namespace dict_test
