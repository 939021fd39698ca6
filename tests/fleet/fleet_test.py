#!/usr/bin/env python3
"""The Ansible role driven over SSH with become against a small fleet of simulated hosts
(fleet.py), the applylic-cli package coming from a signed APT repository served on loopback.

    fleet_test.py --debs DEB... [--hosts 3] [--work DIR] [--base DIR]

The steps build on each other, in order:
  1. every host trusts the repository (apt-repository.yml); the first run of the role installs
     the package from it and the licences; a repeat run changes nothing on any host;
  2. check mode with --diff, for new licence bytes, changes nothing on any host;
  3. a host whose sshd is stopped is unreachable and a host whose licence folder is full fails
     with the program's message, while the others take the new licences;
  4. with the faults gone, a run converges: every host holds the new licences, none broken;
  5. the report play writes one Markdown table and one JSON file of every host's licences.
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fleet  # noqa: E402
from published_repository import PublishedRepository  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ANSIBLE = os.path.join(ROOT, "deploy", "ansible")
LICENCE_FOLDER = "/opt/zav"
PRODUCTS = ("talvo", "veldoran")


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


class Driver:
    def __init__(self, hosts, work):
        self.hosts = hosts
        self.work = work
        self.licences = os.path.join(work, "licences")
        os.makedirs(self.licences, exist_ok=True)
        self.environment = dict(
            os.environ, ANSIBLE_CONFIG=hosts.config, ANSIBLE_HOME=os.path.join(work, "ansible-home"),
            ANSIBLE_NOCOLOR="1", ANSIBLE_FORKS=str(len(hosts.hosts)))

    def write_licences(self, generation):
        """New bytes for each product's licence; returns their SHA-256 by installed name."""
        digests = {}
        for product in PRODUCTS:
            content = ("%s licence, generation %d\n" % (product, generation)).encode() * 40
            with open(os.path.join(self.licences, product + ".lic"), "wb") as file:
                file.write(content)
            digests[product.upper() + ".LIC"] = hashlib.sha256(content).hexdigest()
        return digests

    def playbook(self, *arguments, expect_failure=False):
        command = ["ansible-playbook", "-e", json.dumps({
            "zav_licence_files": [os.path.join(self.licences, product + ".lic")
                                  for product in PRODUCTS]})] + list(arguments)
        run = subprocess.run(command, env=self.environment, capture_output=True, text=True,
                             cwd=ANSIBLE)
        stats = fleet.recap(run.stdout)
        if not stats or (not expect_failure and run.returncode != 0):
            raise Failed("ansible-playbook %s failed (status %d): %s %s" % (
                " ".join(arguments), run.returncode, run.stdout[-3000:], run.stderr[-2000:]))
        return stats, run.stdout

    def installed(self, name):
        """SHA-256 of each licence in the host's licence folder, read inside the host."""
        run = self.hosts.run_in(name, ["sh", "-c", "cd %s && sha256sum *.LIC 2>/dev/null || true"
                                       % LICENCE_FOLDER], capture_output=True, text=True)
        return {line.split()[1]: line.split()[0] for line in run.stdout.splitlines()}


def failure_of(output, host):
    """What ansible-playbook printed of host's failed task (its result, over several lines)."""
    start = output.find("fatal: [%s]: FAILED!" % host)
    return "" if start < 0 else output[start:output.find("\n}", start)]


