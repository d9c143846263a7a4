// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture dictionaries in a temporary working directory.
#pragma once

#include "TempFolder.h"

#include <QString>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Code page 1251 bytes of a Unicode text (Russian letters and ASCII).
std::string Cp1251(const QString& text);

// A dictionary file's bytes: each "word-hint$\r\n", then "!".
std::string DictionaryBytes(const std::vector<std::pair<QString, QString>>& entries);

// Makes a fresh temporary directory the working directory for its lifetime.
class ScopedWorkDir : public TempFolder {
  public:
    ScopedWorkDir() : TempFolder(Enter::Yes) {}

    // Writes descriptor.tvl here.
    void WriteDictionary(const std::string& bytes) const;
    void WriteDictionary(const std::vector<std::pair<QString, QString>>& entries) const {
        WriteDictionary(DictionaryBytes(entries));
    }
    void RemoveDictionary() const;
};
