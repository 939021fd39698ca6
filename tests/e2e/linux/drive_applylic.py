#!/usr/bin/python3
"""End-to-end scenarios: the real applylic under Xvfb, its Open dialog and message boxes driven
with xdotool and read through AT-SPI. One scenario per run, on its own display and folders.

    drive_applylic.py --program build/linux/applylic --scenario installed --screenshots DIR \
        --version 1.0.1
"""

import argparse
import os
import re
import stat
import subprocess
import sys
import time

from accessibility import Accessibility
from applylic_session import DriverError, Session
from wayland_session import WaylandSession

# The program's texts, written out here: a wrong text in the build must fail the tests. Only the
# version comes from the build.
APP_TITLE = "Apply License"
DIALOG_TITLE_BEFORE_VERSION = "Apply ZAV Licenses <"
DIALOG_TITLE_AFTER_VERSION = "> - Indicate License File Location"
FINAL_CAPTION = "Apply ZAV Licenses"
UNKNOWN_FILE = "Unknown file - Execution Terminating"
BAD_FILE_NAME_REPORT = "Run-time error '52':\n\nBad file name or number"
EXIT_INSTALLED, EXIT_UNKNOWN_FILE, EXIT_CANCELLED, EXIT_FAILED, EXIT_STARTUP_ERROR = 0, 1, 2, 3, 4
EXIT_DISPLAY_LOST = 5
SETTLE_SECONDS = 0.5
UNUSABLE_NAME_REASONS = {
    "backslash": 'A file or folder name in this path holds a "\\", which would be read as a '
                 "folder separator.",
    "not-utf8": "A file or folder name in this path is not UTF-8 text.",
}


def final_message(product):
    return "Start %s Immediately to complete License Installation" % product


def unusable_name_message(path, reason):
    """The dialog's words for a chosen path the program cannot carry; path as bytes or text."""
    shown = os.fsencode(path).decode("utf-8", errors="replace")
    return "%s\n%s\nRename it or choose another file." % (shown, UNUSABLE_NAME_REASONS[reason])


class Check:
    def __init__(self):
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append("%s: expected %r, got %r" % (what, expected, actual))

    def true(self, what, condition):
        if not condition:
            self.failures.append(what)


