#!/usr/bin/env python3
"""Kills the program at random moments while it saves an address file of 32000 addresses, and checks
after every kill that no address is lost: the program's load after the kill reads the old or the new version,
and the file is then that version, byte for byte (a rewrite in place killed half-way is put back from its
journal by that load).

The saving process is the test program's child mode (DatenSpeichernTest.KindSpeichertBisEsGetoetetWird):
it loads the file, then changes one address and saves, again and again, and says before each save which
record it changed and how it reads ("aendere N INDEX LINE") and after it that the save is done
("gespeichert N"). From that and the file as the round began, the old version (the last save done) and the
new one (the save that was killed) are known exactly. A journal that its save marked done before the kill
must go with the load without a word, beside the new version. Each round starts the child, lets it save one to
three times, kills it with SIGKILL at a random moment of the next save (after its first step, the backup
copy or the journal, appeared; in place, every other kill just after the file began to change), then runs the
program's load (DatenSpeichernTest.KindLaedt) and compares what it read and the file.

Two ways of saving are driven: "umbenennen" (the usual one: a new file renamed over the old one) and
"imort" (the file has a second name, a hard link beside it, so the save rewrites it in place behind a
journal of its old bytes). A backup copy left beside the file (kunden.BAK) is counted and removed. The
temporary files of a killed rename (kunden.dat.~kartulon~XXXXXX, where it had a name) and a journal being made (kunden.dat-journal.~kartulon~XXXXXX)
are counted and left, made older than a save takes, and must be gone once the next round's first save is
done; any other file left over is counted and removed.

    python3 tools/kill-during-save.py [--runden 300] [--art beide|umbenennen|imort] [--build build]
"""
import argparse
import hashlib
import os
import re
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


def pruefsumme(bytes_):
    """What the load says of the records of a complete file: their count and a checksum of their text."""
    _, zeilen = zerlegen(bytes_)
    text = b"\n".join(z.decode("cp1252").encode("utf-8") for z in zeilen)
    return len(zeilen), hashlib.sha1(text).hexdigest()


