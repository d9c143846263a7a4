// SPDX-License-Identifier: GPL-3.0-or-later
// The key panel. Its Enabled decides whether the keys on it take clicks,
// without touching the keys themselves: a key keeps its own enabled state and
// its look. (A disabled Qt parent would grey every key on it.)
#pragma once

#include <QFrame>

class TPanel : public QFrame {
  public:
    explicit TPanel(QWidget* parent = nullptr);

    // False until round control enables the panel at the first word.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

  protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool enabled_ = false;
};
