#!/usr/bin/python3
"""The desktop's side of bench/timerRounds: a notification server that counts the rounds the companion tells,
and a watch on the settings file that counts its writes. SIGUSR1 starts counting, SIGUSR2 prints
"ROUNDS NOTICES WRITES" and ends."""
import ctypes
import os
import re
import signal
import struct
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

IN_MOVED_TO, IN_CLOSE_WRITE, IN_CREATE = 0x80, 0x08, 0x100

counting = False
rounds = notices = writes = 0


class Server(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.next = 0

    @dbus.service.method("org.freedesktop.Notifications", in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        global rounds, notices
        self.next += 1
        if counting:
            notices += 1
            together = re.match(r"(\d+) timers began a new round", str(summary))
            rounds += int(together.group(1)) if together else 1
        return self.next

    @dbus.service.method("org.freedesktop.Notifications", out_signature="as")
    def GetCapabilities(self):
        return ["body", "actions"]

    @dbus.service.method("org.freedesktop.Notifications", in_signature="u")
    def CloseNotification(self, id):
        pass

    @dbus.service.method("org.freedesktop.Notifications", out_signature="ssss")
    def GetServerInformation(self):
        return ("bench", "tindral", "1", "1.2")


def watch(path):
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_NONBLOCK)
    folder, name = os.path.split(path)
    libc.inotify_add_watch(fd, folder.encode(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE)

    def readable(source, condition):
        global writes
        data = os.read(fd, 65536)
        offset = 0
        while offset < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, offset)
            event = data[offset + 16:offset + 16 + length].rstrip(b"\0").decode()
            offset += 16 + length
            if counting and event == name and mask & IN_MOVED_TO:
                writes += 1
        return True

    GLib.io_add_watch(fd, GLib.IO_IN, readable)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.Notifications", bus)
    server = Server(bus)
    watch(sys.argv[1])
    loop = GLib.MainLoop()

    def start():
        global counting
        counting = True

    def stop():
        print(rounds, notices, writes, flush=True)
        loop.quit()

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, lambda: start() or True)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, lambda: stop() or False)
    print("ready", flush=True)
    loop.run()
    del name, server


main()
