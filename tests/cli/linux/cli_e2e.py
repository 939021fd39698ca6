"""End-to-end tests of the real applylic-cli (APPLYLIC_CLI names the built program): the cases
that need Linux. Those that both systems share are in the case table (tests/cli/cases.json).

Each test copies the program into a product folder of its own, so that the default licence
folder (the program's folder) is a temporary one. Faults come from a real file system: a FIFO, a
device, names without a Unicode form, an unreadable file and a read-only folder (as the user
"nobody" when the tests run as root), a read-only mount and a full tmpfs (root only; skipped
with the reason otherwise).
"""

import hashlib
import json
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = os.environ.get("APPLYLIC_CLI", "")
HELPER = os.environ.get("APPLYLIC_HELPER", "")
# A call that takes longer has hung (a FIFO opened for reading waits for a writer).
DEADLINE = 30
OTHER_USER = 65534  # nobody / nogroup

IS_ROOT = os.geteuid() == 0


def login_uid():
    """This process's login user ID as the records name it (the programs inherit it)."""
    with open("/proc/self/loginuid") as file:
        value = file.read().strip()
    return "unset" if value == "4294967295" else value


LOGIN_UID = login_uid()


def as_other_user():
    os.setgroups([])
    os.setgid(OTHER_USER)
    os.setuid(OTHER_USER)


class Finished:
    def __init__(self, completed):
        self.status = completed.returncode
        # A Linux file name may be any bytes: the text lines give it as it is.
        self.stdout = completed.stdout.decode("utf-8", "replace")
        self.stderr = completed.stderr.decode("utf-8", "replace")

    def __repr__(self):
        return "status %d\nstdout: %r\nstderr: %r" % (self.status, self.stdout, self.stderr)


class ProductFolder(unittest.TestCase):
    """A temporary folder with a copy of the program: its licence folder."""

    def setUp(self):
        if not PROGRAM or not os.access(PROGRAM, os.X_OK):
            self.fail("APPLYLIC_CLI does not name the built program: %r" % PROGRAM)
        self.root = tempfile.mkdtemp(prefix="applylic-cli-e2e-")
        # Other users must reach the files of the tests that run as them.
        os.chmod(self.root, 0o755)
        self.addCleanup(self.remove_root)
        self.product = os.path.join(self.root, "product")
        self.incoming = os.path.join(self.root, "incoming")
        os.mkdir(self.product)
        os.mkdir(self.incoming)
        self.program = os.path.join(self.product, "applylic-cli")
        shutil.copy2(PROGRAM, self.program)

    def remove_root(self):
        for folder, folders, _ in os.walk(self.root):
            for name in folders:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    os.chmod(path, 0o755)
        shutil.rmtree(self.root)

    def offer(self, name, content=b"licence", folder=None):
        """A licence file to install; name may be bytes (any Linux name)."""
        folder = folder or self.incoming
        path = os.path.join(os.fsencode(folder), os.fsencode(name))
        with open(path, "wb") as file:
            file.write(content)
        os.chmod(path, 0o644)
        return path

    def run_program(self, *arguments, stdin=b"", program=None, cwd=None, user=None, env=None):
        completed = subprocess.run(
            [program or self.program] + [os.fsencode(argument) for argument in arguments],
            input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DEADLINE,
            cwd=cwd, env=env, preexec_fn=as_other_user if user else None)
        return Finished(completed)

    def files_in(self, folder=None):
        """Every entry of folder with its bytes: a temporary file left behind shows."""
        folder = folder or self.product
        files = {}
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            if name in ("applylic-cli", "applylic-helper") and folder == self.product:
                continue
            if stat.S_ISREG(os.lstat(path).st_mode):
                with open(path, "rb") as file:
                    files[name] = file.read()
            else:
                files[name] = None
        return files

    def assertOneLine(self, text):
        self.assertTrue(text.endswith("\n"), text)
        self.assertEqual(text.count("\n"), 1, text)


class InstallTest(ProductFolder):
    def test_installs_into_the_real_folder_of_a_linked_program(self):
        links = os.path.join(self.root, "bin")
        os.mkdir(links)
        link = os.path.join(links, "applylic-cli")
        os.symlink(self.program, link)
        self.offer("Site Talvo 2025.lic", b"talvo")
        finished = self.run_program("install", "Site Talvo 2025.lic", program=link,
                                    cwd=self.incoming)
        self.assertEqual(finished.status, 0, finished)
        destination = os.path.join(self.product, "TALVO.LIC")
        self.assertEqual(finished.stdout,
                         "installed: Site Talvo 2025.lic -> %s (TALVO)\n" % destination)
        self.assertEqual(finished.stderr, "")
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"talvo"})
        self.assertEqual(os.listdir(links), ["applylic-cli"])

    def test_a_repeat_is_unchanged_and_writes_nothing(self):
        file = self.offer("veldoran.lic", b"v1")
        self.assertEqual(self.run_program("install", file).status, 0)
        licence = os.path.join(self.product, "VELDORAN.LIC")
        before = os.stat(licence)
        finished = self.run_program("install", file)
        self.assertEqual(finished.status, 0, finished)
        self.assertTrue(finished.stdout.startswith("unchanged: "), finished)
        after = os.stat(licence)
        # The atomic replace would give a new file.
        self.assertEqual((before.st_ino, before.st_mtime_ns), (after.st_ino, after.st_mtime_ns))
        # Other bytes are installed again.
        self.offer("veldoran.lic", b"v2")
        self.assertTrue(self.run_program("install", file).stdout.startswith("installed: "))
        self.assertEqual(self.files_in(), {"VELDORAN.LIC": b"v2"})

    def test_a_link_in_the_licences_place_is_never_the_same(self):
        """The link leads to a file outside the folder with the very bytes offered: not unchanged
        (as on Windows); the link itself is replaced, and the file it led to stays as it was."""
        outside = self.offer("outside.lic", b"talvo")
        before = os.stat(outside)
        os.symlink(outside, os.path.join(self.product, "TALVO.LIC"))
        file = self.offer("talvo.lic", b"talvo")
        for arguments, result in [(("--dry-run",), "would-install: "), ((), "installed: ")]:
            finished = self.run_program("install", *arguments, file)
            self.assertEqual(finished.status, 0, finished)
            self.assertTrue(finished.stdout.startswith(result), finished)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"talvo"})
        after = os.stat(outside)
        self.assertEqual((before.st_ino, before.st_mtime_ns), (after.st_ino, after.st_mtime_ns))

    def test_a_folder_with_a_colon_is_refused_as_the_window_program_refuses_it(self):
        file = self.offer("talvo.lic")
        colon = os.path.join(self.root, "zav:v2")
        os.mkdir(colon)
        finished = self.run_program("install", "--licence-folder", colon, file)
        self.assertEqual(finished.status, 3, finished)
        self.assertEqual(finished.stderr, "applylic-cli: licence folder %s cannot be a licence "
                         "folder: it is not valid UTF-8, or holds a \"\\\" or a \":\"\n" % colon)
        program = os.path.join(colon, "applylic-cli")
        shutil.copy2(PROGRAM, program)
        finished = self.run_program("install", file, program=program)
        self.assertEqual(finished.status, 3, finished)
        self.assertEqual(finished.stderr, "applylic-cli: the program's folder cannot be a licence "
                         "folder: it is not valid UTF-8, or holds a \"\\\" or a \":\"\n")
        self.assertEqual(self.files_in(colon), {"applylic-cli": open(PROGRAM, "rb").read()})

    def test_json_names_a_name_that_is_not_utf8_with_u_fffd(self):
        """The JSON of the other results is in the case table (tests/cli/cases.json); a Linux
        name may be any bytes."""
        good = self.offer("Veldoran.lic", b"v")
        not_utf8 = self.offer(b"talvo-\xff.lic", b"t")
        finished = self.run_program("install", "--json", good, not_utf8)
        self.assertEqual(finished.status, 3, finished)
        self.assertEqual(finished.stderr, "")
        objects = [json.loads(line) for line in finished.stdout.splitlines()]
        self.assertEqual(objects[0]["result"], "installed")
        # A name that is not UTF-8 is reported with U+FFFD, and fails: it has no Unicode form.
        self.assertEqual(objects[1]["file"], os.path.join(self.incoming, "talvo-\ufffd.lic"))
        self.assertEqual(objects[1]["result"], "failed")
        self.assertEqual(len(objects), 2)
        self.assertEqual(self.files_in(), {"VELDORAN.LIC": b"v"})

    def test_a_line_break_in_a_name_stays_on_one_line(self):
        file = self.offer("talvo\nfake.lic", b"t")
        finished = self.run_program("install", file)
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual(finished.stdout, "installed: %s -> %s (TALVO)\n" % (
            os.path.join(self.incoming, "talvo\\x0Afake.lic"),
            os.path.join(self.product, "TALVO.LIC")))

    def test_output_to_a_file_keeps_the_order_of_both_streams(self):
        files = [self.offer("talvo.lic"), self.offer("other.lic"), self.offer("veldoran.lic")]
        log = os.path.join(self.root, "log")
        with open(log, "wb") as output:
            status = subprocess.run([self.program, "install"] + files, stdout=output,
                                    stderr=subprocess.STDOUT, timeout=DEADLINE).returncode
        self.assertEqual(status, 1)
        with open(log, encoding="utf-8") as output:
            self.assertEqual([line.split(":")[0] for line in output],
                             ["installed", "unknown", "installed"])

    def test_through_pkexec_the_licence_folder_cannot_be_chosen(self):
        environment = dict(os.environ, PKEXEC_UID="1000")
        file = self.offer("talvo.lic")
        finished = self.run_program("install", "--licence-folder", self.incoming, file,
                                    env=environment)
        self.assertEqual(finished.status, 2, finished)
        self.assertIn("pkexec", finished.stderr)
        finished = self.run_program("install", file, env=environment)
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"licence"})


