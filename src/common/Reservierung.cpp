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
#include "platform/datei/Sperrdatei.h"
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
#include <cerrno>
#include <cmath>
#include <functional>
#include <optional>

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
//   Prozess         the process that holds it: the digest of its computer's boot and process space (SysInfo's
//                   lauf), its id and its start, each followed by "-", and a seal of these three as above. A start
//                   of the same boot and process space that finds the process gone (a program that was killed)
//                   does not honour the entry, whoever's it is; a release or renewal touches only
//                   the entry of its own process.
// An older copy that takes the reservation over rewrites User and Seit and leaves the other keys as they were: the
// seals no longer fit, and the entry counts as an unknown computer's, which holds as another's. A value of
// RechnerKennung without the seal, as the program wrote it before, is compared as it stands.
const QString kRechner = QStringLiteral("Rechner");
const QString kRechnerKennung = QStringLiteral("RechnerKennung");
const QString kProzess = QStringLiteral("Prozess");

QString siegel(const QString& kennung, const QString& user, const QString& seit) {
  const QByteArray daten = (kennung + u'\n' + user + u'\n' + seit + u'\n').toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex().left(8));
}

// This program as an entry names it: its user, its computer, and its process there. Asked before the lock is taken:
// a user without a name is asked for one.
struct Hier {
  QString ich;
  Rechner rechner;
  Prozessstand prozess;
  std::optional<OhneBleibendeKennung> fluechtig;  // why the computer's digest holds for this run only
};
Hier hierJetzt() {
  SysInfoService& s = SysInfo::service();
  return {BenutzerName(), s.rechner(), s.prozess(), s.ohneBleibendeKennung()};
}

// The value of RechnerKennung for an entry of this computer's ("" where it has no digest: an entry that names no
// computer).
QString kennungText(const Rechner& hier, const QString& user, const QString& seit) {
  return hier.kennung.isEmpty() ? QString() : hier.kennung + u'-' + siegel(hier.kennung, user, seit);
}
// The value of Prozess for an entry of this process's ("" where the system does not tell the boot).
QString prozessText(const Prozessstand& p, const QString& user, const QString& seit) {
  if (p.lauf.isEmpty()) return {};
  const QString kern = p.lauf + u'-' + QString::number(p.pid) + u'-' + QString::number(p.start);
  return kern + u'-' + siegel(kern, user, seit);
}

// A section's entry as it stands.
struct Eintrag {
  QString user;
  QDateTime seit;
  QString seitText;
  QString rechner;  // the computer's name, for the message
  QString kennung;  // what tells the computers apart, "" where the entry names none
  QString prozess;  // the process that holds it, "" where the entry names none
  // The same keys (what a write leaves, read back).
  bool gleich(const Eintrag& o) const {
    return user == o.user && seitText == o.seitText && rechner == o.rechner && kennung == o.kennung &&
           prozess == o.prozess;
  }
};
Eintrag eintragLesen(const QString& ini, const QString& sektion) {
  const QStringList w = IniSektionLesen(ini, sektion, {kUser, kSeit, kRechner, kRechnerKennung, kProzess});
  return {w[0], ReservierungsZeit(w[1]), w[1], w[2], w[3], w[4]};
}
// This program's entry, taken now.
Eintrag eigenerEintrag(const Hier& hier, const QDateTime& jetzt) {
  const QString seit = zeitText(jetzt);
  return {hier.ich,
          jetzt,
          seit,
          hier.rechner.name,
          kennungText(hier.rechner, hier.ich, seit),
          prozessText(hier.prozess, hier.ich, seit)};
}

// The computer an entry was taken on, seen from this one.
enum class Herkunft { keiner, dieser, anderer, unbekannt };
Herkunft herkunft(const Eintrag& e, const Hier& hier) {
  if (e.kennung.isEmpty()) return Herkunft::keiner;
  QString kennung = e.kennung;
  if (const qsizetype strich = e.kennung.indexOf(u'-'); strich >= 0) {
    kennung = e.kennung.left(strich);
    if (e.kennung.mid(strich + 1) != siegel(kennung, e.user, e.seitText)) return Herkunft::unbekannt;
  }
  // Host names do not tell case apart.
  return kennung == hier.rechner.kennung && e.rechner.compare(hier.rechner.name, Qt::CaseInsensitive) == 0
             ? Herkunft::dieser
             : Herkunft::anderer;
}

// The process an entry names, where its seal fits.
std::optional<Prozessstand> prozessVon(const Eintrag& e) {
  const QStringList teile = e.prozess.split(u'-');
  if (teile.size() != 4 || teile[0].isEmpty()) return std::nullopt;
  const QString kern = teile[0] + u'-' + teile[1] + u'-' + teile[2];
  if (teile[3] != siegel(kern, e.user, e.seitText)) return std::nullopt;
  bool pidOk = false, startOk = false;
  const Prozessstand p{teile[0], teile[1].toLongLong(&pidOk), teile[2].toULongLong(&startOk)};
  return pidOk && startOk ? std::optional<Prozessstand>(p) : std::nullopt;
}

