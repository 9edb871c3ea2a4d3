#!/usr/bin/env bash
# Builds Kartulon with its tests and runs every test headless, then each fuzz target for 20 seconds
# when clang is installed (tools/fuzz.sh; a longer run: bash tools/fuzz.sh 600).
set -euo pipefail
cd "$(dirname "$0")/.."
KARTULON_TESTS=ON KARTULON_BENCH=ON bash tools/build.sh
bash tools/format.sh --check
export QT_QPA_PLATFORM=offscreen
# Both services of the tests' own end with the run, whichever of them started here (never one of the caller's).
unset KARTULON_TEST_DRUCKDIENST KARTULON_FREIGABE_DIENST
aufraeumen() {
  [ -n "${KARTULON_TEST_DRUCKDIENST:-}" ] && bash tools/druckdienst.sh stop
  [ -n "${KARTULON_FREIGABE_DIENST:-}" ] && bash tools/freigabe.sh stop
  return 0
}
trap aufraeumen EXIT
# A print service of the tests' own for the test that prints through a queue (tools/druckdienst.sh).
dienst=$(bash tools/druckdienst.sh start || true)
if [ -n "$dienst" ]; then
  eval "$dienst"
else
  echo "Kein Druckdienst für die Tests (cups, printer-driver-cups-pdf und Root-Rechte nötig): der Druck über eine Warteschlange wird übersprungen"
fi
# A network share of the tests' own: two accounts, a private sshd on 127.0.0.1 and two sshfs mounts of one folder
# (tools/freigabe.sh).
freigabe=$(bash tools/freigabe.sh start || true)
if [ -n "$freigabe" ]; then
  eval "$freigabe"
else
  echo "Keine Netzfreigabe für die Tests (Root-Rechte, /dev/fuse, sshd und sshfs nötig): die Tests auf einer Freigabe werden übersprungen"
fi
# Every test program makes a home of its own (tests/support/kern/EigenesZuhause.h). The tests run with HOME
# set to an empty folder and no XDG folders: a test that writes into its runner's home instead leaves
# something there, and the run fails naming it. The runner's own home is never touched.
leer=$(mktemp -d)
ergebnis=0
(cd build && env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$leer" \
  ctest --output-on-failure -j"$(nproc)" "$@") || ergebnis=$?
if [ -n "$(ls -A "$leer")" ]; then
  echo "Die Tests haben in den Home-Ordner ihres Aufrufers geschrieben:"
  find "$leer" -mindepth 1 | sed "s|^$leer|~|"
  ergebnis=1
fi
rm -rf "$leer"
[ "$ergebnis" -eq 0 ] || exit "$ergebnis"
if command -v clang++ >/dev/null; then
  bash tools/fuzz.sh 20
else
  echo "clang++ fehlt: die Fuzz-Ziele laufen nicht (bash tools/deps.sh installiert es)"
fi
