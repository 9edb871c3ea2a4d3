#include "common/Reservierung.h"

#include "common/Benutzer.h"
#include "common/Global.h"
#include "common/GrossKlein.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "common/Ton.h"
#include "common/ZahlTexte.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Help.h"
#include "platform/dienste/SysInfo.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Codec.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Programm.h"
#include "platform/vb/Vb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");

QString reservierungsDatei() { return Paths::verbinden(ProgrammOrdner(), QStringLiteral("ZurIrada.ini")); }

QString zeitText(const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }

// Seconds of a local time on a plain calendar (no time zone, no daylight saving), as the runtime counted.
qint64 sekundenAufKalender(const QDateTime& t) {
  return t.date().toJulianDay() * 86400 + t.time().msecsSinceStartOfDay() / 1000;
}

QString sektionVon(const QString& file) { return QStringLiteral("UserJetzt_") + file; }

// The switch NoZurIrada: a leading number other than 0 switches reservations off. zurueckschreiben: the value
// read is written back (so the key exists after the first call).
bool reservierungenAus(const QString& ini, bool zurueckschreiben) {
  const QString wert = IniLesen(ini, kAllgemein, QStringLiteral("NoZurIrada"), QStringLiteral("0"));
  if (zurueckschreiben) IniSchreiben(ini, kAllgemein, QStringLiteral("NoZurIrada"), wert);
  return vb::Val(wert) != 0;
}

const QString kUser = QStringLiteral("User");
const QString kSeit = QStringLiteral("Seit");
// Beside User and Seit, the computer the reservation was taken on: the same user on two computers is two
// holders, as a save on one of them is not held off by the other's file lock. Older copies of the program
// neither write nor read these keys: an entry without them counts as this computer's.
//   Rechner         the host name, for the message; a computer of another name is another computer, whatever
//                   its digest (a cloned computer keeps the digest where only one of its machine id files was made
//                   anew)
//   RechnerKennung  the computer's digest (SysInfo's kennung), "-" and a seal: the first eight hexadecimal digits
//                   of the SHA-256 of digest, User and Seit, each followed by a line feed, in UTF-8
// An older copy that takes the reservation over rewrites User and Seit and leaves the computer's keys as they
// were: the seal no longer fits, and the entry counts as an unknown computer's, which holds as another's. A value
// without the seal, as the program wrote it before, is compared as it stands.
const QString kRechner = QStringLiteral("Rechner");
const QString kRechnerKennung = QStringLiteral("RechnerKennung");

QString siegel(const QString& kennung, const QString& user, const QString& seit) {
  const QByteArray daten = (kennung + u'\n' + user + u'\n' + seit + u'\n').toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex().left(8));
}

// The value of RechnerKennung for an entry of this computer's ("" where it has no digest: an entry that names no
// computer).
QString kennungText(const Rechner& hier, const QString& user, const QString& seit) {
  return hier.kennung.isEmpty() ? QString() : hier.kennung + u'-' + siegel(hier.kennung, user, seit);
}

// A section's entry as it stands.
struct Eintrag {
  QString user;
  QDateTime seit;
  QString seitText;
  QString rechner;  // the computer's name, for the message
  QString kennung;  // what tells the computers apart, "" where the entry names none
};
Eintrag eintragLesen(const QString& ini, const QString& sektion) {
  const QString seit = IniLesen(ini, sektion, kSeit, QString());
  return {IniLesen(ini, sektion, kUser, QString()), ReservierungsZeit(seit), seit,
          IniLesen(ini, sektion, kRechner, QString()), IniLesen(ini, sektion, kRechnerKennung, QString())};
}

// The computer an entry was taken on, seen from this one.
enum class Herkunft { keiner, dieser, anderer, unbekannt };
Herkunft herkunft(const Eintrag& e, const Rechner& hier) {
  if (e.kennung.isEmpty()) return Herkunft::keiner;
  QString kennung = e.kennung;
  if (const qsizetype strich = e.kennung.indexOf(u'-'); strich >= 0) {
    kennung = e.kennung.left(strich);
    if (e.kennung.mid(strich + 1) != siegel(kennung, e.user, e.seitText)) return Herkunft::unbekannt;
  }
  // Host names do not tell case apart.
  return kennung == hier.kennung && e.rechner.compare(hier.name, Qt::CaseInsensitive) == 0 ? Herkunft::dieser
                                                                                           : Herkunft::anderer;
}

// Whether the entry names this program's user on this computer (or on none).
bool vonHier(const Eintrag& e, const Rechner& hier) {
  const Herkunft h = herkunft(e, hier);
  return e.user == BenutzerName() && (h == Herkunft::dieser || h == Herkunft::keiner);
}

