// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random clicks on the real window: the round's counts, the
// disabled keys and the list of used entries must stay consistent after every
// one of them, whatever the order.
#include "Unit1.h"

#include "Application.h"
#include "Dictionary.h"
#include "EntryChoice.h"
#include "Fixtures.h"
#include "Keyboard.h"
#include "MessageAnswerer.h"
#include "Panel.h"
#include "Round.h"
#include "SeedClock.h"

#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The exit key, SpeedButton32: row 3, column 7 of the keyboard, the last of its 32 keys.
constexpr int kExitKeyAt = 31;

// Fixed, so a failure replays click for click: the seed draws the clicks and
// starts the clock the entries are picked by. TRIVULYA_MONKEY_SEED replays
// another sequence; a failure names the seed it ran with.
std::uint32_t Seed() {
    const QByteArray seed = qgetenv("TRIVULYA_MONKEY_SEED");
    return seed.isEmpty() ? 20240611u : static_cast<std::uint32_t>(seed.toULong());
}

struct MonkeyCase {
    const char* name;
    std::vector<std::pair<QString, QString>> entries;
    int clicks;
};

void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The word as the game holds it: its code page 1251 bytes, cut to the buffer.
std::string HeldWord(const QString& word) {
    return Cp1251(word).substr(0, kWordSize - 1);
}

class MonkeyTest : public testing::TestWithParam<MonkeyCase> {
  protected:
    void SetUp() override {
        SetUpApplication();
        dir_.WriteDictionary(GetParam().entries);
    }
    void TearDown() override {
        form_.reset();
        ReleaseUsedEntries();
    }

    void OpenWindow() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        ASSERT_NE(UsedEntries, nullptr);
        tried_.clear();
        word_.clear();
    }

    // Every entry of the fixture used: "Дать слово" would end the process.
    bool RunExhausted() const {
        return UsedEntries != nullptr && UsedEntries->size() >= GetParam().entries.size();
    }

    // What must hold after every click while the window is open.
    testing::AssertionResult Consistent() const {
        std::ostringstream fault;
        const int entries = static_cast<int>(GetParam().entries.size());
        if (UsedEntries == nullptr) {
            return testing::AssertionFailure() << "no list of used entries on an open window";
        }
        const std::set<int> unique(UsedEntries->begin(), UsedEntries->end());
        if (unique.size() != UsedEntries->size()) {
            fault << "an entry was picked twice; ";
        }
        if (!unique.empty() && (*unique.begin() < 1 || *unique.rbegin() > entries)) {
            fault << "an entry number outside 1.." << entries << "; ";
        }
        if (!word_.empty() || !UsedEntries->empty()) {
            const std::size_t length = word_.size();
            if (std::strlen(CurrentWord) != length) {
                fault << "the word in play changed length; ";
            }
            if (RevealedCount < 0 || static_cast<std::size_t>(RevealedCount) > length) {
                fault << "RevealedCount " << int{RevealedCount} << " for a word of " << length
                      << "; ";
            }
            // The counts follow from the letters tried: each position of a
            // tried letter is revealed, each tried letter not in the word
            // is a miss.
            std::size_t revealed = 0;
            int misses = 0;
            for (const unsigned char letter : tried_) {
                const auto n = std::count(word_.begin(), word_.end(), static_cast<char>(letter));
                revealed += static_cast<std::size_t>(n);
                misses += n == 0 ? 1 : 0;
            }
            if (static_cast<std::size_t>(RevealedCount) != revealed) {
                fault << "RevealedCount " << int{RevealedCount} << ", the tried letters reveal "
                      << revealed << "; ";
            }
            if (MissCount != misses) {
                fault << "MissCount " << int{MissCount} << ", the tried letters miss " << misses
                      << "; ";
            }
        }
        if (MissCount < 0 || MissCount > 10) {
            fault << "MissCount " << int{MissCount} << " outside 0.." << 10 << "; ";
        }
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            const bool disabled =
                !form_->SpeedButton(static_cast<int>(i))->isEnabledTo(form_->Panel1());
            const bool expected =
                i != static_cast<std::size_t>(kExitKeyAt) && tried_.count(kKeys[i].code) != 0;
            if (disabled != expected) {
                fault << "key " << kKeys[i].name << (disabled ? " disabled" : " enabled") << "; ";
            }
        }
        if (fault.str().empty()) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << fault.str();
    }

    // A round has just started: the word in play is the entry just picked.
    testing::AssertionResult RoundStarted(std::size_t usedBefore) {
        tried_.clear();
        word_ = CurrentWord;
        if (UsedEntries->size() != usedBefore + 1) {
            return testing::AssertionFailure()
                   << "a round start picked " << UsedEntries->size() - usedBefore << " entries";
        }
        const QString& word =
            GetParam().entries[static_cast<std::size_t>(UsedEntries->back() - 1)].first;
        if (word_ != HeldWord(word)) {
            return testing::AssertionFailure()
                   << "the word in play is not entry " << UsedEntries->back();
        }
        return testing::AssertionSuccess();
    }

    ScopedWorkDir dir_;
    std::unique_ptr<TForm1> form_;
    std::set<unsigned char> tried_;  // letters pressed since the round began
    std::string word_;               // the word in play, as the round began
};

