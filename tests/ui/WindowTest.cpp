// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window, driven by clicks, in a temporary working directory.
#include "Unit1.h"

#include "Application.h"
#include "Board.h"
#include "BoardProbe.h"
#include "Dictionary.h"
#include "EntryChoice.h"
#include "Fixtures.h"
#include "Graphics.h"
#include "HintLine.h"
#include "ImageChecks.h"
#include "Keyboard.h"
#include "MessageAnswerer.h"
#include "MessageBoxPlacement.h"
#include "Panel.h"
#include "SeedClock.h"
#include "TempFolder.h"
#include "Version.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The exit key, SpeedButton32: row 3, column 7 of the keyboard, the last of its 32 keys.
constexpr int kExitKeyAt = 31;

using testing::ElementsAre;

class WindowTest : public testing::Test {
  protected:
    void SetUp() override { SetUpApplication(); }
    void Open(const std::vector<std::pair<QString, QString>>& entries) {
        dir_.WriteDictionary(entries);
        Open();
    }
    void Open() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    void TearDown() override {
        form_.reset();
        ReleaseUsedEntries();
    }

    QToolButton* KeyFor(QChar letter) const {
        const unsigned char code = static_cast<unsigned char>(Cp1251(QString(letter))[0]);
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            if (kKeys[i].code == code) {
                return form_->SpeedButton(static_cast<int>(i));
            }
        }
        ADD_FAILURE() << "no key for " << static_cast<int>(letter.unicode());
        return nullptr;
    }
    void Click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    void ClickLetters(const QString& letters) const {
        for (const QChar c : letters) {
            Click(KeyFor(c));
        }
    }
    std::string Word() const { return CurrentWord; }
    // Which of the fixture's words is in play (by its code page 1251 bytes).
    QString WordIn(const std::vector<QString>& words) const {
        for (const QString& w : words) {
            if (Cp1251(w) == Word()) {
                return w;
            }
        }
        ADD_FAILURE() << "unexpected word in play";
        return {};
    }

    // The same words on every run.
    ScopedSeedClock clock_{1'700'000'000};
    ScopedWorkDir dir_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Тривуля"));
    EXPECT_EQ(form_->size(), QSize(239, 257));
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // The box and font the dictionary tool measures hints against.
    EXPECT_EQ(form_->Label1()->geometry(), QRect(4, 64, 237, 33));
    EXPECT_EQ(form_->Label1()->font(), HintLineFont());
    EXPECT_EQ(form_->Label1()->font().pixelSize(), 11);
    EXPECT_TRUE(form_->Label1()->text().isEmpty());
    EXPECT_TRUE(form_->Label1()->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(form_->Label1()->wordWrap());
    EXPECT_EQ(form_->Label2()->geometry(), QRect(54, 5, 120, 13));
    EXPECT_FALSE(form_->Label2()->text().isEmpty());
    EXPECT_LE(form_->Label2()->fontMetrics().horizontalAdvance(form_->Label2()->text()), 120);
    EXPECT_EQ(form_->Label2()->palette().color(QPalette::WindowText), QColor(128, 128, 0));
    EXPECT_EQ(form_->Label3()->geometry(), QRect(80, 112, 74, 16));
    EXPECT_EQ(form_->Label3()->text(),
              QStringLiteral("Версия %1").arg(QString::fromLatin1(kProductVersion)));
    EXPECT_TRUE(form_->Label3()->toolTip().contains(QString::fromLatin1(kFileVersion)));
    EXPECT_TRUE(form_->Label3()->font().italic());
    EXPECT_EQ(form_->Label3()->font().pixelSize(), 13);
    EXPECT_EQ(form_->Label3()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form_->font().pixelSize(), 11);

    EXPECT_EQ(form_->BitBtn1()->geometry(), QRect(63, 22, 105, 25));
    EXPECT_EQ(form_->BitBtn1()->text(), QStringLiteral("Дать слово"));
    EXPECT_FALSE(form_->BitBtn1()->icon().pixmap(16, 16, QIcon::Normal).isNull());
    EXPECT_FALSE(form_->BitBtn1()->icon().pixmap(16, 16, QIcon::Disabled).isNull());

    EXPECT_EQ(form_->Panel1()->geometry(), QRect(6, 127, 222, 121));
    EXPECT_FALSE(form_->Panel1()->Enabled());
    EXPECT_EQ(form_->Panel1()->palette().color(QPalette::Window), QColor(255, 255, 0));
    // The window paints the panel yellow in the middle, between the keys.
    const QImage shot = form_->grab().toImage();
    EXPECT_EQ(shot.pixelColor(6 + 3, 127 + 60), QColor(255, 255, 0));
}

// The darkest colour of an image, and how far apart two colours are (the
// largest difference of a channel).
QColor DarkestColour(const QImage& image) {
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < qGray(darkest)) {
                darkest = image.pixel(x, y);
            }
        }
    }
    return QColor(darkest);
}
int ColourDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Written out here rather than taken from the key table, so that a slip in
// the table shows.
struct KeyRow {
    const char* name;
    const char16_t* caption;
    unsigned char code;
};
const KeyRow kExpectedKeys[] = {
    {"SpeedButton1", u"А", 0xE0},  {"SpeedButton2", u"Б", 0xE1},  {"SpeedButton3", u"В", 0xE2},
    {"SpeedButton4", u"Г", 0xE3},  {"SpeedButton5", u"Д", 0xE4},  {"SpeedButton6", u"Е", 0xE5},
    {"SpeedButton7", u"Ж", 0xE6},  {"SpeedButton8", u"З", 0xE7},  {"SpeedButton9", u"И", 0xE8},
    {"SpeedButton10", u"К", 0xEA}, {"SpeedButton11", u"Л", 0xEB}, {"SpeedButton12", u"М", 0xEC},
    {"SpeedButton13", u"Н", 0xED}, {"SpeedButton14", u"О", 0xEE}, {"SpeedButton15", u"П", 0xEF},
    {"SpeedButton16", u"Р", 0xF0}, {"SpeedButton17", u"С", 0xF1}, {"SpeedButton18", u"Т", 0xF2},
    {"SpeedButton19", u"У", 0xF3}, {"SpeedButton20", u"Ф", 0xF4}, {"SpeedButton21", u"Х", 0xF5},
    {"SpeedButton22", u"Ц", 0xF6}, {"SpeedButton23", u"Ч", 0xF7}, {"SpeedButton24", u"Ш", 0xF8},
    {"SpeedButton25", u"Щ", 0xF9}, {"SpeedButton26", u"Ъ", 0xFA}, {"SpeedButton27", u"Ы", 0xFB},
    {"SpeedButton28", u"Ь", 0xFC}, {"SpeedButton31", u"Э", 0xFD}, {"SpeedButton29", u"Ю", 0xFE},
    {"SpeedButton30", u"Я", 0xFF}, {"SpeedButton32", u"", 0},
};

