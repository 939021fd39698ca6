"""One Wayland session for driving the real applylic: a headless weston with its own runtime
folder and socket, a session bus for AT-SPI (xdotool has no Wayland), temporary HOME and
folders. Everything else (the program, folders, waits, the end) is the X session's."""

import os
import shutil
import socket
import subprocess
import tempfile
import time

from applylic_session import WINDOW_SECONDS, DriverError, Session

SOCKET_NAME = "applylic-e2e"
SIZE = ("--width=1280", "--height=1024")
TOOLS = {"weston": "weston", "weston-screenshooter": "weston", "dbus-daemon": "dbus-daemon"}


def accepts_clients(path):
    """weston binds its socket before it listens: only a connection shows it is ready."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
        except OSError:
            return False
    return True


class WaylandSession(Session):
    tools = TOOLS

    def _start(self):
        environment = self._prepare()
        runtime = environment["XDG_RUNTIME_DIR"]
        environment.update({
            # No DISPLAY: GTK must not fall back to X.
            "WAYLAND_DISPLAY": SOCKET_NAME,
            "GDK_BACKEND": "wayland",
        })
        deadline = time.monotonic() + WINDOW_SECONDS

        # Pixman draws the windows, so that screenshots show them; --debug lets
        # weston-screenshooter take them. The compositor never idles the output away.
        self.processes.append(subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=" + SOCKET_NAME,
             "--idle-time=0", "--use-pixman", "--debug", "--no-config", *SIZE,
             "--log=" + os.path.join(self.root, "weston.log")],
            env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        self.display_server = self.processes[-1]
        socket_path = os.path.join(runtime, SOCKET_NAME)

        def ready():
            if self.display_server.poll() is not None:
                raise DriverError("weston ended (status %d) before it accepted clients" %
                                  self.display_server.returncode)
            return accepts_clients(socket_path)

        self._poll(ready, deadline, "weston to accept clients")

        # The session bus lets GTK start the accessibility bus, through which it is driven.
        self._start_session_bus(environment, deadline)
        self.environment = environment

    def screenshot(self, name):
        if self.display_server is None or self.display_server.poll() is not None:
            return
        # weston-screenshooter names its file by the time, in its working folder.
        folder = tempfile.mkdtemp(dir=self.root)
        try:
            subprocess.run(["weston-screenshooter"], cwd=folder, env=self.environment,
                           stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=WINDOW_SECONDS, check=False)
            for taken in os.listdir(folder):
                shutil.move(os.path.join(folder, taken),
                            os.path.join(self.screenshots, name + ".png"))
        except subprocess.TimeoutExpired:
            pass
        finally:
            shutil.rmtree(folder, ignore_errors=True)
