#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 quillemar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The faked clock preloaded into a program built like the one under test
# (lirehorloges): the clocks it leaves alone must read what this process reads
# around that program's run, and the wall clock it fakes the start instant,
# one second more at each reading. The program may run through an emulator,
# whose clocks are this machine's.
# Usage: tst_horloge.py CLOCK_LIBRARY [EMULATOR...] PROGRAM
import os
import subprocess
import sys
import time

# What the suites expect of the program, in tests/commun.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "commun"))
from attendus import INSTANT  # noqa: E402

bibliotheque, commande = sys.argv[1], sys.argv[2:]
SECONDE = 1_000_000_000
# In nanoseconds, what each reading of the wall clock counts in (its
# fraction's unit, or whole seconds), 1 unless given; and how far behind the
# coarse one may be: a tick, under a second on any kernel.
RESOLUTION = {"gettimeofday": 1000, "time": SECONDE}
RETARD = {"CLOCK_REALTIME_COARSE": SECONDE}

echecs = []


def verifier(quoi, bon, vu):
    print(f"{'PASS' if bon else 'FAIL'}: {quoi}: {vu}", flush=True)
    if not bon:
        echecs.append(quoi)


def lire(depart):
    env = dict(os.environ, LD_PRELOAD=bibliotheque, TZ="Asia/Kolkata")
    env.pop("QUILLEMAR_HORLOGE_DEPART", None)
    if depart:
        env["QUILLEMAR_HORLOGE_DEPART"] = depart
    avant = time.monotonic_ns(), time.time_ns()
    sortie = subprocess.run(commande, env=env, check=True, stdout=subprocess.PIPE, text=True).stdout
    apres = time.monotonic_ns(), time.time_ns()
    lectures = [ligne.split() for ligne in sortie.splitlines()]
    return lectures, avant, apres


def en_nanosecondes(lecture):
    """The instant a reading gives, or None if its fraction is out of range."""
    nom, secondes, *fraction = lecture
    resolution = RESOLUTION.get(nom, 1)
    reste = int(fraction[0]) if fraction else 0
    return int(secondes) * SECONDE + reste * resolution if 0 <= reste * resolution < SECONDE else None


def verifier_reelle(quoi, lecture, debut, fin):
    instant = en_nanosecondes(lecture)
    verifier(f"{quoi}: {lecture[0]} reads the real clock", instant is not None and debut <= instant <= fin,
             f"{' '.join(lecture[1:])} against [{debut}, {fin}] ns")


# With no start instant, every clock is the real one.
lectures, avant, apres = lire(None)
noms = [lecture[0] for lecture in lectures]
verifier("without a start instant: one line per reading", noms == [
    "CLOCK_MONOTONIC", "CLOCK_REALTIME", "CLOCK_REALTIME_COARSE", "gettimeofday", "time", "CLOCK_MONOTONIC"], noms)
for lecture in lectures:
    nom = lecture[0]
    if nom == "CLOCK_MONOTONIC":
        verifier_reelle("without a start instant", lecture, avant[0], apres[0])
    else:
        resolution = RESOLUTION.get(nom, 1)
        debut = avant[1] // resolution * resolution - RETARD.get(nom, 0)
        verifier_reelle("without a start instant", lecture, debut, apres[1])

# From the start instant, the wall clock moves one second on at every
# reading, whichever way it is read; the monotonic clock stays real.
lectures, avant, apres = lire(INSTANT)
verifier_reelle("from a start instant", lectures[0], avant[0], apres[0])
verifier_reelle("from a start instant", lectures[-1], avant[0], apres[0])
# 12:33:00 in Asia/Kolkata (UTC+05:30) is 07:03:00 UTC.
verifier("from a start instant: the wall clock's readings", lectures[1:-1] == [
    ["CLOCK_REALTIME", "1797922980", "0"],
    ["CLOCK_REALTIME_COARSE", "1797922981", "0"],
    ["gettimeofday", "1797922982", "0"],
    ["time", "1797922983"]], lectures[1:-1])

sys.exit(1 if echecs else 0)