class RemoveTest(ProductFolder):
    """remove: the product's installed licence, PRODUCT.LIC, leaves the licence folder; nothing
    else is touched."""

    # What a product folder may hold besides the licences.
    OTHERS = {"TALVO.OLD.LIC": b"old", "talvo.lic": b"lower case", "TALVO.LIC.bak": b"backup",
              "veldoran.exe": b"program"}

    def setUp(self):
        super().setUp()
        for name, content in dict(self.OTHERS, **{"TALVO.LIC": b"t", "VELDORAN.LIC": b"v"}).items():
            self.offer(name, content, folder=self.product)

    def test_removes_from_the_real_folder_of_a_linked_program_and_a_repeat_is_unchanged(self):
        links = os.path.join(self.root, "bin")
        os.mkdir(links)
        link = os.path.join(links, "applylic-cli")
        os.symlink(self.program, link)
        talvo = os.path.join(self.product, "TALVO.LIC")
        finished = self.run_program("remove", "talvo", "SOLAN2VIRK", program=link)
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual(finished.stdout, "removed: talvo: %s\nunchanged: SOLAN2VIRK: no %s to "
                         "remove\n" % (talvo, os.path.join(self.product, "SOLAN2VIRK.LIC")))
        self.assertEqual(finished.stderr, "")
        self.assertEqual(self.files_in(), dict(self.OTHERS, **{"VELDORAN.LIC": b"v"}))
        self.assertEqual(os.listdir(links), ["applylic-cli"])

        finished = self.run_program("remove", "TALVO", program=link)
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual(finished.stdout, "unchanged: TALVO: no %s to remove\n" % talvo)

    def test_failures_change_nothing(self):
        """A missing licence folder is in the case table (tests/cli/cases.json)."""
        before = self.files_in()
        user = None
        if IS_ROOT:
            user = OTHER_USER  # the product folder belongs to root
        else:
            os.chmod(self.product, 0o555)
        finished = self.run_program("remove", "TALVO", "notes", user=user)
        self.assertEqual((finished.status, finished.stdout), (3, ""), finished)
        self.assertEqual(finished.stderr.splitlines(), [
            "failed: TALVO: cannot remove %s: Permission denied"
            % os.path.join(self.product, "TALVO.LIC"),
            "unknown: notes: not a product name: the products are TALVO, VELDORAN and SOLAN2VIRK"])
        os.chmod(self.product, 0o755)

        os.chmod(os.path.join(self.product, "VELDORAN.LIC"), 0o444)
        fifo = os.path.join(self.product, "SOLAN2VIRK.LIC")
        os.mkfifo(fifo)
        finished = self.run_program("remove", "VELDORAN", "SOLAN2VIRK")
        self.assertEqual(finished.status, 3, finished)
        self.assertEqual(finished.stderr.splitlines(), [
            "failed: VELDORAN: cannot remove %s: the licence is read-only"
            % os.path.join(self.product, "VELDORAN.LIC"),
            "failed: SOLAN2VIRK: cannot remove %s: it is a FIFO, not a licence file" % fifo])
        self.assertEqual(self.files_in(), dict(before, **{"SOLAN2VIRK.LIC": None}))

    def test_a_read_only_file_system(self):
        if not IS_ROOT:
            self.skipTest("mounting a file system needs root")
        folder = tempfile.mkdtemp(prefix="applylic-cli-mount-")
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=755", "tmpfs",
                                  folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if mounted.returncode != 0:
            os.rmdir(folder)
            self.skipTest("cannot mount a tmpfs here: %s" % mounted.stderr.decode().strip())
        self.addCleanup(os.rmdir, folder)
        self.addCleanup(subprocess.run, ["umount", folder], check=True)
        self.offer("TALVO.LIC", b"kept", folder=folder)
        subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
        finished = self.run_program("remove", "--licence-folder", folder, "TALVO")
        self.assertEqual(finished.status, 3, finished)
        self.assertIn("Read-only file system", finished.stderr)
        self.assertEqual(self.files_in(folder), {"TALVO.LIC": b"kept"})

    def test_through_pkexec_the_licence_folder_cannot_be_chosen(self):
        environment = dict(os.environ, PKEXEC_UID="1000")
        finished = self.run_program("remove", "--licence-folder", self.product, "TALVO",
                                    env=environment)
        self.assertEqual(finished.status, 2, finished)
        self.assertIn("pkexec", finished.stderr)
        self.assertIn("TALVO.LIC", self.files_in())