// The entry's process ran in this boot and process space of this computer and is gone now.
bool prozessWeg(const Eintrag& e, const Hier& hier) {
  const std::optional<Prozessstand> p = prozessVon(e);
  return p && !hier.prozess.lauf.isEmpty() && p->lauf == hier.prozess.lauf && *p != hier.prozess &&
         SysInfo::service().prozessWeg(p->pid, p->start);
}

// Whether the entry names this program's user on this computer (or on none).
bool vonHier(const Eintrag& e, const Hier& hier) {
  const Herkunft h = herkunft(e, hier);
  return e.user == hier.ich && (h == Herkunft::dieser || h == Herkunft::keiner);
}
// Whether the entry is this very program's: its user on this computer, and this process where it names one (an
// entry that names none was written by an older copy).
bool vonDiesem(const Eintrag& e, const Hier& hier) {
  return vonHier(e, hier) && (e.prozess.isEmpty() || prozessVon(e) == hier.prozess);
}

// The entry as it holds against this program: user is "" where it is free, stale (older than five hours, or as
// far ahead), this user's own on this computer, or of a process of this computer that is gone.
Eintrag alsHalter(Eintrag e, const QDateTime& jetzt, const Hier& hier) {
  if (!e.user.isEmpty() && (ReservierungVeraltet(e.seit, jetzt) || vonHier(e, hier) || prozessWeg(e, hier)))
    e.user.clear();
  return e;
}

