// SPDX-License-Identifier: GPL-3.0-or-later
// The clock entry choice seeds from, set by a test for its lifetime, so that
// the entries it is dealt are the same on every run.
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
