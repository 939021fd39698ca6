"""The program's windows read and driven through AT-SPI, on any display (X11 or Wayland): the
Open dialog's location entry and buttons, a file in its list, a message box's labels and button.
Each step runs in a separate interpreter, so that a stuck accessibility bus cannot stall the
driver, and is repeated until it succeeds or its deadline passes."""

import json
import time

from applylic_session import DriverError

SYSTEM_PYTHON = "/usr/bin/python3"
POLL_SECONDS = 0.05
STEP_SECONDS = 20.0

# One step: prints JSON and ends with 0, or ends with 3 when what it needs is not there (yet).
STEP = r"""
import json, sys
import pyatspi

NOT_THERE = 3

def children(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child

def find(node, matches):
    for child in children(node):
        if matches(child):
            return child
        found = find(child, matches)
        if found is not None:
            return found
    return None

def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)

def describe(window):
    found = {"title": window.name, "role": window.getRoleName(),
             "labels": [], "icons": 0, "buttons": []}
    def walk(node):
        for child in children(node):
            role = child.getRoleName()
            if role == "label" and child.name and showing(child):
                found["labels"].append(child.name)
            elif role == "icon" and showing(child):
                found["icons"] += 1
            elif role == "push button" and showing(child):
                found["buttons"].append(child.name)
            walk(child)
    walk(window)
    return found

def windows(application_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in children(desktop):
        if application.name == application_name:
            return list(children(application))
    return []

def window(application_name, role, title):
    for candidate in windows(application_name):
        if candidate.getRoleName() == role and (title == "" or candidate.name == title) \
                and showing(candidate):
            return candidate
    sys.exit(NOT_THERE)

def act(node, action_name):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == action_name:
            action.doAction(index)
            return
    sys.exit(NOT_THERE)

def button(parent, name):
    found = find(parent, lambda n: n.getRoleName() == "push button" and n.name == name
                 and showing(n))
    if found is None:
        sys.exit(NOT_THERE)
    return found

def run(command, application_name, arguments):
    if command == "read":
        print(json.dumps([describe(w) for w in windows(application_name)]))
    elif command == "show-location":
        dialog = window(application_name, "file chooser", arguments[0])
        chooser = find(dialog, lambda n: n.getRoleName() == "file chooser")
        if chooser is None:
            sys.exit(NOT_THERE)
        act(chooser, "show_location")
    elif command == "set-location":
        # The entry appears once the dialog has handled show-location.
        dialog = window(application_name, "file chooser", arguments[0])
        entry = find(dialog, lambda n: n.getRoleName() == "text" and showing(n)
                     and n.getState().contains(pyatspi.STATE_EDITABLE))
        if entry is None:
            sys.exit(NOT_THERE)
        entry.queryEditableText().setTextContents(arguments[1])
        print(json.dumps(entry.queryText().getText(0, -1)))
    elif command == "activate-file":
        dialog = window(application_name, "file chooser", arguments[0])
        cell = find(dialog, lambda n: n.getRoleName() == "table cell" and arguments[1] in n.name)
        if cell is None:
            sys.exit(NOT_THERE)
        act(cell, "activate")
    elif command == "press":
        act(button(window(application_name, arguments[0], arguments[1]), arguments[2]), "click")
    else:
        sys.exit("unknown step " + command)

command, application_name = sys.argv[1], sys.argv[2]
try:
    run(command, application_name, sys.argv[3:])
except Exception as error:
    # The tree changes while windows open and close: an object may vanish while it is read.
    print(error, file=sys.stderr)
    sys.exit(NOT_THERE)
"""

NOT_THERE = 3


class AccessibilityError(DriverError):
    pass


class Accessibility:
    """session gives run(*command, check=...) with the session's environment and bus."""

    def __init__(self, session, application="applylic"):
        self.session = session
        self.application = application

    def _step(self, what, *arguments):
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            self.session.check_running(what)
            result = self.session.run(SYSTEM_PYTHON, "-c", STEP, arguments[0], self.application,
                                      *arguments[1:], check=False)
            if result.returncode == 0:
                return json.loads(result.stdout) if result.stdout.strip() else None
            if result.returncode != NOT_THERE:
                raise AccessibilityError("%s failed: %s" % (what, result.stderr.strip()))
            if time.monotonic() > deadline:
                raise AccessibilityError("timed out waiting for %s %s" %
                                         (what, result.stderr.strip()))
            time.sleep(POLL_SECONDS)

    def windows(self):
        return self._step("the program's windows", "read")

    def wait_window(self, role, title="", has_labels=False):
        """The description of the program's showing window of role (and title, when given)."""
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            self.session.check_running("a window %r %r" % (role, title))
            for window in self.windows():
                if window["role"] == role and (not title or window["title"] == title) \
                        and (window["labels"] or not has_labels):
                    return window
            if time.monotonic() > deadline:
                raise AccessibilityError("timed out waiting for a window %r %r" % (role, title))
            time.sleep(POLL_SECONDS)

    def wait_gone(self, role, title=""):
        deadline = time.monotonic() + STEP_SECONDS
        while any(window["role"] == role and (not title or window["title"] == title)
                  for window in self.windows()):
            if time.monotonic() > deadline:
                raise AccessibilityError("timed out waiting for %r %r to close" % (role, title))
            time.sleep(POLL_SECONDS)

    def choose_file(self, dialog_title, path):
        """Types path into the Open dialog's location entry and presses Open."""
        self._step("the location entry", "show-location", dialog_title)
        shown = self._step("the location entry's text", "set-location", dialog_title, path)
        if shown != path:
            raise AccessibilityError("the location entry holds %r, not %r" % (shown, path))
        self.press("file chooser", dialog_title, "Open")

    def activate_file(self, dialog_title, name_part):
        """Opens the listed file whose shown name holds name_part, as a double click does."""
        self._step("the file %r in the list" % name_part, "activate-file", dialog_title,
                   name_part)

    def press(self, role, title, button):
        self._step("the button %r" % button, "press", role, title, button)