TEST_F(WindowTest, KeysAreTheWrittenOutTable) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    ASSERT_EQ(std::size(kExpectedKeys), kKeys.size());
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const KeyRow& expected = kExpectedKeys[i];
        EXPECT_STREQ(kKeys[i].name, expected.name) << i;
        EXPECT_EQ(kKeys[i].code, expected.code) << expected.name;
        QToolButton* key = form_->SpeedButton(static_cast<int>(i));
        EXPECT_EQ(key->objectName(), QString::fromLatin1(expected.name)) << i;
        EXPECT_EQ(key->text(), QString::fromUtf16(expected.caption)) << expected.name;
    }
    // Pressing a key hands its code to the round: Я (SpeedButton30) finds я.
    dir_.WriteDictionary({{QStringLiteral("я"), QStringLiteral("Буква")}});
    MessageAnswerer answers;
    Click(form_->BitBtn1());
    Click(form_->SpeedButton(30));
    EXPECT_THAT(answers.texts, ElementsAre(QStringLiteral("Проздравляем-с")));
}

TEST_F(WindowTest, KeysFollowTheKeyTableAndGrid) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    std::set<QString> names;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        QToolButton* key = form_->SpeedButton(static_cast<int>(i));
        const int column = static_cast<int>(i) % 8;
        const int row = static_cast<int>(i) / 8;
        EXPECT_EQ(key->parentWidget(), form_->Panel1());
        EXPECT_EQ(key->geometry(), QRect(14 + 24 * column, 12 + 24 * row, 25, 25)) << i;
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus) << i;
        names.insert(key->objectName());
        if (i == static_cast<std::size_t>(kExitKeyAt)) {
            EXPECT_EQ(key->objectName(), QStringLiteral("SpeedButton32"));
            EXPECT_TRUE(key->text().isEmpty());
            EXPECT_FALSE(key->icon().pixmap(16, 16, QIcon::Normal).isNull());
            EXPECT_FALSE(key->icon().pixmap(16, 16, QIcon::Disabled).isNull());
            continue;
        }
        // The caption is the capital of the letter the key delivers.
        const char code = static_cast<char>(kKeys[i].code);
        EXPECT_EQ(key->text(), FromCp1251(std::string_view(&code, 1)).toUpper()) << i;
        EXPECT_EQ(key->text().size(), 1);
    }
    EXPECT_EQ(names.size(), 32u);
    EXPECT_EQ(names.count(QStringLiteral("SpeedButton1")), 1u);
    EXPECT_EQ(form_->SpeedButton(28)->objectName(), QStringLiteral("SpeedButton31"));
    EXPECT_EQ(form_->SpeedButton(28)->text(), QStringLiteral("Э"));
    EXPECT_EQ(form_->SpeedButton(29)->objectName(), QStringLiteral("SpeedButton29"));
    EXPECT_EQ(form_->SpeedButton(29)->text(), QStringLiteral("Ю"));
    EXPECT_EQ(form_->SpeedButton(30)->objectName(), QStringLiteral("SpeedButton30"));
    EXPECT_EQ(form_->SpeedButton(30)->text(), QStringLiteral("Я"));
    for (const QString& missing : {QStringLiteral("Й"), QStringLiteral("Ё")}) {
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            EXPECT_NE(form_->SpeedButton(static_cast<int>(i))->text(), missing);
        }
    }
}

