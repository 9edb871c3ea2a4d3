#pragma once
// The end of a rollback journal, which the writer puts behind the old bytes of a file rewritten in place: the file's
// name, sixteen random bytes of its save (no other save's journal has them, so that a writer knows its own where a
// share numbers names anew), who writes it (see Schreiber), a mark, the length of the old bytes, their checksum, the
// length of the name and a checksum over all of the end before it. A journal cut short, or one of another file, has
// no such end.
// The mark says whether the journal holds the file's last whole state, or whether its save is done: a writer marks
// its journal so (and syncs it) before the name goes, so that a journal that comes back after a power cut, or that
// could not be removed, puts nothing back. A done mark changes the mark and the end's checksum only. Journals of the
// older forms have marks of their own: without the writer (the form before), and without the random bytes too (the
// first form).
#include "platform/datei/Pruefsumme.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>

namespace Journalformat {

constexpr char kMarkeAlt[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', '1'};
constexpr char kMarkeOhneSchreiber[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', '2'};
constexpr char kMarkeErledigtOhneSchreiber[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', 'E'};
constexpr char kMarke[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', '3'};
constexpr char kMarkeErledigt[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', 'F'};
// The mark, the old bytes' length and sum, the name's length and the end's sum.
constexpr qsizetype kFest = 8 + 8 + 4 + 4 + 4;
constexpr qsizetype kZufall = 16;

template <class T>
void anhaengen(QByteArray& b, T wert) {
  b.append(reinterpret_cast<const char*>(&wert), sizeof wert);
}

template <class T>
T auslesen(const char* p) {
  T wert;
  std::memcpy(&wert, p, sizeof wert);
  return wert;
}

// Who writes a journal, so that a start can tell whether its save may still be at work: the computer (a keyed digest
// of its id, as a reservation names it), the computer's boot and its process id namespace (a process id means
// something only within both), the process's id and start (a later process with the same id is another), and the
// host name for people to read.
struct Schreiber {
  static constexpr qsizetype kKennung = 16;
  static constexpr qsizetype kName = 64;
  static constexpr qsizetype kGroesse = kKennung + kKennung + 8 + 4 + 8 + kName;
  QByteArray rechner;  // kKennung bytes, all zero where the computer has no id
  QByteArray start;    // of the boot, kKennung bytes
  quint64 prozessraum = 0;
  quint32 prozess = 0;
  quint64 prozessStart = 0;  // in clock ticks since the boot
  QByteArray name;           // at most kName bytes

  QByteArray bytes() const {
    QByteArray b = rechner.leftJustified(kKennung, '\0', true) + start.leftJustified(kKennung, '\0', true);
    anhaengen(b, prozessraum);
    anhaengen(b, prozess);
    anhaengen(b, prozessStart);
    b += name.leftJustified(kName, '\0', true);
    return b;
  }
  static Schreiber aus(QByteArrayView b) {
    Schreiber s;
    if (b.size() != kGroesse) return s;
    s.rechner = b.first(kKennung).toByteArray();
    s.start = b.sliced(kKennung, kKennung).toByteArray();
    const char* p = b.data() + 2 * kKennung;
    s.prozessraum = auslesen<quint64>(p);
    s.prozess = auslesen<quint32>(p + 8);
    s.prozessStart = auslesen<quint64>(p + 12);
    s.name = b.sliced(2 * kKennung + 20).toByteArray();
    if (const qsizetype ende = s.name.indexOf('\0'); ende >= 0) s.name.truncate(ende);
    return s;
  }
};

// The length of an end of the file `name` by its mark (0 for none).
inline qsizetype schlussLaenge(qsizetype name, const char* marke) {
  if (std::memcmp(marke, kMarkeAlt, 8) == 0) return name + kFest;
  if (std::memcmp(marke, kMarkeOhneSchreiber, 8) == 0 || std::memcmp(marke, kMarkeErledigtOhneSchreiber, 8) == 0)
    return name + kZufall + kFest;
  if (std::memcmp(marke, kMarke, 8) == 0 || std::memcmp(marke, kMarkeErledigt, 8) == 0)
    return name + kZufall + Schreiber::kGroesse + kFest;
  return 0;
}

// The end of a journal of the file `name` whose old bytes have that length and sum: zufall empty for the first form;
// schreiber the writer's bytes (Schreiber::bytes) for the newest, else empty.
inline QByteArray schluss(const QByteArray& name, const QByteArray& zufall, const char (&marke)[8], qint64 laenge,
                          std::uint32_t summe, const QByteArray& schreiber = {}) {
  QByteArray b = name + zufall + schreiber;
  b.append(marke, sizeof marke);
  anhaengen(b, laenge);
  anhaengen(b, summe);
  anhaengen(b, static_cast<std::uint32_t>(name.size()));
  anhaengen(b, PruefsummeVon(b));
  return b;
}

// The same end marked done: its mark and its sum change, nothing before them (the first form's gets random bytes and
// becomes one of the form without a writer).
inline QByteArray erledigt(const QByteArray& ende, const QByteArray& zufallFuerAlte) {
  const char* marke = ende.constData() + ende.size() - kFest;
  const bool neu = std::memcmp(marke, kMarke, 8) == 0 || std::memcmp(marke, kMarkeErledigt, 8) == 0;
  const bool alt = std::memcmp(marke, kMarkeAlt, 8) == 0;
  QByteArray b = ende.first(ende.size() - kFest);
  if (alt) b += zufallFuerAlte.leftJustified(kZufall, '\0', true);
  b.append(neu ? kMarkeErledigt : kMarkeErledigtOhneSchreiber, 8);
  b.append(marke + 8, 8 + 4 + 4);
  anhaengen(b, PruefsummeVon(b));
  return b;
}

}  // namespace Journalformat
