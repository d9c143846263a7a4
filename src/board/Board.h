// SPDX-License-Identifier: GPL-3.0-or-later
// The game board: the gallows figure, the word row and the miss column, all
// drawn on the canvas the board is attached to.
#pragma once

#include "Graphics.h"

#include <QString>
#include <QStringList>

#include <functional>

// The board's image, in logical pixels: wide enough for the longest word (its
// slot 18 ends at x = 425) and as high as the main window's client area.
inline constexpr int kBoardWidth = 432;
inline constexpr int kBoardHeight = 257;
// The main window's client width until the first miss widens it: the gallows,
// the miss column and word slots from 10 on lie beyond it.
inline constexpr int kNarrowWindowWidth = 239;

// Where things lie across the board. Word slot p is underlined from
// x = kSlotLeft + kSlotPitch * p, kUnderlineLength long; the miss column's
// letters start at x = kMissLeft; the gallows post stands at x = kGallowsPostX.
inline constexpr int kSlotLeft = 50;
inline constexpr int kSlotPitch = 20;
inline constexpr int kUnderlineLength = 15;
inline constexpr int kMissLeft = 247;
inline constexpr int kGallowsPostX = 270;
// How many slots are seen whole in the narrow window; they also stay clear of
// the miss column once it widens.
inline constexpr int kWholeSlots =
    (kNarrowWindowWidth - kSlotLeft - kUnderlineLength) / kSlotPitch + 1;
static_assert(kSlotLeft + kSlotPitch * (kWholeSlots - 1) + kUnderlineLength <= kMissLeft);

// The canvas to draw on and the hook that sets the main window's outer width.
// Until a canvas is attached (or after nullptr), the drawing calls do nothing
// and the hook is not called; an empty hook is simply not called. Attaching
// starts the text twin afresh, as an empty board, without telling its watcher.
void AttachBoard(TCanvas* canvas, std::function<void(int)> setWindowWidth);

// Stages 1..10 draw the figure up to that many misses, each call redrawing
// every element due, and widen the window to kWideWindowWidth; kEraseStage
// draws every element in the button-face colour and leaves the width alone.
inline constexpr int kEraseStage = 15;
inline constexpr int kWideWindowWidth = 417;  // outer width, frame included
void DrawGallows(int stage);

// Word row and miss column.
inline constexpr int kWordCells = 21;
inline constexpr int kMissRows = 10;

// The two blanks of the miss column. Either is wider than any letter, so both
// clear the column; they differ in how far the button-face band reaches to the
// right, which shows wherever the window colour (clMenu) is not the button
// face. Round control passes the first on the button path and the second on
// the automatic one, as the board has always looked.
inline constexpr char kMissBlankButton[] = "     ";       // five spaces
inline constexpr char kMissBlankAutomatic[] = "       ";  // seven spaces

// Writes four spaces in the button face over each of the kWordCells slots,
// which clears the last word's letters and underlines.
void BlankWordRow();
// Underlines slots 0 .. length - 1 in black, 2 pixels wide.
void UnderlineSlots(int length);
// Erases slot `position`'s underline and writes `letter` (a code page 1251
// byte) there in red.
void ShowHit(int position, unsigned char letter);
// Writes `letter` in black into miss row `missCount` (1..9).
void ShowMiss(int missCount, unsigned char letter);
// Writes `blank` (one of the two above) in the button face over all ten miss
// rows; nullptr draws nothing.
void BlankMissColumn(const char* blank);

// The board's text twin, for screen readers: what the drawing calls above have
// put on the board, in a few Russian words, e.g. «слово из 5 букв: к _ _ к а;
// промахи: б, в (2 из 10)». It is kept by the same calls that draw, so it
// changes only when the picture does.
QString BoardTwin();

// The twin by its parts, as the window lays them out for a screen reader's
// review of the board.
struct TBoardText {
    int slotCount = 0;  // slots drawn in the word row
    QString wordRow;    // «к _ _ к а»; empty without slots
    QString misses;     // «промахи: б, в (2 из 10)» or «промахов нет»
    QStringList missedLetters;  // «б», «в»: the misses written in the column
    int missCount = 0;          // the figure's stage, 0 to 10
};
TBoardText BoardTwinParts();
// `changed` is called each time the twin's text changes; an empty function
// stops the calls.
void WatchBoardTwin(std::function<void()> changed);
