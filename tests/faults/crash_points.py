"""Kills one installation at each of its system calls, then runs the next installation; then
sends each signal that a terminal or a caller can send at each call of a change.

Each program (applylic-cli install, the helper's write-licence) first runs once under strace to
list its system calls; then, for every call in that list, it runs again with strace injecting
SIGKILL at exactly that call (its Nth call of that name). After each kill the licence must be the
complete old or the complete new one, and after the next installation into the same folder no
temporary file may be left: the killed installation's is removed by it.

As root, the signals follow, in a mount namespace of the test's own whose journal socket is the
test's: applylic-cli install, applylic-cli remove and the helper's write-licence run again with
strace injecting SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTOU, SIGTTIN and SIGPIPE at each
call from the first open in the test's folder to the end. After each run, and while a stop signal
keeps the program stopped, the licence is the complete old or the complete new one (or gone, for
a removal), the journal holds a "written" or "replaced" ("removed") record if and only if it
changed, the program's line is printed if it changed, and a signal that the program does not
ignore has ended or stopped it.

    crash_points.py APPLYLIC_CLI APPLYLIC_HELPER
"""

import collections
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

DEADLINE = 30
OLD = b"the old licence\n"
NEW = bytes((index * 7 + index // 253) % 256 for index in range(200_000))  # several chunks
CALL = re.compile(rb"^\d+\s+([a-z_0-9]+)\(")
SIGNALS = (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM, signal.SIGTSTP,
           signal.SIGTTOU, signal.SIGTTIN, signal.SIGPIPE)
STOPPING = (signal.SIGTSTP, signal.SIGTTOU, signal.SIGTTIN)
# What the helper's own process state ignores: those stay ignored, and its write goes on.
HELPER_IGNORES = (signal.SIGQUIT, signal.SIGTSTP, signal.SIGTTOU, signal.SIGTTIN, signal.SIGPIPE)
# Set once the script runs in its own mount namespace.
IN_NAMESPACE = "APPLYLIC_CRASH_POINTS_JOURNAL"


class Program:
    def __init__(self, kind, path, root, label=None):
        self.kind = kind
        self.outcomes = []  # of the records of the current run
        self.folder = os.path.join(root, label or kind)
        os.mkdir(self.folder)
        self.program = os.path.join(self.folder, os.path.basename(path))
        shutil.copy2(path, self.program)
        self.incoming = self.folder + "-incoming"
        os.mkdir(self.incoming)
        self.source = os.path.join(self.incoming, "talvo.lic")
        with open(self.source, "wb") as file:
            file.write(NEW)
        self.licence = os.path.join(self.folder, "TALVO.LIC")

    def installation(self):
        if self.kind == "install":
            return [self.program, "install", self.source], None
        if self.kind == "remove":
            return [self.program, "remove", "TALVO"], None
        return [self.program, "write-licence", "TALVO.LIC", "--size", str(len(NEW))], self.source

    def next_installation(self):
        """Another licence into the same folder."""
        if self.kind == "install":
            other = os.path.join(self.incoming, "veldoran.lic")
            with open(other, "wb") as file:
                file.write(b"next")
            return [self.program, "install", other], None
        next_input = os.path.join(self.incoming, "next")
        with open(next_input, "wb") as file:
            file.write(b"next")
        return [self.program, "write-licence", "VELDORAN.LIC", "--size", "4"], next_input

    def reset(self):
        for name in os.listdir(self.folder):
            if name != os.path.basename(self.program):
                os.remove(os.path.join(self.folder, name))
        with open(self.licence, "wb") as file:
            file.write(OLD)

    def run(self, command, stdin_path, strace=()):
        with open(stdin_path or os.devnull, "rb") as stdin:
            return subprocess.run(list(strace) + command, stdin=stdin, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, timeout=DEADLINE)

    def calls(self, first_open=False):
        """The names of the program's system calls in their order; with first_open, only those
        from its first open of a file in the test's folder on."""
        self.reset()
        trace = os.path.join(self.incoming, "trace")
        command, stdin = self.installation()
        finished = self.run(command, stdin, ["strace", "-f", "-qq", "-o", trace])
        if finished.returncode != 0:
            sys.exit("%s: the traced installation failed: %s" % (self.kind, finished.stderr))
        with open(trace, "rb") as file:
            lines = [(match.group(1).decode(), line) for line, match in
                     ((line, CALL.match(line)) for line in file) if match]
        os.remove(trace)
        names = [name for name, _ in lines]
        if not first_open:
            return names
        root = os.fsencode(os.path.dirname(self.folder))
        start = next(index for index, (name, line) in enumerate(lines)
                     if name == "openat" and root in line)
        return names, start

    def changed(self):
        """True when the licence is the new one (gone, for a removal); raises when it is
        neither the old nor the new one."""
        if self.kind == "remove":
            if not os.path.exists(self.licence):
                return True
        elif self.licence_bytes() == NEW:
            return True
        if self.licence_bytes() != OLD:
            raise AssertionError("the licence is neither the old nor the new one")
        return False

    def signalled(self, name, count, signal_number, journal):
        """Runs the change with strace sending signal_number at the count-th call name; returns
        a list of what went wrong."""
        self.reset()
        journal.drain()
        command, stdin_path = self.installation()
        output = os.path.join(self.incoming, "output")
        # -D: the program is this script's own child, so that waitpid sees it stop. A process
        # group of its own in this session, which is not orphaned: a stop signal stops it.
        strace = ["strace", "-D", "-f", "-qq", "-o", os.devnull, "-e", "trace=" + name, "-e",
                  "inject=%s:signal=%s:when=%d" % (name, signal_number.name, count)]
        with open(stdin_path or os.devnull, "rb") as stdin, open(output, "wb") as stdout:
            process = subprocess.Popen(strace + command, stdin=stdin, stdout=stdout,
                                       stderr=subprocess.DEVNULL, process_group=0)
        problems = []
        stopped = False
        deadline = time.monotonic() + DEADLINE
        while True:
            finished, status = os.waitpid(process.pid, os.WUNTRACED | os.WNOHANG)
            if finished == 0:
                if time.monotonic() > deadline:
                    process.kill()
                    process.wait()
                    return problems + ["did not finish within %d s" % DEADLINE]
                time.sleep(0.005)
                continue
            # Stopped or ended: the change and its record must agree by now.
            problems += self.agreement(journal, output)
            if not os.WIFSTOPPED(status):
                break
            stopped = True
            os.kill(process.pid, signal.SIGCONT)
        process.returncode = os.waitstatus_to_exitcode(status)
        ignored = self.kind == "write-licence" and signal_number in HELPER_IGNORES
        if name == "exit_group" or ignored:
            return problems
        # A signal that the program does not ignore acts once the hold ends: it is never lost.
        if signal_number in STOPPING:
            if not stopped:
                problems.append("never stopped (status %d)" % process.returncode)
        elif process.returncode != -signal_number:
            problems.append("did not end by the signal (status %d)" % process.returncode)
        return problems

    def agreement(self, journal, output):
        """What goes wrong in the licence, its record and the program's line."""
        try:
            changed = self.changed()
        except AssertionError as error:
            return [str(error)]
        outcomes = [record.get("LICENCE_OUTCOME") for record in journal.drain()]
        self.outcomes += outcomes
        problems = []
        recorded = any(outcome in ("written", "replaced", "removed") for outcome in self.outcomes)
        if changed != recorded:
            problems.append("the licence %s, and the journal holds %s" % (
                "changed" if changed else "did not change", self.outcomes or "no record"))
        with open(output, "rb") as file:
            printed = file.read()
        if changed and self.kind != "write-licence" and not printed:
            problems.append("the licence changed, and its line was not printed")
        return problems

    def temporary_files(self):
        return sorted(name for name in os.listdir(self.folder) if name.startswith(".~al"))

    def licence_bytes(self):
        with open(self.licence, "rb") as file:
            return file.read()


def check_program(program):
    names = program.calls()
    failures = []
    left_named = 0
    seen = collections.Counter()
    for name in names:
        seen[name] += 1
        point = "%s #%d" % (name, seen[name])
        program.reset()
        command, stdin = program.installation()
        program.run(command, stdin, ["strace", "-f", "-qq", "-o", os.devnull, "-e",
                                     "trace=" + name, "-e",
                                     "inject=%s:signal=SIGKILL:when=%d" % (name, seen[name])])
        if program.licence_bytes() not in (OLD, NEW):
            failures.append("%s: killed at %s: the licence is neither the old nor the new one"
                            % (program.kind, point))
        left_named += bool(program.temporary_files())
        command, stdin = program.next_installation()
        finished = program.run(command, stdin)
        if finished.returncode != 0:
            failures.append("%s: killed at %s: the next installation failed: %s"
                            % (program.kind, point, finished.stderr.decode(errors="replace")))
        if program.temporary_files():
            failures.append("%s: killed at %s: %s left after the next installation"
                            % (program.kind, point, program.temporary_files()))
        if program.licence_bytes() not in (OLD, NEW):
            failures.append("%s: killed at %s, then the next installation: the licence broke"
                            % (program.kind, point))
    print("%s: %d kill points; %d left a named temporary file, which the next installation "
          "removed" % (program.kind, len(names), left_named))
    return failures


class Journal:
    """The journal's socket in this mount namespace: a tmpfs over /run, where the programs'
    records arrive as datagrams."""

    def __init__(self):
        subprocess.run(["mount", "-t", "tmpfs", "applylic-journal", "/run"], check=True)
        os.makedirs("/run/systemd/journal")
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.socket.bind("/run/systemd/journal/socket")
        self.socket.setblocking(False)

    def drain(self):
        """The records that arrived since the last call, each as its fields."""
        records = []
        while True:
            try:
                datagram = self.socket.recv(1 << 16).decode(errors="replace")
            except BlockingIOError:
                return records
            records.append(dict(line.split("=", 1) for line in datagram.split("\n")
                                if "=" in line))


def check_signals(program, journal):
    names, start = program.calls(first_open=True)
    failures = []
    seen = collections.Counter(names[:start])
    for name in names[start:]:
        seen[name] += 1
        for signal_number in SIGNALS:
            program.outcomes = []
            for problem in program.signalled(name, seen[name], signal_number, journal):
                failures.append("%s: %s at %s #%d: %s" % (program.kind, signal_number.name, name,
                                                         seen[name], problem))
    print("%s: %d signals at each of %d calls" % (program.kind, len(SIGNALS),
                                                  len(names) - start))
    return failures


def main(cli, helper):
    if shutil.which("strace") is None:
        sys.exit("strace is missing (scripts/install-deps installs it)")
    root = tempfile.mkdtemp(prefix="applylic-crash-points-")
    try:
        failures = []
        for kind, path in (("install", cli), ("write-licence", helper)):
            failures += check_program(Program(kind, path, root))
        if os.environ.get(IN_NAMESPACE):
            journal = Journal()
            for kind, path in (("install", cli), ("remove", cli), ("write-licence", helper)):
                failures += check_signals(Program(kind, path, root, kind + "-signalled"),
                                          journal)
        else:
            print("signals: not sent; their records are caught in a mount namespace of the "
                  "test's own, which needs root and unshare")
    finally:
        shutil.rmtree(root)
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    if os.geteuid() == 0 and shutil.which("unshare") and not os.environ.get(IN_NAMESPACE):
        os.environ[IN_NAMESPACE] = "1"
        os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", sys.executable,
                              os.path.abspath(__file__)] + sys.argv[1:])
    sys.exit(main(sys.argv[1], sys.argv[2]))
