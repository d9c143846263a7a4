// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the game can reach a display before Qt is asked for one: without
// one Qt aborts with a core file and a message in English.
#pragma once

#include <string>

// Why the window system that Qt is going to use (the -platform argument,
// else QT_QPA_PLATFORM, else X11 and, in a Wayland session, Wayland) cannot
// be reached, in Russian; empty when it can, or when the platform needs no
// display (offscreen, minimal and the like). A connection it made to an X
// server stays open until ReleaseDisplayConnection.
std::string DisplayProblem(int argc, char** argv);

// Prints "нет графического дисплея: <problem>" as one line on standard error.
void ReportNoDisplay(const std::string& problem);

// From here until the application object exists, a fatal error of Qt (a
// platform it could not start after all) is reported as no display and ends
// the program with status 1 instead of an abort.
void ExitQuietlyOnPlatformFailure();

// Qt's own handling of messages again, once the application object exists.
void EndPlatformFailureHandling();

// Closes the connection to the X server that DisplayProblem keeps open, once
// Qt has its own; does nothing when there is none.
void ReleaseDisplayConnection();
