"""The role's one task, on the controller: installs the applylic-cli package when needed, compares
each licence file's SHA-256 with the licence it would replace on the host, sends only the files
that differ and installs them with applylic-cli through the module zav_licence_files, in one
task (each task is a round trip per host).

Round trips per host: one call of zav_licence_files when nothing changes (or for a removal); when
files differ, their transfer and a second call; when the package is missing, its installation and
one more call.
"""

import hashlib
import io
import os
import tarfile

from ansible.errors import AnsibleAction, AnsibleActionFail, AnsibleError
from ansible.module_utils.common.text.converters import to_text
from ansible.plugins.action import ActionBase
from ansible.utils.hashing import secure_hash

HOST_MODULE = "zav.licence.zav_licence_files"
PACKAGE = "applylic-cli"
CHANGES = {"installed", "would-install", "removed", "would-remove"}
PROBLEMS = {"unknown", "failed"}
NOT_COMPARED = ("applylic-cli would be installed first: the licences are not compared in check "
                "mode")

ARGUMENTS = dict(
    state=dict(type="str", choices=["present", "absent"], default="present"),
    files=dict(type="list", elements="path", default=[]),
    products=dict(type="list", elements="str", default=[]),
    # Paths on the host: not expanded here.
    licence_folder=dict(type="str", default=""),
    program=dict(type="str", required=True),
    package_source=dict(type="str", choices=["repository", "deb", "none"], default="none"),
    package_deb=dict(type="path", default=""),
)


def deb_version(path):
    """The Version of a .deb's control file, or None when it cannot be read here (a compression
    that tarfile lacks): then the host's apt decides."""
    try:
        with open(path, "rb") as deb:
            if deb.read(8) != b"!<arch>\n":
                return None
            while True:
                header = deb.read(60)
                if len(header) < 60:
                    return None
                size = int(header[48:58])
                member = deb.read(size)
                deb.read(size % 2)  # ar pads each member to an even size
                if header[:16].decode("ascii").strip().startswith("control.tar"):
                    break
        with tarfile.open(fileobj=io.BytesIO(member)) as control:
            text = control.extractfile("./control").read().decode("utf-8")
    except (OSError, ValueError, KeyError, AttributeError, tarfile.TarError):
        return None
    for line in text.splitlines():
        if line.startswith("Version:"):
            return line.partition(":")[2].strip()
    return None


def listing(states):
    """The diff's text: one line per licence present, with what it holds."""
    return "".join("%s %s\n" % (destination, state)
                   for destination, state in sorted(states.items()) if state is not None)


def line(report):
    return "%s: %s%s%s" % (report["file"], report["result"],
                           " -> " + report["destination"] if report.get("destination") else "",
                           ": " + report["error"] if report.get("error") else "")


