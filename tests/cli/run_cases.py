#!/usr/bin/python3
"""Runs one case of the command line's case table (tests/cli/cases.json) against the real program.

    run_cases.py --system linux --program build/linux/applylic-cli --case NAME
    run_cases.py --system windows --program build/windows/ApplyLicCli.exe \
        --emulator cmake/wine-emulator --case NAME

Each case starts in a temporary folder of its own: its set-up's folders ("incoming" and "licences"
always, others as named) with their files, and a copy of the program in "licences", so that the
program's default licence folder is that one. Each run gives the program its arguments, then
compares its status, its standard output and error and, after the last run, the folders' files.
Under Wine (--emulator) every path is given and expected as Wine names it: drive Z: is the Linux
root. The table's format is described in docs/development.md (the command line's case table).
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases.json")
# {incoming/a b.lic}, {licences}, {root/missing}: a path in one of the case's folders.
PLACEHOLDER = re.compile(r"\{(root|incoming|licences)((?:/[^{}]*)?)\}")
# What a case and a run may say: a word misspelt would otherwise be a check that never runs.
CASE_KEYS = {"name", "setup", "runs", "after", "absent", "systems", "why"}
RUN_KEYS = {"arguments", "status", "stdout", "stdout_json", "stderr", "linux", "windows"}
SYSTEM_KEYS = RUN_KEYS - {"arguments", "linux", "windows"} | {"why"}


class Case:
    def __init__(self, system, program, emulator, case):
        self.system = system
        self.built = program
        self.emulator = emulator
        self.case = case
        self.failures = []
        self.root = tempfile.mkdtemp(prefix="applylic-cases-")
        self.program = os.path.join(self.root, "licences", os.path.basename(program))

    def native(self, path):
        """A path of this machine as the program names it."""
        return "Z:" + path.replace("/", "\\") if self.emulator else path

    def path(self, folder, relative):
        parts = [part for part in relative.split("/") if part]
        return os.path.join(self.root, *parts) if folder == "root" else \
            os.path.join(self.root, folder, *parts)

    def expand(self, text, escape=lambda text: text):
        text = text.replace("{program}", escape(os.path.basename(self.built)))
        return PLACEHOLDER.sub(
            lambda match: escape(self.native(self.path(match.group(1), match.group(2)))), text)

    def expand_value(self, value):
        """Placeholders replaced in every string of a JSON value."""
        if isinstance(value, str):
            return self.expand(value)
        if isinstance(value, list):
            return [self.expand_value(item) for item in value]
        if isinstance(value, dict):
            return {key: self.expand_value(item) for key, item in value.items()}
        return value

    def set_up(self):
        folders = dict({"incoming": {}, "licences": {}}, **self.case.get("setup", {}))
        for folder, files in folders.items():
            os.makedirs(self.path("root", folder), exist_ok=True)
            for name, content in files.items():
                self.make(self.path("root", folder + "/" + name), content)
        shutil.copy2(self.built, self.program)

    @staticmethod
    def make(path, content):
        """content: the file's text, or an object: {"folder": true}, or {"text", "size",
        "changed"} (a size without a text makes a sparse file of that size)."""
        if not isinstance(content, dict):
            content = {"text": content}
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if content.get("folder"):
            os.mkdir(path)
            return
        with open(path, "wb") as file:
            file.write(content.get("text", "").encode())
            if "size" in content:
                file.truncate(content["size"])
        if "changed" in content:
            os.utime(path, (content["changed"], content["changed"]))

    def start(self, arguments):
        command = [self.program] + [self.expand(argument) for argument in arguments]
        if self.emulator:
            # The emulator prepares Wine's prefix and server and passes on the output it wrote
            # to files, so no Wine process holds this driver's pipes.
            command = [self.emulator] + command
        completed = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, timeout=180, check=False)
        return (completed.returncode, completed.stdout.decode("utf-8", "replace"),
                completed.stderr.decode("utf-8", "replace"))

    def fail(self, run, what, expected, actual):
        self.failures.append("run %d (%s): %s\n  expected: %r\n  actual:   %r"
                             % (run, " ".join(self.current), what, expected, actual))

    def check_text(self, run, stream, expected, actual):
        """expected: the whole text, or an object of "starts", "contains" (texts), "regex" (the
        whole text) and "lines" (the number of lines)."""
        if isinstance(expected, str):
            if self.expand(expected) != actual:
                self.fail(run, stream, self.expand(expected), actual)
            return
        if "starts" in expected and not actual.startswith(self.expand(expected["starts"])):
            self.fail(run, stream + " starts with", self.expand(expected["starts"]), actual)
        for words in expected.get("contains", []):
            if self.expand(words) not in actual:
                self.fail(run, stream + " contains", self.expand(words), actual)
        if "regex" in expected:
            pattern = self.expand(expected["regex"], re.escape)
            if re.fullmatch(pattern, actual, re.DOTALL) is None:
                self.fail(run, stream + " matches", pattern, actual)
        if "lines" in expected and (actual.count("\n") != expected["lines"]
                                    or not actual.endswith("\n")):
            self.fail(run, stream + " lines", expected["lines"], actual)

    def check_json(self, run, expected, actual):
        """One object a line, each equal to its expected object."""
        try:
            objects = [json.loads(line) for line in actual.splitlines()]
        except json.JSONDecodeError as error:
            self.fail(run, "stdout as JSON lines", expected, "%s: %s" % (error, actual))
            return
        if len(objects) != len(expected):
            self.fail(run, "JSON lines", len(expected), objects)
        for index, (wanted, given) in enumerate(zip(expected, objects)):
            wanted = self.expand_value(wanted)
            if wanted != given:
                self.fail(run, "JSON line %d" % (index + 1), wanted, given)

    def files_in(self, folder):
        """Every entry of the folder with its text (None for what is not a regular file)."""
        files = {}
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            if path == self.program:
                continue
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as file:
                    files[name] = file.read().decode("utf-8", "replace")
            else:
                files[name] = None
        return files

    def unknown_keys(self):
        """What the case says that no check reads."""
        unknown = ["case: %s" % key for key in sorted(set(self.case) - CASE_KEYS)]
        for number, run in enumerate(self.case["runs"], 1):
            unknown += ["run %d: %s" % (number, key) for key in sorted(set(run) - RUN_KEYS)]
            for system in ("linux", "windows"):
                unknown += ["run %d, %s: %s" % (number, system, key)
                            for key in sorted(set(run.get(system, {})) - SYSTEM_KEYS)]
        return unknown

    def run(self):
        for unknown in self.unknown_keys():
            self.failures.append("the table says what no check reads: " + unknown)
        self.set_up()
        for number, run in enumerate(self.case["runs"], 1):
            # What one system does otherwise says why.
            for system in ("linux", "windows"):
                if system in run and not run[system].get("why"):
                    self.fail(number, system + "'s expectation", "a why", run[system])
            expected = dict(run, **run.get(self.system, {}))
            self.current = expected["arguments"]
            status, output, errors = self.start(expected["arguments"])
            if status != expected["status"]:
                self.fail(number, "status", expected["status"],
                          (status, output, errors))
            if "stdout" in expected:
                self.check_text(number, "stdout", expected["stdout"], output)
            if "stdout_json" in expected:
                self.check_json(number, expected["stdout_json"], output)
            if "stderr" in expected:
                self.check_text(number, "stderr", expected["stderr"], errors)
        expected = self.case.get("after", {})
        for folder, files in expected.items():
            given = self.files_in(self.path("root", folder))
            if self.expand_value(files) != given:
                self.fail(len(self.case["runs"]), "files in " + folder, files, given)
        for absent in self.case.get("absent", []):
            if os.path.lexists(self.path("root", absent)):
                self.fail(len(self.case["runs"]), "no " + absent, "absent", "present")
        return self.failures

    def clean_up(self):
        shutil.rmtree(self.root)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--system", required=True, choices=["linux", "windows"])
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", help="runs a Windows program (cmake/wine-emulator)")
    parser.add_argument("--case", required=True)
    options = parser.parse_args()
    with open(TABLE, encoding="utf-8") as file:
        table = json.load(file)["cases"]
    [case] = [case for case in table if case["name"] == options.case] or [None]
    if case is None:
        sys.exit("no case %r in %s" % (options.case, TABLE))
    if "systems" in case and not case.get("why"):
        sys.exit("case %r is of %s only and does not say why" % (case["name"], case["systems"]))
    if options.system not in case.get("systems", ["linux", "windows"]):
        print("skipped on %s: %s" % (options.system, case["why"]))
        sys.exit(77)
    running = Case(options.system, os.path.abspath(options.program), options.emulator, case)
    try:
        failures = running.run()
    finally:
        running.clean_up()
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%s: %s" % (case["name"], "failed" if failures else "passed"))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
