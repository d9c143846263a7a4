// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen too small for where it would stand: run once
// for each virtual screen of the offscreen platform (tests/ui/CMakeLists.txt).
#include "Unit1.h"

#include "Application.h"
#include "EntryChoice.h"
#include "Fixtures.h"
#include "Round.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The title bar (the frame's top-left corner) and the "Дать слово" button are
// on the screen, and so is the whole window where the screen can hold it.
void ExpectOnScreen(const TForm1& form) {
    const QRect screen = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    const QPushButton& button = *form.BitBtn1();
    const QRect buttonArea(button.mapToGlobal(QPoint(0, 0)), button.size());
    SCOPED_TRACE(testing::Message()
                 << "screen " << screen.x() << "," << screen.y() << " " << screen.width() << "x"
                 << screen.height() << ", window " << frame.x() << "," << frame.y() << " "
                 << frame.width() << "x" << frame.height());
    EXPECT_TRUE(screen.contains(frame.topLeft()));
    EXPECT_TRUE(screen.contains(buttonArea));
    if (frame.width() <= screen.width()) {
        EXPECT_GE(frame.left(), screen.left());
        EXPECT_LE(frame.right(), screen.right());
    }
    if (frame.height() <= screen.height()) {
        EXPECT_GE(frame.top(), screen.top());
        EXPECT_LE(frame.bottom(), screen.bottom());
    }
}

TEST(ScreenTest, WindowStaysInReachWhenShownAndWhenWidened) {
    SetUpApplication();
    ScopedWorkDir dir;
    dir.WriteDictionary({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    {
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ExpectOnScreen(form);

        // The first miss widens the window to the right for the gallows.
        const int narrow = form.frameGeometry().width();
        QTest::mouseClick(form.BitBtn1(), Qt::LeftButton);
        GuessLetter(0xE0);  // а, not in the word
        QApplication::processEvents();
        ASSERT_GT(form.frameGeometry().width(), narrow);
        ExpectOnScreen(form);
    }
    ReleaseUsedEntries();
}

}  // namespace
