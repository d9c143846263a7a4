#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind player's rounds with the screen reader Orca itself, on the X server
that tests/desktop/with-display.sh starts for it (DISPLAY).

  orca-test.py run GAME

Under a session bus and an accessibility bus of its own, with a window manager,
speech-dispatcher and Orca (speech to ALSA's null device), it plays as a blind
player would, with keys sent by xdotool: Space on «Дать слово», flat review to
a key, KP_/ to click it, Return on the result box. What Orca says it reads from
Orca's debug file (its lines «SPEECH OUTPUT: '…'») and holds it to the board at
each step. Everything it starts, it stops; everything it writes is in its own
temporary folder.

Exits 77 when something it needs is missing, which CTest counts as not run;
under CI=true it fails instead.
"""

import functools
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The helpers these tests share, found beside this script's folder whatever
# the working directory; no compiled copy of them is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import testkit  # noqa: E402
from testkit import Failure, cannot_run, check, dictionary_bytes  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# One entry per round, played in whichever order the game deals them: a win
# with a repeated letter and a miss, and a loss.
WORDS = {"Звонит на башне": "колокол", "Усатая рыба": "сом"}
WIN_LETTERS = "бкол"  # a miss, then every letter of колокол
LOSE_LETTERS = "бвгдежзинп"  # ten letters not in сом
TIMEOUT = 30  # seconds to wait for anything Orca or the game does
RUN_TIMEOUT = 270  # seconds for the whole run, inside CTest's 300

KEY_ROWS = ["АБВГДЕЖЗ", "ИКЛМНОПР", "СТУФХЦЧШ", "ЩЪЫЬЭЮЯ"]

# Orca reads its debug file only as it flushes it; this makes every line
# reach the file as it is written, so the test can follow it. Orca loads the
# module from its settings folder.
CUSTOMIZATIONS = """\
from orca import debug
if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)
"""

# Orca asks `pgrep -x orca` whether it already runs for this user and refuses
# to start if it does: another run of this test, on the same machine, is no
# other Orca of this player's. The test's own folder puts this first on PATH.
PGREP = """#!/bin/sh
exit 1
"""


SPEECHD_SETTINGS = """
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
"""


class Speech:
    """What Orca has said, read from its debug file as it grows."""

    # The utterance, then perhaps its voice and its voice settings.
    LINE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\s*voice=\w+)?\s*(?:\[?\{.*\}\]?)?\s*$")

    def __init__(self, path, alive):
        self.path = path
        self.alive = alive  # raises if Orca or the game has gone
        self.heard = []  # every utterance so far
        self.read = 0  # how many of them a step has taken
        self.offset = 0
        self.partial = b""

    def _poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        lines = (self.partial + data).split(b"\n")
        self.partial = lines.pop()
        for line in lines:
            m = self.LINE.search(line.decode("utf-8", "replace"))
            if m:
                self.heard.append(m.group(1))

    def wait(self, what, predicate):
        """Waits until something said since the last take satisfies
        `predicate`; returns it and takes everything up to it."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            self._poll()
            for i in range(self.read, len(self.heard)):
                if predicate(self.heard[i]):
                    self.read = i + 1
                    return self.heard[i]
            if time.monotonic() > deadline:
                raise Failure(f"Orca never said {what}; it said: {self.heard[self.read:]}")
            self.alive()
            time.sleep(0.05)

    def wait_all(self, what, predicates):
        """Waits until each of `predicates` is satisfied by something said
        since the last take, in any order; returns what satisfied each and
        takes everything up to the last of them."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            self._poll()
            found, last = [], self.read
            for predicate in predicates:
                i = next((i for i in range(self.read, len(self.heard))
                          if predicate(self.heard[i])), None)
                if i is None:
                    break
                found.append(self.heard[i])
                last = max(last, i + 1)
            else:
                self.read = last
                return found
            if time.monotonic() > deadline:
                raise Failure(f"Orca never said {what}; it said: {self.heard[self.read:]}")
            self.alive()
            time.sleep(0.05)

    def wait_for(self, text):
        return self.wait(f"«{text}»", lambda said: said == text)


class Processes:
    """Every process the test starts, each in a process group of its own, so
    that stopping it stops what it started too."""

    def __init__(self, folder):
        self.folder = folder
        self.started = []
        self.pid_files = []  # of daemons started on the test's behalf

    def start(self, name, command, **kwargs):
        log = open(os.path.join(self.folder, name + ".log"), "w")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
        log.close()
        self.started.append((name, process))
        return process

    def log(self, name):
        with open(os.path.join(self.folder, name + ".log"), errors="replace") as f:
            return f.read()

    def stop_all(self):
        for name, process in reversed(self.started):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for name, process in reversed(self.started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            # Whatever it left behind in its group.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        # Only while its command line still names the test's folder: a pid
        # file left behind may by now name someone else's process.
        for pid_file in self.pid_files:
            try:
                with open(pid_file) as f:
                    pid = int(f.read().strip())
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if self.folder.encode() in f.read():
                        os.kill(pid, signal.SIGTERM)
            except (OSError, ValueError):
                pass


wait_until = functools.partial(testkit.wait_for, pump=lambda: None, timeout=TIMEOUT, step=0.05)


APP_NAME = "Тривуля"


def plural(count, one, few, many):
    if count % 100 in (11, 12, 13, 14):
        return many
    return {1: one, 2: few, 3: few, 4: few}.get(count % 10, many)


def not_key_echo(said):
    # Orca names each key typed («space », «slash »), with a space after it.
    return not said.endswith(" ")


class Player:
    """Plays by ear: every key it presses, it checks what Orca says to it."""

    def __init__(self, speech):
        self.speech = speech
        self.reviewing = False

    def said(self, key_name, expected, what):
        key(key_name)
        heard = self.speech.wait(what, not_key_echo)
        check(heard == expected, f"{what}: Orca said {heard!r}, the board shows {expected!r}")

    def notice(self, what, text):
        """Waits for the game's notification `text`, which Orca speaks unasked."""
        self.speech.wait(f"the notification «{text}» ({what})",
                         lambda said: said == "notification " + text)

    def review_line(self, key_name):
        key(key_name)
        return self.speech.wait("a line of the window", not_key_echo)

    def start_review(self):
        """Flat review from the focused «Дать слово», on a fresh reading of the
        window: Orca keeps what it read until the review is left."""
        if self.reviewing:
            key("KP_Subtract")
            self.speech.wait_for("Leaving flat review.")
        check(self.review_line("KP_Up") == "Дать слово", "flat review starts elsewhere")
        self.reviewing = True

    def read_board(self, board_line):
        """Reviews down to the word row and holds it to `board_line`."""
        self.start_review()
        check(self.review_line("KP_Page_Up") == self.hint, "the hint is not under the button")
        line = self.review_line("KP_Page_Up")
        check(line == board_line, f"flat review reads the board as {line!r}, not {board_line!r}")

    def press(self, letter):
        """Goes on down to the key of `letter` and clicks it (KP_/)."""
        row = next(r for r in KEY_ROWS if letter.upper() in r)
        shown = " ".join(row) + (" Выход" if row == KEY_ROWS[-1] else "")
        for _ in range(len(KEY_ROWS) + 1):
            line = self.review_line("KP_Page_Up")
            if line == shown:
                break
        else:
            raise Failure(f"flat review never reached the keys {shown!r}")
        self.said("KP_Begin", row[0], "the first key of the row")
        for column in range(1, row.index(letter.upper()) + 1):
            self.said("KP_Right", row[column], "the next key")
        key("KP_Divide")

    def play_round(self, after_a_box):
        """Plays the round just started: a win for колокол, a loss for сом.
        After a result box, the window gets its focus back as well, which Orca
        tells in an order of its own."""
        hint = lambda said: said.startswith("notification Подсказка: ")
        if after_a_box:
            said, _ = self.speech.wait_all("the next round's hint and the focus back",
                                           [hint, lambda said: said == "Дать слово push button."])
        else:
            said = self.speech.wait("the round's hint", hint)
        m = re.fullmatch(r"notification Подсказка: (.*)\. В слове (\d+) (\w+)\.", said)
        check(m and m.group(1) in WORDS, f"the round starts with {said!r}")
        self.hint = m.group(1)
        word = WORDS[self.hint]
        count = len(word)
        check(int(m.group(2)) == count and m.group(3) == plural(count, "буква", "буквы", "букв"),
              f"{said!r} for a word of {count} letters")
        self.reviewing = False  # a new round follows a closed box, or the button
        win = word == "колокол"
        guessed, missed = set(), []
        for letter in WIN_LETTERS if win else LOSE_LETTERS:
            row = " ".join(c if c in guessed else "_" for c in word)
            if missed:
                board = f"{row} промахи: {', '.join(missed)} ({len(missed)} из 10)"
            else:
                board = f"{row} промахов нет"
            self.read_board(board)
            self.press(letter)
            guessed.add(letter)
            capital = letter.upper()
            if letter in word:
                row = " ".join(c if c in guessed else "_" for c in word)
                self.notice(f"the hit {capital}", f"{capital} — есть: {row}.")
            else:
                missed.append(letter)
                listed = ", ".join(missed)
                text = f"{capital} — промах. Промахи: {listed} ({len(missed)} из 10)"
                left = 10 - len(missed)
                if left == 1:
                    text += ". Следующий промах — и раунд проигран"
                elif left:
                    text += f". Ещё {left} {plural(left, 'промах', 'промаха', 'промахов')} — и раунд проигран"
                self.notice(f"the miss {capital}", text + ".")
            if set(word) <= guessed or len(missed) == 10:
                break
        result = "Проздравляем-с" if win else "Капут!!!"
        self.speech.wait(f"the result «{result}»", lambda said: said.startswith(result))
        key("Return")
        return self.hint


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=TIMEOUT)


