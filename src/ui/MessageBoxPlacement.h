// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's message boxes stand and how they lay out their text: over
// the key panel, which cannot be used while a box is open, so that the hint,
// the word row and the gallows stay in view, and as wide as the panel, so that
// a usual title bar holds the whole title beside its buttons.
#pragma once

class QMessageBox;
class QWidget;

// Places `box` over `panel`, as wide as it, its text and button centred.
// Returns false where the box's layout is not the one this relies on (see
// the source): the box then stands in place with its text where Qt puts it.
bool PlaceOverKeys(QMessageBox& box, const QWidget& panel);
