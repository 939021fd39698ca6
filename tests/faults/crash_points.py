"""Kills one installation at each of its system calls, then runs the next installation.

Each program (applylic-cli install, the helper's write-licence) first runs once under strace to
list its system calls; then, for every call in that list, it runs again with strace injecting
SIGKILL at exactly that call (its Nth call of that name). After each kill the licence must be the
complete old or the complete new one, and after the next installation into the same folder no
temporary file may be left: the killed installation's is removed by it.

    crash_points.py APPLYLIC_CLI APPLYLIC_HELPER
"""

import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

DEADLINE = 30
OLD = b"the old licence\n"
NEW = bytes((index * 7 + index // 253) % 256 for index in range(200_000))  # several chunks
CALL = re.compile(rb"^\d+\s+([a-z_0-9]+)\(")


class Program:
    def __init__(self, kind, path, root):
        self.kind = kind
        self.folder = os.path.join(root, kind)
        os.mkdir(self.folder)
        self.program = os.path.join(self.folder, os.path.basename(path))
        shutil.copy2(path, self.program)
        self.incoming = os.path.join(root, kind + "-incoming")
        os.mkdir(self.incoming)
        self.source = os.path.join(self.incoming, "talvo.lic")
        with open(self.source, "wb") as file:
            file.write(NEW)
        self.licence = os.path.join(self.folder, "TALVO.LIC")

    def installation(self):
        if self.kind == "install":
            return [self.program, "install", self.source], None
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

    def calls(self):
        self.reset()
        trace = os.path.join(self.incoming, "trace")
        command, stdin = self.installation()
        finished = self.run(command, stdin, ["strace", "-f", "-qq", "-o", trace])
        if finished.returncode != 0:
            sys.exit("%s: the traced installation failed: %s" % (self.kind, finished.stderr))
        with open(trace, "rb") as file:
            names = [match.group(1).decode() for match in map(CALL.match, file) if match]
        os.remove(trace)
        return names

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


def main(cli, helper):
    if shutil.which("strace") is None:
        sys.exit("strace is missing (scripts/install-deps installs it)")
    root = tempfile.mkdtemp(prefix="applylic-crash-points-")
    try:
        failures = []
        for kind, path in (("install", cli), ("write-licence", helper)):
            failures += check_program(Program(kind, path, root))
    finally:
        shutil.rmtree(root)
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