def run(arguments):
    work = os.path.abspath(arguments.work)
    hosts = fleet.Fleet(os.path.join(work, "fleet"), arguments.base)
    repository = None
    try:
        hosts.up(arguments.hosts)
        names = [host["name"] for host in hosts.hosts]
        repository = PublishedRepository(work, arguments.debs)
        driver = Driver(hosts, work)

        print("fleet: 1. the repository trusted, the package and the licences installed")
        driver.playbook("apt-repository.yml", "-e", "zav_apt_url=" + repository.url,
                        "-e", "zav_apt_key=" + repository.key)
        first = driver.write_licences(1)
        stats, output = driver.playbook("install-licences.yml")
        for name in names:
            check(stats[name]["changed"] >= 1, "%s: the first run changed nothing" % name)
            check(driver.installed(name) == first, "%s holds %s" % (name, driver.installed(name)))
        stats, output = driver.playbook("install-licences.yml")
        for name in names:
            check(stats[name]["changed"] == 0,
                  "%s: a repeat run reported changed=%d" % (name, stats[name]["changed"]))

        print("fleet: 2. check mode and --diff change nothing")
        second = driver.write_licences(2)
        stats, output = driver.playbook("install-licences.yml", "--check", "--diff")
        for name in names:
            check(stats[name]["changed"] >= 1,
                  "%s: check mode did not say that new licences would be installed" % name)
            check(driver.installed(name) == first, "%s: check mode changed a licence" % name)

        print("fleet: 3. one host unreachable, one host's licence folder full")
        down, full = names[-1], names[-2]
        hosts.stop_host(down)
        # The program and the licences stay; no byte more fits.
        hosts.run_in(full, ["sh", "-c", (
            "set -e; mkdir /tmp/saved && cp -a {0}/. /tmp/saved/ && "
            "mount -t tmpfs -o size=$(( $(du -sk /tmp/saved | cut -f1) + 64 ))k full {0} && "
            "cp -a /tmp/saved/. {0}/ && (dd if=/dev/zero of={0}/.filler bs=4k 2>/dev/null || true)"
        ).format(LICENCE_FOLDER)], check=True)
        stats, output = driver.playbook("install-licences.yml", expect_failure=True)
        check(stats[down]["unreachable"] == 1, "%s was not reported unreachable" % down)
        check(stats[full]["failed"] == 1, "%s did not fail" % full)
        check("the disk is full" in failure_of(output, full),
              "%s failed without the program's message: %s" % (full, failure_of(output, full)))
        check(driver.installed(full) == first, "%s: a licence was broken by the full disk" % full)
        for name in names[:-2]:
            check(stats[name]["failed"] == 0, "%s failed" % name)
            check(driver.installed(name) == second, "%s did not take the new licences" % name)

        print("fleet: 4. the faults gone, the fleet converges")
        hosts.run_in(full, ["umount", LICENCE_FOLDER], check=True)
        hosts.start_host(down)
        stats, output = driver.playbook("install-licences.yml")
        for name in names:
            check(driver.installed(name) == second, "%s holds %s" % (name, driver.installed(name)))
        for name in names[:-2]:
            check(stats[name]["changed"] == 0, "%s changed again" % name)

        print("fleet: 5. the report of every host's licences")
        report_folder = os.path.join(work, "report")
        os.makedirs(report_folder, exist_ok=True)
        driver.playbook("install-licences.yml", "licence-report.yml",
                        "-e", "zav_licence_report_folder=" + report_folder)
        with open(os.path.join(report_folder, "licence-report.json")) as file:
            report = json.load(file)
        check(sorted(report) == sorted(names), "the report names the hosts %s" % sorted(report))
        for name in names:
            check({licence["name"]: licence["sha256"] for licence in report[name]} == second,
                  "the report gives %s %s" % (name, report[name]))
        with open(os.path.join(report_folder, "licence-report.md")) as file:
            table = file.read()
        for name in names:
            for licence, digest in second.items():
                check("| %s | %s | %s |" % (name, licence.split(".")[0], licence) in table and
                      digest in table, "the Markdown report lacks %s %s" % (name, licence))
        print("fleet: all steps passed on %d hosts" % len(names))
    finally:
        if repository is not None:
            repository.stop()
        hosts.down()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--debs", nargs="+", required=True)
    parser.add_argument("--hosts", type=int, default=3)
    parser.add_argument("--work", default=tempfile.mkdtemp(prefix="applylic-fleet-"))
    parser.add_argument("--base")
    arguments = parser.parse_args()
    try:
        run(arguments)
    except Failed as failure:
        sys.exit("fleet: FAILED: %s" % failure)


if __name__ == "__main__":
    main()
