// SPDX-License-Identifier: GPL-3.0-or-later
// The hint line: the window's Label1, where the round's hint is shown. A hint
// is read whole only when it fits this box in this font.
#pragma once

#include "Graphics.h"

#include <QFont>

inline constexpr int kHintLineLeft = 4;
inline constexpr int kHintLineTop = 64;
inline constexpr int kHintLineWidth = 237;
inline constexpr int kHintLineHeight = 33;

// The window font's pixel height, which the hint line uses too.
inline constexpr int kWindowFontPixels = 11;

inline QFont HintLineFont() {
    return WindowFont(kWindowFontPixels);
}