class Scenario:
    def __init__(self, options, session, check):
        self.options = options
        self.session = session
        self.check = check
        self.dialog_title = (DIALOG_TITLE_BEFORE_VERSION + options.version +
                             DIALOG_TITLE_AFTER_VERSION)

    def licence(self, name, content, folder="mail"):
        path = os.path.join(self.session.folder(folder), name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def start(self, program_folder, working_folder="mail", arguments=()):
        program = self.session.install_program(self.options.program, program_folder)
        self.session.start(program, self.session.folder(working_folder), arguments)
        return os.path.dirname(program)

    def choose(self, path, screenshot=None, typed_screenshot=None):
        dialog = self.session.wait_window(self.dialog_title)
        if screenshot:
            # Only for the picture: let the file list fill in first.
            time.sleep(SETTLE_SECONDS)
            self.session.screenshot(screenshot)
        self.session.key(dialog, "ctrl+l")
        self.session.type_text(dialog, path)
        if typed_screenshot:
            self.session.screenshot(typed_screenshot)
        self.session.key(dialog, "Return")
        return dialog

    def expect_message(self, title, text, icons, screenshot=None, other_than=()):
        window = self.session.wait_window(title, other_than)
        content = self.session.read_message()
        if screenshot:
            self.session.screenshot(screenshot)
        self.check.equal("message text", content["labels"], [text])
        self.check.equal("icons in the message", content["icons"], icons)
        self.check.equal("buttons of the message", len(content["buttons"]), 1)
        self.session.key(window, "Return")
        return window

    def expect_exit(self, status):
        actual = self.session.wait_exit()
        self.check.equal("exit status", actual, status)
        if actual != status and self.session.errors:
            print("program's error output:\n" + self.session.errors)

    def expect_folder(self, folder, names):
        # Nothing else: no temporary file may be left behind.
        self.check.equal("files in " + os.path.basename(folder), sorted(os.listdir(folder)),
                         sorted(names))

    def expect_content(self, path, content):
        with open(path, "rb") as file:
            self.check.true(os.path.basename(path) + " holds the chosen file's bytes",
                            file.read() == content)

    def install(self, program_folder, licence_path, product, screenshots=False, arguments=()):
        folder = self.start(program_folder, os.path.dirname(licence_path), arguments)
        self.choose(licence_path, "dialog" if screenshots else None,
                    "dialog-typed" if screenshots else None)
        self.expect_message(FINAL_CAPTION, final_message(product), icons=1,
                            screenshot="final-message" if screenshots else None)
        self.expect_exit(EXIT_INSTALLED)
        return folder


def licence_bytes(seed):
    # Binary content with every byte value, larger than one read chunk.
    return bytes((index * seed + index // 251) % 256 for index in range(300_000))


def installed(scenario):
    content = licence_bytes(7)
    source = scenario.licence("talvo.lic", content)
    # For the picture of the dialog: its filter lists licence files in any case, nothing else.
    scenario.licence("SOLAN2VIRK.LIC", b"other licence")
    scenario.licence("notes.txt", b"not a licence")
    folder = scenario.install(os.path.join("apps", "Tool"), source, "TALVO", screenshots=True)
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), content)
    scenario.expect_content(source, content)


def two_products(scenario):
    # VELDORAN is tested before SOLAN2VIRK although it stands second; the command line is ignored.
    content = licence_bytes(11)
    source = scenario.licence("solan2virk_veldoran.Lic", content)
    folder = scenario.install(os.path.join("apps", "Tool"), source, "VELDORAN",
                              arguments=["--help", "--display=:9999", "talvo.lic"])
    scenario.expect_folder(folder, ["applylic", "VELDORAN.LIC"])
    scenario.expect_content(os.path.join(folder, "VELDORAN.LIC"), content)


def unknown_file(scenario):
    # A product name in a folder of the chosen path is not looked at.
    source = scenario.licence("other.lic", b"licence", folder=os.path.join("mail", "TALVO"))
    folder = scenario.start(os.path.join("apps", "Tool"))
    scenario.choose(source)
    scenario.expect_message(APP_TITLE, UNKNOWN_FILE, icons=0,
                            screenshot="unknown-file-message")
    scenario.expect_exit(EXIT_UNKNOWN_FILE)
    scenario.expect_folder(folder, ["applylic"])


def cancel(scenario):
    scenario.licence("talvo.lic", b"licence")
    folder = scenario.start(os.path.join("apps", "Tool"))
    dialog = scenario.session.wait_window(scenario.dialog_title)
    scenario.session.key(dialog, "Escape")
    # A message box would keep the program from ending.
    scenario.expect_exit(EXIT_CANCELLED)
    scenario.expect_folder(folder, ["applylic"])


def replace(scenario):
    first = licence_bytes(3)
    second = b"second licence\n" * 10
    program_folder = os.path.join("apps", "Tool")
    folder = scenario.install(program_folder, scenario.licence("talvo.lic", first), "TALVO")
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), first)
    scenario.install(program_folder, scenario.licence("Talvo Site.LIC", second, "post"), "TALVO")
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), second)


def same_file(scenario):
    # Choosing the installed licence itself loses nothing.
    content = licence_bytes(5)
    program_folder = os.path.join("apps", "Tool")
    folder = scenario.install(program_folder, scenario.licence("talvo.lic", content), "TALVO")
    installed_licence = os.path.join(folder, "TALVO.LIC")
    scenario.install(program_folder, installed_licence, "TALVO")
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(installed_licence, content)


def dotted_folder(scenario):
    content = licence_bytes(13)
    source = scenario.licence("veldoran.lic", content)
    folder = scenario.install(os.path.join("apps", "Tool 1.0", "bin.x64"), source, "VELDORAN")
    scenario.expect_folder(folder, ["applylic", "VELDORAN.LIC"])
    scenario.expect_content(os.path.join(folder, "VELDORAN.LIC"), content)
    scenario.expect_folder(os.path.join(scenario.session.root, "apps"), ["Tool 1.0"])


def non_ascii(scenario):
    content = licence_bytes(17)
    source = scenario.licence("Lizenz-talvo-ÄÖü.lic", content, folder=os.path.join("Post", "Grüße"))
    folder = scenario.install(os.path.join("Programme", "Lizenzprüfer"), source, "TALVO",
                              screenshots=True)
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), content)


