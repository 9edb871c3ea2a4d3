#include "exchange/ExterneProgramme.h"

#include "common/Email.h"
#include "common/Fehler.h"
#include "common/GeteilterOrdner.h"
#include "common/Global.h"
#include "common/Hilfe.h"
#include "common/Ini.h"
#include "common/Text.h"
#include "exchange/Serienmail.h"
#include "platform/datei/Dateirechte.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Papierkorb.h"
#include "platform/dienste/Shell.h"
#include "platform/dienste/Tastatur.h"
#include "platform/dienste/Zwischenablage.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Paths.h"
#include "platform/vb/TimerHalt.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace ExterneProgramme {

namespace {

const QString kFehlertext = u"Es ist ein Fehler beim Übertragen der eMails aufgetreten."_s;

// How long after the link the mail program's window may take to get the focus.
constexpr qint64 kFokusGrenzeMs = 30000;

// A pause, with events running (at least once); where `ende` is given, it ends early once that says so.
void pause(int ms, const std::function<bool()>& ende = {}) {
  if (!ende) return Warten(static_cast<float>(ms) / 1000.0f);
  QElapsedTimer uhr;
  uhr.start();
  do {
    Warten(static_cast<float>(std::clamp<qint64>(ms - uhr.elapsed(), 0, 50)) / 1000.0f);
  } while (!ende() && uhr.elapsed() < ms);
}

// The mail program's window: one of the process the desktop's opener runs as or of a process it started, or
// one of the mail program's window class.
bool vomMailprogramm(quint64 fenster, qint64 oeffner, const QString& klasse) {
  const std::optional<Fensterherkunft> h = Tastatur::service().herkunft(fenster);
  if (!h) return false;
  if (oeffner > 0 && h->prozess > 0 && Shell::abkomme(h->prozess, oeffner)) return true;
  return !klasse.isEmpty() &&
         (h->klasse.compare(klasse, Qt::CaseInsensitive) == 0 || h->name.compare(klasse, Qt::CaseInsensitive) == 0);
}

// One hand-over file as read, with the file itself, so that only it is removed later.
struct Mail {
  QString name;  // in the folder
  Einmalgelesen datei;
  QPair<quint64, quint64> schluessel;  // its device and inode
  QString adresse, betreff, text;
  int fehler = 0;             // why it cannot be handed over (the batch ends there)
  bool dieserLauf = false;    // written by this run (EmailDateienDieserLauf), not left from an earlier one
  int versand = 0;            // this run's: the hand-over that found it first
  bool wiederholung = false;  // older than another mail of this run to its address
};

// An address as the repeats are told by: one person's whatever its case.
QString adressSchluessel(const QString& adresse) { return adresse.trimmed().toLower(); }

// A mail as a message names it: the address where it is known, and the file.
QString genannt(const QString& adresse, const QString& name) {
  return adresse.isEmpty() ? u'»' + name + u'«' : u'»' + adresse + u"« ("_s + name + u')';
}

// A hand-over file that this user's program wrote: one of this run's (EmailDateienDieserLauf), or a leftover
// of an earlier run, which is the user's alone (0600) and has one name. In a shared folder a colleague may
// rename any of the user's files to such a name (a copy the group may write, a second name of another file):
// that is none. A private file of the user's renamed so looks like a leftover: leftovers go only when the user
// says so.
bool eigeneMail(uid_t besitzer, mode_t modus, nlink_t verweise, quint64 geraet, quint64 inode) {
  if (besitzer != EigenerBenutzer()) return false;
  if (EmailDateienDieserLauf.contains({geraet, inode})) return true;
  return (modus & 07777) == 0600 && verweise == 1;
}
bool eigeneMail(const Einmalgelesen& d) {
  return d.offen && eigeneMail(d.besitzer, d.modus, d.verweise, d.geraet, d.inode);
}

// Line 1 the address, line 2 the subject, every further line the body, each with CR LF.
int zerlegen(Mail& mail) {
  if (!mail.datei.gelesen) return vb::ErrGeraeteEA;
  const QStringList zeilen = Codec::zeilenTrennen(Codec::dekodieren(mail.datei.inhalt));
  if (zeilen.size() < 2) return vb::ErrHinterDateiende;
  mail.adresse = zeilen[0];
  mail.betreff = zeilen[1];
  mail.text.clear();
  for (qsizetype i = 2; i < zeilen.size(); ++i) mail.text += zeilen[i] + u"\r\n"_s;
  return 0;
}

// The names in the folder that match the pattern as a file list matches it (in any case, no hidden names), in name
// order, listed from the folder's descriptor.
std::optional<QList<QByteArray>> namenImOrdner(const Ordnertor::Ordner& ordner, const QString& muster) {
  QList<std::pair<QString, QByteArray>> gefunden;
  const int fd = ordner.lesenOeffnen();
  DIR* liste = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!liste) {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    errno = e;
    return std::nullopt;
  }
  const QRegularExpression passt(QRegularExpression::wildcardToRegularExpression(muster),
                                 QRegularExpression::CaseInsensitiveOption);
  while (const dirent* e = ::readdir(liste)) {
    const QString name = QFile::decodeName(e->d_name);
    if (!name.startsWith(u'.') && passt.match(name).hasMatch()) gefunden.append({name, QByteArray(e->d_name)});
  }
  ::closedir(liste);
  std::sort(gefunden.begin(), gefunden.end());
  QList<QByteArray> namen;
  for (const auto& [name, roh] : std::as_const(gefunden)) namen << roh;
  return namen;
}

