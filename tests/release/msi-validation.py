#!/usr/bin/python3
"""Checks an MSI's tables against the validation rules (ICEs) that packaging teams require and
that wixl does not run: ICE38, ICE43, ICE57, ICE61, ICE64 and ICE91, each as Microsoft's ICE
reference describes it.

    tests/release/msi-validation.py [--intended-warning ICE:TEXT]... PACKAGE.msi

The tables are exported with msitools (msidump). Prints each finding as "ICExx error: ..." or
"ICExx warning: ..." and ends with status 1 on any error, and on any warning that no
--intended-warning names (ICE and a part of the warning's text); an intended warning is printed
with "(intended)". Status 0 otherwise, 2 on a usage error or a package that cannot be read.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Folders of the user's profile (ICE38, ICE43, ICE57, ICE64): where a per-user installation puts
# its files, and a per-machine one too for the Start menu, the desktop and the like.
PROFILE_FOLDERS = {
    "AdminToolsFolder", "AppDataFolder", "DesktopFolder", "FavoritesFolder", "LocalAppDataFolder",
    "MyPicturesFolder", "NetHoodFolder", "PersonalFolder", "PrintHoodFolder", "ProgramMenuFolder",
    "RecentFolder", "SendToFolder", "StartMenuFolder", "StartupFolder", "TemplateFolder",
}
# ICE91's per-user only folders: they do not change with ALLUSERS.
PER_USER_ONLY_FOLDERS = {
    "AppDataFolder", "FavoritesFolder", "NetHoodFolder", "PersonalFolder", "PrintHoodFolder",
    "RecentFolder", "SendToFolder", "MyPicturesFolder", "LocalAppDataFolder",
}
REGISTRY_KEY_PATH = 0x4  # msidbComponentAttributesRegistryKeyPath
HKCU, HKMU = 1, -1  # Registry.Root: HKEY_CURRENT_USER; -1 is per user or per machine by ALLUSERS
ONLY_DETECT, VERSION_MAX_INCLUSIVE = 0x2, 0x200  # Upgrade.Attributes


def read_tables(package):
    """{table: [row as {column: value or None}]} of every table of the package."""
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run(["msidump", "--tables", "--directory", folder, package],
                                capture_output=True, text=True, check=False, cwd=folder)
        if result.returncode != 0:
            sys.stderr.write(result.stderr)
            sys.exit(f"msi-validation: msidump cannot read {package}")
        tables = {}
        for name in os.listdir(folder):
            if not name.endswith(".idt") or name.startswith("_"):
                continue
            with open(os.path.join(folder, name), encoding="cp1252", newline="") as file:
                lines = file.read().split("\r\n")
            columns = lines[0].split("\t")
            rows = []
            for line in lines[3:]:
                if line:
                    values = line.split("\t")
                    rows.append({column: (value if value != "" else None)
                                 for column, value in zip(columns, values)})
            tables[name[:-4]] = rows
        return tables


class Findings:
    def __init__(self, intended):
        self.intended = intended  # [(ICE, text)]
        self.failed = False

    def error(self, ice, message):
        print(f"{ice} error: {message}")
        self.failed = True

    def warning(self, ice, message):
        if any(ice == intended_ice and text in message for intended_ice, text in self.intended):
            print(f"{ice} warning (intended): {message}")
        else:
            print(f"{ice} warning: {message}")
            self.failed = True


class Package:
    def __init__(self, tables):
        self.tables = tables
        self.parent = {row["Directory"]: row["Directory_Parent"] for row in tables.get("Directory", [])}
        self.components = {row["Component"]: row for row in tables.get("Component", [])}
        self.registry = {row["Registry"]: row for row in tables.get("Registry", [])}
        self.features = {row["Feature"] for row in tables.get("Feature", [])}
        self.properties = {row["Property"]: row["Value"] for row in tables.get("Property", [])}

    def rows(self, table):
        return self.tables.get(table, [])

    def folders_above(self, directory):
        """The directory and every parent up to the root."""
        seen = []
        while directory and directory not in seen:
            seen.append(directory)
            directory = self.parent.get(directory)
        return seen

    def in_profile(self, directory):
        return any(folder in PROFILE_FOLDERS for folder in self.folders_above(directory))

    def in_per_user_only_folder(self, directory):
        return next((folder for folder in self.folders_above(directory)
                     if folder in PER_USER_ONLY_FOLDERS), None)

    def non_advertised_shortcuts(self):
        return [row for row in self.rows("Shortcut") if row["Target"] not in self.features]

    def key_path_registry(self, component):
        """(registry row or None, message for a missing one) of a registry key path."""
        row = self.components[component]
        if not int(row["Attributes"] or 0) & REGISTRY_KEY_PATH:
            return None, "not a registry key path"
        if row["KeyPath"] is None:
            return None, "null"
        return self.registry.get(row["KeyPath"]), "missing"


def check_ice38(package, findings):
    """Every component installed under the user's profile has an HKCU registry key path."""
    for name, component in package.components.items():
        if not package.in_profile(component["Directory_"]):
            continue
        registry, problem = package.key_path_registry(name)
        if registry is None and problem == "not a registry key path":
            findings.error("ICE38", f"Component {name} installs to user profile. It must use a "
                           "registry key under HKCU as its KeyPath, not a file.")
        elif registry is None and problem == "null":
            findings.error("ICE38", f"Component {name} installs to user profile. It must use a "
                           "registry key under HKCU as its KeyPath. The KeyPath is currently NULL.")
        elif registry is None:
            findings.error("ICE38", f"The KeyPath registry entry for component {name} does not exist.")
        elif int(registry["Root"]) != HKCU:
            findings.error("ICE38", f"Component {name} installs to user profile. Its KeyPath "
                           "registry key must fall under HKCU.")
        elif registry["Component_"] != name:
            findings.error("ICE38", f"The Registry Entry {registry['Registry']} is set as the KeyPath "
                           f"for component {name}, but that registry entry doesn't belong to {name}.")


