# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers the Python tests of the game share: skipping, checks, polls, AT-SPI."""

import os
import sys
import time

# CTest's SKIP_RETURN_CODE for these tests.
SKIP = 77


class Failure(Exception):
    pass


def cannot_run(why):
    """Ends the test as not run (77), or as failed under CI=true, where
    everything it needs must be there."""
    if os.environ.get("CI") == "true":
        print(f"FAILED: cannot run under CI=true: {why}", file=sys.stderr)
        sys.exit(1)
    print(f"SKIPPED: {why}", file=sys.stderr)
    sys.exit(SKIP)


def check(condition, what):
    if not condition:
        raise Failure(what)


def dictionary_bytes(table):
    """A dictionary file of `table`'s entries (hint: word), as the game reads it."""
    entries = "".join(f"{word}-{hint}$\r\n" for hint, word in table.items())
    return (entries + "!").encode("cp1251")


def wait_for(what, probe, pump, timeout, step):
    """Calls `pump` then `probe` every `step` seconds until `probe` returns
    something true, which it returns; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump()
        value = probe()
        if value:
            return value
        time.sleep(step)
    raise Failure(f"timed out waiting for {what}")


def wait_for_session_name(name, timeout):
    """Waits until `name` has an owner on the session bus: a reader that asks
    before the accessibility bus is up finds no applications, ever."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                              None, Gio.DBusCallFlags.NONE, -1, None)
        if reply.unpack()[0]:
            return
        time.sleep(0.05)
    raise Failure(f"{name} never appeared on the session bus")


def glib_pump():
    """A function that runs what GLib's default context has pending: the
    accessibility bus's replies and events reach a reader only so."""
    from gi.repository import GLib
    context = GLib.MainContext.default()

    def pump():
        while context.iteration(False):
            pass
    return pump


def find(node, predicate):
    """The first accessible in `node`'s tree, `node` first and depth first,
    that satisfies `predicate`, or None."""
    if predicate(node):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found = find(child, predicate)
            if found is not None:
                return found
    return None


def press(node):
    """Clicks the accessible `node` by its press action, as a screen reader does."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{node.name!r} has no press action: {names}")
    action.doAction(names.index("Press"))


def run(main):
    """Ends the script with `main`'s status; a Failure that escapes it fails
    the test with its message."""
    try:
        sys.exit(main())
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
