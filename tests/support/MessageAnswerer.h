// SPDX-License-Identifier: GPL-3.0-or-later
// Answers every message box of the window under test as soon as it is up.
#pragma once

#include <QRect>
#include <QString>
#include <QTimer>

#include <vector>

class MessageAnswerer {
  public:
    MessageAnswerer();

    // What each answered box said, in order.
    std::vector<QString> titles;
    std::vector<QString> texts;
    // Where each box stood on the screen, frame included.
    std::vector<QRect> frames;
    // No box so far showed an icon.
    bool iconless = true;
    // In every box so far, the text was centred across the box.
    bool centred = true;

  private:
    QTimer timer_;
};
