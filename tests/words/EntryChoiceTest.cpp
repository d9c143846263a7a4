// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryChoice.h"

#include "SeedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <vector>

namespace {

class EntryChoiceTest : public testing::Test {
  protected:
    void TearDown() override { ReleaseUsedEntries(); }

    // Every pick in one second unless a test sets another clock: the case
    // where the generator is seeded identically again and again.
    ScopedSeedClock clock_{1'700'000'000, 0};

    // Picks until exhausted, at most `limit` times.
    static std::vector<int> PickAll(int n, int limit) {
        std::vector<int> picked;
        for (int i = 0; i < limit; ++i) {
            const int k = PickEntry(n);
            if (k == kExhausted) {
                break;
            }
            picked.push_back(k);
        }
        return picked;
    }
};

TEST_F(EntryChoiceTest, EmptyDictionaryIsExhaustedAtOnce) {
    CreateUsedEntries(0);
    EXPECT_EQ(PickEntry(0), kExhausted);
    EXPECT_TRUE(UsedEntries->empty());
}

TEST_F(EntryChoiceTest, SingleEntryPickedOnceThenExhausted) {
    CreateUsedEntries(1);
    EXPECT_EQ(PickEntry(1), 1);
    EXPECT_EQ(PickEntry(1), kExhausted);
    EXPECT_EQ(*UsedEntries, std::vector<int>{1});
}

TEST_F(EntryChoiceTest, NoListMeansNothingToPick) {
    EXPECT_EQ(UsedEntries, nullptr);
    EXPECT_EQ(PickEntry(5), kExhausted);
    ReleaseUsedEntries();  // releasing a list never created does nothing
    ReleaseUsedEntries();
    EXPECT_EQ(UsedEntries, nullptr);
}

// Sizes on both sides of what one signed byte per entry could hold.
class WholeRunTest : public EntryChoiceTest, public testing::WithParamInterface<int> {};

TEST_P(WholeRunTest, EveryEntryExactlyOnceThenExhausted) {
    const int n = GetParam();
    CreateUsedEntries(n);
    // All picks fall within one second (the fixture's clock), so the generator
    // is reseeded identically again and again; repeats must be skipped, not
    // returned.
    const std::vector<int> picked = PickAll(n, n + 1);
    ASSERT_EQ(static_cast<int>(picked.size()), n);
    const std::set<int> distinct(picked.begin(), picked.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), n);
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), n);
    EXPECT_EQ(PickEntry(n), kExhausted);
    EXPECT_EQ(*UsedEntries, picked);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeRunTest, testing::Values(2, 10, 127, 128, 200, 256, 300));

TEST_F(EntryChoiceTest, GrownDictionaryPicksNewEntries) {
    CreateUsedEntries(3);
    std::vector<int> picked = PickAll(3, 10);
    ASSERT_EQ(picked.size(), 3u);
    // The file now has 6 entries: only 4..6 are left.
    const std::vector<int> more = PickAll(6, 10);
    EXPECT_EQ(std::set<int>(more.begin(), more.end()), (std::set<int>{4, 5, 6}));
}

// Five picks of a file of 10, then the file has shrunk to 3 entries: only the
// numbers 1..3 not yet picked are left. Each second deals other first picks;
// every row leaves some of 1..3 to pick, so the rest is always checked.
class ShrunkDictionaryTest : public EntryChoiceTest, public testing::WithParamInterface<int> {};

TEST_P(ShrunkDictionaryTest, UsesOnlyItsOwnNumbers) {
    const ScopedSeedClock clock(GetParam());
    CreateUsedEntries(10);
    std::vector<int> picked;
    while (picked.size() < 5) {
        picked.push_back(PickEntry(10));
    }
    std::set<int> seen(picked.begin(), picked.end());
    std::set<int> left;
    for (int k = 1; k <= 3; ++k) {
        if (seen.count(k) == 0) {
            left.insert(k);
        }
    }
    ASSERT_FALSE(left.empty()) << "this second leaves nothing of 1..3 to pick: choose another";
    const std::vector<int> rest = PickAll(3, 10);
    EXPECT_EQ(std::set<int>(rest.begin(), rest.end()), left);
    EXPECT_EQ(rest.size(), left.size()) << "a number picked twice";
    EXPECT_EQ(PickEntry(3), kExhausted);
    // The list holds the picks of both counts, in order.
    picked.insert(picked.end(), rest.begin(), rest.end());
    EXPECT_EQ(*UsedEntries, picked);
}

