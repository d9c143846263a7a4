// SPDX-License-Identifier: GPL-3.0-or-later
// Random choice of dictionary entries, none twice in one run.
#pragma once

#include <ctime>
#include <functional>
#include <vector>

// Entry numbers picked in this run, in the order they were picked. It is
// absent (nullptr) until created at window show and after its release.
//
// A list of ints rather than one byte per entry: a byte cannot tell entry 200
// from -56, and entry 256 would read as the end of the list.
extern std::vector<int>* UsedEntries;

// What PickEntry returns when every entry has been picked.
inline constexpr int kExhausted = 0;

// Creates an empty UsedEntries for a file of `count` entries, the count at
// window show; it takes memory for the entries picked, not for the count.
// Creating it again starts a new, empty list.
void CreateUsedEntries(int count);

// Frees UsedEntries; does nothing when it was never created.
void ReleaseUsedEntries();

// Picks an entry number k, 1 <= k <= n, not yet in UsedEntries, appends it and
// returns it; returns kExhausted when every number 1..n has been picked (or
// the list does not exist). `n` is the count of the file as it is now, which
// may differ from the count the list was created for.
int PickEntry(int n);

// The clock PickEntry seeds its generator from, in whole seconds. The game
// keeps the calendar clock; a test sets a clock of its own, so that the
// entries it is dealt are the same on every run. An empty function brings
// back the calendar clock.
void SetSeedClock(std::function<std::time_t()> clock);
