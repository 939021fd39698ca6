#!/usr/bin/python3
"""Installs or removes ZAV licences on this host with applylic-cli, with check mode and diff; the
host side of the role's action zav_licence."""

DOCUMENTATION = r"""
module: zav_licence_files
short_description: Installs or removes ZAV licences with applylic-cli
description:
  - Runs C(applylic-cli install --json) for the given licence files or C(applylic-cli remove
    --json) for the given products. A dry run (C(--dry-run)) first tells which licences would
    change; only then is the real call made. In check mode only the dry run is made.
  - The diff lists each licence the call concerns, before and after, with the SHA-256 of its
    bytes (absent when the folder has none).
  - With I(names) it installs nothing; it asks applylic-cli (a dry run on empty files of those
    names in a private temporary folder, removed at once) which licence each name would become,
    and reports the SHA-256 of each such licence installed now, so that the controller sends only
    the files that differ.
  - With I(package_version) it first looks at the applylic-cli package (dpkg-query) and, when it
    is missing or another version, reports that and does nothing else.
  - Each answer but the one that asks for the package returns the fact C(zav_licence_installed),
    the objects of C(applylic-cli list --json), the licences the folder holds after the call (in
    check mode, now), also one that could not be read (its C(sha256) null, its C(error) saying
    why). It is left out when the folder cannot be listed.
  - An installed licence's SHA-256 is read without following a link and only up to the largest
    licence (16 MiB); a link, a larger file or one that cannot be read never matches a file.
  - A run of applylic-cli that ends with a status other than 0 does not fail the task (its exit
    status is in C(status), not C(rc), which Ansible would take as a failure); the role fails
    with the program's own words.
options:
  program:
    description: The command-line installer on the host.
    type: path
    required: true
  state:
    description: C(present) installs I(files), C(absent) removes the licences of I(products).
    type: str
    choices: [present, absent]
    default: present
  files:
    description: Licence files on the host (for C(present)).
    type: list
    elements: path
    default: []
  sources:
    description: Copies on the host, moved to I(files) (the same order) before the call.
    type: list
    elements: path
    default: []
  names:
    description: Licence file names to recognise only (for C(present), instead of I(files)).
    type: list
    elements: str
    default: []
  package_version:
    description: The applylic-cli version wanted; empty for any; null for no look at the package.
    type: str
  products:
    description: Products whose licences are removed (for C(absent)).
    type: list
    elements: str
    default: []
  licence_folder:
    description: Another product folder; empty for the program's own folder.
    type: str
    default: ""
author: Apply License developers
"""

EXAMPLES = r"""
# Called by the action zav.licence.zav_licence on the host; by hand, for example:
- name: Which licences would these names become, and what is installed there
  zav.licence.zav_licence_files:
    program: /usr/bin/applylic-cli
    names: [talvo.lic]
"""

RETURN = r"""
status:
  description: applylic-cli's exit status.
  returned: when applylic-cli ran
  type: int
results:
  description:
    - applylic-cli's JSON report of each file or product.
    - With I(names), each one's C(installed) is the SHA-256 of the licence there (C(sha256) and
      the hexadecimal digits), why none can be given, or null.
  returned: when applylic-cli ran
  type: list
  elements: dict
stderr:
  description: What applylic-cli wrote on standard error.
  returned: when applylic-cli ran
  type: str
package_needed:
  description: True when applylic-cli is missing or of another version than I(package_version).
  returned: with I(package_version)
  type: bool
package_installed:
  description: The installed applylic-cli version, or null.
  returned: when the package is needed
  type: str
installed:
  description: The SHA-256 of each licence the call concerns after it, by destination.
  returned: with I(files) or I(products)
  type: dict
ansible_facts:
  description: The fact C(zav_licence_installed) (C(applylic-cli list --json)).
  returned: when the folder could be listed
  type: dict
"""

import hashlib
import json
import os
import shutil
import stat
import tempfile

from ansible.module_utils.basic import AnsibleModule

CHANGES = {"installed", "would-install", "removed", "would-remove"}
# applylic-cli's limit: a larger file is no licence, and it is not read.
LARGEST_LICENCE = 16 * 1024 * 1024
TOO_LARGE = "larger than a licence can be"


def fingerprint(path):
    """What the folder holds under path: absent (None), "sha256:" and the SHA-256 of a licence's
    bytes, or why there is none, which never matches a file's SHA-256: not a regular file, larger
    than a licence can be, or cannot be read. Opened without following a link or waiting on a
    FIFO, and never read beyond the largest licence: nothing put in the folder stalls the run."""
    try:
        status = os.lstat(path)
    except FileNotFoundError:
        return None
    if not stat.S_ISREG(status.st_mode):
        return "not a regular file"
    if status.st_size > LARGEST_LICENCE:
        return TOO_LARGE
    try:
        descriptor = os.open(path, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_NOCTTY)
    except OSError as error:
        return "cannot be read: %s" % error.strerror
    with os.fdopen(descriptor, "rb") as file:
        if not stat.S_ISREG(os.fstat(descriptor).st_mode):
            return "not a regular file"
        content = file.read(LARGEST_LICENCE + 1)
    if len(content) > LARGEST_LICENCE:
        return TOO_LARGE
    return "sha256:" + hashlib.sha256(content).hexdigest()


