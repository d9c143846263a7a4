// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the board back from its image, at points inside its shapes.
#pragma once

#include <QImage>

// How many of the figure's ten stages show on the image: each stage is
// checked at a point inside its newest element, for that element's colour.
int GallowsStage(const QImage& board);

// Slot p of the word row still shows its black underline.
bool SlotUnderlined(const QImage& board, int p);
// Slot p holds some red, i.e. a revealed letter.
bool SlotHasRed(const QImage& board, int p);
// Miss row r (1..10) holds some black, i.e. a written letter.
bool MissRowHasInk(const QImage& board, int r);
// With the base of the gallows drawn: something was written into miss row 10.
bool TenthMissWritten(const QImage& board);