// Only the files that were sent, and only while their names still hold them: into the trash from the folder they
// were read in, or removed there where the trash lies on another file system or refuses them (so that they are not
// sent twice). A file a colleague put under such a name since stays.
void wegraeumen(const QList<Mail>& mails) {
  for (const Mail& mail : mails) {
    EmailDateienDieserLauf.remove(mail.schluessel);
    const int e = Papierkorb::verschieben(*mail.datei.ordner, mail.datei.name, mail.datei.geraet, mail.datei.inode);
    if (e != 0 && e != ENOENT && e != EEXIST) mail.datei.entfernen();
  }
}

// Mails that were not handed over, named.
void nichtUebertragenMelden(const QStringList& namen, const QString& eine, const QString& mehrere) {
  if (!namen.isEmpty())
    MsgBox(EmailNennung(namen, eine, mehrere), vb::vbOKOnly + vb::vbExclamation, u"eMails nicht übertragen"_s);
}

// This run's mails that are no longer in the folder (a colleague removed or renamed them, or put another file under
// their names) go nowhere: they are named, and forgotten.
void fehlendeMelden(const QSet<QPair<quint64, quint64>>& gefunden, const QString& ordner) {
  QList<EmailGeschrieben> fehlend;
  for (auto it = EmailDateienDieserLauf.begin(); it != EmailDateienDieserLauf.end();) {
    if (gefunden.contains(it.key())) {
      ++it;
      continue;
    }
    fehlend << *it;
    it = EmailDateienDieserLauf.erase(it);
  }
  std::sort(fehlend.begin(), fehlend.end(),
            [](const EmailGeschrieben& a, const EmailGeschrieben& b) { return a.name < b.name; });
  QStringList namen;
  for (const EmailGeschrieben& m : std::as_const(fehlend)) namen << genannt(m.adresse, m.name);
  nichtUebertragenMelden(
      namen, u"Diese eMail dieses Versands ist nicht mehr im Ordner »"_s + ordner + u"« und wird nicht übertragen"_s,
      u" eMails dieses Versands sind nicht mehr im Ordner »"_s + ordner + u"« und werden nicht übertragen"_s);
}

// The mails a batch that ended early did not hand over: their files stay for the next one.
void gebliebeneMelden(const QStringList& namen, const QString& ordner) {
  nichtUebertragenMelden(
      namen,
      u"Diese eMail wurde nicht übertragen; ihre Datei bleibt im Ordner »"_s + ordner + u"« für den nächsten Versand"_s,
      u" eMails wurden nicht übertragen; ihre Dateien bleiben im Ordner »"_s + ordner +
          u"« für den nächsten Versand"_s);
}

// Files of other users in the folder, named as left out.
QString fremdeHinweis(qsizetype fremde) {
  if (fremde == 1) return u"\r\n\r\nEine eMail-Datei eines anderen Benutzers im Ordner wird nicht übertragen."_s;
  if (fremde > 1)
    return u"\r\n\r\n"_s + QString::number(fremde) +
           u" eMail-Dateien anderer Benutzer im Ordner werden nicht übertragen."_s;
  return {};
}

// The question before a batch: the count of this run's mails.
QString frage(qsizetype anzahl, qsizetype fremde) {
  return u"Sollen jetzt "_s + QString::number(anzahl) + u" eMails an Outlook Express übertragen werden?"_s +
         fremdeHinweis(fremde);
}

