#!/usr/bin/python3
"""Installs or removes ZAV licences on this host with applylic-cli, with check mode and diff."""

DOCUMENTATION = r"""
module: zav_licence_files
short_description: Installs or removes ZAV licences with applylic-cli
description:
  - Runs C(applylic-cli install --json) for the given licence files or C(applylic-cli remove
    --json) for the given products. A dry run (C(--dry-run)) first tells which licences would
    change; only then is the real call made. In check mode only the dry run is made.
  - The diff lists each licence the call concerns, before and after, with the SHA-256 of its
    bytes (absent when the folder has none).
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

import hashlib
import json
import os

from ansible.module_utils.basic import AnsibleModule

CHANGES = {"installed", "would-install", "removed", "would-remove"}


def fingerprint(path):
    """What the folder holds under path: absent, or the SHA-256 of a file's bytes."""
    if not os.path.lexists(path):
        return None
    if os.path.islink(path) or not os.path.isfile(path):
        return "not a regular file"
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for chunk in iter(lambda: file.read(65536), b""):
            digest.update(chunk)
    return "sha256:" + digest.hexdigest()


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


def main():
    module = AnsibleModule(
        argument_spec=dict(
            program=dict(type="path", required=True),
            state=dict(type="str", choices=["present", "absent"], default="present"),
            files=dict(type="list", elements="path", default=[]),
            products=dict(type="list", elements="str", default=[]),
            licence_folder=dict(type="str", default=""),
        ),
        supports_check_mode=True,
    )
    present = module.params["state"] == "present"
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
        status=status, results=reports, stderr=stderr,
        diff=dict(before=listing(before), after=listing(after),
                  before_header="licences before", after_header="licences after"))


if __name__ == "__main__":
    main()