def missing_file(scenario):
    # The dialog refuses a name that does not exist, says so, and asks again.
    scenario.licence("talvo.lic", b"licence")
    missing = os.path.join(scenario.session.folder("mail"), "solan2virk.lic")
    folder = scenario.start(os.path.join("apps", "Tool"))
    dialog = scenario.choose(missing)
    scenario.session.wait_gone(dialog)
    message = scenario.expect_message(
        scenario.dialog_title, "solan2virk.lic\nFile not found.\nCheck the file name and try again.",
        icons=1, screenshot="file-not-found-message", other_than=(dialog,))
    scenario.session.wait_gone(message)
    dialog = scenario.session.wait_window(scenario.dialog_title)
    scenario.session.key(dialog, "Escape")
    scenario.expect_exit(EXIT_CANCELLED)
    scenario.expect_folder(folder, ["applylic"])


def unexpressable_folder(scenario):
    # A "\" in a native folder name would read as a separator: start-up reports the error, and
    # no dialog opens.
    folder = scenario.start(os.path.join("apps", "Tool\\Old"))
    scenario.expect_message(APP_TITLE, BAD_FILE_NAME_REPORT, icons=1,
                            screenshot="startup-error-message")
    scenario.expect_exit(EXIT_STARTUP_ERROR)
    scenario.expect_folder(folder, ["applylic"])


def colon_in_folder(scenario):
    # The path utilities read ":" as the end of a drive name: the folder creation on the way to
    # the licence would try "apps/Tool:/2". Start-up reports the error instead; nothing is made.
    scenario.licence("talvo.lic", b"licence")
    folder = scenario.start(os.path.join("apps", "Tool:v2"))
    scenario.expect_message(APP_TITLE, BAD_FILE_NAME_REPORT, icons=1)
    scenario.expect_exit(EXIT_STARTUP_ERROR)
    scenario.expect_folder(folder, ["applylic"])
    scenario.expect_folder(os.path.dirname(folder), ["Tool:v2"])


def colon_in_chosen_path(scenario):
    # Only the chosen file's bare name is read: a ":" in its folders or in front of the product
    # in its name does no harm.
    content = licence_bytes(23)
    source = scenario.licence("site:talvo.lic", content, folder=os.path.join("mail", "Post:2024"))
    folder = scenario.install(os.path.join("apps", "Tool"), source, "TALVO")
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), content)


def two_dot_names(scenario):
    # The installed name keeps the chosen file's whole extension, behind the product and ".".
    program_folder = os.path.join("apps", "Tool")
    old = licence_bytes(29)
    folder = scenario.install(program_folder, scenario.licence("talvo.old.lic", old), "TALVO")
    scenario.expect_folder(folder, ["applylic", "TALVO.OLD.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.OLD.LIC"), old)
    versioned = licence_bytes(31)
    scenario.install(program_folder, scenario.licence("talvo v1.2.lic", versioned), "TALVO")
    scenario.expect_folder(folder, ["applylic", "TALVO.OLD.LIC", "TALVO.2.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.2.LIC"), versioned)


def installed_package(scenario):
    # The program where the package put it: its own folder is the licence folder.
    content = licence_bytes(19)
    source = scenario.licence("veldoran.lic", content)
    program = scenario.options.program
    scenario.session.start(program, os.path.dirname(source))
    scenario.choose(source, "dialog")
    scenario.expect_message(FINAL_CAPTION, final_message("VELDORAN"), icons=1,
                            screenshot="final-message")
    scenario.expect_exit(EXIT_INSTALLED)
    scenario.expect_content(os.path.join(os.path.dirname(program), "VELDORAN.LIC"), content)


def backslash_name(scenario):
    # A "\" in a Linux name would read as a separator: the dialog says so and asks again.
    content = licence_bytes(23)
    unusable = scenario.licence("talvo\\old.lic", b"licence")
    good = scenario.licence("talvo.lic", content)
    folder = scenario.start(os.path.join("apps", "Tool"))
    dialog = scenario.choose(unusable)
    scenario.session.wait_gone(dialog)
    message = scenario.expect_message(
        scenario.dialog_title, unusable_name_message(unusable, "backslash"), icons=1,
        screenshot="unusable-name-message", other_than=(dialog,))
    scenario.session.wait_gone(message)
    scenario.choose(good)
    scenario.expect_message(FINAL_CAPTION, final_message("TALVO"), icons=1)
    scenario.expect_exit(EXIT_INSTALLED)
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), content)