// The question about files that this run did not write, each named (the first ones, when there are many).
QString fruehereFrage(const QStringList& fruehere, const QStringList& wiederholt, const QString& ordner,
                      qsizetype fremde) {
  const qsizetype n = fruehere.size();
  QString text;
  if (n == 1) {
    text = u"Die Datei »"_s + fruehere[0] + u"« im Ordner »"_s + ordner +
           u"« wurde nicht bei diesem Versand geschrieben."_s;
  } else {
    QStringList namen;
    for (const QString& name : fruehere) namen << u'»' + name + u'«';
    text = EmailNennung(namen, {},
                        u" Dateien im Ordner »"_s + ordner + u"« wurden nicht bei diesem Versand geschrieben"_s);
  }
  if (!wiederholt.isEmpty())
    text += u"\r\n\r\n"_s +
            EmailNennung(
                wiederholt,
                n == 1 ? u"Ihre Adresse bekommt bei diesem Versand schon eine neuere eMail"_s
                       : u"Eine davon geht an eine Adresse, die bei diesem Versand schon eine neuere eMail bekommt"_s,
                u" davon gehen an Adressen, die bei diesem Versand schon eine neuere eMail bekommen"_s);
  return text + fremdeHinweis(fremde) +
         (n == 1 ? u"\r\n\r\nSoll sie trotzdem als eMail übertragen werden?"_s
                 : u"\r\n\r\nSollen sie trotzdem als eMails übertragen werden?"_s);
}

// The question about this run's mails that a hand-over found before and did not send, whose addresses get a new mail
// in this batch: each named.
QString wiederholungsFrage(const QStringList& namen) {
  const bool eine = namen.size() == 1;
  return EmailNennung(namen,
                      u"Diese eMail ist von einem früheren Versand geblieben, der sie nicht übertragen hat, und ihre "
                      u"Adresse bekommt bei diesem Versand eine neuere"_s,
                      u" eMails sind von einem früheren Versand geblieben, der sie nicht übertragen hat, und ihre "
                      u"Adressen bekommen bei diesem Versand eine neuere"_s) +
         (eine ? u"\r\n\r\nSoll sie trotzdem übertragen werden? Die Adresse bekäme dann zwei eMails. Bei »Nein« "
                 u"bleibt sie weg, und ihre Datei kommt mit der neueren in den Papierkorb."_s
               : u"\r\n\r\nSollen sie trotzdem übertragen werden? Diese Adressen bekämen dann mehr als eine eMail. "
                 u"Bei »Nein« bleiben sie weg, und ihre Dateien kommen mit den neueren in den Papierkorb."_s);
}

}  // namespace

Pausen& pausen() {
  static Pausen p;
  return p;
}

QString TastenEinfuegen() { return IniLesen(QString(), QString(), u"eMailTastenEinfügen"_s, u"{Tab 4}^v"_s); }
QString TastenSenden() { return IniLesen(QString(), QString(), u"eMailTastenSenden"_s, u"%s"_s); }