# Run in a mount namespace of its own (unshare --mount): a tmpfs over /run, where the test's socket
# listens at the journal's path, then the program; prints its status and the journal records
# that arrived, as JSON.
JOURNAL_RUN = r"""
import json, os, socket, subprocess, sys
subprocess.run(["mount", "-t", "tmpfs", "applylic-journal", "/run"], check=True)
os.makedirs("/run/systemd/journal")
journal = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
journal.bind("/run/systemd/journal/socket")
command, environment, stdin = json.loads(sys.argv[1])
with open(stdin, "rb") as given:
    done = subprocess.run(command, env=environment, stdin=given, capture_output=True)
journal.setblocking(False)
records = []
while True:
    try:
        datagram = journal.recv(1 << 16).decode()
    except BlockingIOError:
        break
    records.append(dict(line.split("=", 1) for line in datagram.split("\n") if "=" in line))
print(json.dumps({"status": done.returncode, "stderr": done.stderr.decode("utf-8", "replace"),
                  "records": records}))
"""


class SystemLogTest(ProductFolder):
    """Every change made as root, in the journal: a field for each part of the record."""

    def setUp(self):
        super().setUp()
        if not IS_ROOT or shutil.which("unshare") is None:
            self.skipTest("a mount namespace of the test's own needs root")

    def logged(self, command, environment=None, stdin=b""):
        """The program's status and its journal records."""
        given = os.path.join(self.root, "stdin")
        with open(given, "wb") as file:
            file.write(stdin)
        environment = environment or {"PATH": "/usr/bin:/bin"}
        completed = subprocess.run(
            ["unshare", "--mount", "--propagation", "private", sys.executable, "-c",
             JOURNAL_RUN, json.dumps([[os.fsdecode(part) for part in command], environment,
                                      given])],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DEADLINE, check=True)
        return json.loads(completed.stdout)

    def expect(self, record, **fields):
        expected = {"SYSLOG_IDENTIFIER": fields.pop("program", "applylic-cli"),
                    "SYSLOG_FACILITY": "10",
                    "LICENCE_FOLDER": fields.pop("folder", self.product + "/"),
                    "LICENCE_LOGIN_UID": LOGIN_UID}
        expected.update({"LICENCE_" + key.upper(): value for key, value in fields.items()})
        self.assertEqual({key: record.get(key) for key in expected}, expected, record)

    def test_each_licence_installed_replaced_or_removed_and_each_refusal(self):
        first = self.offer("talvo.lic", b"first")
        done = self.logged([self.program, "install", first], {"SUDO_UID": "1000"})
        self.assertEqual(done["status"], 0, done)
        [record] = done["records"]
        self.expect(record, name="TALVO.LIC", outcome="written", size="5",
                    sha256=hashlib.sha256(b"first").hexdigest(), sudo_uid="1000")
        self.assertEqual(record["PRIORITY"], "5")
        self.assertIn("licence TALVO.LIC in %s/: written, 5 bytes" % self.product,
                      record["MESSAGE"])
        self.assertTrue(record["MESSAGE"].endswith(
            ", asked by login UID %s, SUDO_UID 1000" % LOGIN_UID), record)

        second = self.offer("talvo.lic", b"second")
        [record] = self.logged([self.program, "install", second])["records"]
        self.expect(record, name="TALVO.LIC", outcome="replaced", size="6",
                    sha256=hashlib.sha256(b"second").hexdigest())
        self.assertNotIn("LICENCE_SUDO_UID", record)
        self.assertNotIn("LICENCE_PKEXEC_UID", record)

        # Nothing changed: nothing recorded.
        self.assertEqual(self.logged([self.program, "install", second])["records"], [])
        self.assertEqual(self.logged([self.program, "remove", "--dry-run", "TALVO"])["records"],
                         [])

        [record] = self.logged([self.program, "remove", "TALVO"])["records"]
        self.expect(record, name="TALVO.LIC", outcome="removed")

        os.chmod(self.offer("VELDORAN.LIC", b"kept", folder=self.product), 0o444)
        done = self.logged([self.program, "install", self.offer("veldoran.lic")])
        self.assertEqual(done["status"], 3, done)
        [record] = done["records"]
        self.expect(record, outcome="refused", name=os.path.join(self.product, "VELDORAN.LIC"))
        self.assertEqual(record["PRIORITY"], "4")
        self.assertIn("the licence is read-only", record["LICENCE_REASON"])

    def test_sudo_and_pkexec_each_name_their_own_user(self):
        """sudo run with PKEXEC_UID=0 in the caller's environment: neither stands for the other."""
        done = self.logged([self.program, "install", self.offer("talvo.lic", b"first")],
                           {"SUDO_UID": "1001", "PKEXEC_UID": "0"})
        self.assertEqual(done["status"], 0, done)
        [record] = done["records"]
        self.expect(record, name="TALVO.LIC", outcome="written", sudo_uid="1001", pkexec_uid="0")
        self.assertTrue(record["MESSAGE"].endswith(
            ", asked by login UID %s, PKEXEC_UID 0, SUDO_UID 1001" % LOGIN_UID), record)

    def test_a_request_that_changes_nothing_records_nothing_and_a_refusal_is_recorded(self):
        notes = self.offer("notes.txt")
        os.mkdir(os.path.join(self.product, "VELDORAN.LIC"))
        for arguments in [["install", notes], ["remove", "TALVO.LIC"], ["remove", "NOTHING"],
                          ["remove", "TALVO"], ["install", "--dry-run", self.offer("talvo.lic")],
                          ["remove", "--dry-run", "VELDORAN"], ["remove"], ["--help"]]:
            with self.subTest(arguments):
                self.assertEqual(self.logged([self.program] + arguments)["records"], [])
        done = self.logged([self.program, "remove", "VELDORAN"])
        self.assertEqual(done["status"], 3, done)
        [record] = done["records"]
        self.expect(record, name="VELDORAN.LIC", outcome="refused")
        self.assertIn("it is a folder", record["LICENCE_REASON"])

    def test_a_callers_text_cannot_be_misread(self):
        """A folder whose name forges a line, and texts that would turn around or hide."""
        folder = os.path.join(self.root, "lg\nlicence TALVO.LIC in x written, asked by 0")
        os.mkdir(folder)
        program = os.path.join(folder, "applylic-cli")
        shutil.copy2(PROGRAM, program)
        done = self.logged([program, "install", self.offer("talvo.lic", b"first")])
        self.assertEqual(done["status"], 0, done)
        [record] = done["records"]
        escaped = self.root + "/lg\\u{A}licence TALVO.LIC in x written, asked by 0/"
        self.expect(record, name="TALVO.LIC", outcome="written", folder=escaped)
        self.assertIn("licence TALVO.LIC in %s: written" % escaped, record["MESSAGE"])

        helper = os.path.join(self.product, "applylic-helper")
        shutil.copy2(HELPER, helper)
        for name, recorded in [
                (b"\x80" * 2000, "\\x80" * 252 + "\\[+1748 bytes]"),
                (b"TALVO.\xff\xfe.LIC", "TALVO.\\xFF\\xFE.LIC"),
                ("TALVO.\u2028.LIC".encode(), "TALVO.\\u{2028}.LIC"),
                ("TALVO.\u202eCIL.LIC".encode(), "TALVO.\\u{202E}CIL.LIC"),
                (b"TALVO.\\x0A.LIC", "TALVO.\\\\x0A.LIC")]:
            with self.subTest(recorded):
                done = self.logged([helper, "write-licence", name, "--size", "5"],
                                   stdin=b"hello")
                self.assertEqual(done["status"], 3, done)
                [record] = done["records"]
                self.expect(record, program="applylic-helper", name=recorded, outcome="refused",
                            size="5", folder="its own folder")
                self.assertTrue(record["MESSAGE"].startswith(
                    "licence %s in its own folder: refused" % recorded), record)

    def test_the_helper_names_the_user_pkexec_started_it_for(self):
        helper = os.path.join(self.product, "applylic-helper")
        shutil.copy2(HELPER, helper)
        done = self.logged([helper, "write-licence", "SOLAN2VIRK.LIC", "--size", "5"],
                           {"PKEXEC_UID": "1000", "SUDO_UID": "1001", "LD_PRELOAD": "x"},
                           stdin=b"hello")
        self.assertEqual(done["status"], 0, done)
        [record] = done["records"]
        self.expect(record, program="applylic-helper", name="SOLAN2VIRK.LIC", outcome="written",
                    size="5", sha256=hashlib.sha256(b"hello").hexdigest(), pkexec_uid="1000",
                    sudo_uid="1001")

        done = self.logged([helper, "write-licence", "SOLAN2VIRK.SH", "--size", "5"],
                           {"PKEXEC_UID": "1000\nFORGED=1"}, stdin=b"hello")
        self.assertEqual(done["status"], 3, done)
        [record] = done["records"]
        # Refused before its folder was looked at.
        self.expect(record, program="applylic-helper", name="SOLAN2VIRK.SH", outcome="refused",
                    size="5", folder="its own folder")
        self.assertNotIn("LICENCE_PKEXEC_UID", record)
        self.assertNotIn("FORGED", record)
        self.assertFalse(os.path.exists(os.path.join(self.product, "SOLAN2VIRK.SH")))

        # A name of any length, which the refusal quotes too, comes to the record cut at 1024
        # bytes with the mark of the cut: one message the journal takes.
        done = self.logged([helper, "write-licence", "T" * 100000, "--size", "5"], stdin=b"hello")
        self.assertEqual(done["status"], 3, done)
        [record] = done["records"]
        self.assertEqual(record["LICENCE_NAME"], "T" * 1009 + "\\[+98991 bytes]")
        self.assertLessEqual(len(record["LICENCE_REASON"].encode()), 1024)
        self.assertRegex(record["LICENCE_REASON"], r"\\\[\+[0-9]+ bytes\]$")

    def test_the_first_stage_hands_on_both_asking_users(self):
        """The static applylic-helper, which starts the write by its installed path: a tmpfs over
        /opt in the test's mount namespace holds the built write there."""
        first_stage = os.path.join(os.path.dirname(HELPER), "applylic-helper")
        script = ('mount -t tmpfs applylic-opt /opt && mkdir /opt/zav && '
                  'cp "$0" /opt/zav/applylic-helper-write && '
                  'exec env -i PKEXEC_UID="$1" SUDO_UID="$2" "$3" write-licence TALVO.LIC --size 5')
        for pkexec_uid, sudo_uid, fields in [
                ("1000", "1001", {"pkexec_uid": "1000", "sudo_uid": "1001"}),
                ("0", "1001", {"pkexec_uid": "0", "sudo_uid": "1001"}),
                ("1000", "12345678901", {"pkexec_uid": "1000"}),
                ("x", "1001;", {})]:
            with self.subTest((pkexec_uid, sudo_uid)):
                done = self.logged(["sh", "-c", script, HELPER, pkexec_uid, sudo_uid,
                                    first_stage], stdin=b"hello")
                self.assertEqual(done["status"], 0, done)
                [record] = done["records"]
                self.expect(record, program="applylic-helper", name="TALVO.LIC",
                            outcome="written", folder="/opt/zav/", **fields)
                for name in {"PKEXEC_UID", "SUDO_UID"} - {key.upper() for key in fields}:
                    self.assertNotIn("LICENCE_" + name, record)

    def test_an_ordinary_user_records_nothing(self):
        os.chmod(self.product, 0o777)
        file = self.offer("talvo.lic", b"mine")
        os.chmod(self.root, 0o755)
        done = self.logged(["setpriv", "--reuid=%d" % OTHER_USER, "--regid=%d" % OTHER_USER,
                            "--clear-groups", self.program, "install", file])
        self.assertEqual(done["status"], 0, done)
        self.assertEqual(done["records"], [])


