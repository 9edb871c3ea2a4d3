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
const QString kRechner = QStringLiteral("Rechner");
const QString kRechnerKennung = QStringLiteral("RechnerKennung");

// A section's entry as it stands.
struct Eintrag {
  QString user;
  QDateTime seit;
  QString rechner;  // the computer's name, for the message
  QString kennung;  // what tells the computers apart, "" where the entry names none
};
Eintrag eintragLesen(const QString& ini, const QString& sektion) {
  return {IniLesen(ini, sektion, kUser, QString()), ReservierungsZeit(IniLesen(ini, sektion, kSeit, QString())),
          IniLesen(ini, sektion, kRechner, QString()), IniLesen(ini, sektion, kRechnerKennung, QString())};
}

// Whether the entry was taken on another computer than this one.
bool andererRechner(const Eintrag& e, const Rechner& hier) { return !e.kennung.isEmpty() && e.kennung != hier.kennung; }

// Whether the entry names this program's user on this computer.
bool vonHier(const Eintrag& e, const Rechner& hier) { return e.user == BenutzerName() && !andererRechner(e, hier); }

// The reservation of the section as it holds against this program: user is "" where it is free, stale (older than
// five hours, or as far ahead) or this user's own on this computer.
Eintrag andererHalter(const QString& ini, const QString& sektion, const QDateTime& jetzt, const Rechner& hier) {
  Eintrag halter = eintragLesen(ini, sektion);
  if (!halter.user.isEmpty() && (ReservierungVeraltet(halter.seit, jetzt) || vonHier(halter, hier)))
    halter.user.clear();
  return halter;
}

// Writes a key of the computer where it does not already hold the value (an entry of an older copy gets none
// while this computer has none to give).
void rechnerSetzen(const QString& ini, const QString& sektion, const QString& schluessel, const QString& alt,
                   const QString& neu) {
  if (alt != neu) IniSchreiben(ini, sektion, schluessel, neu);
}

// The read-only attribute: no write bit at all in the file's mode (what this user may do does not count:
// for root every file is writable).
bool ohneSchreibrecht(const QFileInfo& info) {
  return (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

// Whether the reservation reached the file: what was written is read back (a settings write that fails leaves
// the file as it was). When not, the user is told once per run, naming the file and the cause: colleagues
// who open the address file meanwhile are not warned, and the change check at the save is all that is left.
void reservierungPruefen(const QString& ini, const QString& sektion, const QString& user, const QString& seit,
                         const QString& kennung, const QString& file) {
  Profil::sichern(IniDateiAufloesen(ini));
  if (IniLesen(ini, sektion, kUser, QString()) == user && IniLesen(ini, sektion, kSeit, QString()) == seit &&
      IniLesen(ini, sektion, kRechnerKennung, QString()) == kennung)
    return;
  if (ReservierungFehlerGemeldet) return;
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
    if (NurLesen == 0 && e.user == BenutzerName() && !andererRechner(e, hier)) {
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
    double sekunden = static_cast<double>(sekundenAufKalender(jetzt) - sekundenAufKalender(halter.seit));
    QString text = QStringLiteral("Kartulon");
    if (!file.isEmpty()) text += QStringLiteral(" (") + file + u')';
    text += QStringLiteral(" wird seit ") + DauerText(sekunden) + QStringLiteral(" von ") + halter.user;
    // Where the file is open, when not here: the holder may be this very user, at another computer.
    if (andererRechner(halter, hier))
      text += halter.rechner.isEmpty() || halter.rechner == hier.name
                  ? QStringLiteral(" auf einem anderen Rechner")
                  : QStringLiteral(" auf dem Rechner ") + halter.rechner;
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
    // Read-only before the end: nothing is saved on the way out and the other user's entry stays.
    NurLesen = -1;
    if (antwort != vb::vbOK) vb::Programm::Ende(0);
    return;
  }

  // One write of the whole entry: a computer that looks meanwhile sees the old entry or the new one.
  const QString ich = BenutzerName();
  const QString seit = zeitText(jetzt);
  {
    const Profil::Stapel einmal;
    IniSchreiben(ini, sektion, kUser, ich);
    IniSchreiben(ini, sektion, kSeit, seit);
    rechnerSetzen(ini, sektion, kRechner, halter.rechner, hier.name);
    rechnerSetzen(ini, sektion, kRechnerKennung, halter.kennung, hier.kennung);
    reservierungPruefen(ini, sektion, ich, seit, hier.kennung, file);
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
  const Profil::Stapel einmal;
  if (e.user.isEmpty()) IniSchreiben(ini, sektion, kUser, ich);
  rechnerSetzen(ini, sektion, kRechner, e.rechner, hier.name);
  rechnerSetzen(ini, sektion, kRechnerKennung, e.kennung, hier.kennung);
  IniSchreiben(ini, sektion, kSeit, seit);
  reservierungPruefen(ini, sektion, ich, seit, hier.kennung, ReservierteDatei);
}
