// The on-screen keyboard: 31 letter keys and the exit key on a 4 x 8 grid.
#pragma once

#include <QString>

#include <array>

class QToolButton;
class QWidget;

struct TKey {
    const char* name;     // object name of the key
    const char* handler;  // the click handler's name, for error reports
    const char* caption;  // capital letter, UTF-8; empty for the exit key
    unsigned char code;   // code page 1251 byte of the lowercase letter; 0 for the exit key
};

inline constexpr int kKeyColumns = 8;
inline constexpr int kKeyRows = 4;
inline constexpr int kKeySize = 25;
inline constexpr int kKeyPitch = 24;  // neighbours overlap by one pixel
inline constexpr int kKeyLeft = 14;
inline constexpr int kKeyTop = 12;

// In grid order, row by row. Э, Ю and Я keep the names they were given when
// the keyboard was first laid out.
inline constexpr std::array<TKey, kKeyColumns * kKeyRows> kKeys{{
    {"SpeedButton1", "SpeedButton1Click", "А", 0xE0},
    {"SpeedButton2", "SpeedButton2Click", "Б", 0xE1},
    {"SpeedButton3", "SpeedButton3Click", "В", 0xE2},
    {"SpeedButton4", "SpeedButton4Click", "Г", 0xE3},
    {"SpeedButton5", "SpeedButton5Click", "Д", 0xE4},
    {"SpeedButton6", "SpeedButton6Click", "Е", 0xE5},
    {"SpeedButton7", "SpeedButton7Click", "Ж", 0xE6},
    {"SpeedButton8", "SpeedButton8Click", "З", 0xE7},
    {"SpeedButton9", "SpeedButton9Click", "И", 0xE8},
    {"SpeedButton10", "SpeedButton10Click", "К", 0xEA},
    {"SpeedButton11", "SpeedButton11Click", "Л", 0xEB},
    {"SpeedButton12", "SpeedButton12Click", "М", 0xEC},
    {"SpeedButton13", "SpeedButton13Click", "Н", 0xED},
    {"SpeedButton14", "SpeedButton14Click", "О", 0xEE},
    {"SpeedButton15", "SpeedButton15Click", "П", 0xEF},
    {"SpeedButton16", "SpeedButton16Click", "Р", 0xF0},
    {"SpeedButton17", "SpeedButton17Click", "С", 0xF1},
    {"SpeedButton18", "SpeedButton18Click", "Т", 0xF2},
    {"SpeedButton19", "SpeedButton19Click", "У", 0xF3},
    {"SpeedButton20", "SpeedButton20Click", "Ф", 0xF4},
    {"SpeedButton21", "SpeedButton21Click", "Х", 0xF5},
    {"SpeedButton22", "SpeedButton22Click", "Ц", 0xF6},
    {"SpeedButton23", "SpeedButton23Click", "Ч", 0xF7},
    {"SpeedButton24", "SpeedButton24Click", "Ш", 0xF8},
    {"SpeedButton25", "SpeedButton25Click", "Щ", 0xF9},
    {"SpeedButton26", "SpeedButton26Click", "Ъ", 0xFA},
    {"SpeedButton27", "SpeedButton27Click", "Ы", 0xFB},
    {"SpeedButton28", "SpeedButton28Click", "Ь", 0xFC},
    {"SpeedButton31", "SpeedButton31Click", "Э", 0xFD},
    {"SpeedButton29", "SpeedButton29Click", "Ю", 0xFE},
    {"SpeedButton30", "SpeedButton30Click", "Я", 0xFF},
    {"SpeedButton32", "SpeedButton32Click", "", 0},
}};

inline constexpr int kExitKey = kKeyColumns * kKeyRows - 1;

// Creates the keys of kKeys on `panel`, placed by the grid, in table order.
std::array<QToolButton*, kKeys.size()> CreateKeys(QWidget* panel);
