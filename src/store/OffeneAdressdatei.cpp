#include "store/OffeneAdressdatei.h"

#include "common/Fehler.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "platform/vb/Dateirechte.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/SicheresSchreiben.h"
#include "store/DateiEinstellung.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

int fehlerNummer(const QFileDevice& datei) {
  const int n = vb::FehlerAusDatei(datei);
  return n != 0 ? n : vb::ErrPfadDateiZugriff;
}

// The bytes just written would be read with another encoding than the file has (a Windows-1252 file
// whose last byte invalid in UTF-8 went, a UTF-8 file that lost its last multi-byte character): the
// per-file settings keep the encoding, so that the next load reads the file as it was written.
// gelesen is how the bytes alone would be read (Codec::erkennen).
void KodierungMerken(Codec::Kodierung gelesen, Codec::Kodierung kodierung, const QString& iniDatei,
                     const QString& abschnitt) {
  const QString gemerkt = IniLesen(iniDatei, abschnitt, kZeichensatzSchluessel, QString());
  if (gemerkt.isEmpty() && gelesen == kodierung) return;
  const QString wert = KodierungsName(kodierung);
  if (gemerkt != wert) IniSchreiben(iniDatei, abschnitt, kZeichensatzSchluessel, wert);
}

}  // namespace

void OffeneAdressdatei::zuruecksetzen() {
  kodierung = Codec::Kodierung::Windows1252;
  mitBom = false;
  unvollstaendig = false;
  stand_ = {};
}

namespace {

// The piece read at a time: few calls for a large file, and little beside its lines (below the size at
// which the allocator maps memory of its own, so that the next piece reuses the same).
constexpr qint64 kStueck = 64 * 1024;

// Reads up to laenge bytes of the open file piece by piece (the file's end stops it earlier) and hands
// each piece on until nehmen says false; false when the file could not be read.
template <typename Nehmen>
bool stueckweiseLesen(QFile& datei, qint64 laenge, Nehmen nehmen) {
  QByteArray puffer(static_cast<qsizetype>(std::min(laenge, kStueck)), Qt::Uninitialized);
  while (laenge > 0) {
    const qint64 n = datei.read(puffer.data(), std::min(laenge, kStueck));
    if (n < 0) return false;
    if (n == 0) break;
    laenge -= n;
    if (!nehmen(QByteArrayView(puffer.constData(), n))) break;
  }
  return datei.error() == QFileDevice::NoError;
}

}  // namespace

AdressdateiLesung OffeneAdressdatei::lesen(const QString& pfad) {
  AdressdateiLesung lesung;
  lesung.pfad = pfad;
  auto datei = std::make_unique<QFile>(pfad);
  if (!QFileInfo::exists(pfad)) {
    // Opened for reading as well: the load reads what was written.
    const QByteArray leer = QByteArray(23, '\t') + "\r\n";
    if (!datei->open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered) ||
        datei->write(leer) != leer.size() || !datei->flush() || !datei->seek(0)) {
      lesung.fehler = fehlerNummer(*datei);
      return lesung;
    }
  } else {
    lesung.ordner = QFileInfo(pfad).isDir();
    if (lesung.ordner || !datei->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      lesung.fehler = fehlerNummer(*datei);
      return lesung;
    }
    // Not while another copy of the program rewrites it in place: until the file is closed, it waits.
    LeseSperre(datei->handle());
  }
  // What was read, for the save's look whether another program changed the file since.
  struct stat st {};
  if (::fstat(datei->handle(), &st) == 0) lesung.stand = Dateistand::von(st);
  if (!stueckweiseLesen(*datei, std::numeric_limits<qint64>::max(), [&](QByteArrayView stueck) {
        lesung.art.weiter(stueck);
        return true;
      })) {
    lesung.fehler = fehlerNummer(*datei);
    lesung.art = AdressdateiArt();
    return lesung;
  }
  lesung.datei = std::move(datei);
  return lesung;
}

AdressdateiInhalt OffeneAdressdatei::zerlegen(AdressdateiLesung& lesung, const QString& standardBeschreibung,
                                              std::optional<Codec::Kodierung> bekannt,
                                              const AdressdateiMeldungen& meldungen) {
  if (!lesung.datei) return zerlegen(QByteArray(), standardBeschreibung, bekannt, meldungen);
  const std::unique_ptr<QFile> datei = std::move(lesung.datei);
  stand_ = lesung.stand;
  standPfad_ = lesung.pfad;
  AdressdateiLeser leser(lesung.art, standardBeschreibung, meldungen, bekannt);
  // Only the bytes looked at: what was appended to the file since then is not part of this load.
  qint64 gelesen = 0;
  if (!datei->seek(0) || !stueckweiseLesen(*datei, lesung.art.groesse(), [&](QByteArrayView stueck) {
        gelesen += stueck.size();
        return leser.weiter(stueck);
      })) {
    // As when the first reading fails: no lines, and the file worked on read-only.
    lesung.fehler = fehlerNummer(*datei);
    zuruecksetzen();
    unvollstaendig = true;
    return AdressdateiInhalt();
  }
  AdressdateiInhalt inhalt = behalten(leser.ende());
  // The file was cut short between the two readings (another program writing it in place): what is shown
  // is only a part of it and must not be saved over the whole.
  if (gelesen < lesung.art.groesse()) unvollstaendig = true;
  return inhalt;
}