// Before the first word the keys are enabled and look it, but the panel
// takes no click.
TEST_F(WindowTest, KeysBeforeTheFirstWordLookEnabledAndTakeNoClick) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    ASSERT_FALSE(form_->Panel1()->Enabled());
    // The caption's darkest pixel, on the button's shaded face, is the text
    // colour or near it; a greyed caption is far off.
    const QColor text = ColorOf(clWindowText, form_->palette());
    const auto captionColoured = [&text](QToolButton* key) {
        return ColourDistance(DarkestColour(key->grab().toImage()), text) <= 0x30;
    };
    QToolButton* probe = form_->SpeedButton(0);
    probe->setEnabled(false);
    ASSERT_FALSE(captionColoured(probe)) << "a greyed caption must fail the check";
    probe->setEnabled(true);

    std::vector<QImage> looks;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        QToolButton* key = form_->SpeedButton(static_cast<int>(i));
        EXPECT_TRUE(key->isEnabled()) << kKeys[i].name;
        looks.push_back(key->grab().toImage());
        if (i != static_cast<std::size_t>(kExitKeyAt)) {
            EXPECT_TRUE(captionColoured(key)) << kKeys[i].name << ": caption greyed";
        }
    }
    // The exit key shows its normal glyph, not the disabled one.
    QToolButton* exitKey = form_->SpeedButton(kExitKeyAt);
    exitKey->setEnabled(false);
    EXPECT_NE(exitKey->grab().toImage(), looks.back()) << "the glyphs cannot be told apart";
    exitKey->setEnabled(true);

    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        Click(form_->SpeedButton(static_cast<int>(i)));
    }
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(MissCount, 0);
    EXPECT_EQ(RevealedCount, 0);
    EXPECT_TRUE(UsedEntries != nullptr && UsedEntries->empty());
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        EXPECT_TRUE(form_->SpeedButton(static_cast<int>(i))->isEnabled()) << kKeys[i].name;
    }

    // Once the panel takes clicks the keys look exactly as they did.
    Click(form_->BitBtn1());
    ASSERT_TRUE(form_->Panel1()->Enabled());
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        EXPECT_EQ(form_->SpeedButton(static_cast<int>(i))->grab().toImage(), looks[i])
            << kKeys[i].name;
    }
}

TEST_F(WindowTest, WonRoundByClicks) {
    Open({{QStringLiteral("кошка"), QStringLiteral("Мурлычет")},
          {QStringLiteral("собака"), QStringLiteral("Лает")}});
    MessageAnswerer answers;
    Click(form_->BitBtn1());
    EXPECT_TRUE(form_->Panel1()->Enabled());
    const QString word = WordIn({QStringLiteral("кошка"), QStringLiteral("собака")});
    EXPECT_EQ(form_->Label1()->text(), word == QStringLiteral("кошка") ? QStringLiteral("Мурлычет")
                                                                       : QStringLiteral("Лает"));

    Click(KeyFor(QChar(u'ю')));  // one miss first
    EXPECT_FALSE(KeyFor(QChar(u'ю'))->isEnabled());
    EXPECT_TRUE(MissRowHasInk(form_->BoardImage(), 1));
    EXPECT_EQ(form_->width(), 411) << "the first miss widens the window";

    ClickLetters(QString(word).remove(QChar(u'а')));
    EXPECT_TRUE(answers.texts.empty());
    Click(KeyFor(QChar(u'а')));
    EXPECT_THAT(answers.texts, ElementsAre(QStringLiteral("Проздравляем-с")));
    EXPECT_THAT(answers.titles, ElementsAre(QStringLiteral("Тривуля")));
    EXPECT_TRUE(answers.iconless);

    // The next word: every key pressed in the last round works again.
    EXPECT_NE(WordIn({QStringLiteral("кошка"), QStringLiteral("собака")}), word);
    EXPECT_TRUE(KeyFor(QChar(u'ю'))->isEnabled());
    EXPECT_TRUE(KeyFor(QChar(u'а'))->isEnabled());
    EXPECT_EQ(GallowsStage(form_->BoardImage()), 0);
    EXPECT_FALSE(MissRowHasInk(form_->BoardImage(), 1));
}

TEST_F(WindowTest, LostRoundByClicks) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")},
          {QStringLiteral("кит"), QStringLiteral("Плавает")}});
    MessageAnswerer answers;
    Click(form_->BitBtn1());
    const QString misses = QStringLiteral("абвгдежзлм");
    ClickLetters(misses.left(9));
    EXPECT_EQ(GallowsStage(form_->BoardImage()), 9);
    // A key pressed once cannot be pressed again this round.
    Click(KeyFor(QChar(u'а')));
    EXPECT_EQ(MissCount, 9);
    Click(KeyFor(misses[9]));
    EXPECT_THAT(answers.texts, ElementsAre(QStringLiteral("Капут!!!")));
    EXPECT_EQ(MissCount, 0);
    for (const QChar c : misses) {
        EXPECT_TRUE(KeyFor(c)->isEnabled()) << static_cast<int>(c.unicode());
    }
}

