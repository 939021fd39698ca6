#!/usr/bin/env python3
"""Simulated Debian hosts on this machine, each reached over real SSH, for the Ansible tests.

Each host is a root file system of its own, an overlay whose lower layer is one Debian base shared
by all (made once with mmdebstrap from Debian's packages, so a host starts as a clean Debian, not
as a copy of this machine with our packages on it) and whose upper layer is the host's own: its
/opt/zav, /etc, dpkg database and logs. It runs in mount, PID and UTS namespaces of its own (its
own hostname), with its own sshd as its first process, listening on its own loopback address
(127.0.1.1, 127.0.1.2, ...) with its own host key. A login user "fleet" with a key becomes root
through sudo. The hosts share this machine's network: they reach only what it serves on loopback,
and their base has no APT source of Debian's.

    fleet.py up --hosts N --work DIR [--base DIR]    # prints the inventory's path
    fleet.py down --work DIR                         # stops every process it started

Every process it starts is remembered by its process ID in DIR/fleet.json and stopped by it;
stopping a host's sshd (its namespace's first process) ends everything in the host.
"""

import argparse
import contextlib
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import time

BASE_VERSION = "1"  # raise to remake the base after a change to its hooks
# What applylic-cli needs of Debian (GLib) is in the base: the hosts have no source of Debian's.
BASE_PACKAGES = "openssh-server,sudo,python3,python3-apt,ca-certificates,libglib2.0-0"
MIRROR = "http://deb.debian.org/debian"
USER = "fleet"
PORT = 22
READY_DEADLINE = 30
# Kept between runs on one machine: made once, in about a minute, from Debian's packages.
DEFAULT_BASE = "/var/cache/applylic-fleet/bookworm"
STOP_DEADLINE = 10

# Run inside the host's new namespaces, before sshd takes the place of the script.
START = r"""
set -eu
root="$1" base="$2" upper="$3" work="$4" name="$5" address="$6" port="$7"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$upper,workdir=$work" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount -t tmpfs -o mode=755 tmpfs "$root/dev"
for device in null zero full random urandom tty; do
    touch "$root/dev/$device"
    mount --bind "/dev/$device" "$root/dev/$device"
done
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=755 tmpfs "$root/run"
mkdir -p "$root/run/sshd"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
hostname "$name"
exec chroot "$root" /usr/sbin/sshd -D -e -o "ListenAddress=$address:$port"
"""

# Made once into the base: what every host shares.
CUSTOMIZE = [
    # No source of Debian's: a host reaches nothing beyond this machine's loopback.
    'rm -f "$1/etc/apt/sources.list" "$1"/etc/apt/sources.list.d/*',
    'rm -f "$1"/etc/ssh/ssh_host_*',
    'chroot "$1" useradd --create-home --shell /bin/bash ' + USER,
    # useradd locks the account ("!"), and sshd refuses a locked account's key.
    'chroot "$1" usermod --password "*" ' + USER,
    'echo "%s ALL=(ALL) NOPASSWD: ALL" > "$1/etc/sudoers.d/%s"' % (USER, USER),
    'chmod 440 "$1/etc/sudoers.d/%s"' % USER,
    'printf "%%s\\n" "PasswordAuthentication no" "PubkeyAuthentication yes" '
    '"PermitRootLogin no" "AllowUsers %s" "UseDNS no" '
    '"HostKey /etc/ssh/ssh_host_ed25519_key" > "$1/etc/ssh/sshd_config.d/fleet.conf"' % USER,
    'echo "nameserver 127.0.0.1" > "$1/etc/resolv.conf"',
]


def say(text):
    print("fleet: " + text, file=sys.stderr, flush=True)


def make_base(base):
    """The shared lower layer: a minimal Debian 12 with sshd, sudo and Python, made once."""
    stamp = os.path.join(base, ".fleet-base")
    wanted = BASE_VERSION + " " + BASE_PACKAGES + "\n"
    if os.path.exists(stamp) and open(stamp).read() == wanted:
        return
    if os.path.exists(base):
        shutil.rmtree(base)
    os.makedirs(os.path.dirname(base) or ".", exist_ok=True)
    say("making the Debian base in %s (once)" % base)
    command = ["mmdebstrap", "--variant=minbase", "--include=" + BASE_PACKAGES, "--quiet"]
    for hook in CUSTOMIZE:
        command.append("--customize-hook=" + hook)
    command += ["bookworm", base, MIRROR]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    with open(stamp, "w") as file:
        file.write(wanted)


def address_of(index):
    return "127.0.1.%d" % (index + 1)


def name_of(index):
    return "fleet-%02d" % (index + 1)


def wait_until_listening(address, port, deadline):
    while True:
        with contextlib.suppress(OSError), socket.create_connection((address, port), timeout=1):
            return
        if time.monotonic() > deadline:
            raise RuntimeError("no sshd answers on %s:%d" % (address, port))
        time.sleep(0.05)