def listing(states):
    return "".join("%s %s\n" % (destination, state)
                   for destination, state in sorted(states.items()) if state is not None)


def run_program(module, arguments, dry_run):
    command = [module.params["program"]] + arguments[:1] + ["--json"]
    if dry_run:
        command.append("--dry-run")
    if module.params["licence_folder"]:
        command += ["--licence-folder", module.params["licence_folder"]]
    command += ["--"] + arguments[1:]
    status, stdout, stderr = module.run_command(command)
    reports = []
    for line in stdout.splitlines():
        try:
            reports.append(json.loads(line))
        except ValueError:
            module.fail_json(msg="applylic-cli wrote a line that is not JSON: %s" % line,
                             rc=status, stdout=stdout, stderr=stderr)
    return status, reports, stderr


def installed_licences(module):
    """The fact zav_licence_installed: what `list --json` says the licence folder holds, also a
    licence that it could not read (its sha256 null and its error saying why); no fact when it
    cannot say (the folder failed, or a program without list)."""
    command = [module.params["program"], "list", "--json"]
    if module.params["licence_folder"]:
        command += ["--licence-folder", module.params["licence_folder"]]
    status, stdout, _ = module.run_command(command)
    if status != 0:
        return {}
    try:
        return {"zav_licence_installed": [json.loads(line) for line in stdout.splitlines()]}
    except ValueError:
        return {}


def installed_package(module):
    """The installed applylic-cli version, or None."""
    status, stdout, _ = module.run_command(
        ["dpkg-query", "--show", "--showformat", "${db:Status-Status} ${Version}", "applylic-cli"])
    state, _, version = stdout.partition(" ")
    return version if status == 0 and state == "installed" else None


def plan(module, names):
    """What installing files of these names would do, from their names alone: an empty file of
    each name (one folder per name, as two may be the same) in a private temporary folder is what
    the dry run recognises; the content is compared on the controller, with the SHA-256 of the
    installed licences reported here."""
    folder = tempfile.mkdtemp(prefix="zav-licence-names-", dir=module.tmpdir)
    try:
        files = []
        for index, name in enumerate(names):
            os.mkdir(os.path.join(folder, str(index)))
            files.append(os.path.join(folder, str(index), name))
            open(files[-1], "wb").close()
        status, reports, stderr = run_program(module, ["install"] + files, dry_run=True)
    finally:
        shutil.rmtree(folder)
    for name, report in zip(names, reports):
        report["file"] = name
        if report.get("error"):  # a claim names an earlier file: by its name, not the empty one
            for earlier, path in zip(names, files):
                report["error"] = report["error"].replace(path, earlier)
        if report.get("destination"):
            report["installed"] = fingerprint(report["destination"])
    return status, reports, stderr


def main():
    module = AnsibleModule(
        argument_spec=dict(
            program=dict(type="path", required=True),
            state=dict(type="str", choices=["present", "absent"], default="present"),
            files=dict(type="list", elements="path", default=[]),
            sources=dict(type="list", elements="path", default=[]),
            names=dict(type="list", elements="str", default=[]),
            package_version=dict(type="str"),
            products=dict(type="list", elements="str", default=[]),
            licence_folder=dict(type="str", default=""),
        ),
        supports_check_mode=True,
    )
    wanted = module.params["package_version"]
    if wanted is not None:
        version = installed_package(module)
        if version is None or wanted not in ("", version):
            module.exit_json(changed=False, package_installed=version, package_needed=True)
    present = module.params["state"] == "present"
    if present and module.params["names"]:
        status, reports, stderr = plan(module, module.params["names"])
        module.exit_json(changed=False, package_needed=False, status=status, results=reports,
                         stderr=stderr, ansible_facts=installed_licences(module))
    for source, destination in zip(module.params["sources"], module.params["files"]):
        os.makedirs(os.path.dirname(destination), mode=0o700, exist_ok=True)
        os.rename(source, destination)
    arguments = (["install"] + module.params["files"] if present
                 else ["remove"] + module.params["products"])
    if len(arguments) == 1:
        module.fail_json(msg="nothing to %s" % ("install" if present else "remove"))

    status, planned, stderr = run_program(module, arguments, dry_run=True)
    destinations = [report["destination"] for report in planned if report.get("destination")]
    before = {destination: fingerprint(destination) for destination in destinations}
    changed = any(report["result"] in CHANGES for report in planned)
    reports = planned
    if changed and not module.check_mode:
        status, reports, stderr = run_program(module, arguments, dry_run=False)
        after = {destination: fingerprint(destination) for destination in destinations}
    else:
        # What the real call would leave: a new licence's bytes, or nothing.
        after = dict(before)
        for argument, report in zip(arguments[1:], planned):
            if report["result"] == "would-install":
                after[report["destination"]] = fingerprint(argument)
            elif report["result"] == "would-remove":
                after[report["destination"]] = None
    module.exit_json(
        changed=any(report["result"] in CHANGES for report in reports),
        package_needed=False, status=status, installed=after, results=reports, stderr=stderr,
        ansible_facts=installed_licences(module), diff=dict(before=listing(before), after=listing(after),
                  before_header="licences before", after_header="licences after"))


if __name__ == "__main__":
    main()