// The palette of the application, changed for one test.
class ScopedPalette {
  public:
    explicit ScopedPalette(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

TEST_F(WindowTest, BoardShowsThroughTheHintLine) {
    // The word row's blank cells are button face, the window is not.
    const ScopedPalette palette(DistinctPalette());
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    Click(form_->BitBtn1());
    const QRect hint = form_->Label1()->geometry();
    const QPoint cell(60, 90);  // in word cell 0, below the hint's text
    ASSERT_TRUE(hint.contains(cell));
    const QImage shot = form_->grab().toImage();
    EXPECT_EQ(At(shot, cell.x(), cell.y()), Hex(clBtnFace, DistinctPalette()));
    EXPECT_EQ(At(shot, hint.left() + 2, cell.y()), Hex(clMenu, DistinctPalette()));
}

// Each result box stands over the key panel, the finished round in view:
// clear of the hint, the word row and the gallows, whether or not the first
// miss has widened the window, and wide enough for a title bar to hold the
// title beside an icon and three buttons.
TEST_F(WindowTest, MessageBoxesStandOverTheKeysWithTheBoardInView) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")},
          {QStringLiteral("кит"), QStringLiteral("Плавает")}});
    MessageAnswerer answers;
    Click(form_->BitBtn1());
    ClickLetters(WordIn({QStringLiteral("кот"), QStringLiteral("кит")}));  // won, narrow
    ASSERT_EQ(form_->width(), 239);
    ClickLetters(QStringLiteral("абвгдежзлм"));  // lost, wide
    ASSERT_THAT(answers.texts,
                ElementsAre(QStringLiteral("Проздравляем-с"), QStringLiteral("Капут!!!")));
    EXPECT_EQ(form_->width(), 411);
    EXPECT_TRUE(answers.centred);

    const auto onScreen = [this](const QRect& area) {
        return area.translated(form_->mapToGlobal(QPoint(0, 0)));
    };
    const QRect panel = onScreen(form_->Panel1()->geometry());
    // Hint, word row (cells of 23 pixels from y = 85, the underline at 100),
    // and the figure with its pens' widths.
    const QRect hint = onScreen(form_->Label1()->geometry());
    const QRect wordRow = onScreen(QRect(50, 85, 20 * 21, 23));  // 21 cells
    const QRect gallows = onScreen(QRect(242, 15, 166, 224));
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleBar = QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Тривуля")) + 120;

    for (const QRect& frame : answers.frames) {
        EXPECT_EQ(frame.topLeft(), panel.topLeft());
        EXPECT_FALSE(frame.intersects(hint)) << "covers the hint";
        EXPECT_FALSE(frame.intersects(wordRow)) << "covers the word row";
        EXPECT_FALSE(frame.intersects(gallows)) << "covers the gallows";
        EXPECT_GE(frame.width(), titleBar) << "too narrow for its title";
    }
}

TEST_F(WindowTest, BoardSurvivesRepaint) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    Click(form_->BitBtn1());
    Click(KeyFor(QChar(u'щ')));
    Click(KeyFor(QChar(u'к')));
    form_->repaint();
    const QImage shot = form_->grab().toImage();
    EXPECT_EQ(GallowsStage(shot), 1);
    EXPECT_TRUE(SlotHasRed(shot, 0));
    EXPECT_TRUE(SlotUnderlined(shot, 1));
    EXPECT_TRUE(MissRowHasInk(shot, 1));
}

// Coming back from the task bar the window is shown again by the window
// system; the run must go on with its list of used entries.
TEST_F(WindowTest, ShowingAgainFromTheTaskBarKeepsTheRun) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")},
          {QStringLiteral("сом"), QStringLiteral("Усатая рыба")}});
    Click(form_->BitBtn1());
    ASSERT_EQ(UsedEntries->size(), 1u);
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    // Straight to the window: sending it through the application would clear
    // the spontaneous mark.
    static_cast<QObject*>(form_.get())->event(&restored);
    EXPECT_EQ(UsedEntries->size(), 1u);
}

TEST_F(WindowTest, HintShowsPlainTextWithLineBreak) {
    dir_.WriteDictionary(Cp1251(QStringLiteral("кот-<b>Усатый</b>\r\nзверь")) + "$\r\n!");
    Open();
    Click(form_->BitBtn1());
    EXPECT_EQ(form_->Label1()->text(), QStringLiteral("<b>Усатый</b>\nзверь"));
    EXPECT_EQ(form_->Label1()->textFormat(), Qt::PlainText);
}

// Closing by the close box or the exit key runs the close handling once: a
// list created after the first close would be released by a second one.
TEST_F(WindowTest, CloseBoxReleasesTheListOnce) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    ASSERT_NE(UsedEntries, nullptr);
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(UsedEntries, nullptr);
    CreateUsedEntries(1);
    form_->close();
    EXPECT_NE(UsedEntries, nullptr);
}

TEST_F(WindowTest, ExitKeyClosesAndReleasesTheListOnce) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    Click(form_->BitBtn1());
    Click(form_->SpeedButton(kExitKeyAt));
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(UsedEntries, nullptr);
    CreateUsedEntries(1);
    form_->close();
    EXPECT_NE(UsedEntries, nullptr);
}

TEST_F(WindowTest, LastEntryPlayedOutClosesTheWindowAfterItsMessage) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    MessageAnswerer answers;
    Click(form_->BitBtn1());
    ClickLetters(QStringLiteral("кот"));
    EXPECT_THAT(answers.texts, ElementsAre(QStringLiteral("Проздравляем-с")));
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(UsedEntries, nullptr);
}

