#include "exchange/ExterneProgramme.h"

#include "common/Email.h"
#include "common/Fehler.h"
#include "common/GeteilterOrdner.h"
#include "common/Global.h"
#include "common/Hilfe.h"
#include "common/Ini.h"
#include "common/Text.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Shell.h"
#include "platform/dienste/Tastatur.h"
#include "platform/dienste/Zwischenablage.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Paths.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace ExterneProgramme {

namespace {

const QString kFehlertext = u"Es ist ein Fehler beim Übertragen der eMails aufgetreten."_s;

void pause(int ms) { Warten(static_cast<float>(ms) / 1000.0f); }

// One hand-over file as read, with the file itself, so that only it is removed later.
struct Mail {
  QString pfad;
  Einmalgelesen datei;
  QString adresse, betreff, text;
  int fehler = 0;           // why it cannot be handed over (the batch ends there)
  bool dieserLauf = false;  // written by this run (EmailDateienDieserLauf), not left from an earlier one
};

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

// Line 1 the address, line 2 the subject, every further line the body, each with CR LF. Only a mail of the
// user's own is read: another file put in its place since the folder was listed is skipped. Whether it is this
// run's is taken from the file read.
int dateiLesen(const QString& pfad, Mail& mail) {
  mail.pfad = pfad;
  mail.datei = DateiEinmalLesen(pfad, [](const Einmalgelesen& d) { return eigeneMail(d); });
  if (!mail.datei.offen) return QFileInfo::exists(pfad) ? vb::ErrZugriffVerweigert : vb::ErrDateiNichtGefunden;
  mail.dieserLauf = EmailDateienDieserLauf.contains({mail.datei.geraet, mail.datei.inode});
  if (!eigeneMail(mail.datei)) return 0;
  if (!mail.datei.gelesen) return vb::ErrGeraeteEA;
  const QStringList zeilen = Codec::zeilenTrennen(Codec::dekodieren(mail.datei.inhalt));
  if (zeilen.size() < 2) return vb::ErrHinterDateiende;
  mail.adresse = zeilen[0];
  mail.betreff = zeilen[1];
  mail.text.clear();
  for (qsizetype i = 2; i < zeilen.size(); ++i) mail.text += zeilen[i] + u"\r\n"_s;
  return 0;
}

// Only the files that were sent, and only while their names still hold them.
void wegraeumen(const QList<Mail>& mails) {
  for (const Mail& mail : mails) {
    EmailDateienDieserLauf.remove({mail.datei.geraet, mail.datei.inode});
    if (mail.datei.gleicheDatei() && !Shell::service().inPapierkorb(mail.pfad)) QFile::remove(mail.pfad);
  }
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
QString fruehereFrage(const QStringList& fruehere, const QString& ordner, qsizetype fremde) {
  constexpr qsizetype kGenannt = 10;
  const qsizetype n = fruehere.size();
  QString text = n == 1 ? u"Die Datei »"_s + QFileInfo(fruehere[0]).fileName() + u"« im Ordner »"_s + ordner +
                              u"« wurde nicht bei diesem Versand geschrieben."_s
                        : u"Diese "_s + QString::number(n) + u" Dateien im Ordner »"_s + ordner +
                              u"« wurden nicht bei diesem Versand geschrieben:\r\n"_s;
  if (n > 1) {
    for (qsizetype i = 0; i < std::min(n, kGenannt); ++i) text += u"\r\n»"_s + QFileInfo(fruehere[i]).fileName() + u'«';
    if (n > kGenannt) text += u"\r\nund "_s + QString::number(n - kGenannt) + u" weitere"_s;
  }
  return text + fremdeHinweis(fremde) +
         (n == 1 ? u"\r\n\r\nSoll sie trotzdem als eMail übertragen werden?"_s
                 : u"\r\n\r\nSollen sie trotzdem als eMails übertragen werden?"_s);
}

}  // namespace

Pausen& pausen() {
  static Pausen p;
  return p;
}

QString TastenEinfuegen() { return IniLesen(QString(), QString(), u"eMailTastenEinfügen"_s, u"{Tab 4}^v"_s); }
QString TastenSenden() { return IniLesen(QString(), QString(), u"eMailTastenSenden"_s, u"%s"_s); }

void EmailDateienAnOutlook(const QString& ordner, const QString& muster) {
  QString wo = Paths::aufloesen(Paths::normalisieren(ordner));
  while (wo.size() > 1 && wo.endsWith(u'/')) wo.chop(1);
  QDir dir(wo);
  dir.setNameFilters({muster});
  // The folder may be shared: a colleague's files are never opened, sent or removed, nor is a link, nor a
  // file of the user's that is no mail of this program's (counted nowhere). Each mail is read once, here: what
  // the questions name is what goes.
  QList<Mail> mails;     // in name order
  QStringList fruehere;  // those of them that this run did not write
  qsizetype fremde = 0;
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
    struct stat st {};
    if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_uid != EigenerBenutzer()) {
      ++fremde;
      continue;
    }
    if (!eigeneMail(st.st_uid, st.st_mode, st.st_nlink, st.st_dev, st.st_ino)) continue;
    Mail mail;
    mail.fehler = dateiLesen(info.filePath(), mail);
    if (mail.fehler == 0 && !eigeneMail(mail.datei)) continue;
    if (!mail.datei.offen) mail.dieserLauf = EmailDateienDieserLauf.contains({st.st_dev, st.st_ino});
    mails << mail;
    if (!mail.dieserLauf) fruehere << mail.pfad;
  }
  const qsizetype n = mails.size() - fruehere.size();
  if (n == 0 && fruehere.isEmpty()) return;

  // Whether keys can reach the e-mail program at all is known before anything is asked or opened.
  int fehler = Tastatur::service().bereitschaft();
  if (fehler == 0 && (!Tastenfolge::lesen(TastenEinfuegen()) || !Tastenfolge::lesen(TastenSenden())))
    fehler = vb::ErrUngueltigerAufruf;
  if (fehler != 0) {
    FehlerMelden(fehler, kFehlertext);
    return;
  }

  // This run's mails go after one question; a file of the user's that this run did not write (a leftover of a
  // batch that ended early, or a private file a colleague renamed to a mail's name) only when the user says so.
  const QString anzahl = QString::number(n);
  if (n > 0 && MsgBox(frage(n, fremde), vb::vbYesNo + vb::vbQuestion, anzahl + u" eMails an Outlook"_s) != vb::vbYes)
    return;
  const bool mitFrueheren = !fruehere.isEmpty() && MsgBox(fruehereFrage(fruehere, wo, n > 0 ? 0 : fremde),
                                                          vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                                                          u"Frühere eMail-Dateien"_s) == vb::vbYes;

  QList<Mail> uebergeben;
  for (const Mail& mail : std::as_const(mails)) {
    if (!mail.dieserLauf && !mitFrueheren) continue;
    QCoreApplication::processEvents();
    fehler = mail.fehler;
    if (fehler == 0) fehler = EmailAnOutlook(mail.adresse, mail.betreff, mail.text);
    if (fehler != 0) break;
    uebergeben << mail;
  }
  wegraeumen(uebergeben);
  if (fehler != 0) FehlerMelden(fehler, kFehlertext);
}

int EmailAnOutlook(const QString& adresse, const QString& betreff, const QString& text) {
  const Pausen& p = pausen();
  pause(p.vorMail);
  Zwischenablage::leeren();
  Zwischenablage::textSetzen(Ansi2Ascii(text));
  if (!Shell::oeffnen(mailto(adresse, Ansi2Ascii(betreff)))) return vb::ErrDateiNichtGefunden;
  pause(p.nachLink);
  if (const int fehler = Tastatur::service().senden(TastenEinfuegen())) return fehler;
  pause(p.nachEinfuegen);
  if (const int fehler = Tastatur::service().senden(TastenSenden())) return fehler;
  pause(p.nachSenden);
  return 0;
}

}  // namespace ExterneProgramme