def not_utf8_name(scenario):
    # A folder name in Latin-1, as old archives hold: it cannot be typed, only picked in the
    # list. The dialog says why it cannot be used and asks again.
    archive = os.path.join(os.fsencode(scenario.session.folder("mail")), b"Lizenzen-\xe4")
    os.makedirs(archive)
    with open(os.path.join(archive, b"talvo.lic"), "wb") as file:
        file.write(b"licence")
    program = scenario.session.install_program(scenario.options.program,
                                               os.path.join("apps", "Tool"))
    scenario.session.start(program, archive)
    folder = os.path.dirname(program)
    dialog = scenario.session.wait_window(scenario.dialog_title)
    Accessibility(scenario.session).activate_file(scenario.dialog_title, "talvo.lic")
    scenario.session.wait_gone(dialog)
    message = scenario.expect_message(
        scenario.dialog_title,
        unusable_name_message(os.path.join(archive, b"talvo.lic"), "not-utf8"), icons=1,
        screenshot="not-utf8-name-message", other_than=(dialog,))
    scenario.session.wait_gone(message)
    dialog = scenario.session.wait_window(scenario.dialog_title)
    scenario.session.key(dialog, "Escape")
    scenario.expect_exit(EXIT_CANCELLED)
    scenario.expect_folder(folder, ["applylic"])


# Through AT-SPI alone, so that the same steps run on X11 and on Wayland.

def choose_by_accessibility(scenario, path, screenshots=False):
    screen = Accessibility(scenario.session)
    screen.wait_window("file chooser", scenario.dialog_title)
    if screenshots:
        time.sleep(SETTLE_SECONDS)  # only for the picture: let the file list fill in
        scenario.session.screenshot("dialog")
    screen.choose_file(scenario.dialog_title, path)
    return screen.wait_window("alert", has_labels=True)


def wayland_installed(scenario):
    content = licence_bytes(29)
    source = scenario.licence("talvo.lic", content)
    folder = scenario.start(os.path.join("apps", "Tool"))
    message = choose_by_accessibility(scenario, source, screenshots=True)
    scenario.session.screenshot("final-message")
    # The title is a label too: on Wayland GTK draws it in the window's own title bar.
    scenario.check.equal("message labels", message["labels"],
                         [FINAL_CAPTION, final_message("TALVO")])
    scenario.check.equal("icons in the message", message["icons"], 1)
    scenario.check.equal("buttons of the message", len(message["buttons"]), 1)
    Accessibility(scenario.session).press("alert", "", message["buttons"][0])
    scenario.expect_exit(EXIT_INSTALLED)
    scenario.expect_folder(folder, ["applylic", "TALVO.LIC"])
    scenario.expect_content(os.path.join(folder, "TALVO.LIC"), content)


def display_lost_at_dialog(scenario):
    scenario.licence("talvo.lic", b"licence")
    folder = scenario.start(os.path.join("apps", "Tool"))
    Accessibility(scenario.session).wait_window("file chooser", scenario.dialog_title)
    scenario.session.kill_display()
    scenario.expect_exit(EXIT_DISPLAY_LOST)
    scenario.expect_folder(folder, ["applylic"])


def display_lost_at_final_message(scenario):
    # The licence is installed before the message: it stays, and the status still says that
    # the display went away, not that the file was unknown.
    content = licence_bytes(37)
    source = scenario.licence("veldoran.lic", content)
    folder = scenario.start(os.path.join("apps", "Tool"))
    message = choose_by_accessibility(scenario, source)
    scenario.check.equal("message text", message["labels"][-1], final_message("VELDORAN"))
    scenario.session.kill_display()
    scenario.expect_exit(EXIT_DISPLAY_LOST)
    scenario.expect_folder(folder, ["applylic", "VELDORAN.LIC"])
    scenario.expect_content(os.path.join(folder, "VELDORAN.LIC"), content)


