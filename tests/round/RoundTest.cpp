// SPDX-License-Identifier: GPL-3.0-or-later
#include "Round.h"

#include "Board.h"
#include "BoardProbe.h"
#include "Dictionary.h"
#include "EntryChoice.h"
#include "Fixtures.h"
#include "Graphics.h"
#include "ImageChecks.h"
#include "Letters.h"
#include "SeedClock.h"
#include "TempFolder.h"

#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

// Records what round control asks of the window, and lets a test look at the
// board while a message is "on screen".
class FakeWindow : public TWindowServices {
  public:
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::string hint;
    std::function<void(const std::string&)> onMessage;
    bool echoToStderr = false;  // for death tests, which only see the output

    void EnableLetterKeys() override { Record("EnableLetterKeys"); }
    void EnableKeyPanel() override { Record("EnableKeyPanel"); }
    void SetHint(const char* text) override {
        hint = text;
        Record("SetHint");
    }
    void ShowMessage(const char* text) override {
        messages.emplace_back(text);
        Record(std::string("ShowMessage ") + text);
        if (onMessage) {
            onMessage(text);
        }
    }
    void CloseMainWindow() override {
        Record("CloseMainWindow");
        // The window's close handling releases the used list.
        ReleaseUsedEntries();
    }
    [[noreturn]] void EndProcess() override {
        Record("EndProcess");
        std::fflush(stderr);
        std::_Exit(0);
    }

  private:
    void Record(const std::string& call) {
        calls.push_back(call);
        if (echoToStderr) {
            std::fprintf(stderr, "%s\n", call.c_str());
        }
    }
};

const QString kA = QStringLiteral("а");

class RoundTest : public testing::Test {
  protected:
    // A palette where the button face is not the window colour, so that every
    // blank shows.
    RoundTest()
        : image_(NewCanvasImage(kBoardWidth, kBoardHeight, 1, ColorOf(clMenu, DistinctPalette()))),
          canvas_(&image_, WindowFont(11), DistinctPalette()) {
        AttachBoard(&canvas_, [this](int width) { widths_.push_back(width); });
        AttachWindow(&window_);
        std::memset(CurrentWord, 0, sizeof CurrentWord);
    }
    ~RoundTest() override {
        AttachWindow(nullptr);
        AttachBoard(nullptr, nullptr);
        ReleaseUsedEntries();
    }

    // Writes the dictionary and counts it, as showing the window does.
    void UseDictionary(const std::vector<std::pair<QString, QString>>& entries) {
        dir_.WriteDictionary(entries);
        CreateUsedEntries(static_cast<int>(entries.size()));
    }

    // A run of two words, кот and сом, with its first round started on the
    // button path; returns the word in play.
    QString StartTwoWordRun() {
        UseDictionary({{QStringLiteral("кот"), QStringLiteral("1")},
                       {QStringLiteral("сом"), QStringLiteral("2")}});
        StartRound(RoundPath::Button);
        return Word() == Cp1251(QStringLiteral("кот")) ? QStringLiteral("кот")
                                                       : QStringLiteral("сом");
    }

    const QImage& Board() {
        canvas_.Flush();
        return image_;
    }
    void ClearBoard() {
        canvas_.Flush();
        image_.fill(ColorOf(clMenu, canvas_.Palette()));
    }
    // How far right of the miss column's left edge the button face reaches in
    // its first row, above the beam.
    int MissBlankWidth() {
        const std::string face = Hex(clBtnFace, canvas_.Palette());
        int x = 247;
        while (x < kBoardWidth && At(Board(), x, 5) == face) {
            ++x;
        }
        return x - 247;
    }
    // How wide the canvas writes `blank` in the board's text size.
    static int TextWidth(const char* blank) {
        QFont font = WindowFont(11);
        font.setPixelSize(PixelsForPoints(15));
        return QFontMetrics(font).horizontalAdvance(QString::fromLatin1(blank));
    }

    // Guesses each letter of `letters` (UTF-8 Russian).
    void Guess(const QString& letters) {
        for (const QChar c : letters) {
            GuessLetter(static_cast<unsigned char>(Cp1251(QString(c))[0]));
        }
    }

    std::string Word() const { return CurrentWord; }

