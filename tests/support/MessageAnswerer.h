// Answers every message box of the window under test as soon as it is up.
#pragma once

#include <QString>
#include <QTimer>

#include <vector>

class MessageAnswerer {
  public:
    MessageAnswerer();

    // What each answered box said, in order.
    std::vector<QString> titles;
    std::vector<QString> texts;
    // No box so far showed an icon.
    bool iconless = true;

  private:
    QTimer timer_;
};
