#pragma once
// The end of a rollback journal, which the writer puts behind the old bytes of a file rewritten in place: the file's
// name, sixteen random bytes of its save (no other save's journal has them, so that a writer knows its own where a
// share numbers names anew), a mark, the length of the old bytes, their checksum, the length of the name and a
// checksum over all of the end before it. A journal cut short, or one of another file, has no such end.
// The mark says whether the journal holds the file's last whole state, or whether its save is done: a writer marks
// its journal so (and syncs it) before the name goes, so that a journal that comes back after a power cut, or that
// could not be removed, puts nothing back. Journals of the older form have their own mark and no random bytes.
#include "platform/datei/Pruefsumme.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace Journalformat {

constexpr char kMarkeAlt[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', '1'};
constexpr char kMarke[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', '2'};
constexpr char kMarkeErledigt[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', 'E'};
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

// The end of a journal of the file `name` whose old bytes have that length and sum (zufall empty for the older form).
inline QByteArray schluss(const QByteArray& name, const QByteArray& zufall, const char (&marke)[8], qint64 laenge,
                          std::uint32_t summe) {
  QByteArray b = name + zufall;
  b.append(marke, sizeof marke);
  anhaengen(b, laenge);
  anhaengen(b, summe);
  anhaengen(b, static_cast<std::uint32_t>(name.size()));
  anhaengen(b, PruefsummeVon(b));
  return b;
}

}  // namespace Journalformat