class ListTest(ProductFolder):
    """list: the regular files named as the installation names a licence, sorted by name."""

    LICENCES = {"TALVO.LIC": b"talvo", "TALVO.OLD.LIC": b"old", "VELDORAN.LIC": b"v" * 300}
    # Mid-December 2026, UTC: the time of change is given in UTC whatever the zone.
    CHANGED = 1797544800

    def setUp(self):
        super().setUp()
        for name, content in self.LICENCES.items():
            path = self.offer(name, content, folder=self.product)
            os.utime(path, (self.CHANGED, self.CHANGED))
        # Not licences: a lower-case name, a name holding more than a product, the copy's
        # temporary file, a folder and a link named like licences, a link out of the folder.
        self.offer("talvo.lic", b"lower case", folder=self.product)
        self.offer("XTALVO.LIC", b"more", folder=self.product)
        self.offer(".~alx1y2z3", b"temporary", folder=self.product)
        os.mkdir(os.path.join(self.product, "SOLAN2VIRK.LIC"))
        os.symlink("TALVO.LIC", os.path.join(self.product, "VELDORAN.OLD.LIC"))
        secret = self.offer("secret", b"not for listing")
        os.symlink(secret, os.path.join(self.product, "SOLAN2VIRK.2027.LIC"))

    def expected(self, name):
        content = self.LICENCES[name]
        return {"product": name.split(".")[0], "file": os.path.join(self.product, name),
                "name": name, "size": len(content),
                "sha256": hashlib.sha256(content).hexdigest(), "modified": "2026-12-17T22:00:00Z",
                "error": None}

    def test_text_and_json_name_the_licences_only(self):
        finished = self.run_program("list", env={"TZ": "Pacific/Kiritimati"})
        self.assertEqual((finished.status, finished.stderr), (0, ""), finished)
        lines = ["%(product)s: %(file)s, %(size)d bytes, sha256 %(sha256)s, changed %(modified)s"
                 % self.expected(name) for name in sorted(self.LICENCES)]
        self.assertEqual(finished.stdout, "".join(line + "\n" for line in lines))

        finished = self.run_program("list", "--json", "--licence-folder", self.product)
        self.assertEqual((finished.status, finished.stderr), (0, ""), finished)
        self.assertEqual([json.loads(line) for line in finished.stdout.splitlines()],
                         [self.expected(name) for name in sorted(self.LICENCES)])

    def test_one_product_in_any_letter_case(self):
        cases = [("talvo", ["TALVO.LIC", "TALVO.OLD.LIC"]), ("VelDoran", ["VELDORAN.LIC"]),
                 ("SOLAN2VIRK", [])]
        for product, names in cases:
            with self.subTest(product=product):
                finished = self.run_program("list", "--json", "--product", product)
                self.assertEqual((finished.status, finished.stderr), (0, ""), finished)
                self.assertEqual([json.loads(line)["name"] for line in finished.stdout.splitlines()],
                                 names)

    def listed(self, *arguments, user=None):
        finished = self.run_program("list", "--json", *arguments, user=user)
        self.assertEqual((finished.status, finished.stderr), (0, ""), finished)
        return {entry["name"]: entry for entry in map(json.loads, finished.stdout.splitlines())}

    def test_an_unreadable_licence_is_listed_with_its_reason_and_the_others_still_are(self):
        """Root reads every file: as root the run is another user's, to whom TALVO.LIC is
        closed; an ordinary user closes it to itself."""
        talvo = os.path.join(self.product, "TALVO.LIC")
        os.chmod(talvo, 0o600 if IS_ROOT else 0o000)
        for arguments in [(), ("--product", "talvo")]:
            with self.subTest(arguments=arguments):
                listed = self.listed(*arguments, user=IS_ROOT or None)
                self.assertEqual(listed["TALVO.LIC"], dict(
                    self.expected("TALVO.LIC"), sha256=None,
                    error="cannot read it: Permission denied"))
                self.assertEqual(listed["TALVO.OLD.LIC"], self.expected("TALVO.OLD.LIC"))
        finished = self.run_program("list", "--product", "talvo", user=IS_ROOT or None)
        self.assertEqual((finished.status, finished.stderr), (0, ""), finished)
        self.assertEqual(finished.stdout.splitlines()[0],
                         "TALVO: %s, 5 bytes, changed 2026-12-17T22:00:00Z, no sha256: cannot "
                         "read it: Permission denied" % talvo)

    def test_a_file_larger_than_a_licence_is_listed_unread_at_once(self):
        """A sparse file of 4 GiB under a licence's name: listed with its size and no SHA-256,
        in far less time than reading it would take."""
        large = os.path.join(self.product, "VELDORAN.LIC")
        size = 4 << 30
        os.truncate(large, size)
        os.utime(large, (self.CHANGED, self.CHANGED))
        reason = "it is %d bytes, larger than a licence can be (16777216 bytes)" % size
        started = time.monotonic()
        listed = self.listed()
        self.assertLess(time.monotonic() - started, 5, "the large file was read")
        self.assertEqual(listed["VELDORAN.LIC"], dict(
            self.expected("VELDORAN.LIC"), size=size, sha256=None, error=reason))
        self.assertEqual(listed["TALVO.LIC"], self.expected("TALVO.LIC"))
        finished = self.run_program("list", "--product", "veldoran")
        self.assertEqual(finished.stdout, "VELDORAN: %s, %d bytes, changed 2026-12-17T22:00:00Z, "
                                          "no sha256: %s\n" % (large, size, reason))

    def test_a_fifo_a_device_or_a_link_named_as_a_licence_is_left_out_unopened(self):
        """None of them can make the listing wait or fail, nor lead it out of the folder; a FIFO
        without a writer would block an open that waits for one."""
        secret = self.offer("secret.lic", b"talvo")
        cases = [("a FIFO", lambda path: os.mkfifo(path)),
                 ("a link to a file with a licence's bytes", lambda path: os.symlink(secret, path)),
                 ("a link to a FIFO", lambda path: os.symlink(
                     os.path.join(self.product, "TALVO.SITE.LIC"), path))]
        if IS_ROOT:
            cases.append(("a device", lambda path: os.mknod(
                path, stat.S_IFCHR | 0o644, os.makedev(1, 3))))
        for index, (_, make) in enumerate(cases):
            make(os.path.join(self.product, "SOLAN2VIRK.%d.LIC" % index))
        os.mkfifo(os.path.join(self.product, "TALVO.SITE.LIC"))
        listed = self.listed()
        self.assertEqual(sorted(listed), sorted(self.LICENCES))
        for name in self.LICENCES:
            self.assertEqual(listed[name], self.expected(name))