// The entry as it holds against this program: user is "" where it is free, stale (older than five hours, or as
// far ahead) or this user's own on this computer.
Eintrag alsHalter(Eintrag e, const QDateTime& jetzt, const Rechner& hier) {
  if (!e.user.isEmpty() && (ReservierungVeraltet(e.seit, jetzt) || vonHier(e, hier))) e.user.clear();
  return e;
}
Eintrag andererHalter(const QString& ini, const QString& sektion, const QDateTime& jetzt, const Rechner& hier) {
  return alsHalter(eintragLesen(ini, sektion), jetzt, hier);
}

// Writes a key of the computer where it does not already hold the value (an entry of an older copy gets none
// while this computer has none to give).
void rechnerSetzen(const QString& ini, const QString& sektion, const QString& schluessel, const QString& alt,
                   const QString& neu) {
  if (alt != neu) IniSchreiben(ini, sektion, schluessel, neu);
}

// Another's reservation holds: the user chooses between read-only and not starting at all. The message names the
// holder and, where it is not this computer, where the file is open (the holder may be this very user).
void nurLesenFragen(const Eintrag& halter, const QString& file, const QDateTime& jetzt, const Rechner& hier) {
  double sekunden = static_cast<double>(sekundenAufKalender(jetzt) - sekundenAufKalender(halter.seit));
  QString text = QStringLiteral("Kartulon");
  if (!file.isEmpty()) text += QStringLiteral(" (") + file + u')';
  text += QStringLiteral(" wird seit ") + DauerText(sekunden) + QStringLiteral(" von ") + halter.user;
  switch (herkunft(halter, hier)) {
    case Herkunft::anderer:
      text += halter.rechner.isEmpty() || halter.rechner.compare(hier.name, Qt::CaseInsensitive) == 0
                  ? QStringLiteral(" auf einem anderen Rechner")
                  : QStringLiteral(" auf dem Rechner ") + halter.rechner;
      break;
    case Herkunft::unbekannt:
      text += QStringLiteral(" auf einem unbekannten Rechner");
      break;
    case Herkunft::dieser:
    case Herkunft::keiner:
      break;
  }
  text += QStringLiteral(" genutzt.") + QStringLiteral("~~Wählen Sie bitte ...") +
          QStringLiteral("~~OK, um das Programm schreibgeschützt zu öffnen.") +
          QStringLiteral("~~Abbrechen, um das Programm nicht zu starten.~");
  text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
  TonAusgeben(u"#SystemHand");
  const int antwort = MsgBox(text, vb::vbOKCancel | vb::vbCritical | vb::vbMsgBoxHelpButton,
                             QStringLiteral("Kartulon Datei-Reservierung"), [] {
                               const QString seite = Help::service().seite(QStringLiteral("Kartulon.Hlp"), 3004);
                               if (!seite.isEmpty()) Help::service().zeigen(seite);
                             });
  // Read-only before the end: nothing is saved on the way out and the other's entry stays.
  NurLesen = -1;
  if (antwort != vb::vbOK) vb::Programm::Ende(0);
}

