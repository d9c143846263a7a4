#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game as a screen reader meets it, on the X server that
tests/desktop/with-display.sh starts for it (DISPLAY).

  screen-reader-test.py play GAME
      Under its own session bus and accessibility bus (AT-SPI), plays two
      rounds by the keys' press actions alone and reads after every guess what
      the board says, and the result box at the end of each round.

  screen-reader-test.py no-bus GAME WINDOW_TESTS
      Without an accessibility bus (none at all, or a session bus that has
      none) the game starts, plays and ends as before and says nothing.

Exits 77 when something it needs is missing, which CTest counts as not run;
under CI=true it fails instead.
"""

import functools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The helpers these tests share, found beside this script's folder whatever
# the working directory; no compiled copy of them is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import testkit  # noqa: E402
from testkit import (Failure, cannot_run, check, dictionary_bytes, find,  # noqa: E402
                     press)

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# The fixture: a word with repeated letters to win and a short one to lose.
WORDS = {"Звонит на башне": "колокол", "Усатая рыба": "сом"}
MISSES = "бвгдежзинп"  # ten letters in neither word
TIMEOUT = 30  # seconds to wait for anything the game does


def base_environment(folder):
    """An environment that writes only into `folder` and finds no bus by itself."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("DBUS_", "AT_SPI_", "QT_", "DISPLAY", "WAYLAND_"))}
    run = os.path.join(folder, "run")
    os.makedirs(run, mode=0o700)
    env.update(HOME=folder, XDG_RUNTIME_DIR=run, XDG_CACHE_HOME=os.path.join(folder, "cache"),
               XDG_CONFIG_HOME=os.path.join(folder, "config"), TMPDIR=folder,
               QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    # In the sanitizer build: Qt's X11 platform leaves libdbus's buffer of a
    # failed connection behind, which is no leak of the game's.
    suppressions = os.path.join(folder, "lsan.supp")
    with open(suppressions, "w") as f:
        f.write("leak:libdbus-1.so\n")
    env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"),
                                                 "suppressions=" + suppressions,
                                                 "print_suppressions=0"]))
    return env


# ---------------------------------------------------------------------------
# play: a round won and a round lost through AT-SPI


wait_for = functools.partial(testkit.wait_for, timeout=TIMEOUT, step=0.02)


BOARD = re.compile(r"^(?:слова нет|слово из (\d+) (?:буквы|букв): ([^;]*))"
                   r"(?:; (?:промахов нет|промахов (\d+) из 10|промахи: ([^(]*) \((\d+) из 10\)))?$")


def read_board(text):
    """The slots, the misses and the miss count the board's text tells."""
    m = BOARD.match(text)
    check(m, f"the board says something unreadable: {text!r}")
    slots = m.group(2).split(" ") if m.group(2) else []
    check(len(slots) == int(m.group(1) or 0), f"slot count and slots disagree: {text!r}")
    misses = m.group(4).split(", ") if m.group(4) else []
    return slots, misses, int(m.group(3) or m.group(5) or 0)


