#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 quillemar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a screen reader gets from the real program over AT-SPI, on a private
# Xvfb display and a private D-Bus session: the names, the label relations and
# the buttons' key bindings, then an acquisition driven through AT-SPI alone
# and, with the mouse where AT-SPI places them, clicks on the headings and an
# export.
# Usage: tst_lecteur_ecran.py [EMULATOR] PROGRAM
import os
import signal
import subprocess
import sys
import tempfile
import time

# What the suites expect of the program, in tests/commun.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "commun"))
from attendus import (ACQUISITION, CONTROLES, ENREGISTREMENT, GRAINE_ZERO, HORODATAGE, INSTANT,  # noqa: E402
                      NOM_ACCESSIBLE, controle, fichier_csv, traces)
from reglages import neutres  # noqa: E402

PATIENCE = 60  # seconds, for a loaded 2-core machine under the sanitizers
DANS_LA_SESSION = "QUILLEMAR_SESSION_PRIVEE"
AVEC_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "avec-xvfb")

# The clock starts on a whole second and moves one second on at every reading,
# which seeds the generator with 0: four of its readings, out of order.
LECTURES = [(HORODATAGE, temperature) for temperature in GRAINE_ZERO[:4]]

echecs = []


def verifier(quoi, obtenu, attendu):
    if obtenu != attendu:
        echecs.append(quoi)
        print(f"FAIL: {quoi}: got {obtenu!r}, expected {attendu!r}", flush=True)
    else:
        print(f"PASS: {quoi}", flush=True)


def attendre(condition):
    from gi.repository import GLib
    limite = time.monotonic() + PATIENCE
    while time.monotonic() < limite:
        # The accessibility library learns of new applications from bus signals.
        while GLib.MainContext.default().iteration(False):
            pass
        resultat = condition()
        if resultat:
            return resultat
        time.sleep(0.1)
    return None


# On the session's display and bus, set up after the caller's settings went.
def lancer(commande, dossier, erreurs):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LD_PRELOAD=os.environ["QUILLEMAR_HORLOGE"], QUILLEMAR_HORLOGE_DEPART=INSTANT)
    return subprocess.Popen(commande, cwd=dossier, env=env, stderr=erreurs,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)


def fenetre_affichee(processus):
    recherche = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(processus.pid)],
                               stdout=subprocess.DEVNULL, timeout=PATIENCE, check=False)
    return recherche.returncode == 0


def application(pid):
    import pyatspi
    bureau = pyatspi.Registry.getDesktop(0)
    for candidate in bureau:
        if candidate is not None and candidate.get_process_id() == pid and candidate.childCount:
            return candidate
    return None


def descendant(racine, role, nom):
    import pyatspi
    return pyatspi.findDescendant(racine, lambda n: n.getRole() == role and n.name == nom)


def cibles(accessible, relation):
    return [(cible.getRoleName(), cible.name)
            for r in accessible.getRelationSet() if r.getRelationType() == relation
            for cible in (r.getTarget(i) for i in range(r.getNTargets()))]


def presser(bouton):
    action = bouton.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def verifier_noms_et_relations(fenetre):
    import pyatspi
    verifier("window name", fenetre.name, NOM_ACCESSIBLE)
    # The count takes its name from the label that names it.
    nom = controle("compteur")["nomAccessible"]
    compteur = descendant(fenetre, pyatspi.ROLE_SPIN_BUTTON, nom)
    verifier("a spin button named by its label", compteur is not None, True)
    label = descendant(fenetre, pyatspi.ROLE_LABEL, nom)
    if compteur is not None and label is not None:
        verifier("spin button labelled by", cibles(compteur, pyatspi.RELATION_LABELLED_BY), [("label", nom)])
        verifier("label labels", cibles(label, pyatspi.RELATION_LABEL_FOR), [("spin button", nom)])
    decrite = controle("table")
    table = descendant(fenetre, pyatspi.ROLE_TABLE, decrite["nomAccessible"])
    verifier("a table named", table is not None, True)
    if table is not None:
        verifier("table description", table.description, decrite["descriptionAccessible"])
    return compteur, table


def verifier_raccourcis(fenetre):
    """Each button with its shortcut as the key binding of its press, by its name."""
    import pyatspi
    boutons = {}
    for bouton in (c for c in CONTROLES if c["genre"] == "QPushButton"):
        nom = bouton["nom"]
        boutons[nom] = descendant(fenetre, pyatspi.ROLE_PUSH_BUTTON, bouton["texte"])
        if boutons[nom] is None:
            verifier(f"a button {bouton['texte']}", None, bouton["texte"])
            continue
        action = boutons[nom].queryAction()
        liaisons = {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}
        verifier(f"key binding of {bouton['texte']}", liaisons.get("Press"), bouton["raccourci"])
    return boutons