// The read-only attribute: no write bit at all in the file's mode (what this user may do does not count:
// for root every file is writable).
bool ohneSchreibrecht(const QFileInfo& info) {
  return (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

// Whether the reservation reached the file: what was written is read back (a settings write that fails leaves
// the file as it was). Where another user, or this user on another computer, wrote between this program's look
// and its write, that holder's entry stands there: it is returned (user "" otherwise), and stays. Else, where the
// entry is not what was written, the user is told once per run, naming the file and the cause: colleagues who open
// the address file meanwhile are not warned, and the change check at the save is all that is left.
Eintrag reservierungPruefen(const QString& ini, const QString& sektion, const QString& user, const QString& seit,
                            const QString& kennung, const QString& file, const QDateTime& jetzt, const Rechner& hier) {
  Profil::sichern(IniDateiAufloesen(ini));
  const Eintrag gelesen = eintragLesen(ini, sektion);
  if (gelesen.user == user && gelesen.seitText == seit && gelesen.kennung == kennung) return {};
  if (Eintrag halter = alsHalter(gelesen, jetzt, hier); !halter.user.isEmpty()) return halter;
  if (ReservierungFehlerGemeldet) return {};
  ReservierungFehlerGemeldet = true;
  const QString pfad = Profil::pfad(IniDateiAufloesen(ini));
  const QString grund = IniSchreibGrund(pfad);
  const QString text =
      QStringLiteral("Die Reservierung ") +
      (file.isEmpty() ? QString() : QString::fromUtf16(u"für »") + file + QString::fromUtf16(u"« ")) +
      QString::fromUtf16(u"konnte nicht in die Datei »") + QDir::toNativeSeparators(pfad) +
      QString::fromUtf16(u"« geschrieben werden.") + (grund.isEmpty() ? QString() : u' ' + grund) +
      QStringLiteral("\r\n\r\n") +
      QString::fromUtf16(
          u"Andere Benutzer werden deshalb nicht gewarnt, wenn sie die Adressdatei gleichzeitig öffnen.");
  TonAusgeben(u"#SystemExclamation");
  MsgBox(text, vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Kartulon Datei-Reservierung"));
  return {};
}

}  // namespace

QDateTime ReservierungsZeit(const QString& seit) {
  const QDateTime ersatz(QDate(1970, 1, 1), QTime(0, 0));
  const QString text = seit.trimmed();
  if (!vb::IsDate(text)) return ersatz;
  const qsizetype blank = text.indexOf(u' ');
  const QDate datum = vb::CDate(blank < 0 ? text : text.left(blank));
  if (!datum.isValid()) return ersatz;
  QTime zeit(0, 0);
  if (blank >= 0) {
    const QString rest = text.mid(blank + 1).trimmed();
    zeit = QTime::fromString(rest, QStringLiteral("H:mm:ss"));
    if (!zeit.isValid()) zeit = QTime::fromString(rest, QStringLiteral("H:mm"));
    if (!zeit.isValid()) return ersatz;
  }
  return QDateTime(datum, zeit);
}

qint64 MinutenGrenzen(const QDateTime& von, const QDateTime& bis) {
  const auto minute = [](const QDateTime& t) { return static_cast<qint64>(std::floor(sekundenAufKalender(t) / 60.0)); };
  return minute(bis) - minute(von);
}

bool ReservierungVeraltet(const QDateTime& seit, const QDateTime& jetzt) {
  return std::llabs(MinutenGrenzen(seit, jetzt)) / 60.0 > 5;
}

void NurLesenPruefen() {
  NurLesen = 0;
  if (Befehlszeile.toLower().contains(QLatin1String("readonly"))) NurLesen = -1;

  // A read-only installation: the first *.dat file the program folder lists has no write bit at all. In a shared
  // program folder that may be any colleague's file, and every user's program works read-only: the file and its
  // owner are named once a run, so that nobody has to guess why.
  const QFileInfoList dateien =
      QDir(ProgrammOrdner()).entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Unsorted);
  if (!dateien.isEmpty()) {
    const QFileInfo& erste = dateien.first();
    if (DateiVorhanden(erste.absoluteFilePath()) && ohneSchreibrecht(erste)) {
      if (NurLesen != -1 && !SchreibschutzGemeldet) {
        SchreibschutzGemeldet = true;
        const uid_t besitzer = erste.ownerId();
        TonAusgeben(u"#SystemExclamation");
        MsgBox(
            QString::fromUtf16(u"Die Datei »") + QDir::toNativeSeparators(erste.absoluteFilePath()) +
                QString::fromUtf16(u"« im Programmordner ist schreibgeschützt") +
                (besitzer == Ordnertor::benutzer()
                     ? QString()
                     : QStringLiteral(" und gehört ") + Dateirechte::besitzerText(besitzer)) +
                QString::fromUtf16(u".\r\n\r\nSolange sie schreibgeschützt ist, öffnet Kartulon jede Adressdatei nur "
                                   u"zum Lesen."),
            vb::vbOKOnly | vb::vbInformation, QStringLiteral("Kartulon, nur Leserechte"));
      }
      NurLesen = -1;
    }
  }

  // The marker file: the one in the current folder wins over the one in its parent.
  QString marker;
  for (const char* name : {"../READONLY.TXT", "READONLY.TXT"}) {
    const QString pfad = Paths::aufloesen(QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLatin1(name))));
    if (DateiVorhanden(pfad)) marker = pfad;
  }
  if (marker.isEmpty()) return;
  NurLesen = -1;
  QFile datei;
  QString text;
  QByteArray bytes;
  if (Ordnertor::lesenOeffnen(datei, marker) && Lesegrenze::lesen(datei, bytes, marker) == Lesegrenze::Gelesen::ganz)
    for (const QString& zeile : Codec::zeilenTrennen(Codec::dekodieren(bytes))) text += zeile + u'\r';
  text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
  while (text.endsWith(u'\r')) text.chop(1);
  if (text.isEmpty()) return;
  TonAusgeben(u"#SystemExclamation");
  if (text.size() > 600) text = text.left(600) + QStringLiteral("...");
  MsgBox(text, vb::vbOKOnly | vb::vbInformation, QStringLiteral("Kartulon, nur Leserechte"));
}

