"""One X session for driving the real applylic: its own Xvfb, session bus (for reading labels
through AT-SPI), window manager, temporary HOME and folders. Every wait has a deadline; every
process started here is ended by its PID."""

import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

POLL_SECONDS = 0.03
WINDOW_SECONDS = 20.0
EXIT_SECONDS = 15.0
SCREEN = "1280x1024x24"
SYSTEM_PYTHON = "/usr/bin/python3"

# Runs in a separate interpreter so that a stuck accessibility bus cannot stall the driver.
LABEL_READER = r"""
import json, sys
import pyatspi

def walk(node, found):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        role = child.getRoleName()
        if role == "label" and child.name:
            found["labels"].append(child.name)
        elif role == "icon":
            found["icons"] += 1
        elif role == "push button":
            found["buttons"].append(child.name)
        walk(child, found)

windows = []
desktop = pyatspi.Registry.getDesktop(0)
for index in range(desktop.childCount):
    application = desktop.getChildAtIndex(index)
    if application is None or application.name != sys.argv[1]:
        continue
    for window_index in range(application.childCount):
        window = application.getChildAtIndex(window_index)
        found = {"title": window.name, "role": window.getRoleName(),
                 "labels": [], "icons": 0, "buttons": []}
        walk(window, found)
        windows.append(found)
print(json.dumps(windows))
"""


TOOLS = {"Xvfb": "xvfb", "dbus-daemon": "dbus-daemon", "openbox": "openbox",
         "xdotool": "xdotool", "xmodmap": "x11-xserver-utils", "import": "imagemagick"}


class DriverError(Exception):
    pass


def check_tools(tools):
    """Fails with the packages that hold missing tools (tool name to package name)."""
    missing = sorted({package for tool, package in tools.items() if not shutil.which(tool)})
    try:
        subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except (OSError, subprocess.SubprocessError):
        missing.append("python3-pyatspi")
    if missing:
        raise DriverError("missing packages: %s (scripts/install-deps installs them)" %
                          " ".join(missing))


def read_reported_line(descriptor, deadline, what):
    """The first line a starting server writes to the pipe (Xvfb -displayfd, dbus-daemon
    --print-address), read with a deadline: a server that hangs before reporting must not stall
    the test."""
    text = b""
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise DriverError("%s did not report itself in time" % what)
        readable, _, _ = select.select([descriptor], [], [], remaining)
        if not readable:
            continue
        chunk = os.read(descriptor, 4096)
        if not chunk:
            raise DriverError("%s ended before it reported itself" % what)
        text += chunk
    return text.decode().strip()