def elevated_package(scenario):
    # An ordinary user and the package's /opt/zav, which is root's: polkit allows the helper,
    # which writes the licence; the program says as usual that the product may start.
    content = licence_bytes(23)
    source = scenario.licence("talvo.lic", content)
    program = scenario.options.program
    scenario.session.start(program, os.path.dirname(source))
    scenario.choose(source)
    scenario.expect_message(FINAL_CAPTION, final_message("TALVO"), icons=1,
                            screenshot="final-message")
    scenario.expect_exit(EXIT_INSTALLED)
    # Root's file, which every user (the product) can read, whatever this user's umask.
    licence = os.path.join(os.path.dirname(program), "TALVO.LIC")
    status = os.stat(licence)
    scenario.check.equal("owner, group and mode of TALVO.LIC",
                         (status.st_uid, status.st_gid, oct(stat.S_IMODE(status.st_mode))),
                         (0, 0, "0o644"))
    if os.access(licence, os.R_OK):
        scenario.expect_content(licence, content)


def expect_nothing_installed(scenario, source):
    # The package's folder as it was: the command ends silently with status 3.
    folder = os.path.dirname(scenario.options.program)
    before = sorted(os.listdir(folder))
    scenario.session.start(scenario.options.program, os.path.dirname(source))
    scenario.choose(source)
    scenario.expect_exit(EXIT_FAILED)
    scenario.expect_folder(folder, before)


def refused_package(scenario):
    # The same, but polkit refuses or is not there: the command ends silently, nothing changed.
    expect_nothing_installed(
        scenario, scenario.licence("Talvo Site.lic", b"a licence that must not be installed\n"))


def root_only_link_package(scenario):
    # A link to a file only root may read, chosen while polkit would consent: the program opens
    # the licence with the user's own rights, so the link is never followed with root's.
    source = os.path.join(scenario.session.folder("mail"), "veldoran.lic")
    os.symlink("/etc/shadow", source)
    expect_nothing_installed(scenario, source)


def no_licence_name_package(scenario):
    # A recognised file whose installed name is no licence's (a no-break space, which reads as
    # a plain one, in "TALVO.\u00a0OLD.LIC"): the program would install it where it may write,
    # but no consent is asked for it.
    expect_nothing_installed(
        scenario, scenario.licence("talvo.\u00a0old.lic", b"a licence under a misleading name\n"))


SCENARIOS = {
    "installed": installed,
    "two-products": two_products,
    "unknown-file": unknown_file,
    "cancel": cancel,
    "replace": replace,
    "same-file": same_file,
    "dotted-folder": dotted_folder,
    "non-ascii": non_ascii,
    "missing-file": missing_file,
    "unexpressable-folder": unexpressable_folder,
    "colon-in-folder": colon_in_folder,
    "colon-in-chosen-path": colon_in_chosen_path,
    "two-dot-names": two_dot_names,
    "installed-package": installed_package,
    "backslash-name": backslash_name,
    "not-utf8-name": not_utf8_name,
    "display-lost-dialog": display_lost_at_dialog,
    "display-lost-message": display_lost_at_final_message,
    "elevated-package": elevated_package,
    "refused-package": refused_package,
    "root-only-link-package": root_only_link_package,
    "no-licence-name-package": no_licence_name_package,
}

# The same program on a headless Wayland compositor.
WAYLAND_SCENARIOS = {
    "wayland-installed": wayland_installed,
    "wayland-display-lost-dialog": display_lost_at_dialog,
    "wayland-display-lost-message": display_lost_at_final_message,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--scenario", required=True,
                        choices=sorted(SCENARIOS) + sorted(WAYLAND_SCENARIOS))
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--version", required=True,
                        help="the program's version, as 1.0.1 (build/linux/build-facts.env)")
    options = parser.parse_args()
    if not re.fullmatch(r"\d+\.\d+\.\d+", options.version):
        parser.error("--version: expected major.minor.revision, got %r" % options.version)

    check = Check()
    try:
        wayland = options.scenario in WAYLAND_SCENARIOS
        with (WaylandSession if wayland else Session)(options.screenshots) as session:
            run = (WAYLAND_SCENARIOS if wayland else SCENARIOS)[options.scenario]
            run(Scenario(options, session, check))
            if check.failures:
                session.screenshot("failure")
    except (DriverError, subprocess.SubprocessError, OSError) as error:
        check.failures.append("%s: %s" % (type(error).__name__, error))
    for failure in check.failures:
        print("FAILED:", failure)
    if not check.failures:
        print("passed:", options.scenario)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