def cliquer(accessible, abscisse=1 / 2):
    """Clicks at that fraction of the accessible's width, halfway down."""
    import pyatspi
    cadre = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(cadre.x + int(cadre.width * abscisse)),
                    str(cadre.y + cadre.height // 2), "click", "1"], check=True, timeout=PATIENCE)


def traces_de(chemin, operation):
    with open(chemin, encoding="utf-8") as fichier:
        return traces(fichier.read(), operation)


def cellules(grille):
    return [(grille.getAccessibleAt(ligne, 0).name, grille.getAccessibleAt(ligne, 1).name)
            for ligne in range(grille.nRows)]


def acquerir_et_enregistrer(compteur, table, boutons, dossier, erreurs):
    # A screen reader sets the count through its value, then presses the buttons.
    compteur.queryValue().currentValue = 4
    verifier("count set through AT-SPI", compteur.queryValue().currentValue, 4.0)
    presser(boutons["acquerir"])
    grille = table.queryTable()
    verifier("rows after acquiring", attendre(lambda: grille.nRows == 4 or None), True)
    acquises = attendre(lambda: len(traces_de(erreurs, ACQUISITION)) == 4 and traces_de(erreurs, ACQUISITION))
    verifier("readings traced", acquises, LECTURES)
    verifier("cells read through AT-SPI", cellules(grille), acquises)

    # With the mouse, where AT-SPI says they are: each heading twice, for both
    # directions of a sort, then the save button, handled after the headings. The
    # two clicks on a heading are a third of its width apart, so that the second
    # is a click of its own rather than a double click.
    for colonne in (0, 1):
        for abscisse in (1 / 3, 2 / 3):
            cliquer(grille.getColumnHeader(colonne), abscisse)
    cliquer(boutons["enregistrer"])
    chemin = os.path.join(dossier, "datas.csv")
    attendu = fichier_csv(acquises or [])

    def lu():
        try:
            with open(chemin, "rb") as fichier:
                octets = fichier.read()
            return octets if len(octets) >= len(attendu.encode()) else None
        except OSError:
            return None
    verifier("datas.csv after saving", attendre(lu), attendu.encode())
    verifier("readings saved", traces_de(erreurs, ENREGISTREMENT), acquises)
    verifier("cells after clicks on the headings", cellules(grille), acquises)


def verifier_le_programme(processus, dossier, erreurs):
    verifier("window shown", fenetre_affichee(processus), True)
    # Only now: Qt 5 misses an accessibility bus that is already there when it starts.
    app = attendre(lambda: application(processus.pid))
    verifier("application on the accessibility bus", app is not None, True)
    if app is None:
        return
    compteur, table = verifier_noms_et_relations(app[0])
    boutons = verifier_raccourcis(app[0])
    if compteur is not None and table is not None and None not in boutons.values():
        acquerir_et_enregistrer(compteur, table, boutons, dossier, erreurs)


def dans_la_session(commande):
    with tempfile.TemporaryDirectory() as dossier, tempfile.TemporaryDirectory() as journal:
        erreurs = os.path.join(journal, "erreurs")
        with open(erreurs, "wb") as sortie:
            processus = lancer(commande, dossier, sortie)
        try:
            verifier_le_programme(processus, dossier, erreurs)
            verifier("program still running", processus.poll(), None)
        finally:
            processus.send_signal(signal.SIGTERM)
            processus.wait(PATIENCE)
            if echecs:
                with open(erreurs, encoding="utf-8", errors="replace") as fichier:
                    print("The program's standard error ends with:\n" + fichier.read()[-6000:])
    return 1 if echecs else 0


def monte_sous(dossier):
    with open("/proc/self/mountinfo", encoding="utf-8") as montages:
        return any(ligne.split()[4].startswith(dossier + "/") for ligne in montages)


def main():
    commande = [os.path.abspath(partie) for partie in sys.argv[1:]]
    if os.environ.get(DANS_LA_SESSION):
        return dans_la_session(commande)
    # A runtime folder of its own, where the accessibility bus puts its socket,
    # so that runs side by side never share one.
    with tempfile.TemporaryDirectory() as execution:
        env = dict(neutres(os.environ), XDG_RUNTIME_DIR=execution, **{DANS_LA_SESSION: "1"})
        code = subprocess.run(["dbus-run-session", "--", AVEC_XVFB, sys.executable,
                               os.path.abspath(__file__)] + commande, env=env).returncode
        # A desktop portal that the session's bus started mounts a file system
        # in the runtime folder, and unmounts it only as it ends, after the bus.
        limite = time.monotonic() + PATIENCE
        while monte_sous(execution) and time.monotonic() < limite:
            time.sleep(0.1)
        return code


if __name__ == "__main__":
    sys.exit(main())
