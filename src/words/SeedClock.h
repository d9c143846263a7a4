// SPDX-License-Identifier: GPL-3.0-or-later
// The clock entry choice seeds from, set for a scope's lifetime: a test's
// entries are the same on every run, and a benchmark's picks as far apart as
// it says.
#pragma once

#include "EntryChoice.h"

#include <ctime>

class ScopedSeedClock {
  public:
    // Reads `first` at the first pick and `step` seconds later at each next
    // one; a step of 0 puts every pick in the same second.
    explicit ScopedSeedClock(std::time_t first, std::time_t step = 1) {
        SetSeedClock([next = first, step]() mutable {
            const std::time_t now = next;
            next += step;
            return now;
        });
    }
    ~ScopedSeedClock() { SetSeedClock(nullptr); }
    ScopedSeedClock(const ScopedSeedClock&) = delete;
    ScopedSeedClock& operator=(const ScopedSeedClock&) = delete;
};
