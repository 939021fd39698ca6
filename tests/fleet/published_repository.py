"""The release's APT repository of some .debs, signed with a throw-away OpenPGP key and served
over HTTP on 127.0.0.1 by a server that stop() ends by its process ID: what the simulated hosts
(fleet.py) install applylic-cli from, as the role's default package source does."""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import fleet

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class PublishedRepository:
    """The release's APT repository of the given .debs, signed with a throw-away key, served over
    HTTP on loopback by a server stopped by its process ID."""

    def __init__(self, work, debs):
        self.folder = os.path.join(work, "published")
        os.makedirs(self.folder, exist_ok=True)
        self.gnupg = tempfile.mkdtemp(prefix="fleet-gnupg-")
        environment = dict(os.environ, GNUPGHOME=self.gnupg)
        subprocess.run(["gpg", "--batch", "--passphrase", "", "--quick-generate-key",
                        "Apply License fleet test <fleet@applylicense.invalid>", "ed25519", "sign",
                        "1d"], env=environment, check=True, capture_output=True)
        listing = subprocess.run(["gpg", "--batch", "--with-colons", "--list-secret-keys"],
                                 env=environment, check=True, capture_output=True, text=True)
        fingerprint = next(line.split(":")[9] for line in listing.stdout.splitlines()
                           if line.startswith("fpr:"))
        self.key = os.path.join(work, "applylic-release.asc")
        subprocess.run([os.path.join(ROOT, "packaging", "apt-repository"), "--out",
                        os.path.join(self.folder, "apt"), "--gpg-key", fingerprint,
                        "--public-key", self.key] + debs, env=environment, check=True)
        self.port = free_port()
        self.log = open(os.path.join(work, "http.log"), "wb")
        self.server = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory",
             self.folder, str(self.port)], stdout=self.log, stderr=subprocess.STDOUT)
        fleet.wait_until_listening("127.0.0.1", self.port, time.monotonic() + 10)
        self.url = "http://127.0.0.1:%d/apt" % self.port

    def stop(self):
        self.server.terminate()
        self.server.wait()
        self.log.close()
        subprocess.run(["gpgconf", "--kill", "gpg-agent"], env=dict(os.environ, GNUPGHOME=self.gnupg),
                       check=False)
        shutil.rmtree(self.gnupg, ignore_errors=True)
