#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A .tvl file as a desktop meets it, on the X server that
tests/desktop/with-display.sh starts (DISPLAY).

  file-type-test.py CMAKE BUILD_DIR CONFIG APP_ID

The project is installed into a HOME of the test's own, under ~/.local as a
user's own install would be, and the desktop's caches are made there with
update-mime-database and update-desktop-database. Then xdg-mime must find a
.tvl file to be application/x-trivulya-dictionary and the game's menu entry
its default, and `gio open` on one must start the game on that dictionary:
its window up on the accessibility bus and, after «Дать слово», the hint of
the file's one entry shown. When the game is closed, its private folder must
be gone.

Exits 77 when something it needs is missing, which CTest counts as not run;
under CI=true it fails instead.
"""

import functools
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The helpers the Python tests share, found from this script's folder whatever
# the working directory; no compiled copy of them is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "support"))
import testkit  # noqa: E402
from testkit import cannot_run, check, dictionary_bytes, find, press  # noqa: E402

TYPE = "application/x-trivulya-dictionary"
ACCESSIBILITY_BUS = "/usr/libexec/at-spi-bus-launcher"
TIMEOUT = 30
HINT = "Живёт в будке и лает"
WORD = "собака"


def output(command, env):
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=120)
    check(result.returncode == 0,
          f"{' '.join(command)}: status {result.returncode}: {result.stderr.decode()}")
    return result.stdout.decode().strip()


def install(cmake, build, config, home, app_id):
    """Installs into ~/.local and points the menu entry at that install."""
    prefix = os.path.join(home, ".local")
    subprocess.run([cmake, "--install", build, "--prefix", prefix, "--config", config],
                   check=True, stdout=subprocess.DEVNULL)
    share = os.path.join(prefix, "share")
    entry = os.path.join(share, "applications", app_id + ".desktop")
    check(os.path.isfile(entry), f"no menu entry {entry}")
    check(os.path.isfile(os.path.join(share, "mime", "packages", app_id + ".xml")),
          "no file type installed in share/mime/packages")
    # The entry holds the paths of the configured prefix; the staged install
    # is elsewhere. Only those two values change.
    launcher = os.path.join(prefix, "bin", "trivulya")
    if not os.path.exists(launcher):
        launcher = os.path.join(prefix, "games", "trivulya")
    with open(entry, encoding="utf-8") as f:
        text = f.read()
    check(re.search(r"^Exec=\S+ %f$", text, re.M), "the entry's Exec does not take %f")
    check(re.search(r"^MimeType=(.*;)?" + re.escape(TYPE) + ";", text, re.M),
          f"the entry's MimeType does not list {TYPE}")
    text = re.sub(r"^Exec=\S+ %f$", lambda _: f'Exec="{launcher}" %f', text, flags=re.M)
    text = re.sub(r"^Path=.*$", lambda _: "Path=" + os.path.join(share, "trivulya"), text,
                  flags=re.M)
    with open(entry, "w", encoding="utf-8") as f:
        f.write(text)
    return share


wait_for = functools.partial(testkit.wait_for, timeout=TIMEOUT, step=0.05)


def inside(home, share, app_id):
    """Runs under dbus-run-session with the environment set up by main."""
    env = os.environ.copy()
    dictionary = os.path.join(home, "Мои словари", "собаки и кошки.tvl")
    os.makedirs(os.path.dirname(dictionary))
    with open(dictionary, "wb") as f:
        f.write(dictionary_bytes({HINT: WORD}))
    original = open(dictionary, "rb").read()

    output(["update-mime-database", os.path.join(share, "mime")], env)
    output(["update-desktop-database", os.path.join(share, "applications")], env)
    found = output(["xdg-mime", "query", "filetype", dictionary], env)
    check(found == TYPE, f"xdg-mime says a .tvl file is {found!r}, not {TYPE}")
    default = output(["xdg-mime", "query", "default", TYPE], env)
    check(default == app_id + ".desktop", f"xdg-mime's default for {TYPE} is {default!r}")
    print(f"ok   xdg-mime: {found}, opened with {default}")

    bus_log = open(os.path.join(home, "bus.log"), "w")
    bus = subprocess.Popen([ACCESSIBILITY_BUS], env=env, stdout=bus_log, stderr=bus_log)
    try:
        testkit.wait_for_session_name("org.a11y.Bus", TIMEOUT)
        import pyatspi
        pump = testkit.glib_pump()

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.childCount and \
                        app.getChildAtIndex(0).name == "Тривуля":
                    return app
            return None

        # A second try only when the game itself said it could not reach the
        # X server: seen (rarely) when other suites run their X servers on the
        # same machine at the same time, never with this one alone.
        for attempt in (1, 2):
            log = open(os.path.join(home, f"gio-{attempt}.log"), "w+")
            opened = subprocess.run(["gio", "open", dictionary], env=env, stdout=log,
                                    stderr=log, timeout=60)
            check(opened.returncode == 0, f"gio open: status {opened.returncode}")
            try:
                app = wait_for("the game's window on the accessibility bus", application, pump)
                break
            except testkit.Failure:
                # What gio and the launcher it started said, and what the bus holds.
                log.seek(0)
                said = log.read()
                print("gio open and the game said:\n" + said, file=sys.stderr)
                desktop = pyatspi.Registry.getDesktop(0)
                names = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
                print(f"applications on the bus: {names}", file=sys.stderr)
                if attempt == 2 or "не удалось открыть окно игры" not in said:
                    raise
                print("the game could not reach the X server: once more", file=sys.stderr)
        window = app.getChildAtIndex(0)
        pid = app.get_process_id()

        def named(name):
            node = find(window, lambda n: n.name == name and n.getRoleName() == "push button")
            check(node is not None, f"no button {name!r} in the window")
            return node

        hint = find(window, lambda n: n.getRoleName() == "label" and n.description == "Подсказка")
        check(hint is not None, "no label is the hint")
        press(named("Дать слово"))
        shown = wait_for("a hint", lambda: hint.name, pump)
        check(shown == HINT, f"the hint shown is {shown!r}, not the file's {HINT!r}")
        print(f"ok   gio open: the game shows the file's hint «{shown}»")

        # The game runs in its launcher's private folder, which goes with it.
        folder = os.readlink(f"/proc/{pid}/cwd")
        runtime = os.environ["XDG_RUNTIME_DIR"]
        check(os.path.dirname(folder) == runtime and
              os.path.basename(folder).startswith("trivulya."),
              f"the game runs in {folder}, not a private folder in {runtime}")
        press(named("Выход"))
        wait_for("the private folder to go", lambda: not os.path.exists(folder), pump)
        check(not [n for n in os.listdir(runtime) if n.startswith("trivulya.")],
              f"left in {runtime}: {os.listdir(runtime)}")
        check(open(dictionary, "rb").read() == original, "the player's file was changed")
        print("ok   the game closed: its folder is gone, the file untouched")
    finally:
        bus.terminate()
        bus.wait()
        bus_log.close()


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "inside":
        inside(sys.argv[2], os.path.join(sys.argv[2], ".local", "share"), sys.argv[3])
        return 0
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    cmake, build, config, app_id = sys.argv[1:]
    if not os.environ.get("DISPLAY"):
        cannot_run("no X server: run it under tests/desktop/with-display.sh x11")
    for program in ("update-mime-database", "update-desktop-database", "xdg-mime", "gio",
                    "dbus-run-session"):
        if shutil.which(program) is None:
            cannot_run(f"{program} is not installed")
    if not os.access(ACCESSIBILITY_BUS, os.X_OK):
        cannot_run(f"{ACCESSIBILITY_BUS} is missing (at-spi2-core)")
    try:
        import pyatspi  # noqa: F401
    except ImportError as e:
        cannot_run(f"pyatspi cannot be imported by {sys.executable}: {e}")

    with tempfile.TemporaryDirectory(prefix="trivulya-file-type-") as home:
        share = install(cmake, build, config, home, app_id)
        run = os.path.join(home, "run")
        os.makedirs(run, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI_", "XDG_", "QT_", "WAYLAND_"))}
        # GNOME's way: xdg-mime asks gio, which reads the caches made here.
        env.update(HOME=home, XDG_DATA_HOME=share, XDG_DATA_DIRS="/usr/share",
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=run,
                   XDG_CURRENT_DESKTOP="GNOME", TMPDIR=home, LC_ALL="C.UTF-8",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   # Qt's own reasons, in the log shown when the window never comes.
                   QT_DEBUG_PLUGINS="1")
        result = subprocess.run(["dbus-run-session", "--", sys.executable,
                                 os.path.abspath(__file__), "inside", home, app_id],
                                env=env, timeout=300)
        if result.returncode != 0:
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    testkit.run(main)