class SwapTest(ProductFolder):
    """A FILE swapped for something else after the program looked it up is never read: every
    check and the copy use the file it opened (strace pauses it right after that open)."""

    def test_a_file_swapped_after_it_was_opened_is_never_read(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        source = os.fsdecode(self.offer("talvo.lic", b"the licence that was chosen"))
        # LeakSanitizer cannot run under ptrace (the sanitizer build).
        traced = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") +
                      ":detect_leaks=0")
        trace = os.path.join(self.root, "trace")
        self.assertEqual(subprocess.run(
            ["strace", "-f", "-qq", "-o", trace, "-e", "trace=openat", self.program, "install",
             source], stdout=subprocess.DEVNULL, timeout=DEADLINE, env=traced).returncode, 0)
        with open(trace) as lines:
            opens = [line for line in lines if " openat(" in line]
        # The first open of the chosen file's name: pause there, for as long as the swap takes.
        # Run as root, the program opens it relative to its folder, to see whether it is a link.
        names = ['"%s"' % source, '"%s"' % os.path.basename(source)]
        point = next(index for index, line in enumerate(opens)
                     if any(name in line for name in names)) + 1
        os.remove(os.path.join(self.product, "TALVO.LIC"))

        tracer = subprocess.Popen(
            ["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=openat", "-e",
             "inject=openat:delay_exit=3000000:when=%d" % point, self.program, "install",
             source], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=traced)
        self.addCleanup(tracer.kill)
        deadline = time.monotonic() + DEADLINE
        opened = False
        while not opened and time.monotonic() < deadline and tracer.poll() is None:
            for task in os.listdir("/proc/%d/task" % tracer.pid):
                with open("/proc/%d/task/%s/children" % (tracer.pid, task)) as children:
                    for child in children.read().split():
                        try:
                            links = [os.readlink("/proc/%s/fd/%s" % (child, name))
                                     for name in os.listdir("/proc/%s/fd" % child)]
                        except OSError:
                            continue
                        opened = opened or source in links
            time.sleep(0.01)
        self.assertTrue(opened, "the program never opened the chosen file")
        swapped = source + ".swap"
        os.symlink("/dev/zero", swapped)
        os.rename(swapped, source)
        stdout, stderr = tracer.communicate(timeout=DEADLINE)
        self.assertEqual(tracer.returncode, 0, stderr)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"the licence that was chosen"})


