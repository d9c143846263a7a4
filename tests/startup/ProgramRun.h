// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a built program as a separate process, with one of its standard
// descriptors closed if asked, and collects what it did.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    std::vector<std::string> arguments;  // the program first
    std::filesystem::path folder;        // its working directory
    // Added to this process's environment, from which every variable naming
    // a display or a Qt platform is removed first; XDG_RUNTIME_DIR is a
    // fresh folder of the run's unless given here.
    std::vector<std::string> environment;
    int closedDescriptor = -1;  // 0, 1 or 2 to start it with that one closed
};

struct ProgramOutcome {
    bool finished = false;  // ended by itself within the time allowed
    bool signalled = false;
    int status = -1;  // exit status, or the signal's number
    std::string output;
    std::string errors;
};

// Standard input is an empty pipe, standard output and error are collected;
// a program that does not end within `seconds` is killed.
ProgramOutcome RunProgram(const ProgramRun& run, int seconds = 30);