def play(game, folder):
    env = os.environ.copy()
    launcher_log = open(os.path.join(folder, "launcher.log"), "w")
    launcher = subprocess.Popen([LAUNCHER], env=env, stdout=launcher_log, stderr=launcher_log)
    game_process = None
    try:
        testkit.wait_for_session_name("org.a11y.Bus", TIMEOUT)
        import pyatspi
        from gi.repository import GLib
        pump = testkit.glib_pump()

        # Registered before the game starts, so that it sends these events
        # from the first.
        told = []  # the board's descriptions, as its change events came
        def on_description(event):
            if event.source is not None and event.source.name == "Игровое поле":
                told.append(event.any_data if isinstance(event.any_data, str)
                            else event.source.description)
        pyatspi.Registry.registerEventListener(on_description,
                                               "object:property-change:accessible-description")

        play_folder = os.path.join(folder, "game")
        os.makedirs(play_folder)
        with open(os.path.join(play_folder, "descriptor.tvl"), "wb") as f:
            f.write(dictionary_bytes(WORDS))
        log = open(os.path.join(folder, "game.log"), "w+")
        game_process = subprocess.Popen([game], cwd=play_folder, stderr=log, stdout=log,
                                        env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == game_process.pid:
                    return app
            return None

        app = wait_for("the game on the accessibility bus", application, pump)
        check(app.name == "Тривуля", f"the application is named {app.name!r}")
        window = wait_for("the game's window", lambda: app.childCount and app.getChildAtIndex(0), pump)
        check(window.name == "Тривуля", f"window named {window.name!r}")

        def named(name, role=None):
            node = find(window, lambda n: n.name == name and (role is None or n.getRoleName() == role))
            check(node is not None, f"nothing named {name!r} ({role}) in the window")
            return node

        board = named("Игровое поле", "canvas")
        panel = named("Экранная клавиатура")
        named("Выход", "push button")
        give = named("Дать слово", "push button")
        hint = find(window, lambda n: n.getRoleName() == "label" and n.description == "Подсказка")
        check(hint is not None, "no label is the hint")
        check(board.description == "слова нет", f"empty board says {board.description!r}")

        def key(letter):
            node = find(panel, lambda n: n.name == letter.upper() and n.getRoleName() == "push button")
            check(node is not None, f"no key {letter.upper()}")
            return node

        def result_box():
            for i in range(app.childCount):
                node = app.getChildAtIndex(i)
                try:
                    if node is not None and node.getRoleName() in ("alert", "dialog"):
                        return node
                except GLib.GError:
                    continue  # a box that closed while it was being read is gone
            return None

        def answer(expected, last):
            box = wait_for(f"the box «{expected}»", result_box, pump)
            text = find(box, lambda n: n.getRoleName() == "label" and n.name)
            check(text is not None and text.name == expected,
                  f"the box says {text and text.name!r}, not «{expected}»")
            check(box.name == "Тривуля", f"the box is titled {box.name!r}")
            ok = find(box, lambda n: n.getRoleName() == "push button")
            check(ok is not None, "the box has no button")
            press(ok)
            if last:  # the window closes after the last entry's box
                wait_for("the game to end", lambda: game_process.poll() is not None, pump)
            else:
                wait_for("the box to close", lambda: result_box() is None, pump)

        def guess(letter, word, guessed, missed):
            """Presses `letter` and checks what the board then says."""
            was = board.description
            press(key(letter))
            guessed.add(letter)
            if letter not in word:
                missed.append(letter)
            finished = set(word) <= guessed or len(missed) == 10
            now = wait_for(f"the board after {letter}",
                           lambda: board.description != was and board.description, pump)
            slots, misses, count = read_board(now)
            check(len(slots) == len(word), f"{len(slots)} slots for {word}: {now!r}")
            for p, c in enumerate(word):
                expected = c if c in guessed else "_"
                check(slots[p] == expected, f"slot {p} says {slots[p]!r}, not {expected!r}: {now!r}")
            check(count == len(missed), f"{count} misses told, {len(missed)} made: {now!r}")
            # The tenth miss is never written.
            check(misses == missed[:9], f"misses told {misses}, made {missed}: {now!r}")
            # One change event for the whole guess, carrying where it ended.
            heard(now, f"the guess {letter}")
            return finished

        def heard(text, what):
            wait_for(f"the change event of {what}", lambda: told, pump)
            pump()
            check(told == [text], f"events of {what}: {told}, the board says {text!r}")
            del told[:]

        def play_round(win, last):
            text = wait_for("a hint", lambda: hint.name, pump)
            check(text in WORDS, f"hint {text!r} is not in the fixture")
            word = WORDS[text]
            fresh = f"слово из {len(word)} букв: " + " ".join("_" * len(word)) + "; промахов нет"
            wait_for("a fresh board", lambda: board.description == fresh, pump)
            # However many drawing calls a round start makes, one event.
            heard(fresh, f"the start of {word}")
            guessed, missed = set(), []
            letters = MISSES[0] + "".join(dict.fromkeys(word)) if win else MISSES
            for letter in letters:
                if guess(letter, word, guessed, missed):
                    break
            else:
                raise Failure(f"the round of {word} did not end")
            answer("Проздравляем-с" if win else "Капут!!!", last)
            return text

        press(give)
        first = play_round(win=True, last=False)
        # The other word follows on the automatic path; after it, the game ends.
        second = play_round(win=False, last=True)
        check({first, second} == set(WORDS), f"played {first!r} and {second!r}")
        status = game_process.wait(timeout=TIMEOUT)
        check(status == 0, f"the game ended with status {status}")
        game_process = None
    except Failure:
        if game_process is not None:
            log.seek(0)
            sys.stderr.write("game output:\n" + log.read())
        raise
    finally:
        if game_process is not None:
            game_process.kill()
            game_process.wait()
        launcher.terminate()
        launcher.wait()
        launcher_log.close()


# ---------------------------------------------------------------------------
# no-bus: the game as before without an accessibility bus

SESSION_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


# The window tests run without a bus, each by its name: a case renamed or gone
# fails the run instead of leaving it empty.
WINDOW_CASES = [
    "WonRoundByClicks",
    "LostRoundByClicks",
    "ScreenReaderPressesTakeEffectAfterTheirReplyAndOnlyOnceThePanelIsOpen",
    "ScreenReaderPressesAreRefusedWhileAResultBoxIsOpen",
]


def cases_run(report):
    """The names of the cases that GoogleTest's JSON report says ran and passed."""
    with open(report, encoding="utf-8") as f:
        data = json.load(f)
    os.remove(report)
    return {case["name"] for suite in data.get("testsuites", []) for case in suite["testsuite"]
            if case.get("status") == "RUN" and case.get("result") == "COMPLETED"
            and not case.get("failures")}


def quiet_run(what, command, cwd, env):
    """Runs `command` to its end; it must succeed and print nothing on stderr."""
    result = subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=120)
    check(result.returncode == 0,
          f"{what}: status {result.returncode}\n{result.stdout.decode()}{result.stderr.decode()}")
    check(result.stderr == b"", f"{what} said: {result.stderr.decode()}")