class FailureTest(ProductFolder):
    """Each failure: status 3, one line with the reason, the earlier licence intact, no
    temporary file."""

    def setUp(self):
        super().setUp()
        self.earlier = {"TALVO.LIC": b"earlier licence"}
        self.offer("TALVO.LIC", b"earlier licence", folder=self.product)

    def assertFails(self, file, reason, user=None, folder=None):
        """Installs file, into folder if given; for the product folder, checks that the
        earlier licence is intact and nothing else is there."""
        arguments = ["install", file] if folder is None else [
            "install", "--licence-folder", folder, file]
        finished = self.run_program(*arguments, user=user)
        self.assertEqual(finished.status, 3, finished)
        self.assertEqual(finished.stdout, "")
        self.assertOneLine(finished.stderr)
        self.assertTrue(finished.stderr.startswith("failed: "), finished)
        self.assertIn(reason, finished.stderr)
        if folder is None:
            self.assertEqual(self.files_in(), self.earlier)

    def test_a_fifo_does_not_make_it_wait(self):
        fifo = os.path.join(self.incoming, "talvo.lic")
        os.mkfifo(fifo)
        self.assertFails(fifo, "it is a FIFO, not a regular file")

    def test_a_device(self):
        link = os.path.join(self.incoming, "talvo.lic")
        os.symlink("/dev/null", link)
        self.assertFails(link, "it is a device, not a regular file")

    def test_names_without_a_unicode_form(self):
        for name in [b"talvo-\xff.lic", b"talvo\\x.lic"]:
            file = self.offer(name)
            self.assertFails(file, "cannot be expressed as a licence path")

    def test_a_name_in_no_valid_encoding_fails_alone(self):
        # The same line as ApplyLicCli.exe gives for an argument that is no valid UTF-16; the
        # other files are installed all the same.
        bad = self.offer(b"talvo-\xff.lic")
        good = self.offer("veldoran.lic", b"veldoran")
        finished = self.run_program("install", bad, good)
        self.assertEqual(finished.status, 3, finished)
        self.assertTrue(finished.stdout.startswith("installed: "), finished)
        self.assertEqual(
            finished.stderr,
            "failed: %s: its path cannot be expressed as a licence path: it is not valid UTF-8 "
            "or holds a \"\\\"\n" % bad.decode("utf-8", "replace"))
        self.assertEqual(self.files_in()["VELDORAN.LIC"], b"veldoran")

    def test_an_unreadable_file(self):
        file = self.offer("talvo.lic", b"secret")
        os.chmod(file, 0)
        user = None
        if IS_ROOT:
            user = OTHER_USER  # root reads every file
        self.assertFails(file, "cannot read it: Permission denied", user=user)

    def test_a_read_only_licence_folder(self):
        file = self.offer("talvo.lic", b"new")
        user = None
        if IS_ROOT:
            user = OTHER_USER  # the product folder belongs to root
        else:
            os.chmod(self.product, 0o555)
        self.assertFails(file, "Permission denied", user=user)

    def test_a_read_only_installed_licence(self):
        os.chmod(os.path.join(self.product, "TALVO.LIC"), 0o444)
        self.assertFails(self.offer("talvo.lic", b"new"), "the licence is read-only")

    def refusal(self, link):
        return "refused: %s is a symbolic link of user %d; root follows only root's links" % (
            link, OTHER_USER)

    def test_run_as_root_it_follows_no_other_users_link(self):
        if not IS_ROOT:
            self.skipTest("the rule is root's: an ordinary user's run follows the user's links")
        secret = self.offer("secret", b"root's secret")
        os.chmod(secret, 0o600)
        theirs = os.path.join(self.incoming, "theirs")
        os.symlink(secret, theirs)
        os.lchown(theirs, OTHER_USER, OTHER_USER)
        os.mkdir(os.path.join(self.incoming, "sub"))
        # The refusal names the link as the walk reached it.
        cases = [
            ("a user's link to a root-only file", "talvo.lic", secret, "talvo.lic"),
            ("root's link to a user's link", "talvo.lic", theirs, "theirs"),
            ("root's relative link to a user's link", "sub/talvo.lic", "../theirs",
             "sub/../theirs"),
        ]
        for why, name, target, refused in cases:
            with self.subTest(why):
                link = os.path.join(self.incoming, name)
                os.symlink(target, link)
                if target == secret:
                    os.lchown(link, OTHER_USER, OTHER_USER)
                self.assertFails(link, self.refusal(os.path.join(self.incoming, refused)))
                os.unlink(link)
        # Root's own links, relative ones included, install as they always did.
        link = os.path.join(self.incoming, "sub", "talvo.lic")
        os.symlink("../secret", link)
        finished = self.run_program("install", link)
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual(self.files_in()["TALVO.LIC"], b"root's secret")

    def test_run_as_root_it_follows_no_other_users_link_on_the_way(self):
        """A user's link to root's own folder, in the middle of the path: refused, and nothing
        of root's is written where the user may read it; root's links there install."""
        if not IS_ROOT:
            self.skipTest("the rule is root's: an ordinary user's run follows the user's links")
        secret = os.path.join(self.incoming, "secret")
        os.mkdir(secret, 0o700)
        os.chmod(self.offer("TALVO.LIC", b"root's secret", folder=secret), 0o600)
        user = os.path.join(self.incoming, "u")
        os.mkdir(user)
        os.chown(user, OTHER_USER, OTHER_USER)
        os.symlink("../secret", os.path.join(user, "d"))
        os.lchown(os.path.join(user, "d"), OTHER_USER, OTHER_USER)
        os.symlink(os.path.join(user, "d"), os.path.join(self.incoming, "to-d"))
        licences = os.path.join(self.incoming, "lic")
        os.mkdir(licences)
        for file, link in [("u/d/TALVO.LIC", "u/d"), ("./u/d/../secret/TALVO.LIC", "./u/d"),
                           ("to-d/TALVO.LIC", os.path.join(user, "d"))]:
            with self.subTest(file):
                finished = self.run_program("install", file, "--licence-folder", "lic",
                                            cwd=self.incoming)
                self.assertEqual(finished.status, 3, finished)
                self.assertEqual(finished.stdout, "")
                self.assertEqual(finished.stderr,
                                 "failed: %s: %s\n" % (file, self.refusal(link)))
                self.assertEqual(os.listdir(licences), [])
        # Root's links on the way, relative and absolute, and a link to a link.
        os.symlink("secret", os.path.join(self.incoming, "mine"))
        os.symlink(secret, os.path.join(self.incoming, "absolute"))
        os.symlink("mine", os.path.join(self.incoming, "chain"))
        for file in ["mine/TALVO.LIC", "absolute/TALVO.LIC", "chain/TALVO.LIC"]:
            with self.subTest(file):
                os.makedirs(licences, exist_ok=True)
                finished = self.run_program("install", file, "--licence-folder", "lic",
                                            cwd=self.incoming)
                self.assertEqual(finished.status, 0, finished)
                self.assertEqual(self.files_in(licences), {"TALVO.LIC": b"root's secret"})
                shutil.rmtree(licences)

    def mount_tmpfs(self, options):
        if not IS_ROOT:
            self.skipTest("mounting a file system needs root")
        folder = tempfile.mkdtemp(prefix="applylic-cli-mount-")
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", folder],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if mounted.returncode != 0:
            os.rmdir(folder)
            self.skipTest("cannot mount a tmpfs here: %s" % mounted.stderr.decode().strip())
        self.addCleanup(os.rmdir, folder)
        self.addCleanup(subprocess.run, ["umount", folder], check=True)
        return folder

    def test_a_read_only_file_system(self):
        folder = self.mount_tmpfs("size=64k,mode=755")
        self.offer("VELDORAN.LIC", b"kept", folder=folder)
        subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
        self.assertFails(self.offer("veldoran.lic", b"new"), "Read-only file system",
                         folder=folder)
        self.assertEqual(self.files_in(folder), {"VELDORAN.LIC": b"kept"})

    def test_a_full_disk(self):
        folder = self.mount_tmpfs("size=256k,mode=755")
        self.offer("SOLAN2VIRK.LIC", b"kept", folder=folder)
        filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            while os.write(filler, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass  # full
        finally:
            os.close(filler)
        large = self.offer("solan2virk.lic", b"x" * (64 * 1024))
        self.assertFails(large, "the disk is full", folder=folder)
        self.assertEqual(set(self.files_in(folder)), {"SOLAN2VIRK.LIC", "filler"})
        self.assertEqual(self.files_in(folder)["SOLAN2VIRK.LIC"], b"kept")


class WriteLicenceTest(ProductFolder):
    """The elevation helper's one write: NAME into the program's own folder, exactly --size
    bytes from standard input; applylic-cli's write-licence and applylic-helper alike."""

    PREFIX = "applylic-cli: write-licence: "

    def write(self, name, content, size=None, program=None, env=None, **options):
        size = len(content) if size is None else size
        return self.run_program("write-licence", name, "--size", str(size), stdin=content,
                                program=program, env=env, **options)

    def test_writes_exactly_the_input_into_its_own_folder(self):
        links = os.path.join(self.root, "bin")
        os.mkdir(links)
        name = os.path.basename(self.program)
        os.symlink(self.program, os.path.join(links, name))
        finished = self.write("TALVO.LIC", b"licence\nbytes\0",
                              program=os.path.join(links, name))
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual((finished.stdout, finished.stderr), ("", ""))
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"licence\nbytes\0"})
        self.assertEqual(os.listdir(links), [name])

        before = os.stat(os.path.join(self.product, "TALVO.LIC")).st_ino
        environment = dict(os.environ, PKEXEC_UID="1000")
        finished = self.write("TALVO.LIC", b"replaced", env=environment)
        self.assertEqual(finished.status, 0, finished)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"replaced"})
        # Replaced by a rename, never rewritten in place.
        self.assertNotEqual(os.stat(os.path.join(self.product, "TALVO.LIC")).st_ino, before)

        self.assertEqual(self.write("VELDORAN.OLD.LIC", b"").status, 0)
        self.assertEqual(self.files_in()["VELDORAN.OLD.LIC"], b"")

    def test_refusals_write_nothing(self):
        self.offer("TALVO.LIC", b"earlier", folder=self.product)
        outside = os.path.join(self.root, "TALVO.LIC")
        cases = [
            ("../TALVO.LIC", b"x", None, "not a product name"),
            (outside, b"x", None, "not a product name"),
            ("TALVO.LIC/../../x", b"x", None, "extension does not end"),
            ("TALVO.a/../x.LIC", b"x", None, "only ASCII letters and digits"),
            ("TALVO.a\\b.LIC", b"x", None, "only ASCII letters and digits"),
            ("TALVO.LIC\n", b"x", None, "extension does not end"),
            ("TALVO.\x85\u202eCIL.LIC", b"x", None, "only ASCII letters and digits"),
            ("TALVO.\u200b.LIC", b"x", None, "only ASCII letters and digits"),
            # What would read as something else in the consent prompt, which shows the command
            # line unquoted: slash and dot look-alikes, spaces, a blank letter.
            ("TALVO.\u2215..\u2215etc\u2215x.LIC", b"x", None, "only ASCII letters and digits"),
            ("TALVO.x --size 9 .LIC", b"x", None, "only ASCII letters and digits"),
            ("TALVO.\u2024\u2024.LIC", b"x", None, "only ASCII letters and digits"),
            ("TALVO.\u3164.LIC", b"x", None, "only ASCII letters and digits"),
            ("SOLAN2VIRK.sh", b"x", None, "extension does not end"),
            ("TALVO.DLL", b"x", None, "extension does not end"),
            ("VELDORAN.", b"x", None, "extension does not end"),
            ("TALVO.LIC.", b"x", None, "extension does not end"),
            ("NOTES.LIC", b"x", None, "not a product name"),
            ("talvo.lic", b"x", None, "not a product name"),
            ("TALVOX.LIC", b"x", None, "not a product name"),
            ("TALVO", b"x", None, "not a product name"),
            ("TALVO." + "X" * 246 + ".LIC", b"x", None, "longer than 255 bytes"),
            ("TALVO.LIC", b"", 16 * 1024 * 1024 + 1, "larger than a licence can be"),
            ("TALVO.LIC", b"short", 10, "did not hold exactly 10 bytes"),
            ("TALVO.LIC", b"longer than four", 4, "did not hold exactly 4 bytes"),
        ]
        for name, content, size, reason in cases:
            finished = self.write(name, content, size)
            self.assertEqual(finished.status, 3, (name, finished))
            self.assertEqual(finished.stdout, "")
            self.assertOneLine(finished.stderr)
            self.assertTrue(finished.stderr.startswith(self.PREFIX), finished)
            self.assertIn(reason, finished.stderr)
            self.assertEqual(self.files_in(), {"TALVO.LIC": b"earlier"}, name)
        self.assertFalse(os.path.exists(outside))
        self.assertEqual(sorted(os.listdir(self.root)), ["incoming", "product"])

    def test_usage_errors(self):
        for arguments in [["write-licence", "TALVO.LIC"],
                          ["write-licence", "TALVO.LIC", "--size", "-1"],
                          ["write-licence", "TALVO.LIC", "--size", "1", "--licence-folder", "/"],
                          ["write-licence", "--size", "1"]]:
            finished = self.run_program(*arguments, stdin=b"x")
            self.assertEqual(finished.status, 2, (arguments, finished))
        self.assertEqual(self.files_in(), {})


