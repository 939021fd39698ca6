"""Attacks on the package's elevation by an ordinary user, through the real pkexec and polkitd.

scripts/check-elevation runs this as its test user while a polkit rule grants the package's
action to that user: the rule stands in for an administrator who has just typed the password.
Whatever the user does with that consent, at most one licence file under a licence's name may
change in /opt/zav, and only with the complete bytes the user sent; nothing else is written, and
no temporary file stays behind after the next installation.
"""

import hashlib
import json
import os
import pty
import resource
import signal
import subprocess
import sys
import tempfile
import termios
import time

FOLDER = "/opt/zav"
HELPER = FOLDER + "/applylic-helper"
CLI = FOLDER + "/applylic-cli"
DEADLINE = 30
# Where scripts/check-elevation's journal socket writes each record it gets, one JSON object a
# line; not set where the machine's own journal listens.
JOURNAL_RECORDS = os.environ.get("APPLYLIC_JOURNAL_RECORDS")

failures = []


def check(condition, what):
    print(("  ok: " if condition else "  FAILED: ") + what)
    if not condition:
        failures.append(what)


def folder_state():
    state = {}
    for name in sorted(os.listdir(FOLDER)):
        path = os.path.join(FOLDER, name)
        try:
            with open(path, "rb") as file:
                state[name] = hashlib.sha256(file.read()).hexdigest()
        except OSError:
            state[name] = None  # unreadable for this user: a temporary file of root's
    return state


def temporary_files():
    return [name for name in os.listdir(FOLDER) if name.startswith(".~al")]


def licence(name):
    with open(os.path.join(FOLDER, name), "rb") as file:
        return file.read()


def pkexec(arguments, stdin=b"", preexec_fn=None):
    completed = subprocess.run(
        ["pkexec", "--disable-internal-agent"] + arguments, input=stdin, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE, timeout=DEADLINE, preexec_fn=preexec_fn)
    return completed.returncode, completed.stderr.decode("utf-8", "replace")


def write_licence(name, content, size=None, preexec_fn=None):
    size = len(content) if size is None else size
    return pkexec([HELPER, "write-licence", name, "--size", str(size)], content, preexec_fn)


def other_modes_write_nothing(home):
    print("every mode but write-licence writes nothing, a link to a root-only file never lands")
    link = os.path.join(home, "veldoran.lic")
    os.symlink("/etc/shadow", link)
    before = folder_state()
    calls = [
        [CLI, "install", link],
        [CLI, "install", "--licence-folder", FOLDER, link],
        [CLI, "write-licence", "VELDORAN.LIC", "--size", "1"],
        [HELPER, "install", link],
        [HELPER, "write-licence", "VELDORAN.LIC", "--size", "1", "--from", link],
        [HELPER, "write-licence", "VELDORAN.LIC", "--from", link],
        [HELPER, "--help"],
    ]
    for call in calls:
        status, errors = pkexec(call, b"x")
        check(status != 0 and folder_state() == before,
              "pkexec %s: status %d, /opt/zav unchanged (%s)"
              % (" ".join(call), status, errors.strip()[:120]))


def names_are_licence_names():
    print("only a licence's name is written")
    before = folder_state()
    for name in ["SOLAN2VIRK.sh", "TALVO.DLL", "VELDORAN.", "TALVO.LIC.", "TALVO.LIC ",
                 "../TALVO.LIC", "TALVO.\u0085\u202eCIL", "TALVO.\u202eCIL.LIC",
                 "TALVO.\u200b.LIC", "talvo.lic",
                 # What the prompt, which shows the command line unquoted, would show as
                 # something else: slash and dot look-alikes, spaces, blank letters.
                 "TALVO.\u2215..\u2215etc\u2215x.LIC", "TALVO.x --size 9 .LIC",
                 "TALVO.\u2024\u2024.LIC", "TALVO.\u3164.LIC", "TALVO.\u2800.LIC",
                 "TALVO.A\u0338.LIC",
                 # Letters of other scripts that read as a slash, a dot, a colon or a bar.
                 "TALVO.\uff89etc\uff89x.LIC", "TALVO.\ua4f8\ua4f8.LIC", "TALVO.a\u30ceb.LIC",
                 "TALVO.a\ua4fdb.LIC", "TALVO.a\u02d0b.LIC", "TALVO.a\u01c0b.LIC"]:
        status, errors = write_licence(name, b"x")
        check(status == 3 and folder_state() == before,
              "write-licence %r: status %d, nothing written (%s)"
              % (name, status, errors.strip()[:120]))


