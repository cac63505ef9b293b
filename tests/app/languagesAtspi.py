#!/usr/bin/python3
"""Walks a running Tindral through its views, as a screen reader user would, and reads each one whole.

languagesAtspi.py PID PICTURES

Waits up to 20 s for the program with process id PID on the accessibility bus, then shows in turn the
Date/Time, Calendar and Timers/Alerts panes (its Timers page, the timer editor, then its Alerts page), the
Conversion pane, and the preferences window, and prints, one JSON object a line, every accessible object of
each: {"view", "role", "name", "description", "text", "showing", "extents"}, the extents as [x, y, width,
height] on the screen. A picture of the screen is kept for each view, as PICTURES followed by the view's name
and ".png" (import -window root).

Everything is found by its place, never by its name, so that the walk is the same in every language: the
toolbar's push buttons in their order, the page tabs in theirs, and the preferences by their key,
Control+comma. The preferences window stays open: the program is ended next.
Exit status: 0 done, 1 the program or one of its views was not found.
"""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspiSupport import extents_of, find_application, text_of  # noqa: E402

import pyatspi

# The toolbar's pane items, in their order; the Timers/Alerts pane's pages, in theirs.
PANES = ["dateTime", "calendar", "timerAlert", "conversion"]
PAGES = ["timers", "alerts"]
SECONDS = 20


def fail(message):
    sys.stderr.write("languagesAtspi: %s\n" % message)
    sys.exit(1)


def children(node):
    found = []
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            found.append(child)
    return found


def of_role(node, role):
    return [child for child in children(node) if child.getRoleName() == role]


def walk(node, view, out):
    try:
        out.append({"view": view, "role": node.getRoleName(), "name": node.name or "",
                    "description": node.description or "", "text": text_of(node),
                    "showing": node.getState().contains(pyatspi.STATE_SHOWING),
                    "extents": extents_of(node)})
        for child in children(node):
            walk(child, view, out)
    except Exception as error:  # an object that went away while it was read
        out.append({"view": view, "role": "error", "name": str(error), "description": "", "text": None,
                    "showing": False, "extents": None})


def until(what, condition):
    """CONDITION's first true answer, asked again until it gives one or SECONDS have passed."""
    deadline = time.monotonic() + SECONDS
    while time.monotonic() < deadline:
        try:
            answer = condition()
        except Exception:  # an object that went away while it was asked
            answer = None
        if answer:
            return answer
        time.sleep(0.05)
    fail("%s: not within %d s" % (what, SECONDS))


def press(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() in ("press", "click", "toggle"):
            action.doAction(index)
            return
    fail("%s (%s) cannot be pressed" % (node.name, node.getRoleName()))


def shown_pane(window):
    """The pane the window holds: the filler after the tool bar, unless it is the load pane (one picture)."""
    panes = of_role(window, "filler")
    if not panes:
        return None
    pane = panes[-1]
    inside = children(pane)
    if len(inside) == 1 and inside[0].getRoleName() == "image":
        return None
    return pane


def show_pane(window, index, before):
    """The pane of the toolbar's item at INDEX, chosen; it is shown once the window holds another pane than
    the one named BEFORE."""
    bar = until("the tool bar", lambda: (of_role(window, "tool bar") or [None])[0])
    items = of_role(bar, "push button")
    if len(items) != len(PANES):
        fail("the tool bar has %d pane items, not %d" % (len(items), len(PANES)))
    press(items[index])

    def shown():
        pane = shown_pane(window)
        return pane if pane is not None and pane.name != before else None
    return until("the pane of item %d" % (index + 1), shown)


def show_page(pane, index):
    """The page at INDEX of the pane's page tabs, chosen; it is shown once its page says so."""
    tabs = until("the page tabs", lambda: pyatspi.findDescendant(
        pane, lambda node: node.getRoleName() == "page tab list", True))
    pages = until("the pages", lambda: pyatspi.findDescendant(
        pane, lambda node: node.getRoleName() == "layered pane", True))
    press(of_role(tabs, "page tab")[index])
    page = children(pages)[index]
    until("page %d" % (index + 1), lambda: page.getState().contains(pyatspi.STATE_SHOWING))


def open_preferences(application, pid):
    """Control+comma, typed through the X server into the main window: the menu entry's press through AT-SPI
    would wait for its answer until the modal window closes."""
    windows = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                              "--class", "Tindral"], capture_output=True, text=True).stdout.split()
    if not windows:
        fail("no window of the program on the X server")
    if subprocess.call(["xdotool", "windowfocus", "--sync", windows[0], "key", "ctrl+comma"]) != 0:
        fail("xdotool could not type into the window")
    return until("the preferences window", lambda: (of_role(application, "dialog") or [None])[0])


def picture(prefix, view):
    if subprocess.call(["import", "-window", "root", prefix + view + ".png"]) != 0:
        fail("no picture of %s" % view)


def main():
    if len(sys.argv) != 3:
        fail("usage: languagesAtspi.py PID PICTURES")
    pid, prefix = int(sys.argv[1]), sys.argv[2]
    application = find_application(pid, SECONDS, with_windows=True)
    if application is None:
        fail("no application with process id %d on the accessibility bus" % pid)
    window = until("the main window", lambda: (of_role(application, "frame") or [None])[0])
    out = []
    pane = None
    for index, view in enumerate(PANES):
        if pane is None:
            pane = until("the first pane", lambda: shown_pane(window))
        else:
            pane = show_pane(window, index, pane.name)
        for page, name in (enumerate(PAGES) if view == "timerAlert" else [(None, view)]):
            if page is not None:
                show_page(pane, page)
            # Read first: by the time every object has answered, the window has drawn what it holds.
            walk(window, name, out)
            picture(prefix, name)
    dialog = open_preferences(application, pid)
    walk(dialog, "preferences", out)
    picture(prefix, "preferences")
    for node in out:
        print(json.dumps(node))
    return 0


if __name__ == "__main__":
    sys.exit(main())
