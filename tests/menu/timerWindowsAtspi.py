#!/usr/bin/python3
"""Reads the companion's timer windows, and the menu a window opens, through AT-SPI, as a screen reader meets
them.

    timerWindowsAtspi.py PID [SECONDS]   one JSON object a line for each timer window of the program whose
                                         process id is PID: {"title", "x", "y", "width", "height", "text",
                                         "description"}
    timerWindowsAtspi.py menu PID X Y    right-clicks the screen at X, Y (xdotool) and prints one line for
                                         each item of the menu the program opens: its name, a tab, and
                                         "enabled" or "disabled"
    timerWindowsAtspi.py choose PID X Y NAME
                                         right-clicks there and chooses the item NAME of the menu

"title" is the window's name (the timer's title), "text" the time left it shows, "description" what the
window says of its state ("Paused", "Repeats: round 2"; its tool tip when it says nothing). Windows that
are not on the screen are not listed. Waits up to SECONDS (10) for the program to appear on the accessibility
bus.

A menu that pops up is no child of its program on the accessibility bus: a screen reader learns of it when it
shows, and so does this reader, which listens before it clicks. A click the program has not heard of yet (it
learns of the listener a moment later) is dismissed and made again, three times at most. Exit status: 0
done, 1 the program, its menu or the item was not found, 2 a usage error.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspiSupport import find_application  # noqa: E402

import pyatspi
from gi.repository import GLib

CLICK_TRIES = 3
MENU_WAIT_MS = 2000
FIRST_CLICK_MS = 200


def label_text(window):
    found = pyatspi.findDescendant(window, lambda node: node.getRoleName() == "label", True)
    return found.name if found is not None else None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # a node that went away while it was read
        return False


def windows(application):
    for index in range(application.childCount):
        window = application.getChildAtIndex(index)
        if window is None:
            continue
        try:
            if not showing(window):
                continue
            text = label_text(window)
            if text is None:
                continue
            x, y, width, height = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(json.dumps({"title": window.name or "", "x": x, "y": y, "width": width, "height": height,
                              "text": text, "description": window.description or ""}))
        except Exception as error:  # a window that went away while it was read
            sys.stderr.write("a window could not be read: %s\n" % error)
    return 0


def open_menu(pid, x, y):
    """Right-clicks at X, Y and returns the items of the menu the program PID opens, or []."""
    found = []
    tries = [0]

    def showing_menu(event):
        try:
            source = event.source
            role = source.getRoleName()
            menu = "menu" in role and role != "menu item"
            if event.detail1 == 1 and source.get_process_id() == pid and menu:
                found.append(source)
                pyatspi.Registry.stop()
        except Exception:  # a node that went away while it was read
            pass

    def click():
        if found:
            return False
        if tries[0] == CLICK_TRIES:
            pyatspi.Registry.stop()
            return False
        if tries[0] > 0:  # a menu the reader did not hear of
            dismiss()
        tries[0] += 1
        subprocess.call(["xdotool", "mousemove", str(x), str(y), "click", "3"])
        GLib.timeout_add(MENU_WAIT_MS, click)
        return False

    pyatspi.Registry.registerEventListener(showing_menu, "object:state-changed:showing")
    GLib.timeout_add(FIRST_CLICK_MS, click)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(showing_menu, "object:state-changed:showing")
    if not found:
        return []
    menu = found[0]
    items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
    return [item for item in items if item is not None and item.getRoleName() == "menu item"]


def dismiss():
    """A click away from the menu closes it."""
    subprocess.call(["xdotool", "mousemove", "1", "1", "click", "1"])


def menu(pid, x, y):
    items = open_menu(pid, x, y)
    if not items:
        sys.stderr.write("the program opens no menu\n")
        return 1
    for item in items:
        enabled = item.getState().contains(pyatspi.STATE_ENABLED)
        print("%s\t%s" % (item.name, "enabled" if enabled else "disabled"))
    dismiss()
    return 0


def choose(pid, x, y, name):
    for item in open_menu(pid, x, y):
        if item.name != name:
            continue
        action = item.queryAction()
        for index in range(action.nActions):
            if action.getName(index).lower() in ("press", "click", "activate", "trigger"):
                action.doAction(index)
                # A menu item pressed through the accessibility bus leaves its menu open.
                dismiss()
                return 0
        sys.stderr.write("the item %s cannot be chosen\n" % name)
        return 1
    sys.stderr.write("the menu has no item %s\n" % name)
    dismiss()
    return 1


def main(arguments):
    command = arguments[0] if arguments and arguments[0] in ("menu", "choose") else None
    counts = {None: (1, 2), "menu": (4,), "choose": (5,)}
    if len(arguments) not in counts[command]:
        sys.stderr.write(__doc__)
        return 2
    if command == "menu":
        return menu(int(arguments[1]), int(arguments[2]), int(arguments[3]))
    if command == "choose":
        return choose(int(arguments[1]), int(arguments[2]), int(arguments[3]), arguments[4])
    pid = int(arguments[0])
    seconds = float(arguments[1]) if len(arguments) > 1 else 10.0
    application = find_application(pid, seconds)
    if application is None:
        sys.stderr.write("no application with process id %d on the accessibility bus\n" % pid)
        return 1
    return windows(application)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