AdressdateiInhalt OffeneAdressdatei::zerlegen(const QByteArray& bytes, const QString& standardBeschreibung,
                                              std::optional<Codec::Kodierung> bekannt,
                                              const AdressdateiMeldungen& meldungen) {
  stand_ = {};
  return behalten(AdressdateiZerlegen(bytes, standardBeschreibung, meldungen, bekannt));
}

AdressdateiInhalt OffeneAdressdatei::behalten(AdressdateiInhalt inhalt) {
  kodierung = inhalt.kodierung;
  mitBom = inhalt.mitBom;
  // One keystroke must not cut the file short or rewrite some other file as an address file.
  if (inhalt.abgeschnitten || inhalt.keinText) unvollstaendig = true;
  return inhalt;
}

bool OffeneAdressdatei::vonAussenGeaendert(const QString& pfad) const {
  if (!stand_.vorhanden() || pfad != standPfad_) return false;
  const Dateistand jetzt = Dateistand::lesen(pfad);
  return jetzt.vorhanden() && jetzt.anders(stand_);
}

Speicherergebnis OffeneAdressdatei::speichern(const Speicherauftrag& auftrag) {
  Speicherergebnis ergebnis;
  bool weiter = true;
  bool sicherungBehalten = false;
  // A file this user may no longer replace (its folder or the file itself changed since the load) is
  // not tried: that would report the same cause twice, for the backup copy and for the file.
  if (const Dateirechte::Hindernis hindernis = Dateirechte::ersetzenVerwehrt(auftrag.pfad)) {
    ergebnis.nummer = SystemFehlerNummer(hindernis.fehler);
    ergebnis.grund = Dateirechte::grund(hindernis);
    weiter = false;
  } else if (vonAussenGeaendert(auftrag.pfad)) {
    // Another program's version is never written over without a word, and it stays as the backup copy.
    sicherungBehalten = true;
    if (auftrag.geaendertUeberschreiben && !auftrag.geaendertUeberschreiben()) {
      ergebnis.gespeichert = false;
      weiter = false;
    }
  }
  if (weiter) {
    SichererSchreiber datei(auftrag.pfad, SicherungsName(auftrag.pfad));
    if (datei.ohneSicherung() && !datei.imOrt() && auftrag.ohneSicherungWeiter && !auftrag.ohneSicherungWeiter()) {
      // Without a backup copy the save goes on only when the caller says so: the new file is written
      // beside the old one and replaces it only when complete.
      ergebnis.gespeichert = false;
    } else {
      if (sicherungBehalten) datei.sicherungBehalten();
      const QString kopf = KopfzeileBilden(Ersetzen(auftrag.kopf, QStringLiteral("^t"), QStringLiteral("\t")),
                                           auftrag.standardBeschreibung);
      // Encoded by a few threads into the buffers kept from the last save (nothing to allocate and fault
      // in again), each part written by its thread and looked at for the encoding it would be read with (a
      // part starts with a whole line: no character spans two parts).
      Codec::Utf8Pruefung gelesen[kAdressdateiTeile];
      AdressdateiSchreibenGleichzeitig(kopf, auftrag.zeilen, kodierung, mitBom, puffer_,
                                       [&](int t, qint64 stelle, QByteArrayView bytes) {
                                         gelesen[t].weiter(bytes.data(), bytes.size());
                                         return datei.schreibenAn(stelle, bytes);
                                       });
      const bool utf8 =
          std::all_of(std::begin(gelesen), std::end(gelesen), [](const auto& g) { return g.gueltig(); }) &&
          std::any_of(std::begin(gelesen), std::end(gelesen), [](const auto& g) { return g.mehrbyte(); });
      int systemFehler = 0;
      ergebnis.nummer = datei.abschliessen(&systemFehler);
      if (ergebnis.nummer == 0) {
        // The program's own save never makes the next one ask.
        stand_ = datei.stand();
        standPfad_ = auftrag.pfad;
        KodierungMerken(utf8 ? Codec::Kodierung::Utf8 : Codec::Kodierung::Windows1252, kodierung, auftrag.iniDatei,
                        auftrag.abschnitt);
      } else {
        const QString kopie = QString::fromUtf16(u"»") + datei.sicherung() + QString::fromUtf16(u"«");
        if (datei.imOrt() && datei.ohneSicherung()) {
          // Rewritten in place, the file needs the copy of its old bytes first.
          ergebnis.grund =
              QStringLiteral("Die Sicherungskopie ") + kopie + QStringLiteral(" konnte nicht angelegt werden.");
          if (systemFehler != 0 && systemFehler != EEXIST)
            ergebnis.grund += u' ' + Dateirechte::systemGrund(systemFehler);
        } else {
          ergebnis.grund =
              systemFehler != 0 ? Dateirechte::systemGrund(systemFehler) : FehlerText(ergebnis.nummer) + u'.';
        }
        if (datei.alterStandInKopie())
          ergebnis.grund += QStringLiteral("\r\nDer bisherige Stand der Adressdatei ist in der Sicherungskopie ") +
                            kopie + QStringLiteral(" erhalten.");
      }
    }
  }
  if (ergebnis.nummer != 0) ergebnis.gespeichert = false;
  speicherFehler.clear();
  if (!ergebnis.gespeichert) {
    speicherFehler = QString::fromUtf16(u"Die Adressdatei »") + auftrag.name +
                     QString::fromUtf16(u"« konnte nicht gespeichert werden.");
    if (!ergebnis.grund.isEmpty()) speicherFehler += QStringLiteral("\r\n") + ergebnis.grund;
  }
  return ergebnis;
}
