// The rollback journal beside a file rewritten in place: whatever stands under its name, the open puts back
// exactly the old bytes of a whole journal of that file (its end made as the writer makes it, and read here by a
// reference of its own: the file's name, the save's random bytes where the form has them, the mark, the lengths and
// both sums), removes a journal its save marked done without putting anything back, and leaves the file as it was
// for anything else, keeping that aside. The input's first byte picks whether its rest gets a made end (of the first
// form, the form without a writer or the newest, whole, done, or with one byte changed where the input says) or is
// taken as it stands.
#include "FuzzHilfe.h"
#include "platform/datei/Journalformat.h"
#include "platform/datei/Pruefsumme.h"
#include "platform/datei/SicheresSchreiben.h"

#include <QDir>
#include <QFile>
#include <cstring>

namespace {

const QByteArray kName = "kunden.dat";
const QByteArray kVorher = "..Vorher\r\nder Stand vor dem Öffnen\r\n";

using Journalformat::auslesen;

// An end as a save writes it behind the old bytes.
QByteArray ende(const QByteArray& alt, const QByteArray& zufall, const char (&marke)[8],
                const QByteArray& schreiber = {}) {
  return Journalformat::schluss(kName, zufall, marke, alt.size(), PruefsummeVon(alt), schreiber);
}

enum class Art { keins, ganz, erledigt };

// The reference: what a journal of the file says of itself; laenge gets the old bytes' length.
Art lesen(const QByteArray& j, qint64& laenge) {
  constexpr qsizetype fest = 28;
  if (j.size() < kName.size() + fest) return Art::keins;
  const QByteArray marke = j.sliced(j.size() - fest, 8);
  qsizetype zufall = 16;
  Art art = Art::ganz;
  // The newest form names its writer: 116 bytes after the random ones.
  if (marke == "KRTLJRN1")
    zufall = 0;
  else if (marke == "KRTLJRNE")
    art = Art::erledigt;
  else if (marke == "KRTLJRN3")
    zufall += 116;
  else if (marke == "KRTLJRNF")
    zufall += 116, art = Art::erledigt;
  else if (marke != "KRTLJRN2")
    return Art::keins;
  const qsizetype schluss = kName.size() + zufall + fest;
  if (j.size() < schluss) return Art::keins;
  const char* p = j.constData() + j.size() - fest;
  laenge = auslesen<qint64>(p + 8);
  if (!j.sliced(j.size() - schluss).startsWith(kName) || laenge != j.size() - schluss ||
      auslesen<std::uint32_t>(p + 20) != static_cast<std::uint32_t>(kName.size()) ||
      auslesen<std::uint32_t>(p + 24) != PruefsummeVon(QByteArrayView(j).sliced(j.size() - schluss, schluss - 4)))
    return Art::keins;
  // A done journal's old bytes are not looked at: nothing is put back from it.
  if (art == Art::ganz && auslesen<std::uint32_t>(p + 16) != PruefsummeVon(QByteArrayView(j).first(laenge)))
    return Art::keins;
  return art;
}

QByteArray lesenDatei(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)");
}

void schreibenDatei(const QString& pfad, const QByteArray& bytes) {
  QFile f(pfad);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray eingabe = fuzz::bytes(data, size);
  const int wahl = static_cast<unsigned char>(eingabe[0]);
  QByteArray rest = eingabe.sliced(1);
  QByteArray journal = rest;
  if (wahl % 8 < 6 && rest.size() >= 16) {
    const QByteArray zufall = rest.first(16), alt = rest.sliced(16);
    const int form = (wahl / 2) % 5;
    const auto& marke = form == 0   ? Journalformat::kMarkeAlt
                        : form == 1 ? Journalformat::kMarkeOhneSchreiber
                        : form == 2 ? Journalformat::kMarkeErledigtOhneSchreiber
                        : form == 3 ? Journalformat::kMarke
                                    : Journalformat::kMarkeErledigt;
    // The writer's bytes taken from the input, as any computer may have written them.
    const QByteArray schreiber =
        form >= 3 ? alt.left(Journalformat::Schreiber::kGroesse).leftJustified(Journalformat::Schreiber::kGroesse, '\0')
                  : QByteArray();
    journal = alt + ende(alt, form == 0 ? QByteArray() : zufall, marke, schreiber);
    // Every other one has a byte changed where the input says.
    if (wahl % 2 && !journal.isEmpty()) {
      const qsizetype stelle = (static_cast<unsigned char>(rest[0]) * 131 + wahl) % journal.size();
      journal[stelle] = static_cast<char>(journal[stelle] ^ (1 + wahl / 8));
    }
  }

  const QString ordner = fuzz::ordner() + QStringLiteral("/journal");
  QDir(ordner).removeRecursively();
  QDir().mkpath(ordner);
  const QString datei = ordner + u'/' + QString::fromLatin1(kName);
  schreibenDatei(datei, kVorher);
  schreibenDatei(datei + QStringLiteral("-journal"), journal);

  qint64 laenge = 0;
  const Art erwartet = lesen(journal, laenge);
  const Journalfund fund = JournalEinspielen(datei);
  const QStringList danach = QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  const QString gesehen = QStringLiteral("Fund %1, Dateien: %2").arg(int(fund.art)).arg(danach.join(u' '));
  switch (erwartet) {
    case Art::ganz:
      FUZZ_PRUEFEN(fund.art == Journalfund::Art::eingespielt, gesehen);
      FUZZ_PRUEFEN(lesenDatei(datei) == journal.first(laenge), QStringLiteral("falsch zurückgeschrieben"));
      FUZZ_PRUEFEN(danach == QStringList{QString::fromLatin1(kName)}, gesehen);
      break;
    case Art::erledigt:
      FUZZ_PRUEFEN(fund.art == Journalfund::Art::keiner, gesehen);
      FUZZ_PRUEFEN(lesenDatei(datei) == kVorher, QStringLiteral("aus einem erledigten Journal geschrieben"));
      FUZZ_PRUEFEN(danach == QStringList{QString::fromLatin1(kName)}, gesehen);
      break;
    case Art::keins:
      FUZZ_PRUEFEN(fund.art == Journalfund::Art::beiseite, gesehen);
      FUZZ_PRUEFEN(lesenDatei(datei) == kVorher, QStringLiteral("aus einem unvollständigen Journal geschrieben"));
      FUZZ_PRUEFEN(lesenDatei(fund.journal) == journal, QStringLiteral("beiseitegelegt verändert"));
      break;
  }
  return 0;
}
