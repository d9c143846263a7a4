// SPDX-License-Identifier: GPL-3.0-or-later
// The game where Qt can start no window system. Qt tries the platforms it
// would (its -platform argument, QT_QPA_PLATFORM, the session's own) and,
// when none starts, warns in English and ends with a fatal message and an
// abort, which leaves a core file. While the application object is made, the
// game answers that fatal message itself: one Russian line and status 1.
#pragma once

// The one line, on standard error, when no window system could be started.
extern const char kNoDisplayMessage[];

// From here until EndPlatformFailureHandling, Qt's messages are held back. A
// fatal one (no platform started) prints kNoDisplayMessage as the only line
// and ends the program with status 1 instead of an abort; with
// QT_DEBUG_PLUGINS set, the messages held back come first, Qt's own reason
// among them.
void ExitQuietlyOnPlatformFailure();

// Qt's own handling of messages again, once the application object exists;
// the messages held back are handed to it, in their order.
void EndPlatformFailureHandling();
