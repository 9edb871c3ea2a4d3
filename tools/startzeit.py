#!/usr/bin/env python3
"""Times the start of the real program to its shown main window under Xvfb, with a file of few and one of
many addresses, taking turns, and reads the program's peak memory (VmHWM) once the window is there; gives the
medians and the ratio of the two.

The X server runs with -noreset, so that its own reset between two clients adds no noise. The window counts
as there when xdotool finds it visible under the file's description.

With --vergleich ANDERER_BUILD a second build (another version of the program) runs in the same rounds, taking
turns with the first, and each gets its medians and its ratio.

    python3 tools/startzeit.py [--runden 7] [--build build] [--vergleich ANDERER_BUILD] [--wenig 10]
                               [--viel 32000] [--anzeige :93]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WURZEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ERZEUGER = os.path.join(WURZEL, "tools", "adressen.py")


def vmhwm_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for zeile in f:
            if zeile.startswith("VmHWM:"):
                return int(zeile.split()[1])
    return 0


def ein_start(programm, env, beschreibung, anzeige):
    beginn = time.perf_counter()
    p = subprocess.Popen([programm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", beschreibung],
                               env={"DISPLAY": anzeige}, capture_output=True)
            if r.returncode == 0 and r.stdout.strip():
                dauer = time.perf_counter() - beginn
                break
            if p.poll() is not None:
                raise RuntimeError("das Programm endete, bevor sein Fenster erschien")
            if time.perf_counter() - beginn > 60:
                raise RuntimeError("kein Fenster nach 60 s")
        time.sleep(0.5)  # the first paint and whatever the window does right after it
        speicher = vmhwm_kb(p.pid)
    finally:
        p.kill()
        p.wait()
    return dauer, speicher


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runden", type=int, default=7)
    ap.add_argument("--build", default=os.path.join(WURZEL, "build"))
    ap.add_argument("--vergleich", help="the build folder of another version, measured in the same rounds")
    ap.add_argument("--wenig", type=int, default=10)
    ap.add_argument("--viel", type=int, default=32000)
    ap.add_argument("--anzeige", default=":93")
    args = ap.parse_args()
    builds = [args.build] + ([args.vergleich] if args.vergleich else [])
    for noetig in ("Xvfb", "xdotool"):
        if not shutil.which(noetig):
            sys.exit(f"{noetig} fehlt: bash tools/deps.sh")

    xvfb = subprocess.Popen(["Xvfb", args.anzeige, "-noreset", "-screen", "0", "1280x1024x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    anzahlen = (args.wenig, args.viel)
    # Each build starts in folders of its own, so that what one run leaves behind meets no other build.
    ordner = {(b, n): tempfile.TemporaryDirectory() for b in builds for n in anzahlen}
    try:
        umgebungen, beschreibungen, groessen = {}, {}, {}
        for (build, anzahl), o in ordner.items():
            prog = os.path.join(o.name, "programm")
            win = os.path.join(o.name, "windows")
            os.makedirs(prog)
            os.makedirs(win)
            with open(os.path.join(win, "Zedured.ini"), "wb") as f:
                f.write(b"[Allgemein]\r\nUser=Maier\r\nL\xe4nderHinweis=0\r\n[Kartulon]\r\nTitelAus=1\r\nAutoTip=0\r\n")
            datei = os.path.join(prog, "kartulon.dat")
            subprocess.run([sys.executable, ERZEUGER, str(anzahl), datei], check=True, stdout=subprocess.DEVNULL)
            with open(datei, "rb") as f:
                beschreibungen[anzahl] = f.readline().rstrip(b"\r\n")[2:].decode("cp1252")
            groessen[anzahl] = os.path.getsize(datei)
            umgebungen[(build, anzahl)] = dict(os.environ, KARTULON_HOME=prog, KARTULON_WINDIR=win,
                                               QT_QPA_PLATFORM="xcb", DISPLAY=args.anzeige, HOME=o.name)
            # Warms the disk cache.
            ein_start(os.path.join(build, "kartulon"), umgebungen[(build, anzahl)], beschreibungen[anzahl], args.anzeige)
        # The files (and the builds) take turns, round after round, so that a machine that gets busier or
        # quieter during the run weighs on all alike.
        zeiten = {k: [] for k in ordner}
        speicher = {k: [] for k in ordner}
        for _ in range(args.runden):
            for build in builds:
                for anzahl in anzahlen:
                    d, s = ein_start(os.path.join(build, "kartulon"), umgebungen[(build, anzahl)],
                                     beschreibungen[anzahl], args.anzeige)
                    zeiten[(build, anzahl)].append(d)
                    speicher[(build, anzahl)].append(s)
    finally:
        xvfb.kill()
        xvfb.wait()
        for o in ordner.values():
            o.cleanup()
    for build in builds:
        if len(builds) > 1:
            print(build)
        for anzahl in anzahlen:
            z = zeiten[(build, anzahl)]
            print(f"{anzahl:6d} Adressen: Start im Median {statistics.median(z) * 1000:.0f} ms "
                  f"(min {min(z) * 1000:.0f}, max {max(z) * 1000:.0f}); Speicherspitze "
                  f"{max(speicher[(build, anzahl)]) / 1024:.1f} MB; Datei {groessen[anzahl] / 1048576:.1f} MB",
                  flush=True)
        wenig = statistics.median(zeiten[(build, args.wenig)])
        viel = statistics.median(zeiten[(build, args.viel)])
        mehr = max(speicher[(build, args.viel)]) - max(speicher[(build, args.wenig)])
        print(f"Verhältnis {args.viel} zu {args.wenig}: {viel / wenig:.2f} (Mediane von {args.runden} Starts je "
              f"Datei, abwechselnd); zusätzlicher Speicher {mehr / 1024:.1f} MB für "
              f"{groessen[args.viel] / 1048576:.1f} MB Datei")

if __name__ == "__main__":
    main()