void NetzReservierung(int mode, QString file) {
  if (NurLesen == -1) return;
  if (!file.isEmpty()) file = WortAnfaengeGross(file);
  const QString ini = reservierungsDatei();
  const QString sektion = sektionVon(file);
  if (reservierungenAus(ini, true)) return;
  const Rechner hier = SysInfo::service().rechner();

  if (mode == 0) {
    // Only this user's own reservation on this computer is cleared: one taken over by another user, or by this
    // user on another computer, stays theirs. The computer goes with it, so that an older copy's next
    // reservation, which names none, is not taken for this computer's.
    const Eintrag e = eintragLesen(ini, sektion);
    if (NurLesen == 0 && vonHier(e, hier)) {
      const Profil::Stapel einmal;
      IniSchreiben(ini, sektion, kUser, QString());
      rechnerSetzen(ini, sektion, kRechner, e.rechner, QString());
      rechnerSetzen(ini, sektion, kRechnerKennung, e.kennung, QString());
    }
    ReservierteDatei.clear();
    return;
  }

  const QDateTime jetzt = Clock::now();
  const Eintrag halter = andererHalter(ini, sektion, jetzt, hier);
  if (!halter.user.isEmpty()) {
    nurLesenFragen(halter, file, jetzt, hier);
    return;
  }

  // One write of the whole entry: a computer that looks meanwhile sees the old entry or the new one.
  const QString ich = BenutzerName();
  const QString seit = zeitText(jetzt);
  Eintrag gewinner;
  {
    const QString kennung = kennungText(hier, ich, seit);
    const Profil::Stapel einmal;
    IniSchreiben(ini, sektion, kUser, ich);
    IniSchreiben(ini, sektion, kSeit, seit);
    rechnerSetzen(ini, sektion, kRechner, halter.rechner, hier.name);
    rechnerSetzen(ini, sektion, kRechnerKennung, halter.kennung, kennung);
    gewinner = reservierungPruefen(ini, sektion, ich, seit, kennung, file, jetzt, hier);
  }
  // Another won the race to write: the file is theirs, as if their entry had stood there at the look.
  if (!gewinner.user.isEmpty()) {
    nurLesenFragen(gewinner, file, jetzt, hier);
    return;
  }
  ReservierteDatei = file;
}

bool ReservierungEigenOderFrei(const QString& file) {
  const QString ini = reservierungsDatei();
  if (reservierungenAus(ini, false)) return true;
  return andererHalter(ini, sektionVon(WortAnfaengeGross(file)), Clock::now(), SysInfo::service().rechner())
      .user.isEmpty();
}

void ReservierungErneuern(const QString& file, qint64 mindestAlterSekunden) {
  if (NurLesen == -1 || ReservierteDatei.isEmpty()) return;
  if (WortAnfaengeGross(file) != ReservierteDatei) return;
  const QString ini = reservierungsDatei();
  if (reservierungenAus(ini, false)) return;
  const QString sektion = sektionVon(ReservierteDatei);
  const Eintrag e = eintragLesen(ini, sektion);
  const Rechner hier = SysInfo::service().rechner();
  // Another user's entry, or this user's of another computer, is never overwritten.
  if (!e.user.isEmpty() && !vonHier(e, hier)) return;
  const QDateTime jetzt = Clock::now();
  if (!e.user.isEmpty() && mindestAlterSekunden > 0) {
    const qint64 alter = e.seit.secsTo(jetzt);
    if (alter >= 0 && alter < mindestAlterSekunden) return;
  }
  const QString ich = BenutzerName();
  const QString seit = zeitText(jetzt);
  const QString kennung = kennungText(hier, ich, seit);
  const Profil::Stapel einmal;
  if (e.user.isEmpty()) IniSchreiben(ini, sektion, kUser, ich);
  rechnerSetzen(ini, sektion, kRechner, e.rechner, hier.name);
  rechnerSetzen(ini, sektion, kRechnerKennung, e.kennung, kennung);
  IniSchreiben(ini, sektion, kSeit, seit);
  // Where another wrote meanwhile, the entry stays theirs, as one found before the write would.
  reservierungPruefen(ini, sektion, ich, seit, kennung, ReservierteDatei, jetzt, hier);
}
