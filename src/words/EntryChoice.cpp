// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryChoice.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>

std::vector<int>* UsedEntries = nullptr;

namespace {

// Room made at once: a whole real dictionary. A bigger file's list grows with
// the entries played, never with the count (a huge file would claim
// gigabytes).
constexpr int kReservedEntries = 128;

std::function<std::time_t()> SeedClock;

// The numbers of UsedEntries as a set, so that a try asks the set instead of
// scanning the list: picking stays as fast at the end of a big run as at its
// start. The list stays the record, in the order of the picks. What its users
// append themselves (tests fill it directly) is taken up at the next pick, and
// a list made shorter is read afresh.
std::unordered_set<int> UsedNumbers;
std::size_t Mirrored = 0;  // how much of UsedEntries UsedNumbers holds
// Numbers 1..CountedFor in UsedNumbers. Counted again only when the file's
// count changes, and kept up to date by every number added.
int CountedFor = 0;
int UsedWithinCount = 0;

void ForgetUsedNumbers() {
    UsedNumbers.clear();
    Mirrored = 0;
    CountedFor = 0;
    UsedWithinCount = 0;
}

void AddUsedNumber(int k) {
    if (UsedNumbers.insert(k).second && k >= 1 && k <= CountedFor) {
        ++UsedWithinCount;
    }
}

void MirrorUsedEntries() {
    if (UsedEntries->size() < Mirrored) {
        ForgetUsedNumbers();
    }
    for (; Mirrored < UsedEntries->size(); ++Mirrored) {
        AddUsedNumber((*UsedEntries)[Mirrored]);
    }
}

bool IsUsed(int k) {
    return UsedNumbers.count(k) != 0;
}

// Numbers 1..n already picked. Entries beyond n (the file shrank) do not
// count, so a shrunken file is exhausted exactly when all of its own numbers
// are used, and an unused one always exists while this is below n.
int UsedWithin(int n) {
    if (n != CountedFor) {
        CountedFor = n;
        UsedWithinCount = static_cast<int>(std::count_if(UsedNumbers.begin(), UsedNumbers.end(),
                                                         [n](int k) { return k >= 1 && k <= n; }));
    }
    return UsedWithinCount;
}

std::time_t SeedSeconds() {
    return SeedClock ? SeedClock() : std::time(nullptr);
}

}  // namespace

void CreateUsedEntries(int count) {
    ReleaseUsedEntries();
    UsedEntries = new std::vector<int>();
    UsedEntries->reserve(static_cast<std::size_t>(std::clamp(count, 0, kReservedEntries)));
}

void ReleaseUsedEntries() {
    delete UsedEntries;
    UsedEntries = nullptr;
    ForgetUsedNumbers();
}

void SetSeedClock(std::function<std::time_t()> clock) {
    SeedClock = std::move(clock);
}

int PickEntry(int n) {
    // Reseeded from the clock at every pick, as the game always has been: each
    // pick depends only on the second it is made in and on what is used, so
    // no state is carried between rounds. Two picks in the same second start
    // the same sequence; the loop below steps past the entry already taken,
    // so they still differ.
    std::srand(static_cast<unsigned>(SeedSeconds()));
    if (UsedEntries == nullptr || n <= 0) {
        return kExhausted;
    }
    MirrorUsedEntries();
    if (UsedWithin(n) >= n) {
        return kExhausted;
    }
    int k = 0;
    do {
        k = std::rand() % n + 1;
    } while (IsUsed(k));
    UsedEntries->push_back(k);
    AddUsedNumber(k);
    ++Mirrored;
    return k;
}
