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
};

// A hand-over file that this user's program wrote: one of this run's (EmailDateienDieserLauf), or a leftover
// of an earlier run, which is the user's alone (0600) and has one name. In a shared folder a colleague may
// rename any of the user's files to such a name (a copy the group may write, a second name of another file):
// that is none.
bool eigeneMail(uid_t besitzer, mode_t modus, nlink_t verweise, quint64 geraet, quint64 inode) {
  if (besitzer != EigenerBenutzer()) return false;
  if (EmailDateienDieserLauf.contains({geraet, inode})) return true;
  return (modus & 07777) == 0600 && verweise == 1;
}
bool eigeneMail(const Einmalgelesen& d) {
  return d.offen && eigeneMail(d.besitzer, d.modus, d.verweise, d.geraet, d.inode);
}

// Line 1 the address, line 2 the subject, every further line the body, each with CR LF. Only a mail of the
// user's own is read: another file put in its place since the folder was listed is skipped.
int dateiLesen(const QString& pfad, Mail& mail) {
  mail.pfad = pfad;
  mail.datei = DateiEinmalLesen(pfad, [](const Einmalgelesen& d) { return eigeneMail(d); });
  if (!mail.datei.offen) return QFileInfo::exists(pfad) ? vb::ErrZugriffVerweigert : vb::ErrDateiNichtGefunden;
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
    if (mail.datei.gleicheDatei(mail.pfad) && !Shell::service().inPapierkorb(mail.pfad)) QFile::remove(mail.pfad);
  }
}

// The question before a batch: the count of the mails that go; files of other users in the folder are
// named as left out.
QString frage(qsizetype anzahl, qsizetype fremde) {
  QString text = u"Sollen jetzt "_s + QString::number(anzahl) + u" eMails an Outlook Express übertragen werden?"_s;
  if (fremde == 1)
    text += u"\r\n\r\nEine eMail-Datei eines anderen Benutzers im Ordner wird nicht übertragen."_s;
  else if (fremde > 1)
    text += u"\r\n\r\n"_s + QString::number(fremde) +
            u" eMail-Dateien anderer Benutzer im Ordner werden nicht übertragen."_s;
  return text;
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
  // file of the user's that is no mail of this program's (counted nowhere).
  QStringList dateien;
  qsizetype fremde = 0;
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
    struct stat st {};
    if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_uid != EigenerBenutzer())
      ++fremde;
    else if (eigeneMail(st.st_uid, st.st_mode, st.st_nlink, st.st_dev, st.st_ino))
      dateien << info.filePath();
  }
  const qsizetype n = dateien.size();
  if (n == 0) return;

  // Whether keys can reach the e-mail program at all is known before anything is asked or opened.
  int fehler = Tastatur::service().bereitschaft();
  if (fehler == 0 && (!Tastenfolge::lesen(TastenEinfuegen()) || !Tastenfolge::lesen(TastenSenden())))
    fehler = vb::ErrUngueltigerAufruf;
  if (fehler != 0) {
    FehlerMelden(fehler, kFehlertext);
    return;
  }

  const QString anzahl = QString::number(n);
  if (MsgBox(frage(n, fremde), vb::vbYesNo + vb::vbQuestion, anzahl + u" eMails an Outlook"_s) != vb::vbYes) return;

  QList<Mail> uebergeben;
  for (const QString& pfad : dateien) {
    QCoreApplication::processEvents();
    Mail mail;
    fehler = dateiLesen(pfad, mail);
    if (fehler == 0 && !eigeneMail(mail.datei)) continue;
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