TEST_P(MonkeyTest, RandomClicksKeepTheRoundConsistent) {
    const std::uint32_t seed = Seed();
    SCOPED_TRACE("replay: TRIVULYA_MONKEY_SEED=" + std::to_string(seed) + " --gtest_filter=" +
                 testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
    // The entries dealt follow from the seed too: one second per pick from it.
    const ScopedSeedClock clock(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, kExitKeyAt);  // kExitKeyAt stands for "Дать слово"
    MessageAnswerer answers;
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    int runs = 1;
    int rounds = 0;

    for (int click = 0; click < GetParam().clicks; ++click) {
        const int target = pick(random);
        const bool giveWord = target == kExitKeyAt;
        if (giveWord && RunExhausted()) {
            continue;  // it would end the process
        }
        const std::size_t messagesBefore = answers.texts.size();
        const std::size_t usedBefore = UsedEntries->size();
        if (giveWord) {
            QTest::mouseClick(form_->BitBtn1(), Qt::LeftButton);
        } else {
            QToolButton* key = form_->SpeedButton(target);
            // A disabled key, or any key before the first word, takes no click.
            if (key->isEnabled() && form_->Panel1()->Enabled()) {
                tried_.insert(kKeys[static_cast<std::size_t>(target)].code);
            }
            QTest::mouseClick(key, Qt::LeftButton);
        }
        const bool roundEnded = answers.texts.size() != messagesBefore;

        if (!form_->isVisible()) {
            // The last entry was played out: the window closed after its
            // message. A new window is a new run.
            ASSERT_TRUE(roundEnded) << "seed " << seed << ", click " << click;
            ASSERT_EQ(UsedEntries, nullptr) << "seed " << seed << ", click " << click;
            ++rounds;
            ++runs;
            form_.reset();
            ASSERT_NO_FATAL_FAILURE(OpenWindow());
            continue;
        }
        if (roundEnded) {
            ASSERT_EQ(answers.texts.size(), messagesBefore + 1)
                << "seed " << seed << ", click " << click;
            ++rounds;
        }
        if (giveWord || roundEnded) {
            ASSERT_TRUE(RoundStarted(usedBefore)) << "seed " << seed << ", click " << click;
        }
        ASSERT_TRUE(Consistent()) << "seed " << seed << ", click " << click;
    }
    // The monkey got somewhere: rounds were played to the end and, in the
    // small dictionaries, whole runs were used up.
    EXPECT_GT(rounds, 0);
    EXPECT_GE(runs, GetParam().entries.size() < 8 ? 2 : 1);
    for (const QString& text : answers.texts) {
        EXPECT_TRUE(text == QString::fromUtf8(kWonMessage) ||
                    text == QString::fromUtf8(kLostMessage))
            << text.toStdString();
    }
}

const MonkeyCase kCases[] = {
    {"ShortWords",
     {{QStringLiteral("кот"), QStringLiteral("Мурлычет")},
      {QStringLiteral("я"), QStringLiteral("Последняя буква")},
      {QStringLiteral("да"), QStringLiteral("Не нет")},
      {QStringLiteral("ум"), QStringLiteral("Разум")},
      {QStringLiteral("сон"), QStringLiteral("Ночью")}},
     1200},
    {"RepeatedLetters",
     {{QStringLiteral("ананас"), QStringLiteral("Фрукт")},
      {QStringLiteral("колокол"), QStringLiteral("Звонит")},
      {QStringLiteral("барабан"), QStringLiteral("Бьют палочками")},
      {QStringLiteral("шалаш"), QStringLiteral("Из веток")},
      {QStringLiteral("ааааааааааааааааааааааа"), QStringLiteral("Длиннее буфера")},
      {QStringLiteral("мама"), QStringLiteral("Родная")}},
     1200},
    // Letters without a key: such a word can only be lost. And an empty word,
    // won before any letter is tried.
    {"UnguessableAndEmpty",
     {{QStringLiteral("чай"), QStringLiteral("Пьют")},
      {QStringLiteral("Москва"), QStringLiteral("Столица")},
      {QStringLiteral("ёж"), QStringLiteral("Колючий")},
      {QString(), QStringLiteral("Пусто")},
      {QStringLiteral("лес"), QStringLiteral("Деревья")}},
     1200},
    {"BundledSize",
     [] {
         std::vector<std::pair<QString, QString>> entries;
         const QString words[] = {QStringLiteral("корова"), QStringLiteral("лошадь"),
                                  QStringLiteral("щука"),   QStringLiteral("эхо"),
                                  QStringLiteral("юла"),    QStringLiteral("ёлка")};
         for (int i = 0; i < 40; ++i) {
             entries.emplace_back(words[i % 6], QStringLiteral("Подсказка %1").arg(i));
         }
         return entries;
     }(),
     1500},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, MonkeyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MonkeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
