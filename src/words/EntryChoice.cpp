// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryChoice.h"

#include <algorithm>
#include <cstdint>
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

// The C library's generator, the one behind rand(), with a state of its own:
// nothing else in the process moves it between two picks.
struct Generator {
    random_data data{};
    alignas(std::int32_t) char state[128]{};  // the size rand() uses: the same sequences

    void Seed(unsigned seed) { initstate_r(seed, state, sizeof state, &data); }
    int Next() {
        std::int32_t value = 0;
        random_r(&data, &value);
        return value;
    }
};

Generator Random;

// Where the generator stands: seeded with WalkSeed and moved on only past
// numbers (modulo WalkCount) that were used when UsedEntries had Mirrored
// entries. Reseeding with that second again would walk the same numbers,
// all used, before coming to a new one: going on from here gives that same
// number, without the walk. So picks within one second cost what picks a
// second apart do, which a run of many picks in a tight loop relies on.
bool Walking = false;
std::time_t WalkSeed = 0;
int WalkCount = 0;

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
    Walking = false;
}

void SetSeedClock(std::function<std::time_t()> clock) {
    SeedClock = std::move(clock);
}

int PickEntry(int n) {
    // Seeded from the clock at every pick, as the game always has been: each
    // pick depends only on the second it is made in and on what is used, so
    // no state is carried between rounds. Two picks in the same second start
    // the same sequence; the loop below steps past the entry already taken,
    // so they still differ. Going on where the last pick of that second stopped
    // (Walking) gives just the number reseeding would.
    const std::time_t second = SeedSeconds();
    if (UsedEntries == nullptr || n <= 0) {
        return kExhausted;
    }
    const bool goOn =
        Walking && second == WalkSeed && n == WalkCount && UsedEntries->size() == Mirrored;
    if (!goOn) {
        Random.Seed(static_cast<unsigned>(second));
        Walking = true;
        WalkSeed = second;
        WalkCount = n;
    }
    MirrorUsedEntries();
    if (UsedWithin(n) >= n) {
        return kExhausted;
    }
    int k = 0;
    do {
        k = Random.Next() % n + 1;
    } while (IsUsed(k));
    UsedEntries->push_back(k);
    AddUsedNumber(k);
    ++Mirrored;
    return k;
}
