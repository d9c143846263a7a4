// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keyboard.h"

#include "Pictures.h"

#include <QToolButton>
#include <QWidget>

// Builds the buttons in one pass over kKeys, so an index means the same key in the table and in
// the returned array; the panel, as their Qt parent, owns them.
std::array<QToolButton*, kKeys.size()> CreateKeys(QWidget* panel) {
    std::array<QToolButton*, kKeys.size()> keys{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const TKey& key = kKeys[i];
        // Index 10 falls in column 2, row 1: x = 14 + 24 * 2 = 62, y = 12 + 24 * 1 = 36.
        const int column = static_cast<int>(i) % kKeyColumns;
        const int row = static_cast<int>(i) / kKeyColumns;
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(key.name));
        button->setText(QString::fromUtf8(key.caption));
        button->setGeometry(kKeyLeft + kKeyPitch * column, kKeyTop + kKeyPitch * row, kKeySize,
                            kKeySize);
        // Letters are clicked, never typed: no key takes the keyboard focus.
        button->setFocusPolicy(Qt::NoFocus);
        keys[i] = button;
    }
    // The exit key's caption is empty, so the icon is its whole face.
    keys[kExitKey]->setIcon(Glyph(QStringLiteral("door")));
    keys[kExitKey]->setIconSize(QSize(16, 16));
    return keys;
}