// Starting seconds whose five picks take none, one and two of 1..3.
INSTANTIATE_TEST_SUITE_P(Seconds, ShrunkDictionaryTest,
                         testing::Values(1'700'000'002, 1'700'000'000, 1'700'000'007));

TEST_F(EntryChoiceTest, ListCreatedSmallHoldsAnyCount) {
    CreateUsedEntries(2);                               // counted at window show
    const std::vector<int> picked = PickAll(500, 600);  // the file was replaced
    EXPECT_EQ(picked.size(), 500u);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 500u);
}

// A file of millions of "$" must not make the list claim memory for all of
// them: it holds what was played.
TEST_F(EntryChoiceTest, ListTakesMemoryForPicksNotForTheCount) {
    constexpr int kHuge = std::numeric_limits<int>::max();
    CreateUsedEntries(kHuge);
    const std::vector<int> picked = PickAll(kHuge, 3);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_LT(UsedEntries->capacity(), 1000u);
}

// The rule written out plainly: seed with the second, then random(n) + 1 until
// a number not in the list, which is scanned from its start.
int PickByTheRule(std::vector<int>& used, int n, std::time_t second) {
    std::srand(static_cast<unsigned>(second));
    int within = 0;
    for (int k : used) {
        within += k >= 1 && k <= n ? 1 : 0;
    }
    if (n <= 0 || within >= n) {
        return kExhausted;
    }
    int k = 0;
    do {
        k = std::rand() % n + 1;
    } while (std::find(used.begin(), used.end(), k) != used.end());
    used.push_back(k);
    return k;
}

struct RuleCase {
    int entries;
    std::time_t step;  // seconds between picks; 0: all in one second
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.entries << " entries, a pick every " << c.step << " s";
}

class RuleTest : public EntryChoiceTest, public testing::WithParamInterface<RuleCase> {};

// Whatever answers "is it used?", every pick of a whole run is the one the
// rule gives for its second.
TEST_P(RuleTest, EveryPickOfARunIsTheRulesPick) {
    const auto [entries, step] = GetParam();
    const std::time_t first = 1'700'000'000;
    const ScopedSeedClock clock(first, step);
    CreateUsedEntries(entries);
    std::vector<int> expected;
    for (int i = 0; i <= entries; ++i) {
        const int k = PickByTheRule(expected, entries, first + step * i);
        ASSERT_EQ(PickEntry(entries), k) << "pick " << i + 1;
    }
    EXPECT_EQ(*UsedEntries, expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, RuleTest,
                         testing::Values(RuleCase{1, 0}, RuleCase{7, 0}, RuleCase{7, 1},
                                         RuleCase{300, 0}, RuleCase{300, 1}, RuleCase{2000, 3}));

// Picks in one second while the file grows and shrinks, with exhausted picks
// between them, and numbers written into the list directly: each is still the
// rule's pick.
TEST_F(EntryChoiceTest, PicksWithinOneSecondFollowTheRuleWhateverCameBefore) {
    const int counts[] = {5, 5, 9, 9, 9, 3, 3, 3, 9, 12, 12, 2, 12, 12, 12, 12, 12, 12, 12, 12};
    CreateUsedEntries(5);
    std::vector<int> expected;
    int i = 0;
    for (const int n : counts) {
        if (i == 7) {
            UsedEntries->push_back(11);
            expected.push_back(11);
        }
        const int k = PickByTheRule(expected, n, 1'700'000'000);
        ASSERT_EQ(PickEntry(n), k) << "pick " << i << " of a file of " << n;
        ++i;
    }
    EXPECT_EQ(*UsedEntries, expected);
}

// Without a clock of its own the game seeds from the calendar clock. The
// seconds before and after tell which second it was; a pick on the turn of a
// second is tried again.
TEST_F(EntryChoiceTest, GameSeedsFromTheCalendarClock) {
    SetSeedClock(nullptr);
    bool compared = false;
    for (int attempt = 0; attempt < 10 && !compared; ++attempt) {
        CreateUsedEntries(1000);
        std::vector<int> expected;
        const std::time_t before = std::time(nullptr);
        const int picked = PickEntry(1000);
        const std::time_t after = std::time(nullptr);
        if (before == after) {
            EXPECT_EQ(picked, PickByTheRule(expected, 1000, before));
            compared = true;
        }
    }
    EXPECT_TRUE(compared);
}

// The list is the record: numbers its users append themselves count as used,
// and a list made shorter frees what it lost.
TEST_F(EntryChoiceTest, NumbersWrittenIntoTheListDirectlyCount) {
    CreateUsedEntries(6);
    for (int k : {1, 2, 3, 5, 6}) {
        UsedEntries->push_back(k);
    }
    EXPECT_EQ(PickEntry(6), 4);
    EXPECT_EQ(PickEntry(6), kExhausted);
    UsedEntries->pop_back();  // 4
    UsedEntries->pop_back();  // 6
    const std::vector<int> rest = PickAll(6, 5);
    EXPECT_EQ(std::set<int>(rest.begin(), rest.end()), (std::set<int>{4, 6}));
    EXPECT_EQ(rest.size(), 2u);
}

// The clock is read at every pick and a test's clock stays until it is reset.
TEST_F(EntryChoiceTest, TheClockSetIsReadAtEveryPick) {
    int readings = 0;
    SetSeedClock([&readings] {
        ++readings;
        return std::time_t{42};
    });
    CreateUsedEntries(3);
    PickAll(3, 10);
    EXPECT_EQ(readings, 4);  // three picks and the exhausted one
    SetSeedClock(nullptr);
}

}  // namespace