TEST_F(WindowTest, DictionaryGoneAtRoundStartSaysSoAndCloses) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    MessageAnswerer answers;
    dir_.RemoveDictionary();
    Click(form_->BitBtn1());
    EXPECT_THAT(answers.texts, ElementsAre(QStringLiteral("Не найден файл словаря.Пардон.")));
    EXPECT_FALSE(form_->isVisible());
}

// ---------------------------------------------------------------------------
// What a screen reader finds: the window's accessible interfaces

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Presses a control as a screen reader does, through its press action.
void PressByAction(QWidget* control) {
    QAccessibleInterface* face = Accessible(control);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST_F(WindowTest, ScreenReadersFindEveryControlByName) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    QAccessibleInterface* board = Accessible(form_->BoardView());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Canvas);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Игровое поле"));
    EXPECT_EQ(board->text(QAccessible::Description), QStringLiteral("слова нет"));
    EXPECT_GE(Accessible(form_.get())->indexOfChild(board), 0) << "reachable from the window";
    EXPECT_EQ(Accessible(form_->Panel1())->text(QAccessible::Name),
              QStringLiteral("Экранная клавиатура"));
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        QAccessibleInterface* key = Accessible(form_->SpeedButton(static_cast<int>(i)));
        EXPECT_EQ(key->role(), QAccessible::Button) << kKeys[i].name;
        EXPECT_EQ(key->text(QAccessible::Name), i == static_cast<std::size_t>(kExitKeyAt)
                                                    ? QStringLiteral("Выход")
                                                    : QString::fromUtf8(kKeys[i].caption))
            << kKeys[i].name;
        EXPECT_TRUE(key->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()))
            << kKeys[i].name;
    }
    EXPECT_EQ(Accessible(form_->BitBtn1())->text(QAccessible::Name), QStringLiteral("Дать слово"));

    // The hint is read as text, and the board stand-in covers the window as
    // it widens.
    QAccessibleInterface* hint = Accessible(form_->Label1());
    EXPECT_EQ(hint->text(QAccessible::Description), QStringLiteral("Подсказка"));
    Click(form_->BitBtn1());
    EXPECT_EQ(hint->text(QAccessible::Name), QStringLiteral("Мурлычет"));
    EXPECT_EQ(form_->BoardView()->geometry(), form_->rect());
    EXPECT_EQ(board->text(QAccessible::Description),
              QStringLiteral("слово из 3 букв: _ _ _; промахов нет"));
    ClickLetters(QStringLiteral("яо"));
    EXPECT_EQ(board->text(QAccessible::Description),
              QStringLiteral("слово из 3 букв: _ о _; промахи: я (1 из 10)"));
    EXPECT_EQ(form_->width(), 411);
    EXPECT_EQ(form_->BoardView()->geometry(), form_->rect());
}

TEST_F(WindowTest, ScreenReaderPressesTakeEffectAfterTheirReplyAndOnlyOnceThePanelIsOpen) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    MessageAnswerer answers;
    // Locked panel: a press through the action is refused like a click.
    PressByAction(KeyFor(QChar(u'к')));
    PressByAction(form_->SpeedButton(kExitKeyAt));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(KeyFor(QChar(u'к'))->isEnabled());
    EXPECT_EQ(BoardTwin(), QStringLiteral("слова нет"));
    EXPECT_TRUE(answers.texts.empty());

    PressByAction(form_->BitBtn1());
    EXPECT_FALSE(form_->Panel1()->Enabled()) << "pressed only after the action returns";
    QCoreApplication::processEvents();
    ASSERT_TRUE(form_->Panel1()->Enabled());

    PressByAction(KeyFor(QChar(u'к')));
    PressByAction(KeyFor(QChar(u'о')));
    EXPECT_TRUE(KeyFor(QChar(u'к'))->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_FALSE(KeyFor(QChar(u'к'))->isEnabled());
    EXPECT_EQ(RevealedCount, 2);
    // The winning press opens the box only after the action has returned.
    PressByAction(KeyFor(QChar(u'т')));
    EXPECT_TRUE(answers.texts.empty());
    QCoreApplication::processEvents();
    EXPECT_THAT(answers.texts, ElementsAre(QStringLiteral("Проздравляем-с")));
    EXPECT_FALSE(form_->isVisible()) << "the only entry is played out";
}

TEST_F(WindowTest, BoardStandInPaintsNothingAndTakesNoClick) {
    Open({{QStringLiteral("кошка"), QStringLiteral("Мурлычет")},
          {QStringLiteral("кашка"), QStringLiteral("Варят")}});
    Click(form_->BitBtn1());
    Click(KeyFor(QChar(u'я')));
    Click(KeyFor(QChar(u'к')));
    const QImage with = form_->grab().toImage();
    form_->BoardView()->hide();
    EXPECT_EQ(form_->grab().toImage(), with);
    form_->BoardView()->show();
    // Clicked where the window shows them, the controls still get the click.
    QWindow* window = form_->windowHandle();
    const auto centre = [this](QWidget* w) { return w->mapTo(form_.get(), w->rect().center()); };
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(KeyFor(QChar(u'ш'))));
    EXPECT_FALSE(KeyFor(QChar(u'ш'))->isEnabled());
    EXPECT_EQ(RevealedCount, 3);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(form_->BitBtn1()));
    EXPECT_EQ(RevealedCount, 0) << "a fresh word";
    EXPECT_TRUE(KeyFor(QChar(u'ш'))->isEnabled());
}

