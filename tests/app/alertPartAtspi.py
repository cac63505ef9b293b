#!/usr/bin/python3
"""Reads the Alerts page of the Timers/Alerts pane of a running program through AT-SPI, as a screen reader
user meets it.

    alertPartAtspi.py page APP NAME        presses the pane's page tab named NAME ("Timers", "Alerts")
    alertPartAtspi.py controls APP         one line per control shown on the Alerts page: role, name,
                                           description (tab-separated)
    alertPartAtspi.py cell APP ROW COLUMN  the text of the alert table's cell (COLUMN as its header says)

APP is the application's name on the accessibility bus (the program's file name). The program must have
started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 after the accessibility bus was up. Exit status: 0 done,
1 the page or a control was not found, 2 a usage error.
"""

import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from timerPaneAtspi import application, press, table_cell  # noqa: E402

PART = "Alerts"  # the page's and the table's accessible name


def fail(message, status=1):
    sys.stderr.write("alertPartAtspi: %s\n" % message)
    sys.exit(status)


def find(parent, role, name):
    found = pyatspi.findDescendant(
        parent, lambda node: node.getRoleName() == role and node.name == name, True)
    if found is None:
        fail("no %s named %s" % (role, name))
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def controls(parent):
    lines = []
    for node in parent:
        if node is None or not showing(node) or node.getRoleName() == "table column header":
            continue
        lines.append("%s\t%s\t%s" % (node.getRoleName(), node.name, node.description))
        if node.getRoleName() not in ("table", "combo box"):
            lines.extend(controls(node))
    return lines


def cell(part, row, column):
    return table_cell(find(part, "table", PART), row, column, "alert")


def main(arguments):
    if len(arguments) < 2:
        fail(__doc__.strip().splitlines()[3].strip(), 2)
    command, app = arguments[0], application(arguments[1])
    if command == "page" and len(arguments) == 3:
        press(find(app, "page tab", arguments[2]))
    elif command == "controls" and len(arguments) == 2:
        print("\n".join(controls(find(app, "filler", PART))))
    elif command == "cell" and len(arguments) == 4:
        print(cell(find(app, "filler", PART), int(arguments[2]), arguments[3]))
    else:
        fail("unknown command or wrong number of arguments: %s" % " ".join(arguments), 2)


if __name__ == "__main__":
    main(sys.argv[1:])