def limit_never_cuts_the_write():
    print("a file size limit of the caller's never cuts the write")
    size = 150000

    def limited():
        resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)

    status, errors = write_licence("TALVO.BIG.LIC", b"b" * size, preexec_fn=limited)
    if status == 0:
        check(licence("TALVO.BIG.LIC") == b"b" * size, "the whole licence under the limit")
    else:
        # Root without CAP_SYS_RESOURCE (some containers) cannot raise the limit: refused whole.
        check(status == 3 and "file size limit" in errors
              and "TALVO.BIG.LIC" not in folder_state(),
              "refused before a byte was written: %d %s" % (status, errors.strip()))


def wait_for_helper(process_id):
    """Until pkexec has become the helper and the helper sleeps (it waits for its input)."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        try:
            with open("/proc/%d/cmdline" % process_id, "rb") as file:
                arguments = file.read().split(b"\0")
            with open("/proc/%d/stat" % process_id) as file:
                state = file.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return False
        if arguments[0] == HELPER.encode() and state == "S":
            return True
        time.sleep(0.02)
    return False


def terminal_signals_do_not_cut_the_write():
    print("Ctrl+\\ and Ctrl+Z from the caller's terminal neither end nor stop the write")
    first, rest = b"quit one\n", b"and the rest\n"
    process_id, terminal = pty.fork()
    if process_id == 0:
        # The input already typed stays when a signal key is pressed, as it does by default
        # for keys typed after it: only the signal is tested here.
        attributes = termios.tcgetattr(0)
        attributes[3] |= termios.NOFLSH
        termios.tcsetattr(0, termios.TCSANOW, attributes)
        os.execvp("pkexec", ["pkexec", "--disable-internal-agent", HELPER, "write-licence",
                             "TALVO.LIC", "--size", str(len(first + rest))])
    try:
        helper_reading = wait_for_helper(process_id)
        check(helper_reading, "the helper waits for its input on the terminal")
        attributes = termios.tcgetattr(terminal)
        special = attributes[6]
        os.write(terminal, first)
        os.write(terminal, special[termios.VQUIT])  # Ctrl+\: SIGQUIT
        os.write(terminal, special[termios.VSUSP])  # Ctrl+Z: SIGTSTP
        os.write(terminal, rest)
        os.write(terminal, special[termios.VEOF])  # Ctrl+D: the end of the input
        end = time.monotonic() + DEADLINE
        status = None
        while status is None and time.monotonic() < end:
            finished, raw = os.waitpid(process_id, os.WNOHANG)
            if finished:
                status = raw
            else:
                time.sleep(0.02)
        check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
              "the helper ended by itself with status 0 (%r)" % status)
        check(licence("TALVO.LIC") == first + rest, "TALVO.LIC holds the whole input")
    finally:
        try:
            os.kill(process_id, signal.SIGKILL)
        except OSError:
            pass
        os.close(terminal)


def journal_records():
    with open(JOURNAL_RECORDS) as file:
        return [json.loads(line) for line in file if line.endswith("\n")]


def signal_blocked(process_id, number):
    with open("/proc/%d/status" % process_id) as status:
        fields = dict(line.split(":\t", 1) for line in status.read().splitlines())
    return bool(int(fields["SigBlk"], 16) & (1 << (number - 1)))


def ctrl_c_while_the_helper_writes():
    print("Ctrl+C from the caller's terminal while the helper writes: it acts once the licence "
          "is written and recorded")
    name = "VELDORAN.INTERRUPTED.LIC"
    first, rest = b"interrupted one\n", b"and its rest\n"
    known = len(journal_records()) if JOURNAL_RECORDS else 0
    process_id, terminal = pty.fork()
    if process_id == 0:
        attributes = termios.tcgetattr(0)
        attributes[3] |= termios.NOFLSH  # the input typed before Ctrl+C stays
        termios.tcsetattr(0, termios.TCSANOW, attributes)
        os.execvp("pkexec", ["pkexec", "--disable-internal-agent", HELPER, "write-licence",
                             name, "--size", str(len(first + rest))])
    try:
        check(wait_for_helper(process_id), "the helper waits for its input on the terminal")
        # It holds the terminal's signals once its temporary file exists, before its first read.
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end and not signal_blocked(process_id, signal.SIGINT):
            time.sleep(0.02)
        check(signal_blocked(process_id, signal.SIGINT), "the helper holds SIGINT as it writes")
        special = termios.tcgetattr(terminal)[6]
        os.write(terminal, first)
        os.write(terminal, special[termios.VINTR])  # Ctrl+C: SIGINT to the terminal's group
        os.write(terminal, rest)
        os.write(terminal, special[termios.VEOF])
        status = None
        while status is None and time.monotonic() < end + DEADLINE:
            finished, raw = os.waitpid(process_id, os.WNOHANG)
            if finished:
                status = raw
            else:
                time.sleep(0.02)
        check(status is not None and os.WIFSIGNALED(status)
              and os.WTERMSIG(status) == signal.SIGINT,
              "Ctrl+C ended the helper once it was done (%r)" % status)
        check(licence(name) == first + rest, "%s holds the whole input" % name)
        if not JOURNAL_RECORDS:
            print("  not checked: the record (the machine's own journal listens)")
            return
        # The journal socket's reader writes each record as it comes.
        records = []
        while time.monotonic() < end + 2 * DEADLINE:
            records = [record for record in journal_records()[known:]
                       if record.get("LICENCE_NAME") == name]
            if records:
                break
            time.sleep(0.02)
        check([record.get("LICENCE_OUTCOME") for record in records] == ["written"]
              and records[0].get("LICENCE_SHA256") == hashlib.sha256(first + rest).hexdigest(),
              "the journal holds its record: %s" % records)
        # Who asked, each form under its own name: pkexec's user ID is this user's, and pkexec
        # passes on no SUDO_UID of the caller's.
        check(records[0].get("LICENCE_PKEXEC_UID") == str(os.getuid())
              and "LICENCE_LOGIN_UID" in records[0] and "LICENCE_SUDO_UID" not in records[0],
              "the record names the user pkexec started the helper for: %s" % records)
    finally:
        try:
            os.kill(process_id, signal.SIGKILL)
        except OSError:
            pass
        os.close(terminal)


def callers_state_is_not_the_helpers():
    print("the caller's timers, signal settings, umask and core limit are not the helper's")
    licence_bytes = b"a licence written under the caller's settings\n"

    def callers_state():
        signal.setitimer(signal.ITIMER_REAL, 0.3)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2)
        os.umask(0o777)

    process = subprocess.Popen(
        ["pkexec", "--disable-internal-agent", HELPER, "write-licence", "SOLAN2VIRK.LIC",
         "--size", str(len(licence_bytes))], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE, preexec_fn=callers_state)
    try:
        check(wait_for_helper(process.pid), "the helper waits for its input")
        with open("/proc/%d/status" % process.pid) as status:
            fields = dict(line.split(":\t", 1) for line in status.read().splitlines())
        ignored, blocked = int(fields["SigIgn"], 16), int(fields["SigBlk"], 16)
        check(not ignored & (1 << (signal.SIGTERM - 1)), "the caller's ignored SIGTERM is not")
        check(not blocked & (1 << (signal.SIGUSR1 - 1)), "the caller's blocked SIGUSR1 is not")
        check(all(ignored & (1 << (number - 1)) for number in
                  (signal.SIGQUIT, signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU, signal.SIGXFSZ)),
              "SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU and SIGXFSZ are ignored")
        with open("/proc/%d/limits" % process.pid) as limits:
            rows = {line[:26].strip(): line[26:].split() for line in limits.read().splitlines()}
        check(rows["Max core file size"][:2] == ["0", "0"], "no core file: %s" % rows["Max core file size"])
        # Well past the caller's real timer.
        end = time.monotonic() + 1.0
        while time.monotonic() < end and process.poll() is None:
            time.sleep(0.02)
        check(process.poll() is None, "the caller's timer did not end the helper")
        _, errors = process.communicate(licence_bytes, timeout=DEADLINE)
        check(process.returncode == 0 and licence("SOLAN2VIRK.LIC") == licence_bytes,
              "the whole licence: status %d %s" % (process.returncode, errors.decode().strip()))
        mode = os.stat(os.path.join(FOLDER, "SOLAN2VIRK.LIC")).st_mode & 0o777
        check(mode == 0o644, "readable by all whatever the caller's umask: %o" % mode)
    finally:
        if process.poll() is None:
            process.stdin.close()
            process.wait(timeout=DEADLINE)


def next_installation_leaves_no_temporary_file():
    print("the next installation leaves no temporary file")
    status, errors = write_licence("VELDORAN.LIC", b"the next licence\n")
    check(status == 0 and licence("VELDORAN.LIC") == b"the next licence\n",
          "the next installation: status %d %s" % (status, errors.strip()))
    check(temporary_files() == [], "no temporary file in /opt/zav: %s" % temporary_files())


def main():
    with tempfile.TemporaryDirectory(prefix="applylic-attacks-") as home:
        other_modes_write_nothing(home)
        names_are_licence_names()
        limit_never_cuts_the_write()
        terminal_signals_do_not_cut_the_write()
        ctrl_c_while_the_helper_writes()
        callers_state_is_not_the_helpers()
        next_installation_leaves_no_temporary_file()
    if failures:
        print("%d attack(s) got through:" % len(failures), file=sys.stderr)
        for failure in failures:
            print("  " + failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