// ---------------------------------------------------------------------------
// What a screen reader says unasked, and what it cannot press

// Answers each message box in its own event loop: runs `inside` as the box
// is up and `after` a moment later, then accepts it. Counts the boxes open at
// once; a box opened meanwhile is only counted and answered, so that a fault
// shows as a failure, not a hang.
class BoxHandler {
  public:
    explicit BoxHandler(std::function<void()> inside, std::function<void()> after = {})
        : inside_(std::move(inside)), after_(std::move(after)) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == handling_) {
                return;
            }
            texts.push_back(box->text());
            CountOpen();
            if (handling_ != nullptr) {
                box->accept();
                return;
            }
            handling_ = box;
            if (inside_) {
                inside_();
            }
            QTimer::singleShot(20, box, [this, box] {
                if (after_) {
                    after_();
                }
                CountOpen();
                handling_ = nullptr;
                box->accept();
            });
        });
        timer_.start();
    }
    std::vector<QString> texts;
    int mostOpen = 0;

  private:
    void CountOpen() {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            open += qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible() ? 1 : 0;
        }
        mostOpen = std::max(mostOpen, open);
    }

    std::function<void()> inside_;
    std::function<void()> after_;
    QMessageBox* handling_ = nullptr;
    QTimer timer_;
};

// A press through an action while the result box is open changes nothing, as
// a click could not: neither a letter (an 11th miss, a letter of the next
// word) nor «Дать слово» (a round behind the box, a second box) nor the exit
// key. A press queued before the box opened is refused in the box as well.
TEST_F(WindowTest, ScreenReaderPressesAreRefusedWhileAResultBoxIsOpen) {
    struct Case {
        const char* what;
        QString letters;  // clicked, all but the last; the last is pressed by its action
        int missesAtTheBox;
    };
    const Case cases[] = {
        {"won", QStringLiteral("кот"), 0},
        {"lost", QStringLiteral("абвгдежзил"), 10},
    };
    enum Pressed { Letter, GiveWord, ExitKey };
    for (const Case& c : cases) {
        for (const Pressed pressed : {Letter, GiveWord, ExitKey}) {
            SCOPED_TRACE(c.what + std::string(", pressed in the box: ") +
                         (pressed == Letter     ? "a letter"
                          : pressed == GiveWord ? "«Дать слово»"
                                                : "exit"));
            Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")},
                  {QStringLiteral("кот"), QStringLiteral("Мурлычет")},
                  {QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
            std::size_t usedInTheBox = 0;
            int missesInTheBox = -1;
            QString boardInTheBox;
            bool keysUntouched = false;
            BoxHandler boxes(
                [&] {
                    PressByAction(pressed == Letter     ? KeyFor(QChar(u'я'))
                                  : pressed == GiveWord ? static_cast<QWidget*>(form_->BitBtn1())
                                                        : form_->SpeedButton(kExitKey));
                },
                [&] {
                    usedInTheBox = UsedEntries != nullptr ? UsedEntries->size() : 0;
                    missesInTheBox = MissCount;
                    boardInTheBox = BoardTwin();
                    keysUntouched = KeyFor(QChar(u'я'))->isEnabled();
                });
            Click(form_->BitBtn1());
            ClickLetters(c.letters.left(c.letters.size() - 1));
            const QString before = BoardTwin();
            // The last letter by its action, and another press queued behind it.
            PressByAction(KeyFor(c.letters.back()));
            PressByAction(KeyFor(QChar(u'ы')));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_TRUE(form_->isVisible()) << "closed from behind the box";

            EXPECT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts.at(0), c.missesAtTheBox == 10 ? QStringLiteral("Капут!!!")
                                                                : QStringLiteral("Проздравляем-с"));
            EXPECT_EQ(boxes.mostOpen, 1);
            EXPECT_EQ(usedInTheBox, 1u) << "a round started behind the box";
            EXPECT_EQ(missesInTheBox, c.missesAtTheBox);
            EXPECT_NE(boardInTheBox, before) << "the last letter was played";
            EXPECT_TRUE(keysUntouched);
            // After the box, the next word on the automatic path, and nothing else.
            EXPECT_EQ(UsedEntries != nullptr ? UsedEntries->size() : 0, 2u);
            EXPECT_EQ(BoardTwin(), QStringLiteral("слово из 3 букв: _ _ _; промахов нет"));
            EXPECT_TRUE(KeyFor(QChar(u'ы'))->isEnabled());
            form_.reset();
            ReleaseUsedEntries();
        }
    }
}

TEST_F(WindowTest, AssistiveTechnologyKnowsTheGameAsTrivulya) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    EXPECT_EQ(Accessible(qApp)->text(QAccessible::Name), QStringLiteral("Тривуля"));
    EXPECT_EQ(Accessible(form_.get())->text(QAccessible::Name), QStringLiteral("Тривуля"));
    // The window's class on X11 and its app_id on Wayland stay the id.
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("org.example.Trivulya"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Trivulya"));
}