    // The same words in the same order on every run.
    ScopedSeedClock clock_{1'700'000'000};
    ScopedWorkDir dir_;
    QImage image_;
    TCanvas canvas_;
    FakeWindow window_;
    std::vector<int> widths_;
};

struct RoundCase {
    const char* name;
    QString word;
    QString guesses;
    std::vector<int> revealed;  // positions shown in red
    int misses;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundRulesTest : public RoundTest, public testing::WithParamInterface<RoundCase> {};

TEST_P(RoundRulesTest, GuessesRevealAndMissAsTheRulesSay) {
    const RoundCase& c = GetParam();
    UseDictionary({{c.word, QStringLiteral("подсказка")}});
    StartRound(RoundPath::Button);
    ASSERT_EQ(Word(), Cp1251(c.word));
    Guess(c.guesses);

    EXPECT_EQ(MissCount, c.misses);
    EXPECT_EQ(RevealedCount, static_cast<int>(c.revealed.size()));
    EXPECT_EQ(GallowsStage(Board()), c.misses);
    for (int p = 0; p < c.word.size(); ++p) {
        const bool shown = std::find(c.revealed.begin(), c.revealed.end(), p) != c.revealed.end();
        EXPECT_EQ(SlotHasRed(Board(), p), shown) << "slot " << p;
        EXPECT_EQ(SlotUnderlined(Board(), p), !shown) << "slot " << p;
        EXPECT_EQ(CurrentWord[p] == ' ', shown) << "slot " << p;
    }
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(MissRowHasInk(Board(), r), r <= c.misses) << "miss row " << r;
    }
    // The window widened once per miss, always to the same width.
    EXPECT_EQ(widths_, std::vector<int>(static_cast<std::size_t>(c.misses), 417));
    EXPECT_TRUE(window_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundRulesTest,
    testing::Values(
        RoundCase{"NothingGuessed", QStringLiteral("кошка"), "", {}, 0},
        RoundCase{"OneHit", QStringLiteral("кошка"), QStringLiteral("ш"), {2}, 0},
        RoundCase{
            "RepeatedLetterEverywhere", QStringLiteral("кошка"), QStringLiteral("к"), {0, 3}, 0},
        RoundCase{"HitsAndMisses", QStringLiteral("кошка"), QStringLiteral("аэюо"), {1, 4}, 2},
        RoundCase{
            "NineMissesStillPlaying", QStringLiteral("кошка"), QStringLiteral("бвгдежзил"), {}, 9},
        RoundCase{"CapitalInWordNeverMatches",
                  QStringLiteral("Рыба"),
                  QStringLiteral("рыба"),
                  {1, 2, 3},
                  1},
        RoundCase{"LetterYa", QStringLiteral("яблоня"), QStringLiteral("я"), {0, 5}, 0}),
    [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST_F(RoundTest, ButtonPathEnablesKeysAndPanelThenDrawsTheWord) {
    UseDictionary({{QStringLiteral("дом"), QStringLiteral("Где живут")}});
    StartRound(RoundPath::Button);
    EXPECT_THAT(window_.calls, ElementsAre("EnableLetterKeys", "EnableKeyPanel", "SetHint"));
    EXPECT_EQ(window_.hint, Cp1251(QStringLiteral("Где живут")));
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(SlotUnderlined(Board(), p)) << p;
    }
    EXPECT_FALSE(SlotUnderlined(Board(), 3));
    EXPECT_TRUE(widths_.empty()) << "erasing must not widen the window";
}

// The blanks differ only in how far they reach, which shows where the button
// face is not the window colour: each path must write its own.
TEST_F(RoundTest, EachPathBlanksTheMissColumnWithItsOwnWidth) {
    const char* const fiveSpaces = "     ";
    const char* const sevenSpaces = "       ";
    ASSERT_NE(TextWidth(fiveSpaces), TextWidth(sevenSpaces));
    ClearBoard();
    const QString word = StartTwoWordRun();
    EXPECT_EQ(MissBlankWidth(), TextWidth(fiveSpaces)) << "button path";
    // The next word comes on the automatic path: look at what it writes alone.
    window_.onMessage = [this](const std::string&) { ClearBoard(); };
    Guess(word);
    ASSERT_THAT(window_.messages, ElementsAre(kWonMessage));
    EXPECT_EQ(MissBlankWidth(), TextWidth(sevenSpaces)) << "automatic path";
}

TEST_F(RoundTest, AutomaticPathEnablesTheKeysBeforeAndAfterTheNewWord) {
    const QString word = StartTwoWordRun();
    window_.calls.clear();
    Guess(word);
    // No EnableKeyPanel: only the button path unlocks the panel.
    EXPECT_THAT(window_.calls, ElementsAre(std::string("ShowMessage ") + kWonMessage,
                                           "EnableLetterKeys", "SetHint", "EnableLetterKeys"));
}

TEST_F(RoundTest, WinningLetterDrawnThenMessageThenNextWord) {
    const bool cat = StartTwoWordRun() == QStringLiteral("кот");
    bool checked = false;
    window_.onMessage = [&](const std::string& text) {
        EXPECT_EQ(text, kWonMessage);
        // The completed word stands while the message is open.
        for (int p = 0; p < 3; ++p) {
            EXPECT_TRUE(SlotHasRed(Board(), p)) << p;
            EXPECT_FALSE(SlotUnderlined(Board(), p)) << p;
        }
        EXPECT_EQ(GallowsStage(Board()), 1);  // the one miss below
        checked = true;
    };
    Guess(cat ? QStringLiteral("щкот") : QStringLiteral("щсом"));
    ASSERT_TRUE(checked);
    EXPECT_THAT(window_.messages, ElementsAre(kWonMessage));

    // The next word follows at once, on a fresh board.
    EXPECT_EQ(Word(), Cp1251(cat ? QStringLiteral("сом") : QStringLiteral("кот")));
    EXPECT_EQ(RevealedCount, 0);
    EXPECT_EQ(MissCount, 0);
    EXPECT_EQ(GallowsStage(Board()), 0);
    EXPECT_FALSE(MissRowHasInk(Board(), 1));
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(SlotUnderlined(Board(), p)) << p;
        EXPECT_FALSE(SlotHasRed(Board(), p)) << p;
    }
}

TEST_F(RoundTest, TenthMissShowsFullFigureAndIsNeverWritten) {
    UseDictionary({{QStringLiteral("кот"), QStringLiteral("1")},
                   {QStringLiteral("кит"), QStringLiteral("2")}});
    StartRound(RoundPath::Button);
    const std::string next = Cp1251(
        Word() == Cp1251(QStringLiteral("кот")) ? QStringLiteral("кит") : QStringLiteral("кот"));
    bool checked = false;
    window_.onMessage = [&](const std::string& text) {
        EXPECT_EQ(text, kLostMessage);
        EXPECT_EQ(GallowsStage(Board()), 10);
        EXPECT_TRUE(MissRowHasInk(Board(), 9));
        EXPECT_FALSE(TenthMissWritten(Board()));
        checked = true;
    };
    Guess(QStringLiteral("абвгдежзлм"));
    ASSERT_TRUE(checked);
    EXPECT_THAT(window_.messages, ElementsAre(kLostMessage));
    // The picture is erased and the next word drawn.
    EXPECT_EQ(GallowsStage(Board()), 0);
    EXPECT_EQ(MissCount, 0);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_FALSE(MissRowHasInk(Board(), r)) << r;
    }
    EXPECT_EQ(Word(), next) << "the other entry, whole";
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(SlotUnderlined(Board(), p)) << p;
    }
}

