#!/usr/bin/python3
"""Computes Kapital through the accessibility bus, as a screen reader's user would: fills A,
B and C, presses "Kapital", answers the question with Yes and prints the result field's text.
Each step waits for the object it needs, never for a fixed time."""
import sys
import time

import pyatspi

TIMEOUT = 30


def wait_for(what, find):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    sys.exit(f"FAIL: no {what} within {TIMEOUT} s")


def application(name):
    return next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == name), None)


def descendant(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


app = wait_for("application Rekursion", lambda: application("Rekursion"))
frame = wait_for("window", lambda: descendant(app, pyatspi.ROLE_FRAME, "Übungen Rekursion"))
decimal = sys.argv[1]
for name, value in (("A", "1000"), ("B", "5"), ("C", "10")):
    field = wait_for(f"field {name}", lambda: descendant(frame, pyatspi.ROLE_TEXT, name))
    field.queryEditableText().setTextContents(value)
    if text_of(field) != value:
        sys.exit(f"FAIL: field {name} holds {text_of(field)!r}")
result = descendant(frame, pyatspi.ROLE_TEXT, "Ergebnis: ")
press(descendant(frame, pyatspi.ROLE_PUSH_BUTTON, "Kapital"))
box = wait_for("question", lambda: descendant(app, pyatspi.ROLE_DIALOG, "Nachfrage")
               or descendant(app, pyatspi.ROLE_ALERT, "Nachfrage"))
yes = wait_for("Yes button", lambda: pyatspi.findDescendant(
    box, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name.replace("&", "") in ("Yes", "Ja")))
press(yes)
expected = "1628" + decimal + "89462677744"
wait_for(f"result {expected}", lambda: True if text_of(result) == expected else None)
print(f"ok: Kapital through the accessibility bus: {expected}")
