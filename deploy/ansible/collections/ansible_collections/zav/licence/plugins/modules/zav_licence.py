#!/usr/bin/python3
"""The role's one task: its work is done by the action plugin of the same name on the controller
(action_plugins/zav_licence.py), which runs the module zav_licence_files on the host."""

DOCUMENTATION = r"""
module: zav_licence
short_description: Installs or removes ZAV licences, sending only the files that changed
description:
  - Installs the applylic-cli package when it is missing (or, from a .deb, another version),
    then installs I(files) (C(present)) or removes the licences of I(products) (C(absent)) with
    applylic-cli on the host.
  - For C(present), the SHA-256 of each file is compared on the controller with the licence it
    would replace on the host; only the files that differ are sent, and in check mode none.
options:
  state:
    description: C(present) installs I(files), C(absent) removes the licences of I(products).
    type: str
    choices: [present, absent]
    default: present
  files:
    description: Licence files on the controller (for C(present)).
    type: list
    elements: path
    default: []
  products:
    description: Products whose licences are removed (for C(absent)).
    type: list
    elements: str
    default: []
  licence_folder:
    description: Another product folder on the host; empty for the program's own folder.
    type: str
    default: ""
  package_source:
    description: Where applylic-cli comes from, C(repository), C(deb) or C(none).
    type: str
    choices: [repository, deb, none]
    default: none
  package_deb:
    description: The applylic-cli .deb on the controller (package source C(deb)).
    type: path
    default: ""
  program:
    description: The command-line installer on the host.
    type: path
    required: true
author: Apply License developers
"""

EXAMPLES = r"""
- name: Install two licences from the control machine, the package from its APT repository
  zav.licence.zav_licence:
    files:
      - licences/talvo.lic
      - licences/veldoran.lic
    package_source: repository
    program: /usr/bin/applylic-cli

- name: Remove TALVO's licence
  zav.licence.zav_licence:
    state: absent
    products: [TALVO]
    program: /usr/bin/applylic-cli
"""

RETURN = r"""
report:
  description: One line per file or product, as the role shows it without -v; first the
    package's line when it was installed.
  returned: always
  type: list
  elements: str
  sample: ["licences/talvo.lic: installed -> /opt/zav/TALVO.LIC"]
results:
  description: applylic-cli's JSON report of each file or product (C(file) as given here).
  returned: when applylic-cli ran
  type: list
  elements: dict
status:
  description: applylic-cli's exit status (0 all went well, 1 an unknown file or product, 3 a
    failure).
  returned: when applylic-cli ran
  type: int
stderr:
  description: What applylic-cli wrote on standard error.
  returned: when applylic-cli ran
  type: str
ansible_facts:
  description: The fact C(zav_licence_installed), what C(applylic-cli list --json) reports for
    the licence folder; left out when it cannot be listed.
  returned: when the folder could be listed
  type: dict
"""