class Fleet:
    """The hosts of one work folder; up() starts them, down() stops what up() started."""

    def __init__(self, work, base=None):
        self.work = os.path.abspath(work)
        self.base = os.path.abspath(base or DEFAULT_BASE)
        self.state_path = os.path.join(self.work, "fleet.json")
        self.hosts = []
        if os.path.exists(self.state_path):
            with open(self.state_path) as file:
                self.hosts = json.load(file)["hosts"]

    @property
    def key(self):
        return os.path.join(self.work, "controller_key")

    @property
    def inventory(self):
        return os.path.join(self.work, "inventory.yml")

    @property
    def config(self):
        return os.path.join(self.work, "ansible.cfg")

    def _save(self):
        with open(self.state_path + ".new", "w") as file:
            json.dump({"hosts": self.hosts}, file, indent=1)
        os.replace(self.state_path + ".new", self.state_path)

    def up(self, count):
        if self.hosts:
            raise RuntimeError("%s has hosts up already: take them down first" % self.work)
        os.makedirs(self.work, exist_ok=True)
        make_base(self.base)
        if not os.path.exists(self.key):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "fleet-controller",
                            "-f", self.key], check=True)
        with open(self.key + ".pub") as file:
            public_key = file.read()
        known_hosts = []
        try:
            for index in range(count):
                known_hosts.append(self._start(index, public_key))
                self._save()
            deadline = time.monotonic() + READY_DEADLINE
            for host in self.hosts:
                wait_until_listening(host["address"], PORT, deadline)
        except BaseException:
            self.down()
            raise
        with open(os.path.join(self.work, "known_hosts"), "w") as file:
            file.writelines(known_hosts)
        self._write_ansible_files()
        return self.inventory

    def _start(self, index, public_key):
        name, address = name_of(index), address_of(index)
        folder = os.path.join(self.work, "hosts", name)
        if os.path.exists(folder):
            shutil.rmtree(folder)
        os.makedirs(os.path.join(folder, "root"))
        upper = os.path.join(folder, "upper")
        # The host's own files, in its upper layer from the start.
        etc = os.path.join(upper, "etc")
        os.makedirs(os.path.join(etc, "ssh"))
        with open(os.path.join(etc, "hostname"), "w") as file:
            file.write(name + "\n")
        with open(os.path.join(etc, "hosts"), "w") as file:
            file.write("127.0.0.1 localhost\n%s %s\n" % (address, name))
        host_key = os.path.join(etc, "ssh", "ssh_host_ed25519_key")
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", name, "-f", host_key],
                       check=True)
        home = os.path.join(upper, "home", USER)
        ssh = os.path.join(home, ".ssh")
        os.makedirs(ssh, mode=0o700)
        with open(os.path.join(ssh, "authorized_keys"), "w") as file:
            file.write(public_key)
        user_ids = os.stat(os.path.join(self.base, "home", USER))
        for path in (home, ssh, os.path.join(ssh, "authorized_keys")):
            os.chown(path, user_ids.st_uid, user_ids.st_gid)
        os.chmod(home, 0o755)
        host = dict(name=name, address=address, folder=folder, pid=None)
        self.hosts.append(host)
        self._launch(host)
        with open(host_key + ".pub") as file:
            return "%s %s" % (address, " ".join(file.read().split()[:2])) + "\n"

    def _launch(self, host):
        """Starts the host's namespaces and sshd over its layers as they are."""
        folder = host["folder"]
        overlay_work = os.path.join(folder, "work")
        # The overlay's work folder must be empty at each mount.
        shutil.rmtree(overlay_work, ignore_errors=True)
        os.makedirs(overlay_work)
        with open(os.path.join(folder, "sshd.log"), "ab") as log:
            process = subprocess.Popen(
                ["unshare", "--mount", "--pid", "--uts", "--fork", "--kill-child=SIGKILL",
                 "--propagation", "private", "/bin/sh", "-c", START, "fleet-host",
                 os.path.join(folder, "root"), self.base, os.path.join(folder, "upper"),
                 overlay_work, host["name"], host["address"], str(PORT)],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
        host["pid"] = process.pid

    def start_host(self, name):
        """Starts a stopped host again, over the layers it had."""
        host = self.host(name)
        if host["pid"] is None:
            self._launch(host)
            self._save()
        wait_until_listening(host["address"], PORT, time.monotonic() + READY_DEADLINE)

    def _write_ansible_files(self):
        lines = ["all:", "  vars:", "    ansible_user: %s" % USER,
                 "    ansible_ssh_private_key_file: %s" % self.key,
                 "    ansible_python_interpreter: /usr/bin/python3", "  hosts:"]
        for host in self.hosts:
            lines += ["    %s:" % host["name"], "      ansible_host: %s" % host["address"]]
        with open(self.inventory, "w") as file:
            file.write("\n".join(lines) + "\n")
        with open(self.config, "w") as file:
            file.write("\n".join([
                "[defaults]",
                "inventory = %s" % self.inventory,
                "interpreter_python = /usr/bin/python3",
                "retry_files_enabled = False",
                "[ssh_connection]",
                # Connections end with the run: nothing of the controller's outlives it.
                "ssh_args = -o ControlMaster=auto -o ControlPersist=30s -o IdentitiesOnly=yes "
                "-o UserKnownHostsFile=%s -o StrictHostKeyChecking=yes" % os.path.join(self.work,
                                                                                    "known_hosts"),
                "control_path_dir = %s" % os.path.join(self.work, "cp"),
                "",
            ]))

    def host(self, name):
        return next(host for host in self.hosts if host["name"] == name)

    def stop_host(self, name):
        """Stops one host (its sshd and everything in it); it stays in the list, as down."""
        host = self.host(name)
        stop_processes([(host["pid"], host["folder"])])
        host["pid"] = None
        self._save()

    def host_pid(self, name):
        """The host-side process ID of the host's sshd, its namespaces' first process."""
        pid = self.host(name)["pid"]
        with open("/proc/%d/task/%d/children" % (pid, pid)) as file:
            return int(file.read().split()[0])

    def run_in(self, name, command, **options):
        """Runs command as root inside the host (its mount, PID and UTS namespaces and its root)."""
        # In the working folder of the host's sshd: this machine's may not be in the host.
        return subprocess.run(["nsenter", "--target", str(self.host_pid(name)), "--mount", "--uts",
                               "--pid", "--root", "--wd"] + command, cwd="/", **options)

    def down(self):
        stop_processes([(host["pid"], host["folder"]) for host in self.hosts
                        if host["pid"] is not None])
        for host in self.hosts:
            host["pid"] = None
        self._close_connections()
        for host in self.hosts:
            shutil.rmtree(host["folder"], ignore_errors=True)
        self.hosts = []
        if os.path.exists(self.state_path):
            os.remove(self.state_path)

    def _close_connections(self):
        """Ends the SSH masters that Ansible left for reuse, through their own sockets."""
        folder = os.path.join(self.work, "cp")
        if not os.path.isdir(folder):
            return
        for socket_name in os.listdir(folder):
            subprocess.run(["ssh", "-o", "ControlPath=" + os.path.join(folder, socket_name),
                            "-O", "exit", "unused"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)


def is_ours(pid, folder):
    """True when pid is still the process started for folder, and not yet ended."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as file:
            if folder.encode() not in file.read():
                return False  # its number taken by another process
        with open("/proc/%d/stat" % pid) as file:
            # A zombie has ended; whoever adopted it reaps it (or nobody, in a container).
            return file.read().rpartition(")")[2].split()[0] != "Z"
    except FileNotFoundError:
        return False


RECAP = re.compile(r"^(\S+)\s+:\s+((?:\w+=\d+\s*)+)$", re.MULTILINE)


def recap(output):
    """The PLAY RECAP of ansible-playbook's output: for each host, its counts by name (ok, changed,
    unreachable, failed, ...)."""
    return {host: {name: int(count) for name, count in re.findall(r"(\w+)=(\d+)", counts)}
            for host, counts in RECAP.findall(output.rpartition("PLAY RECAP")[2])}


def stop_processes(started):
    """Stops each (pid, folder) that is still ours: SIGTERM to all, then waits for all."""
    waiting = []
    for pid, folder in started:
        if is_ours(pid, folder):
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGTERM)
            waiting.append((pid, folder))
    deadline = time.monotonic() + STOP_DEADLINE
    while waiting:
        for pid, _ in waiting:
            with contextlib.suppress(ChildProcessError):
                os.waitpid(pid, os.WNOHANG)
        waiting = [(pid, folder) for pid, folder in waiting if is_ours(pid, folder)]
        if waiting and time.monotonic() > deadline:
            for pid, _ in waiting:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            deadline = time.monotonic() + STOP_DEADLINE
        time.sleep(0.02)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    up = commands.add_parser("up", help="brings up N hosts")
    up.add_argument("--hosts", type=int, required=True)
    up.add_argument("--work", required=True)
    up.add_argument("--base", help="the shared Debian base (made when missing; default %s)" %
                    DEFAULT_BASE)
    down = commands.add_parser("down", help="stops the hosts and removes their layers")
    down.add_argument("--work", required=True)
    arguments = parser.parse_args()
    if arguments.command == "up":
        fleet = Fleet(arguments.work, arguments.base)
        start = time.monotonic()
        print(fleet.up(arguments.hosts))
        say("%d hosts up in %.1f s" % (arguments.hosts, time.monotonic() - start))
    else:
        Fleet(arguments.work).down()


if __name__ == "__main__":
    main()
