#include "store/OffeneAdressdatei.h"

#include "common/Fehler.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Laufzeitfehler.h"
#include "store/DateiEinstellung.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <limits>
#include <new>
#include <optional>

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
  geladenIn_ = {};
  geladenAls_.clear();
  summe_ = {};
  summeGilt_ = false;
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

// Opens the journal a look judged, through its descriptor, which the find then lets go (on a share a journal removed
// while it is open stays under a hidden name until it is closed).
bool journalOeffnen(QFile& datei, Journalfund& fund) {
  const int fd = fund.lesen();
  fund.journalFd.reset();
  if (fd < 0) {
    if (errno == 0) errno = EBADF;
    return false;
  }
  if (datei.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

}  // namespace

AdressdateiLesung OffeneAdressdatei::lesen(const QString& pfad, bool zurueckschreiben) {
  AdressdateiLesung lesung;
  lesung.pfad = pfad;
  // Walked once: the journal, the file, and a file made new all lie in the folder reached, which the open file
  // keeps for its saves.
  lesung.ort = Ordnertor::finden(pfad);
  const Ordnertor::Ort& ort = lesung.ort;
  lesung.journal = JournalEinspielen(ort, Ordnertor::Art::datei, zurueckschreiben);
  const bool ausJournal = lesung.journal.ausJournal();
  auto datei = std::make_unique<QFile>(ausJournal ? lesung.journal.journal : pfad);
  // In a shared folder a colleague's link under the file's name is no file (see Ordnertor): it is not read,
  // and no file is made at its target.
  struct stat da {};
  // A missing file is made new; one that another program made meanwhile is read as it stands.
  bool neu = false;
  int neuFd = -1, neuFehler = 0;
  if (!ausJournal && Ordnertor::status(ort, da) != 0) {
    neuFd = Ordnertor::neuAnlegen(ort, O_RDWR);
    neuFehler = ort.linkImWeg ? ELOOP : errno;
    neu = !(neuFd < 0 && neuFehler == EEXIST && Ordnertor::status(ort, da) == 0);
  }
  errno = 0;
  if (ausJournal) {
    // The journal's old bytes, as far as they go: its end says whose they are. Read through the descriptor the look
    // judged, never its name again.
    if (!journalOeffnen(*datei, lesung.journal)) {
      lesung.systemFehler = errno;
      lesung.fehler = fehlerNummer(*datei);
      return lesung;
    }
  } else if (neu) {
    // Opened for reading as well: the load reads what was written.
    const QByteArray leer = QByteArray(23, '\t') + "\r\n";
    const bool offen = neuFd >= 0 && datei->open(neuFd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    if (neuFd >= 0 && !offen) ::close(neuFd);
    if (!offen || datei->write(leer) != leer.size() || !datei->flush() || !datei->seek(0)) {
      lesung.systemFehler = neuFd < 0 ? neuFehler : errno;
      lesung.fehler = offen ? fehlerNummer(*datei) : vb::FehlerBeimAnlegen(lesung.systemFehler);
      return lesung;
    }
  } else {
    lesung.ordner = S_ISDIR(da.st_mode);
    if (lesung.ordner || !Ordnertor::lesenOeffnen(*datei, ort, QIODevice::Unbuffered)) {
      lesung.systemFehler = lesung.ordner ? EISDIR : errno;
      lesung.fehler = fehlerNummer(*datei);
      return lesung;
    }
    // Not while another copy of the program rewrites it in place: until the file is closed, it waits.
    LeseSperre(datei->handle());
  }
  // What was read, for the save's look whether another program changed the file since.
  struct stat st {};
  if (!ausJournal && ::fstat(datei->handle(), &st) == 0) lesung.stand = Dateistand::von(st);
  const qint64 laenge = ausJournal ? lesung.journal.laenge : std::numeric_limits<qint64>::max();
  errno = 0;
  // Only as far as a load reads it: a file of any size costs no more than its first records.
  if (!stueckweiseLesen(*datei, laenge, [&](QByteArrayView stueck) {
        lesung.summe.weiter(stueck);
        return lesung.art.weiter(stueck);
      })) {
    lesung.systemFehler = errno;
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
  geladenIn_ = lesung.ort.ordner.kopie();
  geladenAls_ = lesung.ort.name;
  summe_ = lesung.summe;
  // The file grew between the look at its state and the reading: the sum is not that state's.
  summeGilt_ = summe_.laenge() == stand_.groesse;
  // The old state from the journal is shown, never saved: the file is put back by one who may write it.
  if (lesung.journal.ausJournal()) unvollstaendig = true;
  // Only the bytes looked at: what was appended to the file since then is not part of this load.
  qint64 gelesen = 0;
  AdressdateiInhalt inhalt;
  try {
    AdressdateiLeser leser(lesung.art, standardBeschreibung, meldungen, bekannt);
    errno = 0;
    if (!datei->seek(0) || !stueckweiseLesen(*datei, lesung.art.groesse(), [&](QByteArrayView stueck) {
          gelesen += stueck.size();
          return leser.weiter(stueck);
        })) {
      lesung.systemFehler = errno;
      lesung.fehler = fehlerNummer(*datei);
    } else {
      inhalt = leser.ende();
    }
  } catch (const std::bad_alloc&) {
    // Less memory left than the lines need: the load ends as when a read fails, and nothing else ends.
    lesung.systemFehler = ENOMEM;
    lesung.fehler = vb::ErrSpeicher;
  }
  if (lesung.fehler != 0) {
    // As when the first reading fails: no lines, and the file worked on read-only.
    zuruecksetzen();
    unvollstaendig = true;
    return AdressdateiInhalt();
  }
  inhalt = behalten(std::move(inhalt));
  // The file was cut short between the two readings (another program writing it in place): what is shown
  // is only a part of it and must not be saved over the whole.
  if (gelesen < lesung.art.groesse()) unvollstaendig = true;
  return inhalt;
}

AdressdateiInhalt OffeneAdressdatei::zerlegen(const QByteArray& bytes, const QString& standardBeschreibung,
                                              std::optional<Codec::Kodierung> bekannt,
                                              const AdressdateiMeldungen& meldungen) {
  stand_ = {};
  summe_ = {};
  summeGilt_ = false;
  geladenIn_ = {};
  geladenAls_.clear();
  return behalten(AdressdateiZerlegen(bytes, standardBeschreibung, meldungen, bekannt));
}

AdressdateiInhalt OffeneAdressdatei::behalten(AdressdateiInhalt inhalt) {
  kodierung = inhalt.kodierung;
  mitBom = inhalt.mitBom;
  // One keystroke must not cut the file short or rewrite some other file as an address file.
  if (inhalt.abgeschnitten || inhalt.keinText) unvollstaendig = true;
  return inhalt;
}

Adressdateibytes AdressdateiBytesLesen(const QString& pfad, bool zurueckschreiben) {
  Adressdateibytes ergebnis;
  const Ordnertor::Ort ort = Ordnertor::finden(pfad);
  ergebnis.journal = JournalEinspielen(ort, Ordnertor::Art::datei, zurueckschreiben);
  const bool ausJournal = ergebnis.journal.ausJournal();
  QFile datei;
  errno = 0;
  if (!(ausJournal ? journalOeffnen(datei, ergebnis.journal)
                   : Ordnertor::lesenOeffnen(datei, ort, QIODevice::Unbuffered))) {
    ergebnis.systemFehler = errno;
    ergebnis.fehler = fehlerNummer(datei);
    return ergebnis;
  }
  if (!ausJournal) LeseSperre(datei.handle());
  // As far as a load would read it, and no further: the lines past the table's end are never taken.
  AdressdateiArt art;
  const qint64 laenge = ausJournal ? ergebnis.journal.laenge : std::numeric_limits<qint64>::max();
  errno = 0;
  try {
    if (!stueckweiseLesen(datei, laenge, [&](QByteArrayView stueck) {
          const bool weiter = art.weiter(stueck);
          ergebnis.bytes.append(stueck.first(std::max<qsizetype>(0, art.groesse() - ergebnis.bytes.size())));
          return weiter;
        })) {
      ergebnis.systemFehler = errno;
      ergebnis.fehler = fehlerNummer(datei);
    }
  } catch (const std::bad_alloc&) {
    ergebnis.systemFehler = ENOMEM;
    ergebnis.fehler = vb::ErrSpeicher;
  }
  if (ergebnis.fehler == 0 && art.uebergross()) {
    // A line or a size no address file has: nothing of it is taken.
    ergebnis.systemFehler = EFBIG;
    ergebnis.fehler = vb::ErrDateiformat;
  }
  if (ergebnis.fehler != 0) ergebnis.bytes = QByteArray();
  return ergebnis;
}

namespace {

// "vor 12 Sekunden", "vor 3 Minuten".
QString vorZeit(qint64 sekunden) {
  if (sekunden < 120) return QStringLiteral("vor %1 Sekunde%2").arg(sekunden).arg(sekunden == 1 ? "" : "n");
  return QStringLiteral("vor %1 Minuten").arg(sekunden / 60);
}

// A journal whose save may still run where the file's lock does not reach: what is known of it, and when a start puts
// it back. wer: "Die Adressdatei »…«".
QString JournalAnderswoMeldung(const Journalfund& fund, const QString& wer) {
  const QString journal = QString::fromUtf16(u"»") + fund.journal + QString::fromUtf16(u"«");
  QString text = wer;
  if (fund.hier)
    text += QString::fromUtf16(u" wird gerade von einem anderen Programm auf diesem Rechner gespeichert (Prozess ") +
            QString::number(fund.prozess) + u')';
  else if (!fund.rechner.isEmpty())
    text += QString::fromUtf16(u" wird auf dem Rechner »") + fund.rechner +
            QString::fromUtf16(u"« gespeichert, oder ihr Speichern dort wurde unterbrochen");
  else
    text += QString::fromUtf16(
        u" wird auf einem anderen Rechner oder von einer älteren Version des Programms gespeichert, oder ihr "
        u"Speichern dort wurde unterbrochen");
  if (fund.alterS >= 0)
    text += QString::fromUtf16(u": ihr Journal ") + journal + QStringLiteral(" wurde ") + vorZeit(fund.alterS) +
            QString::fromUtf16(u" angelegt oder zuletzt erneuert.");
  else
    text +=
        QString::fromUtf16(u": wie alt ihr Journal ") + journal +
        QString::fromUtf16(u" ist, lässt sich nicht feststellen, da in ihrem Ordner keine Datei angelegt werden kann.");
  if (fund.hier)
    text += QString::fromUtf16(
        u" Endet jenes Programm, ohne das Speichern abzuschließen, stellt der nächste Start "
        u"den vorherigen Stand wieder her.");
  if (fund.restS >= 0) {
    const QDateTime ab = Clock::now().addSecs(fund.restS + 59);
    text += QString::fromUtf16(u" Wird das Journal bis dahin nicht mehr erneuert, stellt ein Start ab etwa ") +
            ab.toString(QStringLiteral("HH:mm")) + QString::fromUtf16(u" Uhr den vorherigen Stand wieder her.");
  }
  return text + QString::fromUtf16(
                    u" Bis dahin gilt ihr vorheriger Stand aus dem Journal; er wird nur gelesen, die "
                    u"Datei und ihr Journal bleiben unverändert.");
}

}  // namespace

QString JournalMeldung(const Journalfund& fund, const QString& name) {
  const QString datei = QString::fromUtf16(u"»") + name + QString::fromUtf16(u"«");
  switch (fund.art) {
    case Journalfund::Art::keiner:
      break;
    case Journalfund::Art::anderswo:
      if (fund.erneuert) return JournalAnderswoMeldung(fund, QStringLiteral("Die Adressdatei ") + datei);
      // A reservation keeps it: the save runs on the computer that holds it.
      return QStringLiteral("Die Adressdatei ") + datei +
             QString::fromUtf16(
                 u" wird gerade auf einem anderen Rechner gespeichert: sie ist dort reserviert, und das Speichern dort "
                 u"ist noch nicht abgeschlossen. Bis dahin gilt ihr vorheriger Stand aus dem Journal »") +
             fund.journal +
             QString::fromUtf16(u"«. Er wird nur gelesen; die Datei und ihr Journal bleiben unverändert.");
    case Journalfund::Art::eingespielt: {
      QString text = QStringLiteral("Das letzte Speichern der Adressdatei ") + datei +
                     QStringLiteral(" wurde unterbrochen. Der vorherige Stand wurde wiederhergestellt.");
      if (fund.ungesichert != 0)
        text += QString::fromUtf16(u" Das Entfernen seines Journals »") + fund.journal +
                QString::fromUtf16(
                    u"« konnte aber nicht auf die Platte gebracht werden, so dass ein Stromausfall es zurückbringen "
                    u"kann; es stellt dann denselben Stand noch einmal her. ") +
                Dateirechte::systemGrund(fund.ungesichert);
      return text;
    }
    case Journalfund::Art::nurLesen:
      // Nothing was put back: the old state is only read from the journal.
      return QStringLiteral("Das letzte Speichern der Adressdatei ") + datei +
             QString::fromUtf16(u" wurde unterbrochen. Ihr vorheriger Stand steht im Journal »") + fund.journal +
             QString::fromUtf16(
                 u"« und wird ohne Schreibrecht nur zum Lesen gezeigt; die Datei selbst stellt der nächste "
                 u"Benutzer mit Schreibrecht wieder her.");
    case Journalfund::Art::beiseite:
    case Journalfund::Art::imWeg: {
      QString text = QStringLiteral("Neben der Adressdatei ") + datei;
      text += fund.fremd ? QString::fromUtf16(
                               u" lag unter dem Namen ihres Journals etwas, das nicht von einem Speichern der "
                               u"Adressdatei stammen kann (keine gewöhnliche Datei, nicht lesbar oder von einem "
                               u"Benutzer ohne Schreibrecht für die Adressdatei). Es wurde nicht verwendet")
                         : QString::fromUtf16(
                               u" lag ein unvollständiges oder nicht zu ihr passendes Journal eines "
                               u"unterbrochenen Speicherns. Es wurde nicht verwendet");
      if (fund.art == Journalfund::Art::beiseite)
        return text + QString::fromUtf16(u" und ist als »") + fund.journal + QString::fromUtf16(u"« aufbewahrt.");
      return text + QString::fromUtf16(u", kann aber nicht beiseitegelegt werden. Bitte entfernen Sie »") +
             fund.journal +
             QString::fromUtf16(u"« oder lassen Sie es von seinem Besitzer oder dem Verwalter des Ordners entfernen.");
    }
  }
  return {};
}

namespace {

// The sum of every byte of the file now; none when it cannot be read.
std::optional<Pruefsumme> inhaltsSumme(const Ordnertor::Ort& ort) {
  QFile datei;
  if (!Ordnertor::lesenOeffnen(datei, ort, QIODevice::Unbuffered)) return std::nullopt;
  // Not in the middle of another copy's rewrite in place.
  LeseSperre(datei.handle());
  Pruefsumme summe;
  if (!stueckweiseLesen(datei, std::numeric_limits<qint64>::max(), [&](QByteArrayView stueck) {
        summe.weiter(stueck);
        return true;
      }))
    return std::nullopt;
  return summe;
}

// A name of its own for another program's version that a save keeps: beside the file, its base name with
// the date and time ("kunden_2026-12-12_14-05-33.BAK"), counted on where that is taken already. Those names can
// be foreseen: where a colleague took them all first, random letters follow the time, which nobody can foresee.
// Empty where no name is free even so.
QByteArray behaltenName(const Ordnertor::Ort& ort) {
  const QString name = QFile::decodeName(ort.name);
  const QByteArray stamm =
      QFile::encodeName(DateiTeil(name, 1) + u'_' + Clock::now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
  const auto frei = [&](const QByteArray& name) { return Ordnertor::belegt(ort.nebenan(name)) ? EEXIST : 0; };
  QByteArray behalten;
  const int gezaehlt = Ordnertor::freierName(
      [&](int n) {
        return Ordnertor::passenderName(stamm, (n > 1 ? '_' + QByteArray::number(n) : QByteArray()) + ".BAK");
      },
      behalten, frei);
  if (gezaehlt == 0) return behalten;
  static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  Ordnertor::freierName(
      [&](int) {
        QByteArray zufall(7, '_');
        for (qsizetype i = 1; i < zufall.size(); ++i)
          zufall[i] = kZeichen[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kZeichen - 1))];
        return Ordnertor::passenderName(stamm, zufall + ".BAK");
      },
      behalten, frei);
  return behalten;
}

}  // namespace

bool OffeneAdressdatei::vonAussenGeaendert(const QString& pfad, const Ordnertor::Ort& ort) {
  if (!stand_.vorhanden() || pfad != standPfad_) return false;
  const Dateistand jetzt = blick.stand(ort);
  if (!jetzt.vorhanden()) return false;
  // A share's client may show an old size and time, or a time of its own: only the content is sure there.
  const bool zwischengespeichert = blick.zwischengespeichert(ort);
  if (!zwischengespeichert && !jetzt.anders(stand_)) return false;
  if (!summeGilt_) return jetzt.anders(stand_);
  if (!zwischengespeichert && jetzt.groesse != stand_.groesse) return true;
  const std::optional<Pruefsumme> inhalt = inhaltsSumme(ort);
  if (!inhalt || inhalt->laenge() != summe_.laenge() || inhalt->wert() != summe_.wert()) return true;
  // The same bytes under another time (touched, copied back, uploaded late, put back after a failed
  // write): no change, and the next look need not read it again.
  stand_ = jetzt;
  return false;
}

Ordnertor::Ort OffeneAdressdatei::speicherOrt(const QString& pfad, QString& grund) const {
  Ordnertor::Ort ort = Ordnertor::finden(pfad);
  // A file not loaded (none yet, loaded from bytes, or under another path now): where its path leads now. A loaded
  // one is saved into the folder it was loaded from or last saved into, however its path is spelled now (the path
  // is found in any case): a colleague's folder under the name in another case is no way around it.
  if (!geladenIn_.da() || standPfad_.compare(pfad, Qt::CaseInsensitive) != 0) return ort;
  if (ort.erreicht() && geladenIn_.selbe(ort.ordner.stand) && ort.name == geladenAls_)
    return Ordnertor::in(geladenIn_, geladenAls_);
  // The path leads elsewhere now (its folder renamed, or swapped for another): nothing of the user's goes into
  // a folder she did not load from.
  const QString ordner =
      QString::fromUtf16(u"»") + QDir::toNativeSeparators(geladenIn_.pfad) + QString::fromUtf16(u"«");
  const QString jetzt = QDir::toNativeSeparators(ort.ordnerPfad());
  if (!ort.erreicht())
    grund = QStringLiteral("Der Ordner ") + ordner +
            QStringLiteral(
                ", aus dem die Adressdatei geladen wurde, ist unter seinem Namen nicht mehr zu erreichen "
                "(umbenannt, entfernt oder ersetzt).");
  else if (geladenIn_.selbe(ort.ordner.stand))
    grund = QString::fromUtf16(u"Der Pfad der Adressdatei führt jetzt zu »") + QDir::toNativeSeparators(ort.pfad) +
            QStringLiteral("« und nicht mehr zu der Datei, die geladen wurde.");
  else if (jetzt == QDir::toNativeSeparators(geladenIn_.pfad))
    grund = QStringLiteral("Unter dem Namen ") + ordner +
            QStringLiteral(
                " steht nicht mehr der Ordner, aus dem die Adressdatei geladen wurde: Er wurde umbenannt "
                "oder durch einen anderen ersetzt.");
  else
    grund = QString::fromUtf16(u"Der Pfad der Adressdatei führt jetzt nach »") + jetzt +
            QStringLiteral("« und nicht mehr in den Ordner ") + ordner + QStringLiteral(", aus dem sie geladen wurde.");
  grund += QString::fromUtf16(u" Es wurde nichts gespeichert; bitte prüfen Sie den Ordner.");
  return {};
}

Speicherergebnis OffeneAdressdatei::speichern(const Speicherauftrag& auftrag) {
  Speicherergebnis ergebnis;
  try {
    ergebnis = speichernVersuchen(auftrag);
  } catch (const std::exception&) {
    // No memory for a buffer or a thread on the way: the writer has left the old file as it was, or put its
    // old bytes back, and the caller keeps the changes.
    ergebnis.gespeichert = false;
    ergebnis.nummer = vb::ErrSpeicher;
    ergebnis.grund = FehlerText(vb::ErrSpeicher) + u'.';
  }
  speicherFehler.clear();
  if (ergebnis.ungesichert) {
    // Written, only not sure to last: said once, as it is.
    speicherFehler = ergebnis.grund;
  } else if (!ergebnis.gespeichert) {
    speicherFehler = QString::fromUtf16(u"Die Adressdatei »") + auftrag.name +
                     QString::fromUtf16(u"« konnte nicht gespeichert werden.");
    if (!ergebnis.grund.isEmpty()) speicherFehler += QStringLiteral("\r\n") + ergebnis.grund;
  }
  return ergebnis;
}

Speicherergebnis OffeneAdressdatei::speichernVersuchen(const Speicherauftrag& auftrag) {
  Speicherergebnis ergebnis;
  // One walk for the whole save: every step below works in the folder it gives.
  Ordnertor::Ort ort = speicherOrt(auftrag.pfad, ergebnis.grund);
  if (!ergebnis.grund.isEmpty()) {
    ergebnis.gespeichert = false;
    ergebnis.nummer = vb::ErrPfadDateiZugriff;
    return ergebnis;
  }
  // A journal that no writer holds any more (this program's own restore that could not be synced on a full
  // share, a colleague's killed save) is put back first: the file is whole again before it is compared with
  // what was loaded and written over, and the edits can be saved without opening the file anew. Not where
  // another user holds the reservation (his save may still run on another machine): the writer then refuses.
  ergebnis.journal = JournalEinspielen(ort, Ordnertor::Art::datei, auftrag.journalZurueckschreiben);
  bool weiter = true;
  QByteArray behalten;  // where another program's version stays
  const auto behaltenAnzeige = [&] { return DateiTeil(auftrag.name, 0) + QFile::decodeName(behalten); };
  // A file this user may no longer replace (its folder or the file itself changed since the load) is
  // not tried: that would report the same cause twice, for the backup copy and for the file.
  if (const Dateirechte::Hindernis hindernis = Dateirechte::ersetzenVerwehrt(ort)) {
    ergebnis.nummer = SystemFehlerNummer(hindernis.fehler);
    ergebnis.grund = Dateirechte::grund(hindernis);
    weiter = false;
  } else if (ergebnis.journal.art != Journalfund::Art::anderswo && vonAussenGeaendert(auftrag.pfad, ort)) {
    // Another program's version is never written over without a word, and it stays under a name of its
    // own, which no later save takes. (Not one that another user's save still rewrites in place: its bytes are
    // no version, and the writer refuses the file below.)
    behalten = behaltenName(ort);
    if (auftrag.geaendertUeberschreiben &&
        !auftrag.geaendertUeberschreiben(behalten.isEmpty() ? QString() : behaltenAnzeige())) {
      ergebnis.gespeichert = false;
      weiter = false;
    }
  }
  if (weiter) {
    // A file that another program deleted is made again in the group and with the group's rights it had.
    const Dateistand geladen = standPfad_ == auftrag.pfad ? stand_ : Dateistand();
    SichererSchreiber datei(std::move(ort), QFile::encodeName(QFileInfo(SicherungsName(auftrag.pfad)).fileName()),
                            geladen);
    const Ordnertor::Ort& hier = datei.ort();
    int behaltenFehler = 0;
    if (!behalten.isEmpty()) {
      // A second name costs nothing where the file is replaced by a rename; a file rewritten in place needs
      // a copy of its own.
      if (datei.imOrt() || Ordnertor::verknuepfen(hier.ordner, hier.name, hier.ordner, behalten) != 0) {
        const Ordnertor::Offen alt = Ordnertor::oeffnen(hier);
        behaltenFehler = alt.da() ? DateiKopieren(alt.fd, hier.nebenan(behalten)) : alt.fehler;
      }
    }
    if (behaltenFehler != 0) {
      // The question named this file: the save does not go on without it.
      ergebnis.nummer = SystemFehlerNummer(behaltenFehler);
      ergebnis.grund =
          QString::fromUtf16(u"Der geänderte Stand der Adressdatei konnte nicht als »") + behaltenAnzeige() +
          QString::fromUtf16(u"« gesichert werden. ") +
          (behaltenFehler == EEXIST ? QStringLiteral("Unter diesem Namen steht inzwischen eine andere Datei.")
                                    : Dateirechte::systemGrund(behaltenFehler)) +
          QString::fromUtf16(u" Es wurde nichts überschrieben.");
    } else if (datei.ohneSicherung() && !datei.imOrt() && auftrag.ohneSicherungWeiter &&
               !auftrag.ohneSicherungWeiter()) {
      // Without a backup copy the save goes on only when the caller says so: the new file is written
      // beside the old one and replaces it only when complete.
      ergebnis.gespeichert = false;
    } else {
      const QString kopf = KopfzeileBilden(Ersetzen(auftrag.kopf, QStringLiteral("^t"), QStringLiteral("\t")),
                                           auftrag.standardBeschreibung);
      // Written in order from here while a thread encodes the next pieces ahead into the few buffers kept
      // from the last save, each piece looked at for the encoding it would be read with and summed.
      Codec::Utf8Pruefung gelesen;
      Pruefsumme summe;
      AdressdateiSchreibenVoraus(kopf, auftrag.zeilen, kodierung, mitBom, puffer_, kAdressdateiStueck,
                                 [&](QByteArrayView bytes) {
                                   gelesen.weiter(bytes.data(), bytes.size());
                                   summe.weiter(bytes);
                                   return datei.schreiben(bytes);
                                 });
      int systemFehler = 0;
      ergebnis.nummer = datei.abschliessen(&systemFehler);
      // In place but its folder not synced: the file holds what was written, which the next save must not take
      // for another program's; the save is reported, to be done again.
      const bool ungesichert = datei.stufe() == SichererSchreiber::Stufe::ungesichert;
      ergebnis.ungesichert = ungesichert;
      if (ungesichert)
        ergebnis.grund = QString::fromUtf16(u"Die Adressdatei »") + auftrag.name +
                         QString::fromUtf16(
                             u"« hält den neuen Stand, ihr Ordner konnte aber nicht auf die Platte gebracht werden, "
                             u"so dass ein Stromausfall den vorherigen Stand zurückbringen kann. ") +
                         Dateirechte::systemGrund(systemFehler) +
                         QString::fromUtf16(u" Bitte speichern Sie noch einmal, damit der neue Stand sicher bleibt.");
      if (ergebnis.nummer == 0 || ungesichert) {
        // The program's own save never makes the next one ask: its state as written, with the change time
        // the rename gave it, and the sum of what it holds.
        stand_ = datei.stand();
        standPfad_ = auftrag.pfad;
        summe_ = summe;
        summeGilt_ = summe_.laenge() == stand_.groesse;
        try {
          geladenIn_ = hier.ordner.kopie();
          geladenAls_ = hier.name;
          const Dateistand jetzt = blick.stand(hier);
          if (jetzt.inode == stand_.inode && jetzt.groesse == stand_.groesse && jetzt.sekunden == stand_.sekunden &&
              jetzt.nanosekunden == stand_.nanosekunden)
            stand_ = jetzt;
          KodierungMerken(gelesen.kodierung(), kodierung, auftrag.iniDatei, auftrag.abschnitt);
        } catch (const std::exception&) {
          // No memory left for a look or a note: the file is saved all the same, and a save must not say
          // otherwise.
        }
      } else {
        const QString kopie = QString::fromUtf16(u"»") + datei.journal() + QString::fromUtf16(u"«");
        if (datei.ablehnung() == SichererSchreiber::Ablehnung::journalVorhanden) {
          // A journal that was not put back before the save: another save still holds it (or, without locks,
          // it is too young to tell); it keeps the file's last whole state, and a later save puts it back.
          ergebnis.grund = QString::fromUtf16(
                               u"Ein anderes Speichern der Adressdatei ist noch nicht "
                               u"abgeschlossen; ihr vorheriger Stand steht im Journal ") +
                           kopie + QStringLiteral(". Bitte speichern Sie später noch einmal.");
        } else if (datei.ablehnung() == SichererSchreiber::Ablehnung::journalImWeg ||
                   datei.ablehnung() == SichererSchreiber::Ablehnung::erledigtImWeg) {
          // No save's journal (or a finished one's), only a file under its name that could not be put aside.
          ergebnis.grund =
              QString::fromUtf16(u"Unter dem Namen des Journals liegt ") + kopie +
              (datei.ablehnung() == SichererSchreiber::Ablehnung::journalImWeg
                   ? QString::fromUtf16(
                         u", das kein vollständiges Journal eines Speicherns ist und nicht beiseitegelegt werden kann.")
                   : QString::fromUtf16(
                         u", das Journal eines abgeschlossenen Speicherns, das sich nicht entfernen lässt.")) +
              QString::fromUtf16(
                  u" Solange es dort liegt, kann die Adressdatei nicht gespeichert werden. Bitte entfernen Sie es "
                  u"oder lassen Sie es von seinem Besitzer oder dem Verwalter des Ordners entfernen.");
        } else if (datei.ablehnung() == SichererSchreiber::Ablehnung::anderesSpeichern) {
          // Another start put the journal back while this save wrote (its lock does not reach across a share).
          ergebnis.grund =
              QString::fromUtf16(
                  u"Während des Speicherns hat ein anderes Programm die Adressdatei verändert oder ihr Journal ") +
              kopie +
              QString::fromUtf16(
                  u" zurückgespielt, etwa ein Start auf einem anderen Rechner. Die Adressdatei hält "
                  u"deshalb nicht den gespeicherten Stand. Die Adressen bleiben im Fenster; bitte "
                  u"speichern Sie noch einmal.");
        } else if (datei.ablehnung() == SichererSchreiber::Ablehnung::journalWeg) {
          // Put back by a start elsewhere as soon as it had its name, before the file was touched.
          ergebnis.grund =
              QString::fromUtf16(u"Ein anderes Programm hat das Journal ") + kopie +
              QString::fromUtf16(
                  u" der Adressdatei gleich nach seinem Anlegen zurückgespielt oder entfernt, etwa ein Start auf "
                  u"einem anderen Rechner. Die Adressdatei wurde nicht verändert. Die Adressen bleiben im Fenster; "
                  u"bitte speichern Sie noch einmal.");
        } else if (datei.ablehnung() == SichererSchreiber::Ablehnung::angehalten) {
          // Held so long (the computer slept, say) that a start elsewhere may have taken the journal meanwhile.
          ergebnis.grund = QString::fromUtf16(
              u"Das Speichern stand so lange still (etwa weil der Rechner im Ruhezustand war oder die Freigabe nicht "
              u"antwortete), dass ein Start auf einem anderen Rechner sein Journal inzwischen für das eines "
              u"abgebrochenen Speicherns halten kann.");
        } else if (datei.ablehnung() == SichererSchreiber::Ablehnung::ohneJournal) {
          // Rewritten in place, the file needs the journal of its old bytes first.
          ergebnis.grund = QStringLiteral("Das Journal ") + kopie + QStringLiteral(" konnte nicht angelegt werden.");
          if (systemFehler != 0) ergebnis.grund += u' ' + Dateirechte::systemGrund(systemFehler);
        } else {
          ergebnis.grund =
              systemFehler != 0 ? Dateirechte::systemGrund(systemFehler) : FehlerText(ergebnis.nummer) + u'.';
        }
        if (datei.stufe() == SichererSchreiber::Stufe::imJournal)
          ergebnis.grund += QStringLiteral("\r\nDer bisherige Stand der Adressdatei ist im Journal ") + kopie +
                            QString::fromUtf16(u" erhalten; das nächste Öffnen oder Speichern stellt ihn wieder her.");
        else if (datei.stufe() == SichererSchreiber::Stufe::unbekannt)
          // A look at the journal failed: nothing more was written, and the journal is left whole.
          ergebnis.grund += QString::fromUtf16(u"\r\nOb das Journal ") + kopie +
                            QString::fromUtf16(
                                u" noch zu diesem Speichern gehört, ließ sich deshalb nicht feststellen; es wurde "
                                u"nichts mehr in die Adressdatei geschrieben, und das Journal bleibt, wie es ist. Die "
                                u"Adressen bleiben im Fenster; bitte speichern Sie noch einmal.");
      }
    }
  }
  if (ergebnis.nummer != 0) ergebnis.gespeichert = false;
  return ergebnis;
}
