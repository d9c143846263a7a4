// The width of a hint line as the window shows it.
#pragma once

#include "DictCheck.h"

namespace dict {

// The hint line's font: the window font at this pixel height.
inline constexpr int kHintFontPixels = 11;

// Measures code page 1251 lines in the hint line's font. Needs a
// QGuiApplication for as long as the function is used.
HintWidthFunction WindowFontHintWidth();

}  // namespace dict