class HelperTest(WriteLicenceTest):
    """applylic-helper-write, the write that applylic-helper (what pkexec starts as root) starts
    by its installed path: the same write, in one form only, whatever state its caller leaves it."""

    PREFIX = "applylic-helper: write-licence: "

    def setUp(self):
        super().setUp()
        if not HELPER or not os.access(HELPER, os.X_OK):
            self.fail("APPLYLIC_HELPER does not name the built helper: %r" % HELPER)
        os.remove(self.program)
        self.program = os.path.join(self.product, "applylic-helper")
        shutil.copy2(HELPER, self.program)

    def test_usage_errors(self):
        licence = self.offer("talvo.lic")
        # The helper removes nothing: a licence in its folder stays.
        self.offer("TALVO.LIC", b"installed", folder=self.product)
        for arguments in [[],
                          ["install", licence],
                          ["remove", "TALVO"],
                          ["remove", "--dry-run", "TALVO"],
                          ["install", "--licence-folder", self.product, licence],
                          ["--help"],
                          ["--version"],
                          ["write-licence", "TALVO.LIC"],
                          ["write-licence", "TALVO.LIC", "--size"],
                          ["write-licence", "TALVO.LIC", "--size", "1", "--size", "1"],
                          ["write-licence", "TALVO.LIC", "--size", "-1"],
                          ["write-licence", "TALVO.LIC", "--size", "+1"],
                          ["write-licence", "TALVO.LIC", "--size", " 1"],
                          ["write-licence", "TALVO.LIC", "--size", "18446744073709551616"],
                          ["write-licence", "TALVO.LIC", "--size=1"],
                          ["write-licence", "--size", "1", "TALVO.LIC"],
                          ["write-licence", "TALVO.LIC", "--from", licence]]:
            finished = self.run_program(*arguments, stdin=b"x")
            self.assertEqual(finished.status, 2, (arguments, finished))
            self.assertEqual(finished.stdout, "")
            self.assertIn("the only command is: write-licence NAME --size BYTES", finished.stderr)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"installed"})

    def start(self, name, size, **options):
        process = subprocess.Popen(
            [self.program, "write-licence", name, "--size", str(size)], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, **options)
        self.addCleanup(process.kill)
        return process

    def wait_for_reading(self, process):
        """Until the helper sleeps with its temporary file open in the product folder: it waits
        for the rest of its input."""
        proc = "/proc/%d/" % process.pid
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            try:
                targets = [os.readlink(proc + "fd/" + name) for name in os.listdir(proc + "fd")]
                with open(proc + "stat") as status:
                    sleeping = status.read().rsplit(")", 1)[1].split()[0] == "S"
            except OSError:
                targets, sleeping = [], False
            if sleeping and any(target.startswith(self.product + "/") for target in targets):
                return
            time.sleep(0.01)
        self.fail("the helper never waited for its input")

    def finish(self, process, rest):
        try:
            process.stdin.write(rest)
            process.stdin.close()
        except BrokenPipeError:
            pass  # it refused before reading everything
        status = process.wait(timeout=DEADLINE)
        return status, process.stderr.read().decode("utf-8", "replace")

    def test_takes_nothing_from_its_callers_process_state(self):
        extra = os.open(os.path.join(self.incoming, "caller's file"), os.O_CREAT | os.O_RDWR)
        self.addCleanup(os.close, extra)

        def callers_state():
            signal.signal(signal.SIGTERM, signal.SIG_IGN)
            signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1, signal.SIGALRM})
            resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2)
            os.umask(0o777)

        process = self.start("TALVO.LIC", 4, pass_fds=(extra,), cwd=self.incoming,
                             env={"G_MESSAGES_DEBUG": "all", "TMPDIR": self.incoming},
                             preexec_fn=callers_state)
        self.wait_for_reading(process)
        proc = "/proc/%d/" % process.pid
        self.assertEqual(os.readlink(proc + "cwd"), "/")
        opened = [os.readlink(proc + "fd/" + name) for name in os.listdir(proc + "fd")]
        self.assertFalse([target for target in opened if "caller's file" in target], opened)
        with open(proc + "status") as status:
            fields = dict(line.split(":\t", 1) for line in status.read().splitlines())
        # The copy holds a terminal's and a caller's signals itself while its temporary file
        # exists.
        held = {signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM, signal.SIGTSTP,
                signal.SIGTTOU, signal.SIGTTIN, signal.SIGPIPE}
        self.assertEqual(int(fields["SigBlk"], 16), sum(1 << (number - 1) for number in held))
        ignored = int(fields["SigIgn"], 16)
        for number in (signal.SIGQUIT, signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU,
                       signal.SIGXFSZ):
            self.assertTrue(ignored & (1 << (number - 1)), signal.Signals(number).name)
        self.assertFalse(ignored & (1 << (signal.SIGTERM - 1)), "SIGTERM stays ignored")
        self.assertEqual(int(fields["Umask"], 8), 0o022)
        with open(proc + "limits") as limits:
            rows = {line[:26].strip(): line[26:].split() for line in limits.read().splitlines()}
        self.assertEqual(rows["Max file size"][:2], ["unlimited", "unlimited"])
        self.assertEqual(rows["Max core file size"][:2], ["0", "0"])
        self.assertEqual(self.finish(process, b"text"), (0, ""))
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"text"})
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(self.product, "TALVO.LIC")).st_mode),
                         0o644)

    def test_a_terminals_signals_neither_end_nor_stop_the_write(self):
        self.offer("TALVO.LIC", b"earlier", folder=self.product)
        process = self.start("TALVO.LIC", 8)
        process.stdin.write(b"new ")
        process.stdin.flush()
        self.wait_for_reading(process)
        for number in (signal.SIGQUIT, signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU,
                       signal.SIGXFSZ, signal.SIGPIPE):
            os.kill(process.pid, number)
        self.assertEqual(self.finish(process, b"one."), (0, ""))
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"new one."})

    def test_its_callers_interval_timers_do_not_end_it(self):
        # Interval timers survive execve, setuid programs included: without its own, the helper
        # would get its caller's SIGALRM, SIGVTALRM or SIGPROF in the middle of the write.
        self.offer("TALVO.LIC", b"earlier", folder=self.product)

        # The real one: the processor-time ones hardly advance while the helper waits.
        def timers():
            signal.setitimer(signal.ITIMER_REAL, 0.3)

        process = self.start("TALVO.LIC", 8, preexec_fn=timers)
        process.stdin.write(b"new ")
        process.stdin.flush()
        self.wait_for_reading(process)
        # Well past the real timer: the helper still waits for the rest of its input.
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline and process.poll() is None:
            time.sleep(0.01)
        self.assertIsNone(process.poll(), "the caller's timer ended the helper")
        self.assertEqual(self.finish(process, b"one."), (0, ""))
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"new one."})

    def test_a_file_size_limit_never_cuts_the_write(self):
        def limited():
            resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)

        for name, size in [("TALVO.LIC", 65536), ("VELDORAN.LIC", 150000)]:
            process = self.start(name, size, preexec_fn=limited)
            status, errors = self.finish(process, b"x" * size)
            if size <= 65536 or status == 0:
                # Root raises the limit (with CAP_SYS_RESOURCE, which containers may withhold).
                self.assertEqual((status, errors), (0, ""))
                self.assertEqual(self.files_in()[name], b"x" * size)
            else:
                # Refused before a byte is written.
                self.assertEqual(status, 3, errors)
                self.assertIn("a file size limit of 65536 bytes is set", errors)
                self.assertNotIn(name, self.files_in())
        self.assertFalse([name for name in self.files_in() if name.startswith(".~al")])

    def test_a_tiny_stack_limit_never_cuts_the_write(self):
        def tiny_stack():
            resource.setrlimit(resource.RLIMIT_STACK, (65536, 65536))

        self.offer("TALVO.LIC", b"earlier", folder=self.product)
        content = bytes(index % 251 for index in range(150000))
        process = self.start("TALVO.LIC", len(content), preexec_fn=tiny_stack)
        self.assertEqual(self.finish(process, content), (0, ""))
        self.assertEqual(self.files_in(), {"TALVO.LIC": content})

    def test_a_killed_write_leaves_no_temporary_file_after_the_next(self):
        self.offer("TALVO.LIC", b"earlier", folder=self.product)
        process = self.start("TALVO.LIC", 8)
        process.stdin.write(b"cut")
        process.stdin.flush()
        self.wait_for_reading(process)
        process.kill()
        process.wait(timeout=DEADLINE)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"earlier"})
        self.assertEqual(self.write("VELDORAN.LIC", b"next").status, 0)
        self.assertEqual(self.files_in(), {"TALVO.LIC": b"earlier", "VELDORAN.LIC": b"next"})


if __name__ == "__main__":
    unittest.main()
