#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 quillemar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a user sees of the program, for the Python suites and the scripts, read
# from attendus.json as the C++ suites read it (attendus.h, controles.h): the
# window's controls, datas.csv, the trace lines, seed 0's readings and the
# instant the clock is stopped at.
# As a command, prints one line of the file or of the traces, for a script:
#   attendus.py entete | ligne-csv STAMP READING | trace acquisition|enregistrement STAMP READING
import json
import os
import re
import sys

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "attendus.json"), encoding="utf-8") as _source:
    _DONNEES = json.load(_source)

TITRE = _DONNEES["fenetre"]["titre"]
NOM_ACCESSIBLE = _DONNEES["fenetre"]["nomAccessible"]
# Each control: "nom", "genre" (its Qt class), "rangee", and as it has them
# "focus", "texte", "raccourci", "effet", "nomAccessible",
# "descriptionAccessible", "entetes", "valeur".
CONTROLES = _DONNEES["fenetre"]["controles"]

# The first line of datas.csv.
ENTETE = _DONNEES["fichier"]["entete"] + "\n"
ACQUISITION = _DONNEES["operations"]["acquisition"]
ENREGISTREMENT = _DONNEES["operations"]["enregistrement"]

# The first readings of a window seeded with 0, worked out once with the C
# library's rand_r, not with the program: whole, one and two decimals, out of order.
GRAINE_ZERO = _DONNEES["graineZero"]

# The instant the suites stop the clock at, local time under TZ=Asia/Kolkata,
# and the stamp the window shows for it.
INSTANT = _DONNEES["instant"]
HORODATAGE = _DONNEES["horodatage"]


def controle(nom):
    return next(c for c in CONTROLES if c["nom"] == nom)


def tabulations(depuis, vers):
    """How many presses of Tab take the focus from one control to the other."""
    return controle(vers)["focus"] - controle(depuis)["focus"]


def _remplir(modele, **champs):
    return re.sub(r"\{(\w+)\}", lambda champ: champs[champ[1]], modele)


def ligne_trace(operation, horodatage, temperature):
    """A trace line on standard error, without its newline."""
    return _remplir(_DONNEES["trace"], operation=operation, horodatage=horodatage, temperature=temperature)


def ligne_csv(horodatage, temperature):
    """A line of datas.csv, without its newline: the decimal point turned to the file's comma."""
    return _remplir(_DONNEES["fichier"]["ligne"], horodatage=horodatage,
                    temperature=temperature.replace(".", _DONNEES["fichier"]["virgule"]))


def fichier_csv(lignes):
    """datas.csv for these (stamp, reading) rows."""
    return ENTETE + "".join(ligne_csv(horodatage, temperature) + "\n" for horodatage, temperature in lignes)


_FORME = re.compile("^" + "".join(
    f"(?P<{partie[1:-1]}>.*?)" if partie.startswith("{") else re.escape(partie)
    for partie in re.split(r"(\{\w+\})", _DONNEES["trace"]) if partie) + "$")


def traces(texte, operation):
    """The (stamp, reading) of each trace line of that operation in what a program wrote."""
    return [(m["horodatage"], m["temperature"]) for m in map(_FORME.match, texte.split("\n"))
            if m and m["operation"] == operation]


if __name__ == "__main__":
    LIGNES = {"entete": lambda: ENTETE[:-1], "ligne-csv": ligne_csv,
              "trace": lambda role, *champs: ligne_trace(_DONNEES["operations"][role], *champs)}
    if len(sys.argv) < 2 or sys.argv[1] not in LIGNES:
        sys.exit("usage: attendus.py entete | ligne-csv STAMP READING | trace acquisition|enregistrement STAMP READING")
    print(LIGNES[sys.argv[1]](*sys.argv[2:]))