def no_bus(game, window_tests, folder, env, display):
    # A session bus that has no accessibility bus on it and none to start.
    config = os.path.join(folder, "session.conf")
    with open(config, "w") as f:
        f.write(SESSION_CONFIG.format(folder=folder))
    daemon_log = open(os.path.join(folder, "dbus.log"), "w")
    daemon = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork",
                               "--print-address=1"], stdout=subprocess.PIPE,
                              stderr=daemon_log, env=env)
    try:
        address = daemon.stdout.readline().decode().strip()
        check(address, "the private session bus did not start")
        cases = [("no bus at all", {}),
                 ("a session bus without an accessibility bus",
                  {"DBUS_SESSION_BUS_ADDRESS": address})]
        empty = os.path.join(folder, "empty")
        os.makedirs(empty)
        for name, extra in cases:
            for always_on in (None, "1"):
                case = dict(env, DISPLAY=display, **extra)
                if always_on:
                    case["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = always_on
                label = name + (", accessibility forced on" if always_on else "")
                # Without a dictionary it shows its window and ends at once.
                quiet_run(f"the game, {label}", [game], empty, case)
                # Rounds won and lost by clicks on the real window, and by
                # the press actions a screen reader would use.
                report = os.path.join(folder, "window-tests.json")
                quiet_run(f"rounds played, {label}",
                          [window_tests, "--gtest_brief=1",
                           "--gtest_filter=" + ":".join("WindowTest." + c for c in WINDOW_CASES),
                           "--gtest_output=json:" + report],
                          folder, case)
                ran = cases_run(report)
                check(ran == set(WINDOW_CASES),
                      f"rounds played, {label}: ran {sorted(ran)}, not {sorted(WINDOW_CASES)}")
    finally:
        daemon.terminate()
        daemon.wait()
        daemon_log.close()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("play", "no-bus", "play-inside"):
        print(__doc__, file=sys.stderr)
        return 2
    mode = sys.argv[1]
    programs = [os.path.abspath(p) for p in sys.argv[2:]]
    if mode == "play-inside":
        # Run by the "play" mode under dbus-run-session, with the display set.
        play(programs[0], os.environ["TRIVULYA_TEST_FOLDER"])
        return 0

    display = os.environ.get("DISPLAY", "")
    if not display:
        cannot_run("no X server: run it under tests/desktop/with-display.sh x11")
    needs = ["dbus-daemon"] + (["dbus-run-session"] if mode == "play" else [])
    for program in needs:
        if shutil.which(program) is None:
            cannot_run(f"{program} is not installed")
    if mode == "play":
        if not os.access(LAUNCHER, os.X_OK):
            cannot_run(f"{LAUNCHER} is missing (at-spi2-core)")
        try:
            import pyatspi  # noqa: F401
        except ImportError as e:
            cannot_run(f"pyatspi cannot be imported by {sys.executable}: {e}")

    with tempfile.TemporaryDirectory(prefix="trivulya-a11y-") as folder:
        env = base_environment(folder)
        try:
            if mode == "no-bus":
                no_bus(programs[0], programs[1], folder, env, display)
            else:
                inside = dict(env, DISPLAY=display, TRIVULYA_TEST_FOLDER=folder)
                result = subprocess.run(["dbus-run-session", "--", sys.executable,
                                         os.path.abspath(__file__), "play-inside", programs[0]],
                                        env=inside, timeout=300)
                if result.returncode != 0:
                    return 1
        except Failure as e:
            print(f"FAILED: {e}", file=sys.stderr)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    testkit.run(main)