void EmailDateienAnOutlook(const QString& ordnerPfad, const QString& muster) {
  QString wo = Paths::aufloesen(Paths::normalisieren(ordnerPfad));
  while (wo.size() > 1 && wo.endsWith(u'/')) wo.chop(1);
  // The folder may be shared: a colleague's files are never read, sent or removed (each name is opened once, to
  // judge whose it is), nor is a link, nor a file of the user's that is no mail of this program's (counted nowhere).
  // The folder is walked once; it is listed, each mail read once (what the questions name is what goes) and each sent
  // one removed from it.
  const auto ordner = std::make_shared<const Ordnertor::Ordner>(Ordnertor::ordnerOeffnen(wo));
  QList<Mail> mails;     // in name order
  QStringList fruehere;  // the names of those that this run did not write
  qsizetype fremde = 0;
  QSet<QPair<quint64, quint64>> gefunden;
  // A folder that cannot be read (a share not reached, a colleague's link on the way) says so; this run's mails are
  // not gone for that, and stay this run's.
  const std::optional<QList<QByteArray>> namen =
      ordner->da() ? namenImOrdner(*ordner, muster) : std::optional<QList<QByteArray>>();
  if (!namen) {
    const int e = errno;
    MsgBox(u"Der Ordner »"_s + wo + u"« kann nicht gelesen werden; es werden keine eMails übertragen.\r\n\r\n"_s +
               Dateirechte::lesenGrund(wo, e),
           vb::vbOKOnly + vb::vbExclamation, u"eMails nicht übertragen"_s);
    return;
  }
  for (const QByteArray& name : *namen) {
    Mail mail;
    mail.name = QFile::decodeName(name);
    mail.datei = DateiEinmalLesen(ordner, name, [](const Einmalgelesen& d) { return eigeneMail(d); });
    struct stat st {};
    if (mail.datei.offen) {
      st.st_uid = mail.datei.besitzer;
      st.st_mode = mail.datei.modus;
      st.st_nlink = mail.datei.verweise;
      st.st_dev = mail.datei.geraet;
      st.st_ino = mail.datei.inode;
    } else if (Ordnertor::in(*ordner, name).stand(st) != 0 || !S_ISREG(st.st_mode)) {
      continue;  // gone, or no file (a link, a pipe)
    }
    if (st.st_uid != EigenerBenutzer()) {
      ++fremde;
      continue;
    }
    if (!eigeneMail(st.st_uid, st.st_mode, st.st_nlink, st.st_dev, st.st_ino)) continue;
    // A mail of the user's that cannot be opened ends the batch when it comes to it.
    mail.fehler = mail.datei.offen ? zerlegen(mail) : vb::ErrZugriffVerweigert;
    mail.schluessel = {st.st_dev, st.st_ino};
    const auto geschrieben = EmailDateienDieserLauf.constFind(mail.schluessel);
    mail.dieserLauf = geschrieben != EmailDateienDieserLauf.constEnd();
    if (mail.dieserLauf) mail.versand = geschrieben->versand;
    gefunden.insert(mail.schluessel);
    mails << mail;
    if (!mail.dieserLauf) fruehere << mail.name;
  }
  fehlendeMelden(gefunden, wo);
  if (mails.isEmpty()) return;
  // The mails this hand-over finds first are one batch of the user's. A mail of an earlier batch that is still there
  // (it ended early, or the user said "Nein"), or a leftover of an earlier run, to an address that a later batch's
  // mail goes to would reach that person twice: it goes only when the user says so, told which they are. Two mails
  // of one batch to one address (two records with one address) are what the user chose.
  int versand = 0;
  for (const Mail& mail : std::as_const(mails)) versand = std::max(versand, mail.versand);
  ++versand;
  QHash<QString, int> juengster;  // an address and the latest batch of this run with a mail to it
  for (Mail& mail : mails) {
    if (!mail.dieserLauf) continue;
    if (mail.versand == 0) EmailDateienDieserLauf[mail.schluessel].versand = mail.versand = versand;
    if (mail.fehler == 0) {
      int& j = juengster[adressSchluessel(mail.adresse)];
      j = std::max(j, mail.versand);
    }
  }
  QStringList wiederholt, fruehereWiederholt;
  for (Mail& mail : mails) {
    const auto j = juengster.constFind(adressSchluessel(mail.adresse));
    mail.wiederholung = mail.fehler == 0 && j != juengster.constEnd() && (!mail.dieserLauf || mail.versand < *j);
    if (mail.wiederholung) (mail.dieserLauf ? wiederholt : fruehereWiederholt) << genannt(mail.adresse, mail.name);
  }

  // Whether keys can reach the e-mail program at all is known before anything is asked or opened.
  int fehler = Tastatur::service().bereitschaft();
  if (fehler == 0 && (!Tastenfolge::lesen(TastenEinfuegen()) || !Tastenfolge::lesen(TastenSenden())))
    fehler = vb::ErrUngueltigerAufruf;
  if (fehler != 0) {
    FehlerMelden(fehler, kFehlertext);
    QStringList namen;
    for (const Mail& mail : std::as_const(mails))
      if (mail.dieserLauf) namen << genannt(mail.adresse, mail.name);
    gebliebeneMelden(namen, wo);
    return;
  }

  // This run's repeats first, so that the question after counts what goes. Then this run's mails go after one
  // question; a file of the user's that this run did not write (a leftover of a batch that ended early, or a private
  // file a colleague renamed to a mail's name) only when the user says so.
  const bool mitWiederholungen = !wiederholt.isEmpty() && MsgBox(wiederholungsFrage(wiederholt),
                                                                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                                                                 u"Wiederholte eMails"_s) == vb::vbYes;
  const qsizetype n = mails.size() - fruehere.size() - (mitWiederholungen ? 0 : wiederholt.size());
  const QString anzahl = QString::number(n);
  if (n > 0 && MsgBox(frage(n, fremde), vb::vbYesNo + vb::vbQuestion, anzahl + u" eMails an Outlook"_s) != vb::vbYes)
    return;
  const bool mitFrueheren =
      !fruehere.isEmpty() &&
      MsgBox(fruehereFrage(fruehere, fruehereWiederholt, wo, n > 0 ? 0 : fremde),
             vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, u"Frühere eMail-Dateien"_s) == vb::vbYes;

  QList<Mail> uebergeben, weggelassen;
  QStringList nichtUebergeben;  // from the first that failed on
  QSet<QString> erreicht;       // the addresses a mail went to
  QString gescheitert;          // what is true where the mail program failed
  std::optional<TimerHalt> halt(std::in_place);
  for (const Mail& mail : std::as_const(mails)) {
    if (!mail.dieserLauf && !mitFrueheren) continue;
    if (mail.wiederholung && mail.dieserLauf && !mitWiederholungen) {
      weggelassen << mail;
      continue;
    }
    if (fehler == 0) {
      QCoreApplication::processEvents();
      fehler = mail.fehler;
      if (fehler == 0) fehler = EmailAnOutlook(mail.adresse, mail.betreff, mail.text, &gescheitert);
      if (fehler == 0) {
        uebergeben << mail;
        erreicht.insert(adressSchluessel(mail.adresse));
        continue;
      }
    }
    nichtUebergeben << genannt(mail.adresse, mail.name);
  }
  halt.reset();
  // A repeat left out goes with the new mail to its address, once that went; else it stays for the next batch.
  for (const Mail& mail : std::as_const(weggelassen))
    if (erreicht.contains(adressSchluessel(mail.adresse))) uebergeben << mail;
  wegraeumen(uebergeben);
  if (fehler != 0) {
    if (fehler == kMailprogrammGescheitert)
      MsgBox(gescheitert, vb::vbExclamation);
    else
      FehlerMelden(fehler, kFehlertext);
    gebliebeneMelden(nichtUebergeben, wo);
  }
}

