#!/usr/bin/env python3
"""Kills the program at random moments while it saves an address file of 32000 addresses, and checks
after every kill that no address is lost: the file is the old or the new version, byte for byte, or (where
the file is rewritten in place) its backup copy holds the old version whole.

The saving process is the test program's child mode (DatenSpeichernTest.KindSpeichertBisEsGetoetetWird):
it loads the file, then changes one address and saves, again and again, and says before each save which
record it changed and how it reads ("aendere N INDEX LINE") and after it that the save is done
("gespeichert N"). From that and the file as the round began, the old version (the last save done) and the
new one (the save that was killed) are known exactly. Each round starts the child, lets it save one to
three times, kills it with SIGKILL at a random moment of the next save (after its backup copy appeared;
in place, every other kill just after the file began to change), and compares the file.

Two ways of saving are driven: "umbenennen" (the usual one: a new file renamed over the old one) and
"imort" (the file has a second name, a hard link beside it, so the save rewrites it in place behind a copy
of its old bytes). A file cut by a kill in place is put back from its backup copy, as a user would, before
the next round. A backup copy left beside the file (kunden.BAK) and any other file left over are counted,
then removed.

    python3 tools/kill-during-save.py [--runden 300] [--art beide|umbenennen|imort] [--build build]
"""
import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))
WURZEL = os.path.dirname(HIER)


def zerlegen(bytes_):
    """The header line and the record lines of a complete file; None when it is cut short."""
    zeilen = bytes_.split(b"\r\n")
    if not zeilen or not zeilen[0].startswith(b"..") or zeilen[-1] != b"":
        return None
    return zeilen[0], zeilen[1:-1]


def bauen(kopf, zeilen):
    return b"\r\n".join([kopf] + zeilen) + b"\r\n"


def stand(kopf, zeilen, aenderungen, bis):
    """The file after the saves 1 to bis of this round."""
    neu = list(zeilen)
    for n in range(1, bis + 1):
        index, zeile = aenderungen[n]
        neu[index] = zeile
    return bauen(kopf, neu)


def lesen(pfad):
    with open(pfad, "rb") as f:
        return f.read()


def anfang(pfad):
    with open(pfad, "rb") as f:
        return f.read(65536)


def runde_auswerten(ausgabe):
    """The changes the child announced and the last save it finished."""
    aenderungen, fertig = {}, 0
    for zeile in ausgabe.split(b"\n"):
        if zeile.startswith(b"aendere "):
            teile = zeile.split(b" ", 3)
            if len(teile) == 4:
                aenderungen[int(teile[1])] = (int(teile[2]), teile[3].decode("utf-8").encode("cp1252"))
        elif zeile.startswith(b"gespeichert "):
            fertig = int(zeile.split()[1])
    return aenderungen, fertig