def check_ice43(package, findings):
    """Components of non-advertised shortcuts have an HKCU registry key path (HKMU counts)."""
    for name in sorted({row["Component_"] for row in package.non_advertised_shortcuts()}):
        registry, problem = package.key_path_registry(name)
        if registry is None and problem == "not a registry key path":
            findings.error("ICE43", f"Component {name} has non-advertised shortcuts. It must use a "
                           "registry key under HKCU as its KeyPath, not a file.")
        elif registry is None and problem == "null":
            findings.error("ICE43", f"Component {name} has non-advertised shortcuts. It must use a "
                           "registry key under HKCU as its KeyPath. The KeyPath is currently null.")
        elif registry is None:
            findings.error("ICE43", f"Component {name}'s KeyPath registry entry does not exist.")
        elif int(registry["Root"]) not in (HKCU, HKMU):
            findings.error("ICE43", f"Component {name} has non-advertised shortcuts. Its KeyPath "
                           "registry key must fall under HKCU.")
        elif registry["Component_"] != name:
            findings.error("ICE43", f"The Registry Entry {registry['Registry']} is set as the KeyPath "
                           f"for component {name}, but that registry entry doesn't belong to {name}.")


def check_ice57(package, findings):
    """No component mixes per-user and per-machine data (registry entries, files, directory key
    paths, non-advertised shortcuts)."""
    def scope_of_registry(row):
        root = int(row["Root"])
        return "user" if root == HKCU else "either" if root == HKMU else "machine"

    def scope_of_folder(directory):
        return "user" if package.in_profile(directory) else "machine"

    data = {name: set() for name in package.components}
    for row in package.rows("Registry"):
        data.setdefault(row["Component_"], set()).add(scope_of_registry(row))
    for row in package.rows("File"):
        data[row["Component_"]].add(scope_of_folder(package.components[row["Component_"]]["Directory_"]))
    for row in package.non_advertised_shortcuts():
        data[row["Component_"]].add(scope_of_folder(row["Directory_"]))
    files = {row["File"]: row for row in package.rows("File")}
    for name, component in package.components.items():
        key_path = component["KeyPath"]
        if int(component["Attributes"] or 0) & REGISTRY_KEY_PATH:
            registry = package.registry.get(key_path) if key_path else None
            key_scope = scope_of_registry(registry) if registry else None
        elif key_path is None or key_path not in files:
            key_scope = scope_of_folder(component["Directory_"])  # the directory is the key path
            data[name].add(key_scope)
        else:
            key_scope = scope_of_folder(component["Directory_"])
        scopes = data[name]
        if key_scope is None:
            continue
        if "user" in scopes and "machine" in scopes:
            if key_scope == "machine":
                findings.error("ICE57", f"Component '{name}' has both per-user and per-machine data "
                               "with a per-machine KeyPath.")
            elif key_scope == "user" and int(component["Attributes"] or 0) & REGISTRY_KEY_PATH:
                findings.warning("ICE57", f"Component '{name}' has both per-user and per-machine "
                                 "data with an HKCU Registry KeyPath.")
            else:
                findings.error("ICE57", f"Component '{name}' has both per-user and per-machine data "
                               f"with a {key_scope} KeyPath.")
        if "either" in scopes and key_scope == "machine":
            findings.error("ICE57", f"Component '{name}' has a registry entry that can be either "
                           "per-user or per-machine and a per-machine KeyPath.")
        if "user" in scopes and key_scope == "either":
            findings.error("ICE57", f"Component '{name}' has both per-user data and a keypath that "
                           "can be either per-user or per-machine.")


VERSION = re.compile(r"^(\d+)(?:\.(\d+)(?:\.(\d+)(?:\.(\d+))?)?)?$")