int EmailAnOutlook(const QString& adresse, const QString& betreff, const QString& text, QString* gescheitertText) {
  const Pausen& p = pausen();
  pause(p.vorMail);
  Zwischenablage::leeren();
  Zwischenablage::textSetzen(Ansi2Ascii(text));
  // The keys go only to the new window of the mail program this link started, while it has the focus. Until it
  // has, a key could reach the window before it is ready, another program that opened a window meanwhile, or
  // this one; the mail program's window of an earlier mail was there before the link.
  const std::optional<Fensterbestand> vorher = FensterAufnehmen();
  if (!vorher) return vb::ErrTastenGescheitert;
  const QUrl link = mailto(adresse, Ansi2Ascii(betreff));
  const QString klasse = Shell::service().fensterklasse(link);
  // The opener's failure counts only until the mail's window got its first keys: a mail program that ends with an
  // error after it took the mail (and sent it) failed at nothing this batch asked of it.
  struct Stand {
    std::optional<NichtGeoeffnet> gescheitert;
    bool getippt = false;
  };
  const auto stand = std::make_shared<Stand>();
  const auto aufgeben = [stand] { return stand->gescheitert.has_value(); };
  const qint64 beginn = Clock::tickMs();
  const std::optional<qint64> oeffner = Shell::oeffnen(link, [stand](NichtGeoeffnet warum) {
    if (!stand->getippt && !stand->gescheitert) stand->gescheitert = warum;
  });
  if (!oeffner) return vb::ErrDateiNichtGefunden;
  const auto scheitern = [&] {
    if (gescheitertText) *gescheitertText = Shell::nichtGeoeffnetText(link, *stand->gescheitert);
    return kMailprogrammGescheitert;
  };
  pause(p.nachLink, aufgeben);
  const quint64 fenster =
      FremdenFokusAbwarten(kFokusGrenzeMs - (Clock::tickMs() - beginn),
                           {*vorher, [&](quint64 f) { return vomMailprogramm(f, *oeffner, klasse); }, aufgeben});
  if (stand->gescheitert) return scheitern();
  if (fenster == 0) return vb::ErrTastenOhneMailfenster;
  // Each key string goes into that window in one step with the look at its focus: into it, or nowhere.
  if (const int fehler = Tastatur::service().senden(TastenEinfuegen(), fenster)) return fehler;
  stand->getippt = true;
  pause(p.nachEinfuegen);
  if (const int fehler = Tastatur::service().senden(TastenSenden(), fenster)) return fehler;
  pause(p.nachSenden);
  return 0;
}

}  // namespace ExterneProgramme
