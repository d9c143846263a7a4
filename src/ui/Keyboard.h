// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keyboard: 31 letter keys and the exit key on a 4 x 8 grid.
#pragma once

#include "Letters.h"

#include <QString>

#include <array>
#include <cstddef>

class QToolButton;
class QWidget;

struct TKey {
    const char* name;     // object name of the key; its click handler is name + "Click"
    const char* caption;  // capital letter, UTF-8; empty for the exit key
    unsigned char code;   // code page 1251 byte of the lowercase letter; 0 for the exit key
};

inline constexpr int kKeyColumns = 8;
inline constexpr int kKeyRows = 4;
inline constexpr int kKeySize = 25;
inline constexpr int kKeyPitch = 24;  // neighbours overlap by one pixel
inline constexpr int kKeyLeft = 14;
inline constexpr int kKeyTop = 12;

namespace keyboard_detail {

struct TKeyFace {
    const char* name;
    const char* caption;
};

// In grid order, row by row; the letter keys in the order of kKeyLetters. Э,
// Ю and Я keep the names they were given when the keyboard was first laid out.
inline constexpr std::array<TKeyFace, kKeyColumns * kKeyRows> kKeyFaces{{
    {"SpeedButton1", "А"},  {"SpeedButton2", "Б"},  {"SpeedButton3", "В"},  {"SpeedButton4", "Г"},
    {"SpeedButton5", "Д"},  {"SpeedButton6", "Е"},  {"SpeedButton7", "Ж"},  {"SpeedButton8", "З"},
    {"SpeedButton9", "И"},  {"SpeedButton10", "К"}, {"SpeedButton11", "Л"}, {"SpeedButton12", "М"},
    {"SpeedButton13", "Н"}, {"SpeedButton14", "О"}, {"SpeedButton15", "П"}, {"SpeedButton16", "Р"},
    {"SpeedButton17", "С"}, {"SpeedButton18", "Т"}, {"SpeedButton19", "У"}, {"SpeedButton20", "Ф"},
    {"SpeedButton21", "Х"}, {"SpeedButton22", "Ц"}, {"SpeedButton23", "Ч"}, {"SpeedButton24", "Ш"},
    {"SpeedButton25", "Щ"}, {"SpeedButton26", "Ъ"}, {"SpeedButton27", "Ы"}, {"SpeedButton28", "Ь"},
    {"SpeedButton31", "Э"}, {"SpeedButton29", "Ю"}, {"SpeedButton30", "Я"}, {"SpeedButton32", ""},
}};
static_assert(kKeyFaces.size() == kKeyLetters.size() + 1, "a key per letter, and the exit key");

constexpr std::array<TKey, kKeyFaces.size()> MakeKeys() {
    std::array<TKey, kKeyFaces.size()> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const unsigned char code = i < kKeyLetters.size() ? kKeyLetters[i] : 0;
        keys[i] = {kKeyFaces[i].name, kKeyFaces[i].caption, code};
    }
    return keys;
}

}  // namespace keyboard_detail

// Every key in grid order, with the code it delivers.
inline constexpr std::array<TKey, kKeyColumns* kKeyRows> kKeys = keyboard_detail::MakeKeys();

inline constexpr int kExitKey = kKeyColumns * kKeyRows - 1;

// Creates the keys of kKeys on `panel`, placed by the grid, in table order.
std::array<QToolButton*, kKeys.size()> CreateKeys(QWidget* panel);
