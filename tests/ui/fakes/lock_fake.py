#!/usr/bin/env python3
"""Stands in for a screen saver or logind on a private bus: owns the name (unless told "none"),
serves what the editor asks logind, and sends the lock signal each time a line "emit" arrives on
standard input. It prints "ready" once the name is owned and "sent" after each signal."""
import sys

import dbus
import dbus.exceptions
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

LOGIND = "org.freedesktop.login1"
LOGIND_PATH = "/org/freedesktop/login1"
SESSION_PATH = "/org/freedesktop/login1/session/_3"
MANAGER = "org.freedesktop.login1.Manager"


def saver(interface):
    class Saver(dbus.service.Object):
        @dbus.service.signal(interface, signature="b")
        def ActiveChanged(self, active):
            pass

    return Saver


class Manager(dbus.service.Object):
    knows_pids = True

    @dbus.service.method(MANAGER, in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        if not self.knows_pids:
            raise dbus.exceptions.DBusException(
                "PID does not belong to any known session",
                name="org.freedesktop.login1.NoSessionForPID")
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.method(MANAGER, in_signature="s", out_signature="o")
    def GetSession(self, session_id):
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.signal(MANAGER, signature="b")
    def PrepareForSleep(self, start):
        pass


class Session(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.login1.Session", signature="")
    def Lock(self):
        pass


def main():
    address, signal, owner = sys.argv[1:4]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(address)
    if signal in ("freedesktop", "gnome"):
        name = "org.%s.ScreenSaver" % signal
        obj = saver(name)(bus, "/org/freedesktop/ScreenSaver")
        send = lambda value: obj.ActiveChanged(value)
    else:
        name = LOGIND
        manager = Manager(bus, LOGIND_PATH)
        session = Session(bus, SESSION_PATH)
        # "lock-auto": a program started outside any session, found through GetSession("auto").
        manager.knows_pids = signal != "lock-auto"
        if signal == "sleep":
            send = lambda value: manager.PrepareForSleep(value)
        else:
            send = lambda value: session.Lock()
    if owner == "own":
        keep = dbus.service.BusName(name, bus, do_not_queue=True)  # noqa: F841
    loop = GLib.MainLoop()

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line or line.strip() == "quit":
            loop.quit()
            return False
        send(line.split()[1:] != ["false"])
        bus.flush()
        print("sent", flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
