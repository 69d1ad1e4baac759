# SPDX-FileCopyrightText: 2026 quillemar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a user sees of the program, for the Python suites, as tests/commun/attendus.h
# spells it for the C++ ones: datas.csv, the trace lines, seed 0's readings
# and the instant the clock is stopped at.
import re

# The first line of datas.csv.
ENTETE = "Horodatage;Température °C\n"
# A trace line, split from the others: its operation, stamp and reading, one
# from 20 to 40 with at most two decimals.
TRACE = re.compile(r'^"<MaFenetre::(\w+)\(\)> (\d\d/\d\d/\d{4} \d\d:\d\d) : (20|[23]\d(?:\.\d\d?)?|40) °C" $')

# The first readings of a window seeded with 0, worked out once with the C
# library's rand_r, not with the program: whole, one and two decimals, out of order.
GRAINE_ZERO = ["20", "35.99", "36.7", "22.13", "35.27"]

# The instant the suites stop the clock at, local time under TZ=Asia/Kolkata,
# and the stamp the window shows for it.
INSTANT = "2026-12-22 12:33:00"
HORODATAGE = "22/12/2026 12:33"


def fichier_csv(lignes):
    """datas.csv for these (stamp, reading) rows: the decimal point turned to a comma."""
    return ENTETE + "".join(f'"{horodatage}";"{temperature.replace(".", ",")}"\n'
                            for horodatage, temperature in lignes)
