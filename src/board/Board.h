// The game board: the gallows figure, the word row and the miss column, all
// drawn on the canvas the board is attached to.
#pragma once

#include "Graphics.h"

#include <functional>

// The canvas to draw on and the hook that sets the main window's outer width.
// Until a canvas is attached (or after nullptr), the drawing calls do nothing;
// an empty hook is simply not called.
void AttachBoard(TCanvas* canvas, std::function<void(int)> setWindowWidth);

// Stages 1..10 draw the figure up to that many misses (and widen the window);
// kEraseStage draws every element in the button-face colour.
inline constexpr int kEraseStage = 15;
inline constexpr int kWideWindowWidth = 417;  // outer width, frame included
void DrawGallows(int stage);

// Word row and miss column.
inline constexpr int kWordCells = 21;
inline constexpr int kMissRows = 10;
inline constexpr char kMissBlankButton[] = "     ";       // five spaces
inline constexpr char kMissBlankAutomatic[] = "       ";  // seven spaces

void BlankWordRow();
void UnderlineSlots(int length);
void ShowHit(int position, unsigned char letter);
void ShowMiss(int missCount, unsigned char letter);
void BlankMissColumn(const char* blank);