class Session:
    tools = TOOLS  # the programs this session starts, and the packages that hold them

    def __init__(self, screenshots):
        self.screenshots = screenshots
        self.processes = []
        self.application = None
        self.root = tempfile.mkdtemp(prefix="applylic-e2e-")
        self.environment = {}
        self.display_server = None

    # --- life cycle ---------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self.screenshot("failure")
        self.close()
        return False

    def _prepare(self):
        """Checks the tools, empties the screenshot folder and makes a private home and runtime
        folder; returns the environment that every process of the session starts with."""
        check_tools(self.tools)
        os.makedirs(self.screenshots, exist_ok=True)
        for name in os.listdir(self.screenshots):
            if name.endswith(".png"):
                os.remove(os.path.join(self.screenshots, name))
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        for folder in (home, runtime):
            # Wayland requires the runtime folder to be private (0700).
            os.makedirs(folder, mode=0o700)
        return {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local/state"),
            "GSETTINGS_BACKEND": "memory",
            "GTK_USE_PORTAL": "0",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }

    def _start(self):
        environment = self._prepare()
        deadline = time.monotonic() + WINDOW_SECONDS

        reader, writer = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-noreset", "-nolisten", "tcp",
             "-screen", "0", SCREEN],
            pass_fds=[writer], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        self.display_server = self.processes[-1]
        os.close(writer)
        try:
            environment["DISPLAY"] = ":" + read_reported_line(reader, deadline, "Xvfb")
        finally:
            os.close(reader)

        # The session bus lets GTK start the accessibility bus, through which labels are read.
        self._start_session_bus(environment, deadline)
        self.environment = environment

        # A window manager draws title bars (caption and icon) into the screenshots.
        ready = os.path.join(self.root, "window-manager-ready")
        self.processes.append(subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", "touch " + ready],
            env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        self._poll(lambda: os.path.exists(ready), deadline, "the window manager to start")

    def close(self):
        if self.application is not None and self.application.poll() is None:
            self.application.kill()
            self.application.wait(timeout=EXIT_SECONDS)
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=5)
        self.processes = []
        shutil.rmtree(self.root, ignore_errors=True)

    def _start_session_bus(self, environment, deadline):
        """Starts a session bus of this session's own and adds its address to environment; the
        bus must report the address by deadline."""
        reader, writer = os.pipe()
        self.processes.append(subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--print-address=%d" % writer],
            pass_fds=[writer], env=environment, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(writer)
        try:
            address = read_reported_line(reader, deadline, "dbus-daemon")
        finally:
            os.close(reader)
        environment["DBUS_SESSION_BUS_ADDRESS"] = address

    # --- helpers ------------------------------------------------------------------------------

    def _poll(self, condition, deadline, what):
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise DriverError("timed out waiting for " + what)
            time.sleep(POLL_SECONDS)

    def run(self, *command, check=True):
        return subprocess.run(list(command), env=self.environment, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=WINDOW_SECONDS,
                              check=check)

    def folder(self, *parts):
        path = os.path.join(self.root, *parts)
        os.makedirs(path, exist_ok=True)
        return path

    def screenshot(self, name):
        if not self.environment.get("DISPLAY"):
            return
        path = os.path.join(self.screenshots, name + ".png")
        try:
            self.run("import", "-window", "root", path, check=False)
        except subprocess.TimeoutExpired:
            pass

    # --- the program --------------------------------------------------------------------------

    def install_program(self, program, folder):
        """Copies the program alone into folder: it needs nothing beside it."""
        target = os.path.join(self.folder(folder), "applylic")
        shutil.copy2(program, target)
        return target

    def start(self, program, working_folder, arguments=()):
        self.application = subprocess.Popen(
            [program, *arguments], cwd=working_folder, env=self.environment,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def check_running(self, what):
        if self.application.poll() is not None:
            raise DriverError("the program ended (status %d) while waiting for %s" %
                              (self.application.returncode, what))

    def kill_display(self):
        """The display goes away under the program, as when a session ends or a server crashes."""
        self.display_server.kill()
        self.display_server.wait(timeout=EXIT_SECONDS)

    def wait_exit(self):
        try:
            _, errors = self.application.communicate(timeout=EXIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.screenshot("failure-no-exit")
            raise DriverError("the program did not end")
        self.errors = errors.decode(errors="replace")
        return self.application.returncode

    def visible_windows(self):
        result = self.run("xdotool", "search", "--all", "--onlyvisible",
                          "--pid", str(self.application.pid), "--name", ".", check=False)
        windows = []
        for window in result.stdout.split():
            name = self.run("xdotool", "getwindowname", window, check=False).stdout
            windows.append((window, name.rstrip("\n")))
        return windows

    def wait_window(self, title, other_than=()):
        """The program's visible window whose title is exactly title (and whose id is not one
        of other_than)."""
        deadline = time.monotonic() + WINDOW_SECONDS

        def find():
            if self.application.poll() is not None:
                raise DriverError("the program ended (status %d) while waiting for %r" %
                                  (self.application.returncode, title))
            for window, name in self.visible_windows():
                if name == title and window not in other_than:
                    return window
            return None

        return self._poll(find, deadline, "the window %r" % title)

    def wait_gone(self, window):
        deadline = time.monotonic() + WINDOW_SECONDS
        self._poll(lambda: all(shown != window for shown, _ in self.visible_windows()),
                   deadline, "the window %s to close" % window)

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window)

    def key(self, window, *keys):
        self.focus(window)
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type_text(self, window, text):
        """xdotool drops characters it finds on no key: give each one a spare keycode first."""
        self._map_characters(sorted({c for c in text if ord(c) > 0x7E}))
        self.focus(window)
        self.run("xdotool", "type", "--delay", "15", text)

    def _map_characters(self, characters):
        if not characters:
            return
        keymap = self.run("xmodmap", "-pke").stdout.splitlines()
        spare = [line.split()[1] for line in keymap
                 if line.startswith("keycode") and len(line.split()) == 3]
        if len(spare) < len(characters):
            raise DriverError("not enough spare keycodes for %r" % characters)
        expressions = []
        for keycode, character in zip(spare, characters):
            keysym = "U%04X" % ord(character)
            # The same keysym twice: a single one would be split into a lower and upper case.
            expressions += ["-e", "keycode %s = %s %s" % (keycode, keysym, keysym)]
        self.run("xmodmap", *expressions)

    def read_message(self):
        """Labels, icons and buttons of the program's message box, via AT-SPI. (Its accessible
        name is the kind of message, not the window title: X gives that.)"""
        deadline = time.monotonic() + WINDOW_SECONDS

        def read():
            result = self.run(SYSTEM_PYTHON, "-c", LABEL_READER, "applylic", check=False)
            if result.returncode != 0:
                return None
            for window in json.loads(result.stdout or "[]"):
                if window["role"] == "alert" and window["labels"]:
                    return window
            return None

        return self._poll(read, deadline, "the labels of the message box")