// What the window announces after each step, and the board's lines at their
// place for a review of the window.
TEST_F(WindowTest, ScreenReadersHearEachRoundStartAndGuessAndReadTheBoardsLines) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")},
          {QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    QAccessibleInterface* board = Accessible(form_->BoardView());
    ASSERT_EQ(board->childCount(), 3);
    QAccessibleInterface* wordRow = board->child(0);
    QAccessibleInterface* misses = board->child(1);
    QAccessibleInterface* notice = board->child(2);
    EXPECT_EQ(wordRow->role(), QAccessible::StaticText);
    EXPECT_EQ(misses->role(), QAccessible::StaticText);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_TRUE(notice->state().invisible) << "heard, not reviewed";
    EXPECT_EQ(wordRow->parent(), board);
    EXPECT_EQ(board->indexOfChild(misses), 1);
    EXPECT_EQ(wordRow->text(QAccessible::Name), QStringLiteral("слова нет"));
    const auto said = [this] {
        QCoreApplication::processEvents();
        return form_->BoardView()->LastAnnouncement();
    };
    const auto onScreen = [this](int x, int y) { return form_->mapToGlobal(QPoint(x, y)); };

    Click(form_->BitBtn1());
    EXPECT_EQ(said(), QStringLiteral("Подсказка: Мурлычет. В слове 3 буквы."));
    EXPECT_EQ(notice->text(QAccessible::Name), said());
    EXPECT_EQ(wordRow->text(QAccessible::Name), QStringLiteral("_ _ _"));
    // Over the three slots: from x = 50, 20 pixels a slot, the last 15 wide.
    EXPECT_EQ(wordRow->rect(), QRect(onScreen(50, 85), QSize(55, 23)));
    EXPECT_EQ(misses->text(QAccessible::Name), QStringLiteral("промахов нет"));
    EXPECT_FALSE(misses->rect().isEmpty()) << "inside the narrow window";
    EXPECT_LE(misses->rect().right(), onScreen(238, 0).x());

    Click(KeyFor(QChar(u'я')));
    EXPECT_EQ(said(), QStringLiteral(
                          "Я — промах. Промахи: я (1 из 10). Ещё 9 промахов — и раунд проигран."));
    EXPECT_EQ(misses->text(QAccessible::Name), QStringLiteral("промахи: я (1 из 10)"));
    // At the miss column, now in the widened window, on the word row's line.
    EXPECT_EQ(misses->rect(), QRect(onScreen(247, 85), QSize(411 - 247, 23)));
    Click(KeyFor(QChar(u'о')));
    EXPECT_EQ(said(), QStringLiteral("О — есть: _ о _."));
    EXPECT_EQ(wordRow->text(QAccessible::Name), QStringLiteral("_ о _"));

    // The winning guess is heard before its result box, then the next word.
    QString heardAtTheBox;
    BoxHandler boxes([&] { heardAtTheBox = form_->BoardView()->LastAnnouncement(); });
    ClickLetters(QStringLiteral("кт"));
    EXPECT_EQ(heardAtTheBox, QStringLiteral("Т — есть: к о т."));
    EXPECT_EQ(said(), QStringLiteral("Подсказка: Мурлычет. В слове 3 буквы."));

    // Misses up to the last: the count left agrees with its number.
    ClickLetters(QStringLiteral("абвгд"));
    EXPECT_EQ(said(), QStringLiteral("Д — промах. Промахи: а, б, в, г, д (5 из 10). "
                                     "Ещё 5 промахов — и раунд проигран."));
    Click(KeyFor(QChar(u'е')));
    EXPECT_EQ(said(), QStringLiteral("Е — промах. Промахи: а, б, в, г, д, е (6 из 10). "
                                     "Ещё 4 промаха — и раунд проигран."));
    ClickLetters(QStringLiteral("жз"));
    EXPECT_EQ(said(), QStringLiteral("З — промах. Промахи: а, б, в, г, д, е, ж, з (8 из 10). "
                                     "Ещё 2 промаха — и раунд проигран."));
    Click(KeyFor(QChar(u'и')));
    EXPECT_EQ(said(), QStringLiteral("И — промах. Промахи: а, б, в, г, д, е, ж, з, и (9 из 10). "
                                     "Следующий промах — и раунд проигран."));
    Click(KeyFor(QChar(u'л')));
    EXPECT_EQ(heardAtTheBox, QStringLiteral("Л — промах. Промахи: а, б, в, г, д, е, ж, з, и, л "
                                            "(10 из 10)."));
}

