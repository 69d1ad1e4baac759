# SPDX-FileCopyrightText: 2026 quillemar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The caller's settings that no suite keeps, as tests/commun/reglages-de-l-appelant
# lists them for every suite.
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "reglages-de-l-appelant"),
          encoding="utf-8") as _liste:
    _LIGNES = [ligne.split() for ligne in _liste if ligne.strip() and not ligne.startswith("#")]

VARIABLES = [variable for _, variable in _LIGNES]


def neutres(env):
    """The environment without the caller's settings, in C.UTF-8."""
    env = {nom: valeur for nom, valeur in env.items() if nom not in VARIABLES}
    env["LC_ALL"] = "C.UTF-8"
    return env