TEST_F(RoundTest, EmptyWordIsWonByTheFirstKey) {
    dir_.WriteDictionary("-" + Cp1251(QStringLiteral("пусто")) + "$\r\n" +
                         DictionaryBytes({{QStringLiteral("кот"), QStringLiteral("2")}}));
    CreateUsedEntries(2);
    StartRound(RoundPath::Button);
    if (!Word().empty()) {  // the other entry came first: play it out
        Guess(QStringLiteral("кот"));
    }
    ASSERT_EQ(Word(), "");
    EXPECT_FALSE(SlotUnderlined(Board(), 0));
    window_.messages.clear();
    Guess(QStringLiteral("ж"));
    EXPECT_THAT(window_.messages, ElementsAre(kWonMessage));
    EXPECT_EQ(GallowsStage(Board()), 0) << "the winning key is no miss";
}

// "аб" and "ба": whichever comes first, guessing its second letter and then
// its first wins at position 0, and the other word has that letter at
// position 1, where a scan that went on after the win would reveal it.
TEST_F(RoundTest, WinningGuessLeavesNoTraceOnTheNextWord) {
    UseDictionary(
        {{QStringLiteral("аб"), QStringLiteral("1")}, {QStringLiteral("ба"), QStringLiteral("2")}});
    StartRound(RoundPath::Button);
    const std::string first = Word();
    const std::string second =
        Cp1251(first == Cp1251(QStringLiteral("аб")) ? QStringLiteral("ба") : QStringLiteral("аб"));
    GuessLetter(static_cast<unsigned char>(first[1]));
    GuessLetter(static_cast<unsigned char>(first[0]));
    EXPECT_THAT(window_.messages, ElementsAre(kWonMessage));
    EXPECT_EQ(Word(), second);
    EXPECT_EQ(RevealedCount, 0);
    EXPECT_FALSE(SlotHasRed(Board(), 0));
    EXPECT_FALSE(SlotHasRed(Board(), 1));
}