def lauf(art, runden, programm, anzahl):
    ordner = tempfile.mkdtemp(prefix="kartulon-kill-")
    datei = os.path.join(ordner, "kunden.dat")
    sicherung = os.path.join(ordner, "kunden.BAK")
    zweitname = os.path.join(ordner, "zweitname.dat")
    subprocess.run([sys.executable, os.path.join(WURZEL, "tools", "adressen.py"), str(anzahl), datei], check=True,
                   stdout=subprocess.DEVNULL)
    if art == "imort":
        os.link(datei, zweitname)
    eigene = {"kunden.dat", "zweitname.dat"}

    env = dict(os.environ, KARTULON_KIND_DATEI=datei, QT_QPA_PLATFORM="offscreen")
    kaputt = alt_ganz = neu_ganz = aus_sicherung = sicherungen = reste = getoetet = 0
    speicherzeiten = []
    beginn = time.monotonic()
    for runde in range(runden):
        inhalt = zerlegen(lesen(datei))
        if inhalt is None or len(inhalt[1]) != anzahl:
            print(f"{art}, Runde {runde}: die Datei ist vor der Runde nicht vollständig", file=sys.stderr)
            kaputt += 1
            break
        kopf, zeilen = inhalt
        kind = subprocess.Popen([programm, "--gtest_filter=DatenSpeichernTest.KindSpeichertBisEsGetoetetWird"],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        ziel = random.randint(1, 3)
        gesehen = 0
        letzte = None
        ausgabe = b""
        while gesehen < ziel:
            zeile = kind.stdout.readline()
            if not zeile:
                break
            ausgabe += zeile
            if zeile.startswith(b"gespeichert"):
                jetzt = time.monotonic()
                if letzte is not None:
                    speicherzeiten.append(jetzt - letzte)
                letzte = jetzt
                gesehen += 1
        if kind.poll() is not None:
            print(f"{art}, Runde {runde}: das Kind endete von selbst ({kind.returncode})", file=sys.stderr)
            kaputt += 1
            continue
        # A random moment within the next save: once its backup copy stands (the save's first step), within
        # half a save's time, so that the kills fall into the copy, the writing and the steps after it.
        # In place, every other kill falls as soon as the file's bytes are seen to change: the writing over the
        # old bytes takes a fraction of a millisecond, and a kill there is what the copy is for.
        dauer = sorted(speicherzeiten)[len(speicherzeiten) // 2] if speicherzeiten else 0.3
        warten = time.monotonic() + 2
        while not os.path.exists(sicherung) and time.monotonic() < warten:
            pass
        if art == "imort" and runde % 2:
            # The changed record is one of the first: the file's start changes with the first piece written.
            vorher = anfang(datei)
            while anfang(datei) == vorher and time.monotonic() < warten:
                pass
        else:
            time.sleep(random.uniform(0, dauer / 2))
        kind.send_signal(signal.SIGKILL)
        ausgabe += kind.stdout.read()
        kind.wait()
        getoetet += 1

        aenderungen, fertig = runde_auswerten(ausgabe)
        alt = stand(kopf, zeilen, aenderungen, fertig)
        neu = stand(kopf, zeilen, aenderungen, fertig + 1) if fertig + 1 in aenderungen else None
        jetzt = lesen(datei)
        bak = lesen(sicherung) if os.path.exists(sicherung) else None
        if jetzt == alt:
            alt_ganz += 1
        elif jetzt == neu:
            neu_ganz += 1
        elif art == "imort" and bak == alt:
            # Cut by the kill in place: the copy of the old bytes is whole; it goes back into the file.
            aus_sicherung += 1
            with open(datei, "r+b") as f:
                f.write(bak)
                f.truncate()
        else:
            kaputt += 1
            print(f"{art}, Runde {runde}: die Datei ist weder der alte noch der neue Stand "
                  f"({len(jetzt)} Bytes nach Speichern {fertig})", file=sys.stderr)
            break
        if art == "imort" and os.stat(zweitname).st_ino != os.stat(datei).st_ino:
            kaputt += 1
            print(f"{art}, Runde {runde}: der zweite Name ist nicht mehr dieselbe Datei", file=sys.stderr)
            break
        for name in os.listdir(ordner):
            if name in eigene:
                continue
            if name.lower() == "kunden.bak":
                sicherungen += 1
            else:
                reste += 1
            os.remove(os.path.join(ordner, name))
        if (runde + 1) % 50 == 0:
            print(f"{art}: {runde + 1} Runden, {kaputt} verloren, {aus_sicherung} aus der Sicherung, "
                  f"{sicherungen} Sicherungen, {reste} andere Reste", flush=True)

    mittel = sorted(speicherzeiten)[len(speicherzeiten) // 2] if speicherzeiten else 0
    print(f"{art}: SIGKILLs: {getoetet}; alter Stand: {alt_ganz}; neuer Stand: {neu_ganz}; "
          f"aus der Sicherung (kunden.BAK): {aus_sicherung}; verloren: {kaputt}; Sicherung übrig: {sicherungen}; "
          f"andere Reste: {reste}; Speichern dauerte im Median {mittel * 1000:.0f} ms; "
          f"{time.monotonic() - beginn:.0f} s", flush=True)
    for name in os.listdir(ordner):
        os.remove(os.path.join(ordner, name))
    os.rmdir(ordner)
    return kaputt


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runden", type=int, default=300)
    ap.add_argument("--art", choices=["beide", "umbenennen", "imort"], default="beide")
    ap.add_argument("--build", default=os.path.join(WURZEL, "build"))
    ap.add_argument("--anzahl", type=int, default=32000)
    args = ap.parse_args()

    programm = os.path.join(args.build, "tests", "test_mainwindow")
    arten = ["umbenennen", "imort"] if args.art == "beide" else [args.art]
    kaputt = sum(lauf(art, args.runden, programm, args.anzahl) for art in arten)
    return 1 if kaputt else 0


if __name__ == "__main__":
    sys.exit(main())