def play(game, folder):
    env = os.environ.copy()
    processes = Processes(folder)
    game_process = None
    speech = None
    try:
        processes.start("at-spi-bus-launcher", [LAUNCHER, "--launch-immediately"], env=env)
        testkit.wait_for_session_name("org.a11y.Bus", TIMEOUT)
        processes.start("openbox", ["openbox", "--sm-disable"], env=env)
        wait_until("the window manager",
                   lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                   .stdout.count(b"window id") > 0)

        # Speech through a server of the test's own, in the foreground so that
        # it stops with the test (one Orca starts stays behind), with settings
        # that play through ALSA, to the null device, with espeak-ng alone:
        # the usual ones try PulseAudio first, and a speech server without
        # sound keeps Orca waiting. They are the user's settings, at the usual
        # socket, so that should the server end, the one Orca starts in its
        # place speaks the same way.
        run = env["XDG_RUNTIME_DIR"]
        socket = os.path.join(run, "speech-dispatcher", "speechd.sock")
        settings = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", settings, symlinks=True)
        with open(os.path.join(settings, "speechd.conf"), "a") as f:
            f.write(SPEECHD_SETTINGS)
        speechd_logs = os.path.join(folder, "speechd-logs")
        os.makedirs(speechd_logs)
        processes.start("speech-dispatcher",
                        ["speech-dispatcher", "--run-single", "--communication-method",
                         "unix_socket", "--socket-path", "default", "--timeout", "0",
                         "--config-dir", settings, "--log-dir", speechd_logs], env=env)
        processes.pid_files.append(
            os.path.join(run, "speech-dispatcher", "pid", "speech-dispatcher.pid"))
        wait_until("speech-dispatcher", lambda: os.path.exists(socket))

        orca_folder = os.path.join(folder, "orca")
        os.makedirs(orca_folder)
        debug_file = os.path.join(orca_folder, "debug.out")
        orca = processes.start("orca", ["orca", "--debug-file=" + debug_file], env=env)

        def alive():
            check(orca.poll() is None, f"Orca ended with status {orca.returncode}")
            if game_process is not None:
                check(game_process.poll() is None or game_process.returncode == 0,
                      f"the game ended with status {game_process.returncode}")

        speech = Speech(debug_file, alive)
        speech.wait_for("Screen reader on.")

        play_folder = os.path.join(folder, "game")
        os.makedirs(play_folder)
        with open(os.path.join(play_folder, "descriptor.tvl"), "wb") as f:
            f.write(dictionary_bytes(WORDS))
        game_process = processes.start("game", [game], cwd=play_folder, env=env)
        speech.wait_for("Тривуля.")
        speech.wait_for("Дать слово push button.")
        with open(debug_file, errors="replace") as f:
            check(f"[application | {APP_NAME}]" in f.read(),
                  f"Orca does not know the game as «{APP_NAME}»")

        player = Player(speech)
        key("space")
        first = player.play_round(after_a_box=False)
        # The other word follows on the automatic path; after it, the game ends.
        second = player.play_round(after_a_box=True)
        check({first, second} == set(WORDS), f"played {first!r} and {second!r}")
        status = game_process.wait(timeout=TIMEOUT)
        check(status == 0, f"the game ended with status {status}")
    except Failure:
        if speech is not None:
            sys.stderr.write("Orca said, last:\n  " + "\n  ".join(speech.heard[-40:]) + "\n")
        for name, process in processes.started:
            if name in ("game", "orca", "speech-dispatcher"):
                state = "running" if process.poll() is None else f"ended, {process.returncode}"
                sys.stderr.write(f"{name} ({state}) output, last:\n"
                                 f"{processes.log(name)[-3000:]}\n")
        raise
    finally:
        processes.stop_all()
        # What Orca said, for whoever writes down what a player hears.
        transcript = os.environ.get("TRIVULYA_ORCA_TRANSCRIPT")
        if transcript and speech is not None:
            with open(transcript, "w") as f:
                f.write("\n".join(speech.heard) + "\n")