TEST_F(RoundTest, GiveWordMidRoundAbandonsAndKeepsEntryUsed) {
    const std::string first = Cp1251(StartTwoWordRun());
    Guess(QStringLiteral("щ"));
    ASSERT_EQ(MissCount, 1);
    StartRound(RoundPath::Button);
    EXPECT_NE(Word(), first);
    EXPECT_EQ(MissCount, 0);
    EXPECT_EQ(GallowsStage(Board()), 0);
    EXPECT_FALSE(MissRowHasInk(Board(), 1));
    EXPECT_EQ(UsedEntries->size(), 2u);
    EXPECT_TRUE(window_.messages.empty());
}

using RoundDeathTest = RoundTest;

TEST_F(RoundDeathTest, GiveWordWithEveryEntryUsedEndsProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    UseDictionary({{QStringLiteral("кот"), QStringLiteral("1")}});
    StartRound(RoundPath::Button);
    window_.echoToStderr = true;
    const TempRoot childFolders;
    // Nothing else may happen: no message, no close handling.
    EXPECT_EXIT(StartRound(RoundPath::Button), testing::ExitedWithCode(0),
                testing::ContainsRegex("(^|\n)EnableLetterKeys\nEnableKeyPanel\nEndProcess\n$"));
}

TEST_F(RoundTest, LastRoundOnAutomaticPathShowsResultThenCloses) {
    UseDictionary({{QStringLiteral("кот"), QStringLiteral("1")}});
    StartRound(RoundPath::Button);
    window_.calls.clear();
    Guess(QStringLiteral("кот"));
    EXPECT_THAT(window_.calls, ElementsAre(std::string("ShowMessage ") + kWonMessage,
                                           "EnableLetterKeys", "CloseMainWindow"));
    EXPECT_TRUE(MainWindowClosing());
    EXPECT_EQ(UsedEntries, nullptr);
    // Nothing runs on the closed window.
    window_.calls.clear();
    Guess(QStringLiteral("абв"));
    StartRound(RoundPath::Button);
    NextRound();
    EXPECT_TRUE(window_.calls.empty());
}

TEST_F(RoundTest, MissingDictionaryOnButtonPathShowsMessageAndCloses) {
    CreateUsedEntries(1);
    StartRound(RoundPath::Button);
    EXPECT_THAT(window_.calls,
                ElementsAre("EnableLetterKeys", "EnableKeyPanel",
                            std::string("ShowMessage ") + kNoDictionaryMessage, "CloseMainWindow"));
    EXPECT_TRUE(MainWindowClosing());
}

TEST_F(RoundTest, MissingDictionaryOnAutomaticPathShowsResultThenMessageAndCloses) {
    const QString word = StartTwoWordRun();
    dir_.RemoveDictionary();
    window_.calls.clear();
    Guess(word);
    EXPECT_THAT(window_.calls,
                ElementsAre(std::string("ShowMessage ") + kWonMessage, "EnableLetterKeys",
                            std::string("ShowMessage ") + kNoDictionaryMessage, "CloseMainWindow"));
    EXPECT_EQ(RevealedCount, 0) << "no round started";
}

// The board's text twin read back: the cells of the word row ("_" or a
// letter), the letters in the miss column and the miss count.
struct TwinReading {
    bool understood = false;
    QStringList cells;
    QStringList misses;
    int count = 0;
};