def parse_version(text):
    """A product version as a comparable tuple of its first three fields, or None if invalid
    (major and minor at most 255, build at most 65535; Windows Installer ignores the fourth)."""
    match = VERSION.match(text or "")
    if not match:
        return None
    fields = [int(field or 0) for field in match.groups()]
    if fields[0] > 255 or fields[1] > 255 or fields[2] > 65535:
        return None
    return tuple(fields[:3])


def check_ice61(package, findings):
    """The Upgrade table: action properties public, secure, not pre-authored, one row each; valid
    versions, VersionMax not below VersionMin; no removal of a newer or equal version."""
    secure = set((package.properties.get("SecureCustomProperties") or "").split(";"))
    product_version = parse_version(package.properties.get("ProductVersion"))
    seen = set()
    for row in package.rows("Upgrade"):
        action = row["ActionProperty"]
        if action in package.properties:
            findings.error("ICE61", f"Upgrade.ActionProperty {action} must not be authored in the "
                           "Property table.")
        if action != action.upper():
            findings.error("ICE61", f"Upgrade.ActionProperty {action} must not contain lowercase letters.")
        if action not in secure:
            findings.error("ICE61", f"Upgrade.ActionProperty {action} must be added to the "
                           "SecureCustomProperties property.")
        if action in seen:
            findings.error("ICE61", f"Upgrade.ActionProperty {action} may be used in only one record "
                           "of the Upgrade table.")
        seen.add(action)
        minimum, maximum = row["VersionMin"], row["VersionMax"]
        for column, text in (("VersionMin", minimum), ("VersionMax", maximum)):
            if text is not None and parse_version(text) is None:
                findings.error("ICE61", f"Upgrade.{column} {text} ({action}) is not a valid version.")
        if minimum and maximum and parse_version(minimum) and parse_version(maximum) and \
                parse_version(maximum) < parse_version(minimum):
            findings.error("ICE61", f"Upgrade.VersionMax cannot be less than Upgrade.VersionMin. ({action})")
        attributes = int(row["Attributes"] or 0)
        if attributes & ONLY_DETECT or product_version is None:
            continue
        maximum_version = parse_version(maximum) if maximum else None
        if maximum is None or maximum_version > product_version or (
                maximum_version == product_version and attributes & VERSION_MAX_INCLUSIVE):
            findings.warning("ICE61", "This product should remove only older versions of itself. "
                             "The Maximum version is not less than the current product. "
                             f"({maximum} {package.properties.get('ProductVersion')})")


def check_ice64(package, findings):
    """A directory that the package creates in the user profile is in the RemoveFile table (as a
    folder: no file name), so that it goes with the package in roaming profiles."""
    removed = {row["DirProperty"] for row in package.rows("RemoveFile") if row["FileName"] is None}
    for directory in package.parent:
        if directory in PROFILE_FOLDERS or not package.in_profile(directory):
            continue
        if directory not in removed:
            findings.error("ICE64", f"The directory {directory} is in the user profile but is not "
                           "listed in the RemoveFile table.")


def check_ice91(package, findings):
    """Warns of files, .ini files and shortcuts in folders that are per user whatever ALLUSERS."""
    for row in package.rows("File"):
        folder = package.in_per_user_only_folder(package.components[row["Component_"]]["Directory_"])
        if folder:
            findings.warning("ICE91", f"The file '{row['File']}' will be installed to the per user "
                             f"directory '{folder}' that does not vary based on ALLUSERS value.")
    for row in package.rows("IniFile"):
        folder = package.in_per_user_only_folder(row["DirProperty"])
        if folder:
            findings.warning("ICE91", f"The IniFile '{row['IniFile']}' will be installed to the per "
                             f"user directory '{folder}' that does not vary based on ALLUSERS value.")
    for row in package.rows("Shortcut"):
        folder = package.in_per_user_only_folder(row["Directory_"])
        if folder:
            findings.warning("ICE91", f"The shortcut '{row['Shortcut']}' will be installed to the per "
                             f"user directory '{folder}' that does not vary based on ALLUSERS value.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--intended-warning", action="append", default=[], metavar="ICE:TEXT")
    parser.add_argument("package")
    arguments = parser.parse_args()
    intended = []
    for item in arguments.intended_warning:
        ice, separator, text = item.partition(":")
        if not separator or not text:
            parser.error(f"--intended-warning {item}: give ICE:TEXT")
        intended.append((ice, text))
    package = Package(read_tables(arguments.package))
    findings = Findings(intended)
    for check in (check_ice38, check_ice43, check_ice57, check_ice61, check_ice64, check_ice91):
        check(package, findings)
    if findings.failed:
        print(f"msi-validation: {arguments.package} fails the rules above")
        return 1
    print(f"msi-validation: {arguments.package} passes ICE38, ICE43, ICE57, ICE61, ICE64 and ICE91")
    return 0


if __name__ == "__main__":
    sys.exit(main())