TEST(RoundStartNoticeTest, CountsLettersWithTheRightForm) {
    const std::pair<int, const char*> cases[] = {
        {0, "Подсказка: Кто? В слове нет букв."},  {1, "Подсказка: Кто? В слове 1 буква."},
        {2, "Подсказка: Кто? В слове 2 буквы."},   {4, "Подсказка: Кто? В слове 4 буквы."},
        {5, "Подсказка: Кто? В слове 5 букв."},    {11, "Подсказка: Кто? В слове 11 букв."},
        {12, "Подсказка: Кто? В слове 12 букв."},  {19, "Подсказка: Кто? В слове 19 букв."},
        {21, "Подсказка: Кто? В слове 21 буква."}, {22, "Подсказка: Кто? В слове 22 буквы."},
    };
    for (const auto& [slotCount, said] : cases) {
        EXPECT_EQ(RoundStartNotice(QStringLiteral("Кто?"), slotCount), QString::fromUtf8(said))
            << slotCount;
    }
    // A hint of two lines is said as one; an empty one says there is none.
    EXPECT_EQ(RoundStartNotice(QStringLiteral("Усатый\nзверь"), 3),
              QStringLiteral("Подсказка: Усатый зверь. В слове 3 буквы."));
    EXPECT_EQ(RoundStartNotice(QString(), 3), QStringLiteral("Подсказки нет. В слове 3 буквы."));
}

// The box's text is centred through Qt's private layout of QMessageBox (see
// MessageBoxPlacement.cpp): this fails as soon as that layout changes.
TEST_F(WindowTest, MessageBoxPlacementFindsTheBoxsPrivateLayout) {
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Тривуля"), QStringLiteral("Капут!!!"),
                    QMessageBox::Ok, form_.get());
    EXPECT_TRUE(PlaceOverKeys(box, *form_->Panel1()));
}

using WindowDeathTest = WindowTest;

TEST_F(WindowDeathTest, GiveWordWithEveryEntryUsedEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Open({{QStringLiteral("кот"), QStringLiteral("Мурлычет")}});
    Click(form_->BitBtn1());
    const TempRoot childFolders;
    EXPECT_EXIT(Click(form_->BitBtn1()), testing::ExitedWithCode(0), "");
}

// The whole program, as a player starts it.
class ProgramTest : public testing::Test {
  protected:
    // A message box nobody answers would keep the program waiting, so ending
    // by itself also means it showed none.
    struct Outcome {
        int status;
        QString output;
        QString errors;
    };
    Outcome Run(const char* path, const QStringList& arguments = {}) {
        QProcess program;
        program.setWorkingDirectory(QString::fromStdString(dir_.Path().string()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QString::fromLocal8Bit(path), arguments);
        EXPECT_TRUE(program.waitForStarted());
        EXPECT_TRUE(program.waitForFinished(30000)) << "the program should end by itself";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }
    ScopedWorkDir dir_;
};

TEST_F(ProgramTest, WithoutDictionaryStartsAndEndsQuietly) {
    EXPECT_EQ(Run(TRIVULYA_PROGRAM).status, 0);
}

// The entry and the application object of the program, around a window that
// throws: the error box tells the player in her words whether the game goes
// on, the exception's own text goes to standard error, and the program still
// returns 0; after an exception from the event loop the loop goes on.
TEST_F(ProgramTest, ExceptionWhileTheWindowIsBuiltIsShownAndTheProgramReturnsZero) {
    const Outcome outcome = Run(TRIVULYA_ENTRY_PROBE, {QStringLiteral("build")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output,
              QStringLiteral("Тривуля|Что-то пошло не так, и игру пришлось закрыть. Запустите её "
                             "снова; если это повторится, сообщите разработчикам.\n"));
    EXPECT_TRUE(outcome.errors.contains(QStringLiteral(
        "trivulya: ошибка: сбой в игре (окно не построено). Если это повторится, сообщите "
        "разработчикам и приложите эту строку.")))
        << outcome.errors.toStdString();
}

TEST_F(ProgramTest, ExceptionFromTheEventLoopIsShownAndTheProgramGoesOn) {
    const Outcome outcome = Run(TRIVULYA_ENTRY_PROBE, {QStringLiteral("loop")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output,
              QStringLiteral("Тривуля|Что-то пошло не так, но игра продолжается. Если это "
                             "повторится, нажмите «Дать слово», чтобы начать новый раунд, или "
                             "перезапустите игру.\nцикл продолжается\n"));
    EXPECT_FALSE(outcome.output.contains(QStringLiteral("сбой в цикле событий")));
    EXPECT_TRUE(outcome.errors.contains(
        QStringLiteral("trivulya: ошибка: сбой в игре (сбой в цикле событий)")))
        << outcome.errors.toStdString();
}

// Out of memory, the box says so, and whether the game is still there.
TEST_F(ProgramTest, OutOfMemoryIsSaidWithWhetherTheGameGoesOn) {
    struct Case {
        const char* where;
        QString output;
    };
    for (const Case& c : {
             Case{"build", QStringLiteral("Тривуля|Игре не хватило памяти, и её пришлось закрыть. "
                                          "Закройте другие программы и запустите игру снова.\n")},
             Case{"loop", QStringLiteral("Тривуля|Игре не хватило памяти, но она продолжается. "
                                         "Закройте другие программы; если это повторится, "
                                         "перезапустите игру.\nцикл продолжается\n")},
         }) {
        const Outcome outcome =
            Run(TRIVULYA_ENTRY_PROBE, {QString::fromLatin1(c.where), QStringLiteral("memory")});
        EXPECT_EQ(outcome.status, 0) << c.where;
        EXPECT_EQ(outcome.output, c.output) << c.where;
    }
}

}  // namespace
