// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryChoice.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

std::vector<int>* UsedEntries = nullptr;

namespace {

// Room made at once: a whole real dictionary. A bigger file's list grows with
// the entries played, never with the count (a huge file would claim
// gigabytes).
constexpr int kReservedEntries = 128;

}  // namespace

void CreateUsedEntries(int count) {
    ReleaseUsedEntries();
    UsedEntries = new std::vector<int>();
    UsedEntries->reserve(static_cast<std::size_t>(std::clamp(count, 0, kReservedEntries)));
}

void ReleaseUsedEntries() {
    delete UsedEntries;
    UsedEntries = nullptr;
}

namespace {

bool IsUsed(int k) {
    return std::find(UsedEntries->begin(), UsedEntries->end(), k) != UsedEntries->end();
}

// Numbers 1..n already picked. Entries beyond n (the file shrank) do not
// count, so a shrunken file is exhausted exactly when all of its own numbers
// are used, and an unused one always exists while this is below n.
int UsedWithin(int n) {
    return static_cast<int>(std::count_if(UsedEntries->begin(), UsedEntries->end(),
                                          [n](int k) { return k >= 1 && k <= n; }));
}

}  // namespace

int PickEntry(int n) {
    // Reseeded from the clock at every pick, as the game always has been: each
    // pick depends only on the second it is made in and on what is used, so
    // no state is carried between rounds. Two picks in the same second start
    // the same sequence; the loop below steps past the entry already taken,
    // so they still differ.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (UsedEntries == nullptr || n <= 0 || UsedWithin(n) >= n) {
        return kExhausted;
    }
    int k = 0;
    do {
        k = std::rand() % n + 1;
    } while (IsUsed(k));
    UsedEntries->push_back(k);
    return k;
}
