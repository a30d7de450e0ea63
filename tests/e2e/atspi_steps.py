#!/usr/bin/python3
"""Drives a running program through the desktop's accessibility interface (AT-SPI), as a screen
reader or a test tool does, and prints what it saw, one line per step.

usage: atspi_steps.py APPLICATION STEP...
  press=NAME    the control NAME's "Press" action       -> "press NAME took S"
  toggle=NAME   the control NAME's "Toggle" action      -> "checked NAME 0|1" (after the effect)
  tab=NAME      the page tab NAME's "Press" action      -> "tab NAME"
  window=NAME   waits for a shown top-level window NAME -> "window NAME: its labels"
  dismiss       presses the first button of the shown dialog -> "dismissed: its labels"
Every wait is bounded; exit status 2 when the application or a control never appears, 77 when
there is no accessibility bus to talk to."""

import os
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.exit(77)

LIMIT = 15.0


def until(probe, limit=LIMIT):
    end = time.monotonic() + limit
    while True:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found or time.monotonic() >= end:
            return found
        time.sleep(0.05)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == name:
            return a
    return None


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def top_levels(app):
    children = (app.getChildAtIndex(i) for i in range(app.childCount))
    return [c for c in children if c is not None and shown(c)]


def labels(node):
    found = pyatspi.findAllDescendants(node, lambda n: n.getRoleName() == "label" and n.name)
    return " | ".join(n.name for n in found)


def control(app, name, roles=None):
    return until(lambda: pyatspi.findDescendant(
        app, lambda n: n.name == name and (roles is None or n.getRoleName() in roles)))


def act(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            start = time.monotonic()
            actions.doAction(i)
            return time.monotonic() - start
    raise SystemExit(f"{node.name} has no action {action}")


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    try:
        app = until(lambda: application(sys.argv[1]))
    except Exception:
        sys.exit(77)
    if app is None:
        print(f"no application {sys.argv[1]}", flush=True)
        sys.exit(2)
    for step in sys.argv[2:]:
        kind, _, name = step.partition("=")
        if kind in ("press", "toggle", "tab"):
            node = control(app, name, ("page tab",) if kind == "tab" else None)
            if node is None:
                print(f"no control {name}", flush=True)
                sys.exit(2)
            if kind == "press":
                print(f"press {name} took {act(node, 'Press'):.2f}", flush=True)
            elif kind == "tab":
                act(node, "Press")
                print(f"tab {name}", flush=True)
            else:
                before = checked(node)
                act(node, "Toggle")
                until(lambda: checked(node) != before, 5)
                print(f"checked {name} {int(checked(node))}", flush=True)
        elif kind == "window":
            window = until(lambda: next((w for w in top_levels(app) if w.name == name), None))
            print(f"window {name}: {labels(window)}" if window else f"no window {name}", flush=True)
        elif kind == "dismiss":
            dialog = until(lambda: next(
                (w for w in top_levels(app) if w.getRoleName() in ("dialog", "alert")), None))
            if dialog is None:
                print("no dialog", flush=True)
                sys.exit(2)
            text = labels(dialog)
            act(pyatspi.findDescendant(dialog, lambda n: n.getRoleName() == "push button"), "Press")
            until(lambda: not shown(dialog), 5)
            print(f"dismissed: {text}", flush=True)
        else:
            sys.exit(f"unknown step {step}")


if __name__ == "__main__":
    main()