def laden(programm, env, datei):
    """Runs the program's load of the file: the count and checksum of what it read, whether it works on the
    file read-only, and what it told the user."""
    ausgabe = subprocess.run([programm, "--gtest_filter=DatenSpeichernTest.KindLaedt"],
                             env=dict(env, KARTULON_KIND_LADEN=datei), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=120).stdout
    gelesen, meldungen = None, []
    for zeile in ausgabe.split(b"\n"):
        if zeile.startswith(b"geladen "):
            _, anzahl, summe, nur_lesen = zeile.split()
            gelesen = (int(anzahl), summe.decode(), nur_lesen == b"1")
        elif zeile.startswith(b"meldung "):
            meldungen.append(zeile[8:].decode("utf-8"))
    return gelesen, meldungen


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
    journal = datei + "-journal"
    # The save's first step: the backup copy by a rename, the journal in place.
    erstes = journal if art == "imort" else sicherung
    # What a killed save may leave beside the file: its temporary file, or a journal it was making.
    rest_muster = re.compile(r"^kunden\.dat(-journal)?\.~kartulon~[A-Za-z0-9]{6}$")
    zweitname = os.path.join(ordner, "zweitname.dat")
    subprocess.run([sys.executable, os.path.join(WURZEL, "tools", "adressen.py"), str(anzahl), datei], check=True,
                   stdout=subprocess.DEVNULL)
    if art == "imort":
        os.link(datei, zweitname)
    eigene = {"kunden.dat", "zweitname.dat"}

    env = dict(os.environ, KARTULON_KIND_DATEI=datei, QT_QPA_PLATFORM="offscreen")
    kaputt = alt_ganz = neu_ganz = aus_journal = erledigte = sicherungen = reste = getoetet = 0
    temporaere = temporaere_weg = temporaere_geblieben = 0
    liegen = []  # temporary files of the last kill, which the next save must remove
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
            if zeile.startswith(b"gespeichert") and liegen:
                # The first save of the round removed what killed saves left (a file of that name made since, by
                # the save that runs now, is new).
                for name in liegen:
                    try:
                        alt_genug = os.stat(os.path.join(ordner, name)).st_mtime < time.time() - 30
                    except FileNotFoundError:
                        alt_genug = False
                    if alt_genug:
                        temporaere_geblieben += 1
                        print(f"{art}, Runde {runde}: {name} blieb nach dem Speichern liegen", file=sys.stderr)
                    else:
                        temporaere_weg += 1
                liegen = []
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
        while not os.path.exists(erstes) and time.monotonic() < warten:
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
        mit_journal = os.path.exists(journal)
        # A journal its save marked done before the kill (the file holds the new version) is removed by the load
        # without a word.
        erledigt = False
        if mit_journal:
            with open(journal, "rb") as f:
                f.seek(0, os.SEEK_END)
                if f.tell() >= 28:
                    f.seek(-28, os.SEEK_END)
                    erledigt = f.read(8) == b"KRTLJRNE"
        # The program's load after the kill: it reads the old or the new version whole, and the file is then
        # that version byte for byte.
        gelesen, meldungen = laden(programm, env, datei)
        jetzt = lesen(datei)
        if erledigt:
            erledigte += 1
            if any("Journal" in m for m in meldungen) or os.path.exists(journal):
                print(f"{art}, Runde {runde}: das erledigte Journal blieb oder wurde genannt", file=sys.stderr)
                kaputt += 1
            if neu is None or jetzt != neu:
                print(f"{art}, Runde {runde}: neben einem erledigten Journal ist nicht der neue Stand", file=sys.stderr)
                kaputt += 1
        elif mit_journal:
            aus_journal += 1
            if not any("wurde unterbrochen" in m for m in meldungen):
                print(f"{art}, Runde {runde}: das Laden sagte nichts vom unterbrochenen Speichern", file=sys.stderr)
                kaputt += 1
        if gelesen is None or gelesen[2]:
            kaputt += 1
            print(f"{art}, Runde {runde}: das Laden las die Datei nicht zum Bearbeiten ({gelesen}, {meldungen})",
                  file=sys.stderr)
            break
        if jetzt == alt and gelesen[:2] == pruefsumme(alt):
            alt_ganz += 1
        elif neu is not None and jetzt == neu and gelesen[:2] == pruefsumme(neu):
            neu_ganz += 1
        else:
            kaputt += 1
            print(f"{art}, Runde {runde}: geladen oder auf der Platte ist weder der alte noch der neue Stand "
                  f"({len(jetzt)} Bytes nach Speichern {fertig}, {gelesen[0]} Adressen geladen)", file=sys.stderr)
            break
        if art == "imort" and os.stat(zweitname).st_ino != os.stat(datei).st_ino:
            kaputt += 1
            print(f"{art}, Runde {runde}: der zweite Name ist nicht mehr dieselbe Datei", file=sys.stderr)
            break
        for name in os.listdir(ordner):
            pfad = os.path.join(ordner, name)
            if name in eigene:
                continue
            if name.lower() == "kunden.bak":
                sicherungen += 1
            elif rest_muster.match(name):
                # Left for the next save, as if a minute had passed (a new one may be a save's at work).
                temporaere += 1
                liegen.append(name)
                zeit = time.time() - 60
                os.utime(pfad, (zeit, zeit))
                continue
            else:
                reste += 1
                print(f"{art}, Runde {runde}: {name} lag neben der Datei", file=sys.stderr)
            os.remove(pfad)
        if (runde + 1) % 50 == 0:
            print(f"{art}: {runde + 1} Runden, {kaputt} verloren, {aus_journal} aus dem Journal, "
                  f"{sicherungen} Sicherungen, {temporaere} temporäre Dateien, {reste} andere Reste", flush=True)

    mittel = sorted(speicherzeiten)[len(speicherzeiten) // 2] if speicherzeiten else 0
    print(f"{art}: SIGKILLs: {getoetet}; geladen alter Stand: {alt_ganz}; neuer Stand: {neu_ganz}; "
          f"davon aus dem Journal: {aus_journal}; erledigte Journale: {erledigte}; verloren: {kaputt}; Sicherung übrig: {sicherungen}; "
          f"temporäre Dateien: {temporaere} (beim nächsten Speichern entfernt: {temporaere_weg}, "
          f"geblieben: {temporaere_geblieben}); andere Reste: {reste}; "
          f"Speichern dauerte im Median {mittel * 1000:.0f} ms; {time.monotonic() - beginn:.0f} s", flush=True)
    for name in os.listdir(ordner):
        os.remove(os.path.join(ordner, name))
    os.rmdir(ordner)
    return kaputt + temporaere_geblieben + reste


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