def run_once(game):
    """One session in a folder of its own: the run's status and what it wrote
    on standard error, which is passed on when it ends."""
    with tempfile.TemporaryDirectory(prefix="trivulya-orca-") as folder:
        home = os.path.join(folder, "home")
        run = os.path.join(folder, "run")
        bin_folder = os.path.join(folder, "bin")
        for d in (home, run, bin_folder):
            os.makedirs(d, mode=0o700)
        # No sound card: speech goes to ALSA's null device, without which Orca
        # waits for ever on its first words.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        data = os.path.join(home, ".local", "share")
        os.makedirs(os.path.join(data, "orca"))
        with open(os.path.join(data, "orca", "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        pgrep = os.path.join(bin_folder, "pgrep")
        with open(pgrep, "w") as f:
            f.write(PGREP)
        os.chmod(pgrep, 0o755)

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI_", "QT_", "XDG_", "SPEECHD_", "WAYLAND_"))}
        env.update(HOME=home, XDG_RUNTIME_DIR=run, XDG_DATA_HOME=data,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), TMPDIR=folder,
                   PATH=bin_folder + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
                   QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", LANG="C.UTF-8",
                   TRIVULYA_TEST_FOLDER=folder)
        # In the sanitizer build: when a screen reader is slow to answer a key
        # event, Qt's AT-SPI bridge drops the event it queued without freeing
        # it («QSpiApplication::keyEventError»), and Qt's X11 platform leaves
        # libdbus's buffer of a failed connection behind: no leaks of the game's.
        # The first has only Qt's own frames, so its library is named.
        suppressions = os.path.join(folder, "lsan.supp")
        with open(suppressions, "w") as f:
            f.write("leak:libdbus-1.so\nleak:QSpiApplication\nleak:libQt6Gui.so.6\n")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"),
                                                     "suppressions=" + suppressions,
                                                     "print_suppressions=0"]))
        errors = open(os.path.join(folder, "inside.err"), "w+")
        inside = subprocess.Popen(["dbus-run-session", "--", sys.executable,
                                   os.path.abspath(__file__), "play-inside", game],
                                  env=env, stdin=subprocess.DEVNULL, stderr=errors,
                                  start_new_session=True)
        try:
            status = inside.wait(timeout=RUN_TIMEOUT)
        except subprocess.TimeoutExpired:
            # The run stops what it started when it is told to end.
            os.killpg(inside.pid, signal.SIGTERM)
            try:
                inside.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(inside.pid, signal.SIGKILL)
                inside.wait()
            print("FAILED: the run did not end", file=sys.stderr)
            status = 1
        errors.seek(0)
        said = errors.read()
        errors.close()
        sys.stderr.write(said)
        return status, said


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("run", "play-inside"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, game = sys.argv[1], os.path.abspath(sys.argv[2])
    if mode == "play-inside":
        # Run by the "run" mode under dbus-run-session, with the display set.
        # Told to end, it still stops everything it started.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: told to end"))
        play(game, os.environ["TRIVULYA_TEST_FOLDER"])
        return 0

    display = os.environ.get("DISPLAY", "")
    if not display:
        cannot_run("no X server: run it under tests/desktop/with-display.sh x11")
    for program in ["dbus-run-session", "orca", "speech-dispatcher", "xdotool",
                    "openbox", "xprop"]:
        if shutil.which(program) is None:
            cannot_run(f"{program} is not installed")
    if not os.access(LAUNCHER, os.X_OK):
        cannot_run(f"{LAUNCHER} is missing (at-spi2-core)")
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"):
        cannot_run("speech-dispatcher's espeak-ng module is missing (speech-dispatcher-espeak-ng)")

    # speech-dispatcher sometimes dies by a signal of its own in ALSA's null
    # output, and Orca's speech goes with it: an outside fault, tried once
    # more in a fresh session. Any other failure is the test's.
    for attempt in (1, 2):
        status, said = run_once(game)
        if status == 0:
            break
        if attempt == 1 and re.search(r"speech-dispatcher \(ended, -\d+\)", said):
            print("speech-dispatcher ended by a signal: one more session", file=sys.stderr)
            continue
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    testkit.run(main)
