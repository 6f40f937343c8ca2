#!/usr/bin/python3
"""What a screen reader finds of the program on the accessibility bus: one application
"Rekursion", whose window "Übungen Rekursion" holds the four buttons. Waits for the window,
never for a fixed time; then no other application of that name may stand beside it."""
import sys
import time

import pyatspi

TIMEOUT = 30
BUTTONS = ("Hofstadter Q", "Kapital", "ggT (A,B)", "Palindrom")


def applications(name):
    return [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == name]


def buttons_shown(app):
    frame = pyatspi.findDescendant(
        app, lambda a: a.getRole() == pyatspi.ROLE_FRAME and a.name == "Übungen Rekursion")
    if frame is None:
        return False
    return all(pyatspi.findDescendant(
        frame, lambda a, n=name: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == n)
        for name in BUTTONS)


end = time.monotonic() + TIMEOUT
while not any(buttons_shown(a) for a in applications("Rekursion")):
    if time.monotonic() > end:
        found = [(a.name, a.childCount) for a in applications("Rekursion")]
        sys.exit(f"FAIL: no window with the buttons within {TIMEOUT} s; applications: {found}")
    time.sleep(0.05)
# GTK's bridge registers as the theme loads, before Qt's window exists: by now it would be there.
found = [(a.name, a.childCount) for a in applications("Rekursion")]
if len(found) != 1:
    sys.exit(f"FAIL: {len(found)} applications named Rekursion: {found}")
print("ok: one application Rekursion, its window and buttons on the accessibility bus")