class ActionModule(ActionBase):
    # A folder on the host only when a file is sent; none for a repeat or in check mode.
    TRANSFERS_FILES = False
    _VALID_ARGS = frozenset(ARGUMENTS)

    def run(self, tmp=None, task_vars=None):
        result = super().run(tmp, task_vars)
        del tmp
        self._task_vars = task_vars or {}
        self._facts = {}
        try:
            _, arguments = self.validate_argument_spec(ARGUMENTS)
            result.update(self._apply(arguments))
        except AnsibleAction as action:
            result.update(action.result)
        finally:
            if self._facts:
                result["ansible_facts"] = self._facts
            self._remove_tmp_path(self._connection._shell.tmpdir)
        # Each licence's line shows without -v, as a report should.
        result["_ansible_verbose_always"] = True
        return result

    def _host(self, module, arguments):
        answer = self._execute_module(module_name=module, module_args=arguments,
                                      task_vars=self._task_vars)
        # The interpreter found on the host, kept for the play's later tasks.
        self._facts.update(answer.pop("ansible_facts", None) or {})
        if answer.get("failed"):
            raise AnsibleActionFail(answer.get("msg", "%s failed" % module), result=answer)
        return answer

    def _send(self, local, name):
        """local into the task's temporary folder on the host, as name."""
        folder = self._connection._shell.tmpdir or self._make_tmp_path()
        remote = self._connection._shell.join_path(folder, name)
        self._transfer_file(local, remote)
        self._fixup_perms2((folder, remote), execute=False)
        return remote

    def _install_package(self, arguments):
        if arguments["package_source"] == "deb":
            deb = arguments["package_deb"]
            apt = dict(deb=self._send(deb, "package-" + os.path.basename(deb)))
        else:
            apt = dict(name=PACKAGE, state="present")
        return self._host("ansible.builtin.apt", apt)

    def _local(self, path):
        try:
            found = self._find_needle("files", path)
        except AnsibleError as error:
            raise AnsibleActionFail(to_text(error))
        digest = secure_hash(found, hash_func=hashlib.sha256)
        if digest is None:
            raise AnsibleActionFail("%s is not a file that can be read" % path)
        return found, "sha256:" + digest

    def _apply(self, arguments):
        present = arguments["state"] == "present"
        names = arguments["files"] if present else arguments["products"]
        if not names:
            raise AnsibleActionFail("zav_licence_files must list at least one licence file"
                                    if present else
                                    "zav_licence_products must list at least one product")
        source = arguments["package_source"]
        if source == "deb" and not arguments["package_deb"]:
            raise AnsibleActionFail("zav_licence_package_source deb needs zav_licence_package_deb")
        on_controller = [self._local(name) for name in names] if present else []

        common = dict(program=arguments["program"], licence_folder=arguments["licence_folder"],
                      state=arguments["state"])
        # present: the names alone (what each would become, and what is installed there);
        # absent: the whole removal (a dry run in check mode).
        first = (dict(common, names=[os.path.basename(path) for path, _ in on_controller]) if present
                 else dict(common, products=names))
        wanted = None
        if source == "repository":
            wanted = ""
        elif source == "deb":
            wanted = deb_version(arguments["package_deb"])
        package = None
        if source == "deb" and wanted is None:
            package = self._install_package(arguments)
        else:
            answer = self._host(HOST_MODULE, dict(first, package_version=wanted))
            if answer.get("package_needed"):
                if self._task.check_mode:
                    # Without the program there is nothing to ask what would change.
                    return dict(changed=True, report=[NOT_COMPARED])
                package = self._install_package(arguments)
        if package is not None:
            if self._task.check_mode and package.get("changed"):
                return dict(changed=True, report=[NOT_COMPARED])
            answer = self._host(HOST_MODULE, first)
        outcome = self._install(names, on_controller, common, answer) if present else answer
        return self._report(names, outcome, package)

    def _install(self, names, on_controller, common, planned):
        """Sends the files whose licence differs and installs them; the others keep the plan's
        report (unchanged, unknown or failed)."""
        reports = planned["results"]
        if len(reports) != len(names):  # a failure before any file (the licence folder)
            return planned
        installed = [report.pop("installed", None) for report in reports]
        before = {report["destination"]: state for report, state in zip(reports, installed)
                  if report.get("destination")}
        after = dict(before)
        changed = []
        for index, ((_, digest), report) in enumerate(zip(on_controller, reports)):
            if report["result"] in PROBLEMS:
                continue
            if installed[index] == digest:
                report["result"] = "unchanged"
            else:
                report["result"] = "would-install"
                after[report["destination"]] = digest
                changed.append(index)
        status, stderr = planned["status"], planned["stderr"]
        if changed and not self._task.check_mode:
            folder_files = []
            sources = []
            for index in changed:
                path, _ = on_controller[index]
                sources.append(self._send(path, "licence-%d" % index))
                folder_files.append(self._connection._shell.join_path(
                    self._connection._shell.tmpdir, "files", str(index),
                    os.path.basename(path)))
            written = self._host(HOST_MODULE, dict(common, files=folder_files, sources=sources))
            for index, report in zip(changed, written["results"]):
                reports[index] = report
            after.update(written["installed"])
            status = max(status, written["status"])
            stderr += written["stderr"]
        return dict(status=status, results=reports, stderr=stderr,
                    diff=dict(before=listing(before), after=listing(after),
                              before_header="licences before",
                              after_header="licences after"))

    def _report(self, names, outcome, package):
        reports = outcome["results"]
        for name, report in zip(names, reports):
            report["file"] = name  # as the role's variables give it
        result = dict(changed=any(report["result"] in CHANGES for report in reports),
                      status=outcome["status"], results=reports, stderr=outcome["stderr"],
                      report=[line(report) for report in reports])
        if outcome.get("diff"):
            result["diff"] = outcome["diff"]
        if package is not None and package.get("changed"):
            result["changed"] = True
            result["report"].insert(0, "%s: installed" % PACKAGE)
        if outcome["status"] != 0:
            # The program's own words for each unknown or failed file or product; a failure
            # before any (the licence folder) has them on standard error.
            problems = ["%s: %s: %s" % (report["file"], report["result"], report["error"])
                        for report in reports if report["result"] in PROBLEMS]
            result["failed"] = True
            result["msg"] = "applylic-cli ended with status %d: %s" % (
                outcome["status"], "; ".join(problems) or outcome["stderr"].strip())
        return result
