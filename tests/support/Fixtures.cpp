// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixtures.h"

#include "Dictionary.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#include <fstream>

// Turns pairs of Unicode words and hints into the code page 1251 bytes of a dictionary, and writes
// that file into, or removes it from, a ScopedWorkDir's folder.
std::string Cp1251(const QString& text) {
    // Inverts the game's own table, so fixtures agree with what it shows.
    std::string bytes;
    for (const QChar c : text) {
        int b = 0;
        while (b < 256 && Cp1251ToUnicode(static_cast<unsigned char>(b)) != c.unicode()) {
            ++b;
        }
        EXPECT_LT(b, 256) << "no code page 1251 byte for U+" << std::hex
                          << static_cast<int>(c.unicode());
        // The failed check above doesn't stop the loop: b is then 256, which narrows to a NUL
        // byte.
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

std::string DictionaryBytes(const std::vector<std::pair<QString, QString>>& entries) {
    std::string bytes;
    for (const auto& [word, hint] : entries) {
        bytes += Cp1251(word) + "-" + Cp1251(hint) + "$\r\n";
    }
    // With no entries the result is just "!".
    return bytes + "!";
}

void ScopedWorkDir::WriteDictionary(const std::string& bytes) const {
    std::ofstream out(Path() / kDictionaryFileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too; the assertion returns from this function only, not from its
    // caller.
    ASSERT_TRUE(out.good());
}

void ScopedWorkDir::RemoveDictionary() const {
    std::filesystem::remove(Path() / kDictionaryFileName);
}