// Another's reservation holds: the user chooses between read-only and not starting at all. The message names the
// holder and, where it is not this computer, where the file is open (the holder may be this very user).
void nurLesenFragen(const Eintrag& halter, const QString& file, const QDateTime& jetzt, const Hier& hier) {
  double sekunden = static_cast<double>(sekundenAufKalender(jetzt) - sekundenAufKalender(halter.seit));
  QString text = QStringLiteral("Kartulon");
  if (!file.isEmpty()) text += QStringLiteral(" (") + file + u')';
  text += QStringLiteral(" wird seit ") + DauerText(sekunden) + QStringLiteral(" von ") + halter.user;
  switch (herkunft(halter, hier)) {
    case Herkunft::anderer: {
      const bool gleicherName = halter.rechner.compare(hier.rechner.name, Qt::CaseInsensitive) == 0;
      // This computer's digest holds for this run only: an entry of this host name may be this computer's own.
      if (gleicherName && hier.fluechtig)
        text += (halter.rechner.isEmpty() ? QStringLiteral(" auf einem Rechner ohne Namen")
                                          : QStringLiteral(" auf dem Rechner ") + halter.rechner) +
                QString::fromUtf16(
                    u" (vielleicht diesem: Kartulon kann die Kennung dieses Rechners nicht behalten "
                    u"und deshalb nicht prüfen)");
      else
        text += halter.rechner.isEmpty() || gleicherName ? QStringLiteral(" auf einem anderen Rechner")
                                                         : QStringLiteral(" auf dem Rechner ") + halter.rechner;
      break;
    }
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

// Where this computer's digest holds for this run only, the user is told once a run why, naming the folder that
// would keep its id and whose it is: a reservation an earlier run here left may then look like another computer's.
void kennungFluechtigMelden(const std::optional<OhneBleibendeKennung>& fluechtig) {
  if (!fluechtig || RechnerKennungGemeldet) return;
  RechnerKennungGemeldet = true;
  const OhneBleibendeKennung& w = *fluechtig;
  const QString ordner = QString::fromUtf16(u"»") + QDir::toNativeSeparators(w.ordner) + QString::fromUtf16(u"«");
  QString warum;
  const bool ihrer = w.besitzer == static_cast<qint64>(Ordnertor::benutzer());
  if (w.besitzer < 0)
    warum = QStringLiteral("Der Ordner ") + ordner + QString::fromUtf16(u" kann nicht angelegt werden: ") +
            Dateirechte::systemGrund(w.fehler);
  else if (w.fehler == EPERM && !ihrer)
    warum = QStringLiteral("Der Ordner ") + ordner + QStringLiteral(", in dem Kartulon sie behält, gehört ") +
            Dateirechte::besitzerText(static_cast<uid_t>(w.besitzer)) + QStringLiteral(", nicht Ihnen.");
  else if (w.fehler == EPERM)
    warum = QStringLiteral("Den Ordner ") + ordner +
            QString::fromUtf16(u", in dem Kartulon sie behält, dürfen auch andere Benutzer ändern.");
  else if (w.fehler == ELOOP || w.fehler == ENOTDIR)
    warum = QStringLiteral("Unter dem Namen ") + ordner +
            (w.fehler == ELOOP ? QString::fromUtf16(u" steht eine Verknüpfung") : QStringLiteral(" steht eine Datei")) +
            QString::fromUtf16(u" statt eines Ordners, die ") +
            Dateirechte::besitzerText(static_cast<uid_t>(w.besitzer)) + QStringLiteral(" gehört.");
  else
    warum = QStringLiteral("In den Ordner ") + ordner + QStringLiteral(", der ") +
            (ihrer ? QStringLiteral("Ihnen") : Dateirechte::besitzerText(static_cast<uid_t>(w.besitzer))) +
            QStringLiteral(" gehört, kann sie nicht geschrieben werden: ") + Dateirechte::systemGrund(w.fehler);
  TonAusgeben(u"#SystemExclamation");
  MsgBox(QString::fromUtf16(u"Dieser Rechner hat keine Maschinen-ID (/etc/machine-id), und Kartulon kann seine "
                            u"eigene Kennung für ihn nicht behalten. ") +
             warum +
             QString::fromUtf16(
                 u"\r\n\r\nJeder Start von Kartulon bekommt deshalb eine neue Kennung. Eine Reservierung, die "
                 u"Kartulon auf diesem Rechner vor einem Neustart des Rechners nicht mehr freigeben konnte, "
                 u"kann es nicht als die dieses Rechners erkennen: Sie hält dann bis zu fünf Stunden lang."),
         vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Kartulon Datei-Reservierung"));
}

// The read-only attribute: no write bit at all in the file's mode (what this user may do does not count:
// for root every file is writable).
bool ohneSchreibrecht(const QFileInfo& info) {
  return (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

// What a change of an entry decides from the entry as it stands.
struct Schritt {
  enum class Art { lassen, gehalten, schreiben };
  Art art = Art::lassen;
  Eintrag eintrag;  // gehalten: the holder; schreiben: the entry to write
};
// What it came to.
struct Ausgang {
  Eintrag halter;            // another's entry that holds: user "" where none
  bool geschrieben = false;  // the entry as decided is in the file
  bool fehler = false;       // it could not be written (or never stayed): the reservation is said to have failed
  Profil::Schreibfehler schreibfehler;  // why the write failed, where it did
};

// A few tries where others keep writing over the entry: a program that takes no lock (an older copy) writes once.
constexpr int kVersuche = 4;

// ZurIrada.ini is changed by every colleague's start and close, on other computers too, whose file locks do not
// reach this one: a change reads, decides and writes under the lock that reaches them. It is given up before any
// question waits on the user.
Sperrdatei sperreVon(const QString& ini) { return Sperrdatei(IniDateiAufloesen(ini)); }

// Changes the file's entry as entscheiden says from the entry as it stands, under the lock (sperreVon): the entry is
// read afresh, the change decided on it and written (the settings engine reads the whole file again right before it
// writes), and read back. Where another program wrote meanwhile (one that takes no lock: an older copy, or one that
// found the lock standing too long), the change is decided again on what it left.
Ausgang aendern(Sperrdatei& sperre, const QString& ini, const QString& sektion,
                const std::function<Schritt(const Eintrag&)>& entscheiden) {
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    // Not after a pause in which another copy may have taken the lock for a killed program's.
    sperre.frischHalten();
    const Eintrag e = eintragLesen(ini, sektion);
    const Schritt schritt = entscheiden(e);
    if (schritt.art == Schritt::Art::lassen) return {};
    if (schritt.art == Schritt::Art::gehalten) return {schritt.eintrag, false, false, {}};
    const Eintrag& neu = schritt.eintrag;
    // The look took a while (a share that answers late): the entry is read again under the lock taken anew.
    if (sperre.frischHalten() == Sperrdatei::Frische::neuGenommen) continue;
    {
      // One write of the whole entry: a computer that looks meanwhile sees the old entry or the new one. A key is
      // written where it does not hold its value already (an entry of an older copy gets no computer while this
      // one has none to give).
      const Profil::Stapel einmal;
      const struct {
        const QString& name;
        const QString& alt;
        const QString& neu;
      } schluessel[] = {
          {kUser, e.user, neu.user},          {kSeit, e.seitText, neu.seitText},
          {kRechner, e.rechner, neu.rechner}, {kRechnerKennung, e.kennung, neu.kennung},
          {kProzess, e.prozess, neu.prozess},
      };
      for (const auto& k : schluessel)
        if (k.alt != k.neu) IniSchreiben(ini, sektion, k.name, k.neu);
      Profil::Schreibfehler f;
      if (!Profil::sichern(IniDateiAufloesen(ini), &f)) return {{}, false, true, f};
    }
    if (eintragLesen(ini, sektion).gleich(neu)) return {{}, true, false, {}};
  }
  return {{}, false, true, {}};
}

// A reservation that did not reach the file is said once a run, naming the file and the cause: colleagues who open
// the address file meanwhile are not warned, and the change check at the save is all that is left.
void schreibfehlerMelden(const QString& ini, const QString& file, const Profil::Schreibfehler& schreibfehler) {
  if (ReservierungFehlerGemeldet) return;
  ReservierungFehlerGemeldet = true;
  const QString pfad = Profil::pfad(IniDateiAufloesen(ini));
  const QString grund = IniSchreibGrund(pfad, schreibfehler);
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
  // Switched off: the switch is written back as it was read, and nothing else is done.
  if (reservierungenAus(ini, false)) {
    reservierungenAus(ini, true);
    return;
  }
  const Hier hier = hierJetzt();
  if (mode != 0) kennungFluechtigMelden(hier.fluechtig);
  const QDateTime jetzt = Clock::now();
  Ausgang ausgang;
  {
    Sperrdatei sperre = sperreVon(ini);
    if (reservierungenAus(ini, true)) return;
    if (mode == 0) {
      // Only this program's own reservation is cleared: one taken over by another user, by this user on another
      // computer or by another copy of the program here stays theirs. The computer and the process go with it, so
      // that an older copy's next reservation, which names none, is not taken for this computer's.
      aendern(sperre, ini, sektion, [&](const Eintrag& e) {
        if (!vonDiesem(e, hier)) return Schritt{};
        Eintrag frei = e;
        frei.user.clear();
        frei.rechner.clear();
        frei.kennung.clear();
        frei.prozess.clear();
        return Schritt{Schritt::Art::schreiben, frei};
      });
    } else {
      // Another who wrote between this program's look and its write holds the file as if their entry had stood
      // there at the look.
      const Eintrag meiner = eigenerEintrag(hier, jetzt);
      ausgang = aendern(sperre, ini, sektion, [&](const Eintrag& e) {
        const Eintrag halter = alsHalter(e, jetzt, hier);
        return halter.user.isEmpty() ? Schritt{Schritt::Art::schreiben, meiner}
                                     : Schritt{Schritt::Art::gehalten, halter};
      });
    }
  }
  if (mode == 0) {
    ReservierteDatei.clear();
    return;
  }
  if (!ausgang.halter.user.isEmpty()) {
    nurLesenFragen(ausgang.halter, file, jetzt, hier);
    return;
  }
  if (ausgang.fehler) schreibfehlerMelden(ini, file, ausgang.schreibfehler);
  ReservierteDatei = file;
}

bool ReservierungEigenOderFrei(const QString& file) {
  const QString ini = reservierungsDatei();
  if (reservierungenAus(ini, false)) return true;
  const Eintrag e = eintragLesen(ini, sektionVon(WortAnfaengeGross(file)));
  // Nobody's: nothing to ask about this program (not even the user's name).
  return e.user.isEmpty() || alsHalter(e, Clock::now(), hierJetzt()).user.isEmpty();
}

void ReservierungErneuern(const QString& file, qint64 mindestAlterSekunden) {
  if (NurLesen == -1 || ReservierteDatei.isEmpty()) return;
  if (WortAnfaengeGross(file) != ReservierteDatei) return;
  const QString ini = reservierungsDatei();
  if (reservierungenAus(ini, false)) return;
  const Hier hier = hierJetzt();
  const QDateTime jetzt = Clock::now();
  const Eintrag meiner = eigenerEintrag(hier, jetzt);
  const QString sektion = sektionVon(ReservierteDatei);
  const auto entscheiden = [&](const Eintrag& e) {
    // Another's entry (another user's, this user's of another computer, another copy's here) is never overwritten.
    if (!e.user.isEmpty() && !vonDiesem(e, hier)) return Schritt{};
    if (!e.user.isEmpty() && mindestAlterSekunden > 0) {
      const qint64 alter = e.seit.secsTo(jetzt);
      if (alter >= 0 && alter < mindestAlterSekunden) return Schritt{};
    }
    return Schritt{Schritt::Art::schreiben, meiner};
  };
  // Most saves find nothing due: known by one read, without the lock that a colleague's start or close waits for.
  if (entscheiden(eintragLesen(ini, sektion)).art == Schritt::Art::lassen) return;
  Ausgang ausgang;
  {
    Sperrdatei sperre = sperreVon(ini);
    ausgang = aendern(sperre, ini, sektion, entscheiden);
  }
  if (ausgang.fehler) schreibfehlerMelden(ini, ReservierteDatei, ausgang.schreibfehler);
}
