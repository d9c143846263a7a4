// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace {

class EntryChoiceTest : public testing::Test {
  protected:
    void TearDown() override { ReleaseUsedEntries(); }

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
    // All picks fall within the same few seconds, so the generator is reseeded
    // identically again and again; repeats must be skipped, not returned.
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

TEST_F(EntryChoiceTest, ShrunkDictionaryUsesOnlyItsOwnNumbers) {
    CreateUsedEntries(10);
    // Pick until entry 1 or 2 is among the picks, leaving at least one of 1..3 unused.
    std::vector<int> picked;
    while (picked.size() < 5) {
        picked.push_back(PickEntry(10));
    }
    const std::vector<int> rest = PickAll(3, 10);
    std::set<int> seen(picked.begin(), picked.end());
    for (int k : rest) {
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 3);
        EXPECT_TRUE(seen.insert(k).second) << k << " picked twice";
    }
    // Every number of the shrunk file is used now.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(seen.count(k), 1u) << k;
    }
    EXPECT_EQ(PickEntry(3), kExhausted);
}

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

}  // namespace