TwinReading ReadTwin(const QString& twin) {
    static const QRegularExpression form(QStringLiteral(
        "^(?:слова нет|слово из (\\d+) (?:буквы|букв): ([^;]*)); "
        "(?:промахов нет|промахов (\\d+) из 10|промахи: ([^(]*) \\((\\d+) из 10\\))$"));
    TwinReading reading;
    if (twin == QStringLiteral("слова нет")) {
        reading.understood = true;
        return reading;
    }
    const QRegularExpressionMatch match = form.match(twin);
    if (!match.hasMatch()) {
        return reading;
    }
    if (match.hasCaptured(2)) {
        reading.cells = match.captured(2).split(QLatin1Char(' '));
        if (reading.cells.size() != match.captured(1).toInt()) {
            return reading;
        }
    }
    if (match.hasCaptured(4)) {
        reading.misses = match.captured(4).split(QStringLiteral(", "));
    }
    reading.count = match.hasCaptured(5) ? match.captured(5).toInt() : match.captured(3).toInt();
    reading.understood = true;
    return reading;
}

QString Letter(unsigned char byte) {
    return QString(QChar(Cp1251ToUnicode(byte)));
}

// Whole runs with the letters guessed in random orders: after every guess, and
// while each result is on screen, the twin tells what round control holds and
// what the board shows. The words: a repeated letter, a byte without a key, a
// nine-letter word, an empty word and a short one.
TEST_F(RoundTest, TwinTellsTheRoundsStateAndThePictureAtEveryStep) {
    dir_.WriteDictionary("-" + Cp1251(QStringLiteral("пусто")) + "$\r\n" +
                         DictionaryBytes({{QStringLiteral("колокол"), QStringLiteral("1")},
                                          {QStringLiteral("ёж"), QStringLiteral("2")},
                                          {QStringLiteral("абрикосы"), QStringLiteral("3")},
                                          {QStringLiteral("кот"), QStringLiteral("4")}}));
    CreateUsedEntries(5);
    std::mt19937 random(19);
    std::string word;                   // the round's word as it was dealt
    std::vector<unsigned char> missed;  // in the order guessed
    int checks = 0;

    const auto check = [&](const std::string& when) {
        ++checks;
        const QString twin = BoardTwin();
        const TwinReading t = ReadTwin(twin);
        ASSERT_TRUE(t.understood) << when << ": " << twin.toStdString();
        // Against the round's state.
        ASSERT_EQ(t.cells.size(), static_cast<int>(word.size())) << when;
        for (std::size_t p = 0; p < word.size(); ++p) {
            const bool revealed = CurrentWord[p] == ' ' && word[p] != ' ';
            const QString cell = t.cells[static_cast<int>(p)];
            EXPECT_EQ(cell, revealed ? Letter(static_cast<unsigned char>(word[p])) : "_")
                << when << ", slot " << p;
            // Against the picture.
            EXPECT_EQ(SlotHasRed(Board(), static_cast<int>(p)), cell != "_") << when << ", " << p;
            EXPECT_EQ(SlotUnderlined(Board(), static_cast<int>(p)), cell == "_") << when;
        }
        EXPECT_EQ(t.count, MissCount) << when;
        EXPECT_EQ(t.count, GallowsStage(Board())) << when;
        QStringList written;  // the tenth miss is never written
        for (std::size_t i = 0; i < missed.size() && i < 9; ++i) {
            written << Letter(missed[i]);
        }
        EXPECT_EQ(t.misses, written) << when << ": " << twin.toStdString();
        for (int r = 1; r <= 9; ++r) {
            EXPECT_EQ(MissRowHasInk(Board(), r), r <= t.misses.size()) << when << ", row " << r;
        }
    };
    window_.onMessage = [&](const std::string& text) { check("showing " + text); };

    StartRound(RoundPath::Button);
    word = Word();
    check("first round start");
    while (!MainWindowClosing()) {
        std::array<unsigned char, kKeyLetters.size()> letters = kKeyLetters;
        std::shuffle(letters.begin(), letters.end(), random);
        for (const unsigned char letter : letters) {
            const std::size_t results = window_.messages.size();
            const bool hit = word.find(static_cast<char>(letter)) != std::string::npos;
            GuessLetter(letter);
            if (window_.messages.size() != results) {
                word = Word();
                missed.clear();
                if (!MainWindowClosing()) {
                    check("next round start");
                }
                break;
            }
            if (!hit) {
                missed.push_back(letter);
            }
            check("after " + Letter(letter).toStdString());
        }
    }
    EXPECT_EQ(window_.messages.size(), 5u);
    // At least five round starts, five results and the guesses that cannot
    // end a round: 2 for кот and колокол, 7 for абрикосы, 9 misses for ёж.
    EXPECT_GE(checks, 5 + 5 + 2 + 2 + 7 + 9);
}

}  // namespace
