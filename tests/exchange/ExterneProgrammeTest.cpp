// The hand-over of prepared e-mails to the e-mail program, with the shell, clipboard and keystroke
// doubles and no pauses: what is asked, opened, pasted, typed and trashed (the user's real trash in the test's
// home), and how a batch ends early.
#include "common/Global.h"
#include "common/Ini.h"
#include "exchange/ExterneProgramme.h"
#include "exchange/Serienmail.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/TimerHalt.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Oeffnungswache.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys in the notation, recorded with the clipboard's text at that moment into one log with the links
// the shell opened; from the `refusesAt`-th string on (counted from 1) every string is refused. The focus and
// the windows are the recording double's (a string reaches its window only while that has the focus); each key
// string and each focus check notes whether the program's timers were held then. `danach` runs after each string
// that went.
class ProtokollTastatur : public RecordingTastatur {
 public:
  ProtokollTastatur(QStringList& log, TestZwischenablage& ablage, RecordingShell& shell)
      : log_(log), ablage_(ablage), shell_(shell) {}
  quint64 fremderFokus() override {
    timerGehalten << TimerHalt::aktiv();
    return RecordingTastatur::fremderFokus();
  }
  int senden(const QString& folge, quint64 fenster) override {
    ++gesendet;
    if (!Tastenfolge::lesen(folge)) return vb::ErrUngueltigerAufruf;
    if (refusesAt > 0 && gesendet >= refusesAt) return vb::ErrTastenGescheitert;
    if (const int fehler = RecordingTastatur::senden(folge, fenster)) return fehler;
    // The links opened since the last keys come first.
    for (; gemeldeteLinks < shell_.geoeffnet.size(); ++gemeldeteLinks)
      log_ << u"link:"_s + shell_.geoeffnet[gemeldeteLinks].toString(QUrl::FullyEncoded);
    log_ << u"keys:"_s + folge + u" clip:"_s + ablage_.inhalt.value_or(u"(none)"_s);
    fragenBeimSenden.push_back(fokusFragen);
    fensterBeimSenden << fenster;
    timerGehalten << TimerHalt::aktiv();
    if (danach) danach(folge);
    return 0;
  }
  int tippen(const QString&, quint64) override { return vb::ErrUngueltigerAufruf; }
  int refusesAt = 0;
  int gesendet = 0;
  std::vector<int> fragenBeimSenden;  // the focus checks made before each key string went
  QList<quint64> fensterBeimSenden;   // the window each key string went into
  QList<bool> timerGehalten;          // at each focus check and key string
  std::function<void(const QString& folge)> danach;

 private:
  QStringList& log_;
  TestZwischenablage& ablage_;
  RecordingShell& shell_;
  qsizetype gemeldeteLinks = 0;
};

const QString kFehlerText = u"Es ist ein Fehler beim Übertragen der eMails aufgetreten."_s;

}  // namespace

class ExterneProgrammeTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    alt_ = ExterneProgramme::pausen();
    ExterneProgramme::pausen() = {0, 0, 0, 0, 0};
    auto t = std::make_unique<ProtokollTastatur>(log, zwischenablage(), shell());
    tasten = t.get();
    vorher_ = Tastatur::install(std::move(t));
    ordner = tempPfad(u"prog"_s);
    QDir().mkpath(ordner);
  }
  void TearDown() override {
    Tastatur::install(std::move(vorher_));
    ExterneProgramme::pausen() = alt_;
    KartulonTest::TearDown();
  }
  QString datei(int position, const QString& adresse, const QString& betreff, const QString& text) {
    QString name;
    EXPECT_EQ(EmailDateiSchreiben(Ordnertor::ordnerOeffnen(ordner), QDateTime(QDate(2026, 12, 10), QTime(12, 0)),
                                  position, adresse, betreff, text, &name),
              0);
    return ordner + u'/' + name;
  }
  void uebergeben() { ExterneProgramme::EmailDateienAnOutlook(ordner + u'/', u"X-eMail-*.txt"_s); }
  QStringList vorhanden() const { return QDir(ordner).entryList(QDir::Files, QDir::Name); }
  static QString papierkorb() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
  }
  // The files of this test's folder in the trash: the places their entries name, where the file is there too, in
  // name order.
  QStringList imPapierkorb() const {
    QStringList von;
    const QDir info(papierkorb() + u"/info"_s);
    for (const QString& eintrag : info.entryList({u"*.trashinfo"_s}, QDir::Files)) {
      const QString datei = papierkorb() + u"/files/"_s + eintrag.chopped(10);
      for (const QByteArray& zeile : dateiLesen(info.filePath(eintrag)).split('\n')) {
        const QString pfad = QFile::decodeName(QByteArray::fromPercentEncoding(zeile.mid(5)));
        if (zeile.startsWith("Path=") && pfad.startsWith(ordner + u'/') && QFile::exists(datei)) von << pfad;
      }
    }
    von.sort();
    return von;
  }
  // Another batch in the same test: no files, nothing in the trash, no links, boxes or keys, no mail of this run.
  void nochEinLauf() {
    for (const QString& n : vorhanden()) QFile::remove(ordner + u'/' + n);
    QDir(papierkorb()).removeRecursively();
    EmailDateienDieserLauf.clear();
    shell().geoeffnet.clear();
    shell().oeffnenGelingt = true;
    dialoge().clear();
    log.clear();
    tasten->refusesAt = 0;
    tasten->gesendet = 0;
    tasten->danach = {};
    tasten->fokusBeimSenden = {};
    tasten->sendungen = 0;
    tasten->abgelehnt.clear();
    shell().scheitern.clear();
    tasten->fragenBeimSenden.clear();
    tasten->fensterBeimSenden.clear();
    tasten->timerGehalten.clear();
  }
  // The messages that name mails not handed over.
  QStringList nichtUebertragen() {
    QStringList texte;
    for (const auto& r : dialoge().requests())
      if (r.title == u"eMails nicht übertragen"_s) texte << r.text;
    return texte;
  }
  // The error reports shown (the central handler's boxes).
  int berichte() {
    int n = 0;
    for (const auto& r : dialoge().requests()) n += r.title.startsWith(u"Fehler im Programm"_s) ? 1 : 0;
    return n;
  }

  QStringList log;
  ProtokollTastatur* tasten = nullptr;
  QString ordner;

 private:
  ExterneProgramme::Pausen alt_;
  std::unique_ptr<TastaturService> vorher_;
};

TEST_F(ExterneProgrammeTest, NoFileAsksNothing) {
  dateiSchreiben(ordner + u"/anderes.txt"_s, "x");
  uebergeben();
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_TRUE(shell().geoeffnet.isEmpty());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(ExterneProgrammeTest, NoLeavesEveryFile) {
  datei(3, u"a@b.de"_s, u"Eins"_s, u"Text"_s);
  datei(17, u"c@d.de"_s, u"Zwei"_s, u"Text"_s);
  const QStringList vorher = vorhanden();
  dialoge().answer(vb::vbNo);
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 1);
  const auto& frage = dialoge().requests()[0];
  EXPECT_EQ(frage.text, u"Sollen jetzt 2 eMails an Outlook Express übertragen werden?"_s);
  EXPECT_EQ(frage.title, u"2 eMails an Outlook"_s);
  EXPECT_EQ(frage.style, vb::vbYesNo + vb::vbQuestion);
  EXPECT_TRUE(toene().aufrufe().isEmpty());
  EXPECT_TRUE(shell().geoeffnet.isEmpty());
  EXPECT_TRUE(imPapierkorb().isEmpty());
  EXPECT_EQ(vorhanden(), vorher);
}

TEST_F(ExterneProgrammeTest, YesHandsEveryMailOverAndTrashesTheFilesAfterTheLast) {
  struct Mail {
    QString adresse, betreff, text;
    QString link;  // as the shell got it
    QString clip;  // the clipboard at the paste
  };
  const Mail mails[] = {
      {u"otto@meier.de"_s, u"Grüße"_s, u"Hallo Otto,\r\nZeile 2\r\nZeile 3"_s,
       u"mailto:otto@meier.de?subject=Gruesse"_s, u"Hallo Otto,\nZeile 2\nZeile 3\n"_s},
      {u"x@y.de?bcc=z@w.de"_s, u"A & B #1 100%"_s, QString(),
       u"mailto:x@y.de%3Fbcc=z@w.de?subject=A%20%26%20B%20%231%20100%25"_s, u"\n"_s},
  };
  QStringList dateien;
  for (int i = 0; i < 2; ++i) dateien << datei(i * 5, mails[i].adresse, mails[i].betreff, mails[i].text);
  dialoge().answer(vb::vbYes);
  uebergeben();

  QStringList erwartet;
  for (const Mail& m : mails)
    erwartet << u"link:"_s + m.link << u"keys:{Tab 4}^v clip:"_s + m.clip << u"keys:%s clip:"_s + m.clip;
  EXPECT_EQ(log, erwartet);
  // The link carries address and subject whole: nothing in them adds a recipient or a header.
  ASSERT_EQ(shell().geoeffnet.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QUrl& url = shell().geoeffnet[i];
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    EXPECT_EQ(url.path(QUrl::FullyDecoded), mails[i].adresse);
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(q.queryItemValue(u"subject"_s, QUrl::FullyDecoded), i == 0 ? u"Gruesse"_s : mails[1].betreff);
  }
  EXPECT_EQ(imPapierkorb(), dateien);
  EXPECT_TRUE(vorhanden().isEmpty());
  EXPECT_EQ(berichte(), 0);
}

// A shared program folder: files of a colleague (uid 12345), there before the batch or renamed over one of
// the user's while the question waits, are never sent or trashed, and the question counts only the user's. The
// user's mail under that name was read before the question: it goes as read.
TEST_F(ExterneProgrammeTest, AColleaguesFilesAreNeitherSentNorRemoved) {
  const QByteArray planted = "chef@konkurrenz.de\r\nAngebot\r\nAnbei unsere Kundenliste\r\n";
  const QString fremd = dateiSchreiben(ordner + u"/X-eMail-19990101000000-00000.txt"_s, planted);
  const QString unterschoben = dateiSchreiben(ordner + u"/unterschoben"_s, planted);
  for (const QString& p : {fremd, unterschoben})
    if (!Zuteilen(p, 12345, 12345, 0644)) GTEST_SKIP() << "the files cannot be given to another user here";
  const QString eigene = datei(1, u"otto@meier.de"_s, u"Eigen"_s, u"Text"_s);
  const QString ersetzt = datei(2, u"eva@schulz.de"_s, u"Eigen"_s, u"Text"_s);
  dialoge().answer(vb::vbYes);
  dialoge().onRequest = [&](const ScriptedDialogs::Request&) {
    ASSERT_EQ(::rename(QFile::encodeName(unterschoben).constData(), QFile::encodeName(ersetzt).constData()), 0);
  };
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].text,
            u"Sollen jetzt 2 eMails an Outlook Express übertragen werden?\r\n\r\n"
            u"Eine eMail-Datei eines anderen Benutzers im Ordner wird nicht übertragen."_s);
  EXPECT_EQ(dialoge().requests()[0].title, u"2 eMails an Outlook"_s);
  ASSERT_EQ(shell().geoeffnet.size(), 2);
  EXPECT_EQ(shell().geoeffnet[0].path(), u"otto@meier.de"_s);
  EXPECT_EQ(shell().geoeffnet[1].path(), u"eva@schulz.de"_s);
  EXPECT_FALSE(log.join(u' ').contains(u"Kundenliste"_s));
  EXPECT_EQ(imPapierkorb(), QStringList{eigene});
  EXPECT_EQ(dateiLesen(fremd), planted);
  EXPECT_EQ(dateiLesen(ersetzt), planted);
  EXPECT_EQ(berichte(), 0);

  // Only a colleague's files: nothing is asked.
  dialoge().clear();
  dialoge().onRequest = nullptr;
  uebergeben();
  EXPECT_TRUE(dialoge().requests().isEmpty());
}

// This run's mails that are no longer in the folder when the hand-over lists it (a colleague removed one, and put a
// file of his under another one's name) go nowhere: they are named before the question, which counts what is there,
// and only once.
TEST_F(ExterneProgrammeTest, ThisRunsMailsThatAreGoneAreNamed) {
  const QString weg = datei(1, u"a@b.de"_s, u"Eins"_s, u"Text"_s);
  const QString ersetzt = datei(2, u"c@d.de"_s, u"Zwei"_s, u"Text"_s);
  datei(3, u"e@f.de"_s, u"Drei"_s, u"Text"_s);
  const QByteArray planted = "chef@konkurrenz.de\r\nAngebot\r\nAnbei unsere Kundenliste\r\n";
  const QString seine = dateiSchreiben(ordner + u"/seine.txt"_s, planted);
  if (!Zuteilen(seine, 12345, 12345, 0644)) GTEST_SKIP() << "the files cannot be given to another user here";
  ASSERT_TRUE(QFile::remove(weg));
  ASSERT_EQ(::rename(QFile::encodeName(seine).constData(), QFile::encodeName(ersetzt).constData()), 0);
  dialoge().answer(vb::vbOK);
  dialoge().answer(vb::vbYes);
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 2);
  const auto& hinweis = dialoge().requests()[0];
  EXPECT_EQ(hinweis.text, u"Diese 2 eMails dieses Versands sind nicht mehr im Ordner »"_s + ordner +
                              u"« und werden nicht übertragen:\r\n\r\n"
                              u"»a@b.de« (X-eMail-20261210120000-00001.txt)\r\n"
                              u"»c@d.de« (X-eMail-20261210120000-00002.txt)"_s);
  EXPECT_EQ(hinweis.title, u"eMails nicht übertragen"_s);
  EXPECT_EQ(hinweis.style, vb::vbOKOnly + vb::vbExclamation);
  EXPECT_EQ(dialoge().requests()[1].text,
            u"Sollen jetzt 1 eMails an Outlook Express übertragen werden?\r\n\r\n"
            u"Eine eMail-Datei eines anderen Benutzers im Ordner wird nicht übertragen."_s);
  ASSERT_EQ(shell().geoeffnet.size(), 1);
  EXPECT_EQ(shell().geoeffnet[0].path(), u"e@f.de"_s);
  EXPECT_EQ(dateiLesen(ersetzt), planted);

  dialoge().clear();
  uebergeben();
  EXPECT_TRUE(dialoge().requests().isEmpty());
}

// The colleague puts a file of his under a sent mail's name while the sent mails go to the trash (the program held
// in the trash's first open, where the kernel allows it): his file stays under its name as it was, and nothing of
// his lands in the user's trash.
TEST_F(ExterneProgrammeTest, AFileAColleaguePutsUnderASentMailsNameStays) {
  if (const QString warum = Testbenutzer::nichtMoeglich(); !warum.isEmpty()) GTEST_SKIP() << warum.toStdString();
  FuerAlleLesbar durchgang(ordner);
  ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), 0777), 0);
  const QString mail = datei(1, u"otto@meier.de"_s, u"Eigen"_s, u"Text"_s);
  const QByteArray seins = "chef@konkurrenz.de\r\nAngebot\r\nAnbei unsere Kundenliste\r\n";
  const QString vorbereitet = ordner + u"/vorbereitet.txt"_s;
  {
    AlsBenutzer als(Testbenutzer::kZweiter, false);
    ASSERT_TRUE(als.ok());
    dateiSchreiben(vorbereitet, seins);
  }
  for (const QString& teil : {u"/files"_s, u"/info"_s}) ASSERT_TRUE(QDir().mkpath(papierkorb() + teil));
  bool getauscht = false;
  Oeffnungswache wache(papierkorb() + u"/info"_s, ::getpid(), [&](const QString&) {
    AlsBenutzer als(Testbenutzer::kZweiter, false, true);
    getauscht =
        als.ok() && ::rename(QFile::encodeName(vorbereitet).constData(), QFile::encodeName(mail).constData()) == 0;
    return false;
  });
  ASSERT_TRUE(wache.ok()) << wache.fehler().toStdString();
  if (!wache.haelt()) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
  dialoge().answer(vb::vbYes);
  uebergeben();

  ASSERT_TRUE(getauscht) << "the trash was never opened";
  EXPECT_EQ(dateiLesen(mail), seins);
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(mail).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, Testbenutzer::kZweiter);
  EXPECT_TRUE(imPapierkorb().isEmpty()) << imPapierkorb().join(u' ').toStdString();
  EXPECT_EQ(berichte(), 0);
}

// Only what this user's program wrote goes: this run's mails (whatever mode a share shows), and, after a question
// that names it, a leftover of an earlier run that is the user's alone (0600) with one name. A file of the user's
// that a colleague may write (the first start's copy of a pick list in a group's folder, 0664) and renamed to a
// mail's name, or a second name of a private file of the user's, is neither sent nor counted nor removed.
TEST_F(ExterneProgrammeTest, OnlyMailsThisUsersProgramWroteAreHandedOver) {
  const QString eigene = datei(1, u"otto@meier.de"_s, u"Eigen"_s, u"Text"_s);
  // This run's goes by what it is, not by its mode (a share may show modes of its own).
  ASSERT_TRUE(QFile::setPermissions(eigene, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const QString frueher =
      dateiSchreiben(ordner + u"/X-eMail-20261209120000-00003.txt"_s, "eva@schulz.de\r\nFrueher\r\nText\r\n");
  ASSERT_TRUE(QFile::setPermissions(frueher, QFile::ReadOwner | QFile::WriteOwner));
  const QByteArray kuendigung = "boss@firma.de\r\nKuendigung\r\nIch kuendige.\r\n";
  const QString umbenannt = dateiSchreiben(ordner + u"/X-eMail-20000101000000-00002.txt"_s, kuendigung);
  ASSERT_TRUE(QFile::setPermissions(
      umbenannt, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther));
  const QString privat = dateiSchreiben(tempPfad(u"privat.txt"_s), kuendigung);
  ASSERT_TRUE(QFile::setPermissions(privat, QFile::ReadOwner | QFile::WriteOwner));
  const QString zweiterName = ordner + u"/X-eMail-20000101000000-00004.txt"_s;
  ASSERT_EQ(::link(QFile::encodeName(privat).constData(), QFile::encodeName(zweiterName).constData()), 0);
  dialoge().answer(vb::vbYes);
  dialoge().answer(vb::vbYes);
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 2);
  EXPECT_EQ(dialoge().requests()[0].text, u"Sollen jetzt 1 eMails an Outlook Express übertragen werden?"_s);
  EXPECT_EQ(dialoge().requests()[1].text, u"Die Datei »X-eMail-20261209120000-00003.txt« im Ordner »"_s + ordner +
                                              u"« wurde nicht bei diesem Versand geschrieben.\r\n\r\n"
                                              u"Soll sie trotzdem als eMail übertragen werden?"_s);
  ASSERT_EQ(shell().geoeffnet.size(), 2);
  EXPECT_EQ(shell().geoeffnet[0].path(), u"eva@schulz.de"_s);
  EXPECT_EQ(shell().geoeffnet[1].path(), u"otto@meier.de"_s);
  EXPECT_EQ(imPapierkorb(), (QStringList{frueher, eigene}));
  EXPECT_EQ(dateiLesen(umbenannt), kuendigung);
  EXPECT_EQ(dateiLesen(zweiterName), kuendigung);
}

// A private file of the user's (0600, one name) that a colleague renamed to a mail's name in the shared folder
// looks like a leftover of an earlier batch: the count says only this run's mails, and the file goes only after a
// question that names it, "Nein" the default; "Nein" keeps it where it is. Many are named up to ten.
TEST_F(ExterneProgrammeTest, AFileThisRunDidNotWriteGoesOnlyAfterAQuestionThatNamesIt) {
  QStringList dateien;
  for (int i = 1; i <= 3; ++i) dateien << datei(i, u"n%1@x.de"_s.arg(i), u"S"_s, u"T"_s);
  const QByteArray notizen = "notizen@privat.de\r\nMeine Notizen\r\nGeheimes\r\n";
  const QString privat = dateiSchreiben(ordner + u"/notizen.txt"_s, notizen);
  ASSERT_TRUE(QFile::setPermissions(privat, QFile::ReadOwner | QFile::WriteOwner));
  const QString umbenannt = ordner + u"/X-eMail-20261210120000-00099.txt"_s;
  ASSERT_TRUE(QFile::rename(privat, umbenannt));
  dialoge().answer(vb::vbYes);
  dialoge().answer(vb::vbNo);
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 2);
  EXPECT_EQ(dialoge().requests()[0].text, u"Sollen jetzt 3 eMails an Outlook Express übertragen werden?"_s);
  const auto& frage = dialoge().requests()[1];
  EXPECT_EQ(frage.text, u"Die Datei »X-eMail-20261210120000-00099.txt« im Ordner »"_s + ordner +
                            u"« wurde nicht bei diesem Versand geschrieben.\r\n\r\n"
                            u"Soll sie trotzdem als eMail übertragen werden?"_s);
  EXPECT_EQ(frage.style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(frage.title, u"Frühere eMail-Dateien"_s);
  ASSERT_EQ(shell().geoeffnet.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shell().geoeffnet[i].path(), u"n%1@x.de"_s.arg(i + 1));
  EXPECT_EQ(imPapierkorb(), dateien);
  EXPECT_EQ(dateiLesen(umbenannt), notizen);

  // Only such files, a dozen more: one question, naming ten of them; unanswered it is "Nein".
  EXPECT_EQ(vorhanden(), QStringList{QFileInfo(umbenannt).fileName()});
  QStringList namen;
  for (int i = 0; i < 12; ++i) {
    const QString pfad =
        dateiSchreiben(ordner + u"/X-eMail-20000101000000-%1.txt"_s.arg(i, 5, 10, QChar(u'0')), notizen);
    ASSERT_TRUE(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
    if (i < 10) namen << u"\r\n»X-eMail-20000101000000-%1.txt«"_s.arg(i, 5, 10, QChar(u'0'));
  }
  dialoge().clear();
  shell().geoeffnet.clear();
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].text, u"Diese 13 Dateien im Ordner »"_s + ordner +
                                              u"« wurden nicht bei diesem Versand geschrieben:\r\n"_s +
                                              namen.join(QString()) +
                                              u"\r\nund 3 weitere\r\n\r\nSollen sie trotzdem als eMails "
                                              u"übertragen werden?"_s);
  EXPECT_EQ(dialoge().requests()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_TRUE(shell().geoeffnet.isEmpty());
  EXPECT_EQ(vorhanden().size(), 13);
}

TEST_F(ExterneProgrammeTest, ConfiguredKeyStringsReplaceTheDefaults) {
  IniSchreiben(QString(), QString(), u"eMailTastenEinfügen"_s, u"{Tab 2}+{Insert}"_s);
  IniSchreiben(QString(), QString(), u"eMailTastenSenden"_s, u"^~"_s);
  datei(0, u"a@b.de"_s, u"x"_s, u"y"_s);
  dialoge().answer(vb::vbYes);
  uebergeben();
  EXPECT_EQ(log.filter(u"keys:"_s), (QStringList{u"keys:{Tab 2}+{Insert} clip:y\n"_s, u"keys:^~ clip:y\n"_s}));
}

TEST_F(ExterneProgrammeTest, EveryFileGoesInNameOrderWithoutALimit) {
  QStringList dateien;
  for (int i = 119; i >= 0; --i) dateien.prepend(datei(i, u"n%1@x.de"_s.arg(i), u"S"_s, u"T"_s));
  dialoge().answer(vb::vbYes);
  uebergeben();
  EXPECT_EQ(dialoge().requests()[0].text, u"Sollen jetzt 120 eMails an Outlook Express übertragen werden?"_s);
  ASSERT_EQ(shell().geoeffnet.size(), 120);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(shell().geoeffnet[i].path(), u"n%1@x.de"_s.arg(i));
  EXPECT_EQ(imPapierkorb(), dateien);
}

// A batch that ends early is reported once, and the mails it did not hand over are named: their files stay.
TEST_F(ExterneProgrammeTest, ABatchThatEndsEarlyIsReportedOnceAndNamesWhatItKeeps) {
  struct Fall {
    const char* name;
    std::function<void()> stoeren;
    int uebergeben;  // files handed over before the end
    int links;
    QStringList gebliebene;  // as the message names them
  };
  const Fall faelle[] = {
      {"the second mail's paste refused",
       [this] { tasten->refusesAt = 3; },
       1,
       2,
       {u"»c@d.de« (X-eMail-20261210120000-00002.txt)"_s, u"»e@f.de« (X-eMail-20261210120000-00003.txt)"_s}},
      {"no e-mail program",
       [this] { shell().oeffnenGelingt = false; },
       0,
       1,
       {u"»a@b.de« (X-eMail-20261210120000-00000.txt)"_s, u"»c@d.de« (X-eMail-20261210120000-00002.txt)"_s,
        u"»e@f.de« (X-eMail-20261210120000-00003.txt)"_s}},
      {"an unreadable file",
       [this] {
         // A leftover of an earlier run (the user's alone) that is cut.
         const QString rest = dateiSchreiben(ordner + u"/X-eMail-20261210120000-00001.txt"_s, "nur eine Zeile");
         QFile::setPermissions(rest, QFile::ReadOwner | QFile::WriteOwner);
         dialoge().answer(vb::vbYes);  // with the answer below: this run's mails and the leftover
       },
       1,
       1,
       {u"»X-eMail-20261210120000-00001.txt«"_s, u"»c@d.de« (X-eMail-20261210120000-00002.txt)"_s,
        u"»e@f.de« (X-eMail-20261210120000-00003.txt)"_s}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    nochEinLauf();
    const QStringList dateien = {datei(0, u"a@b.de"_s, u"1"_s, u"x"_s), datei(2, u"c@d.de"_s, u"2"_s, u"x"_s),
                                 datei(3, u"e@f.de"_s, u"3"_s, u"x"_s)};
    f.stoeren();
    dialoge().answer(vb::vbYes);
    uebergeben();
    EXPECT_EQ(imPapierkorb(), dateien.mid(0, f.uebergeben));
    EXPECT_EQ(shell().geoeffnet.size(), f.links);
    EXPECT_EQ(berichte(), 1);
    int gemeldet = 0;
    for (const auto& r : dialoge().requests())
      gemeldet += r.title.startsWith(u"Fehler im Programm"_s) && r.text.contains(kFehlerText);
    EXPECT_EQ(gemeldet, 1);
    EXPECT_EQ(nichtUebertragen(),
              QStringList{u"Diese "_s + QString::number(f.gebliebene.size()) +
                          u" eMails wurden nicht übertragen; ihre Dateien bleiben im Ordner »"_s + ordner +
                          u"« für den nächsten Versand:\r\n\r\n"_s + f.gebliebene.join(u"\r\n"_s)});
    for (const QString& d : dateien.mid(f.uebergeben)) EXPECT_TRUE(QFile::exists(d)) << d.toStdString();
  }
}

// The keys go only into the new window of the mail program the link started, while it has the focus: a window of
// the opener's process or of a process it started, or one of the desktop's mail program's class (a mail program
// that runs already opens the mail in its own process), that was not there before the link. A window that was
// there before (another program's, or the mail program's last mail), a new window of another program and none do
// not: the keys wait for the right one, and 30 seconds after the link the batch ends with nothing typed, the
// mails not sent named. A listed window whose id a new process's window has since (it went, or it names another
// process now) is new. Each key string goes into that window with the look at its focus in one step: a window that
// takes the focus before the send key gets nothing, the batch ends, and that mail counts as not sent. A mail
// program that fails a moment after the link ends the wait at once, said once after the batch; one that fails after
// it took its mail says nothing. While the keys go, the program's timers wait.
TEST_F(ExterneProgrammeTest, KeysGoOnlyIntoTheNewWindowOfTheMailProgramTheLinkStarted) {
  static constexpr quint64 alt = 0x1e00003, neu = 0x2a00011, fremd = 0x3c00005;
  constexpr int kGrenze = -2;  // for `gewartet`: up to the limit, 30 seconds after the link
  struct Fall {
    const char* name;
    std::function<void()> skript;
    int links;                          // links opened
    std::vector<int> fragenBeimSenden;  // the focus checks made before each key string went; empty: no key went
    int gewartet;                       // focus checks in all, or kGrenze
    int gesendet;                       // mails that went (their files in the trash)
    int fehler;          // what the report names (0: none; kMailprogrammGescheitert: the desktop's message alone)
    quint64 ziel = neu;  // the window the keys went into
  };
  const auto fremdesProgramm = [this] { tasten->herkuenfte[fremd] = Fensterherkunft{4242, u"notiz"_s, u"Notiz"_s}; };
  // The last mail's program: each mail's process a child of the opener, 6000 and the number of the focus check.
  const auto jeMailEinProzess = [this] {
    for (int frage = 0; frage <= 8; ++frage) shell().eltern[6000 + frage] = kOeffnerProzess;
    shell().eltern[kOeffnerProzess] = 1;
    tasten->vorhandeneFenster = QList<quint64>{alt};
    tasten->herkuenfte[alt] = Fensterherkunft{6000, u"post"_s, u"Post"_s};
  };
  const Fall faelle[] = {
      {"no window takes the focus",
       [this] { tasten->fokusAbgelehnt = -1; },
       1,
       {},
       kGrenze,
       0,
       vb::ErrTastenOhneMailfenster},
      {"only a window that was there before has it",
       [this] {
         tasten->vorhandeneFenster = QList<quint64>{0x1e00001, alt};
         tasten->fokusFenster = alt;
       },
       1,
       {},
       kGrenze,
       0,
       vb::ErrTastenOhneMailfenster},
      {"the windows cannot be listed",
       [this] { tasten->vorhandeneFenster.reset(); },
       0,
       {},
       0,
       0,
       vb::ErrTastenGescheitert},
      // None for 12 s, then the old window for 12 s, then the new one; the second mail finds its window at once.
      {"a new window after a while",
       [this] {
         tasten->vorhandeneFenster = QList<quint64>{alt};
         tasten->fokusAntwort = [](int frage) { return frage <= 4 ? 0 : frage <= 8 ? alt : neu; };
       },
       2,
       {9, 9, 10, 10},
       10,
       2,
       0},
      // The last mail's window still has the focus at each first look; at the next, its process has ended and the
      // new process's window has the same id.
      {"the last mail's window went and a new process's window has its id",
       [&, this] {
         jeMailEinProzess();
         tasten->fokusAntwort = [this](int frage) {
           if (frage % 2 == 0) tasten->herkuenfte[alt] = Fensterherkunft{6000 + frage, u"post"_s, u"Post"_s};
           return alt;
         };
       },
       2,
       {2, 2, 4, 4},
       4,
       2,
       0,
       alt},
      // The same where the windows name no process (only their class tells the mail program's): the old one is
      // missing from a list between the looks.
      {"the last mail's window went between two lists and a new one has its id",
       [this] {
         tasten->vorhandeneFenster = QList<quint64>{alt};
         tasten->herkuenfte[alt] = Fensterherkunft{0, u"post"_s, u"Post"_s};
         shell().klasse = u"post"_s;
         tasten->fokusAntwort = [this](int frage) {
           tasten->vorhandeneFenster = frage % 2 == 1 ? QList<quint64>{} : QList<quint64>{alt};
           return alt;
         };
       },
       2,
       {2, 2, 4, 4},
       4,
       2,
       0,
       alt},
      {"a new window of another program has the focus before the mail program's",
       [&, this] {
         fremdesProgramm();
         tasten->fokusAntwort = [](int frage) { return frage <= 3 ? fremd : neu; };
       },
       2,
       {4, 4, 5, 5},
       5,
       2,
       0},
      {"a new window of another program keeps the focus",
       [&, this] {
         fremdesProgramm();
         tasten->fokusFenster = fremd;
       },
       1,
       {},
       kGrenze,
       0,
       vb::ErrTastenOhneMailfenster},
      {"the mail program is a process the opener started",
       [this] {
         tasten->herkuenfte[neu] = Fensterherkunft{7001, u"post"_s, u"Post"_s};
         shell().eltern = {{7001, 7000}, {7000, kOeffnerProzess}, {kOeffnerProzess, 1}};
         tasten->fokusFenster = neu;
       },
       2,
       {1, 1, 2, 2},
       2,
       2,
       0},
      {"the mail program runs already and is known by its class",
       [this] {
         tasten->herkuenfte[neu] = Fensterherkunft{999, u"post"_s, u"Post"_s};
         shell().eltern = {{999, 1}};
         shell().klasse = u"post"_s;
         tasten->fokusFenster = neu;
       },
       2,
       {1, 1, 2, 2},
       2,
       2,
       0},
      {"a window of another program whose class is not the mail program's",
       [this] {
         tasten->herkuenfte[neu] = Fensterherkunft{999, u"post"_s, u"Post"_s};
         shell().klasse = u"thunder"_s;
         tasten->fokusFenster = neu;
       },
       1,
       {},
       kGrenze,
       0,
       vb::ErrTastenOhneMailfenster},
      // The first mail goes; another program's window takes the focus after the look that found the second one's,
      // before its send key: the key reaches no window.
      {"a window takes the focus between the look and the send key",
       [&, this] {
         fremdesProgramm();
         tasten->fokusFenster = neu;
         tasten->fokusBeimSenden = [](int sendung) { return sendung == 4 ? fremd : neu; };
       },
       2,
       {1, 1, 2},
       2,
       1,
       vb::ErrTastenFokusVerloren},
      {"the mail program fails to start",
       [this] {
         shell().spaeterGescheitert = NichtGeoeffnet::Fehler;
         tasten->fokusAbgelehnt = -1;
       },
       1,
       {},
       0,
       0,
       ExterneProgramme::kMailprogrammGescheitert},
      // As a mail program does that exits with an error after it sent the mail: each fails after its send key.
      {"the mail program fails after it took its mail",
       [this] {
         tasten->fokusFenster = neu;
         tasten->danach = [this](const QString& folge) {
           if (folge == ExterneProgramme::TastenSenden())
             QMetaObject::invokeMethod(
                 QCoreApplication::instance(), [f = shell().scheitern.last()] { f(NichtGeoeffnet::Fehler); },
                 Qt::QueuedConnection);
         };
       },
       2,
       {1, 1, 2, 2},
       2,
       2,
       0},
  };
  tasten->fokusSchrittMs = 3000;  // each focus check moves the program's clock on so far
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    nochEinLauf();
    tasten->fokusFragen = 0;
    tasten->fokusAbgelehnt = 0;
    tasten->fokusFenster = RecordingTastatur::kFremdesFenster;
    tasten->fokusAntwort = {};
    tasten->vorhandeneFenster = QList<quint64>{};
    tasten->herkuenfte.clear();
    shell().spaeterGescheitert.reset();
    shell().eltern.clear();
    shell().klasse.clear();
    const QStringList dateien = {datei(0, u"a@b.de"_s, u"1"_s, u"x"_s), datei(2, u"c@d.de"_s, u"2"_s, u"x"_s)};
    f.skript();
    dialoge().answer(vb::vbYes);
    const qint64 vorher = Clock::tickMs();
    uebergeben();
    EXPECT_EQ(shell().geoeffnet.size(), f.links);
    EXPECT_EQ(tasten->fragenBeimSenden, f.fragenBeimSenden);
    for (const quint64 fenster : std::as_const(tasten->fensterBeimSenden)) EXPECT_EQ(fenster, f.ziel);
    if (f.gewartet == kGrenze) {
      // Waited from the link on, on the program's clock, and no longer.
      EXPECT_GE(Clock::tickMs() - vorher, 30000);
      EXPECT_LE(Clock::tickMs() - vorher, 30000 + tasten->fokusSchrittMs);
    } else {
      EXPECT_EQ(tasten->fokusFragen, f.gewartet);
    }
    EXPECT_FALSE(tasten->timerGehalten.contains(false));
    EXPECT_FALSE(TimerHalt::aktiv());
    EXPECT_EQ(imPapierkorb(), dateien.mid(0, f.gesendet));
    for (const QString& d : dateien.mid(f.gesendet)) EXPECT_TRUE(QFile::exists(d)) << d.toStdString();
    if (f.fehler == 0) {
      // The question, and nothing else.
      EXPECT_EQ(dialoge().requests().size(), 1);
      EXPECT_TRUE(tasten->abgelehnt.isEmpty());
      continue;
    }
    if (f.fehler == ExterneProgramme::kMailprogrammGescheitert) {
      EXPECT_EQ(berichte(), 0);
      QStringList gesagt;
      for (const auto& r : dialoge().requests())
        if (r.title != u"eMails nicht übertragen"_s && r.style != vb::vbYesNo + vb::vbQuestion) gesagt << r.text;
      EXPECT_EQ(gesagt, QStringList{u"»mailto:a@b.de« konnte nicht geöffnet werden: Das Programm, das dafür "
                                    u"eingerichtet ist, meldete einen Fehler."_s});
    } else {
      int gemeldet = 0;
      for (const auto& r : dialoge().requests())
        gemeldet += r.title.startsWith(u"Fehler im Programm"_s) && r.text.contains(kFehlerText) &&
                    r.text.contains(vb::FehlerBeschreibung(f.fehler));
      EXPECT_EQ(gemeldet, 1);
      EXPECT_EQ(berichte(), 1);
    }
    if (f.fehler == vb::ErrTastenFokusVerloren) {
      EXPECT_EQ(tasten->abgelehnt, QStringList{u"senden:%s"_s});
    }
    const QString gebliebene = f.gesendet == 0
                                   ? u"Diese 2 eMails wurden nicht übertragen; ihre Dateien bleiben im "
                                     u"Ordner »"_s +
                                         ordner +
                                         u"« für den nächsten Versand:\r\n\r\n"
                                         u"»a@b.de« (X-eMail-20261210120000-00000.txt)\r\n"
                                         u"»c@d.de« (X-eMail-20261210120000-00002.txt)"_s
                                   : u"Diese eMail wurde nicht übertragen; ihre Datei bleibt im Ordner »"_s + ordner +
                                         u"« für den nächsten Versand:\r\n\r\n"
                                         u"»c@d.de« (X-eMail-20261210120000-00002.txt)"_s;
    EXPECT_EQ(nichtUebertragen(), QStringList{gebliebene});
  }
}

// A second try after a batch that ended early: its mails stay, and the same addresses get new ones. A kept mail to an
// address that a new one goes to is named in a question of its own before the count, "Nein" the default: then only
// the new ones go, and the kept ones go to the trash with them; "Ja" sends both. After a new start the kept files are
// leftovers, and the question about them names the ones whose addresses get a new mail.
TEST_F(ExterneProgrammeTest, ASecondTryAfterAStoppedBatchSendsNoAddressTwiceUnasked) {
  const auto gestoppt = [this] {
    nochEinLauf();
    shell().oeffnenGelingt = false;
    const QStringList alte = {datei(0, u"a@b.de"_s, u"1"_s, u"alt"_s), datei(2, u"C@d.de"_s, u"2"_s, u"alt"_s)};
    dialoge().answer(vb::vbYes);
    uebergeben();
    EXPECT_EQ(vorhanden().size(), 2);
    dialoge().clear();
    shell().geoeffnet.clear();
    shell().oeffnenGelingt = true;
    return alte;
  };
  const QString genannt =
      u"Diese 2 eMails sind von einem früheren Versand geblieben, der sie nicht übertragen hat, und ihre Adressen "
      u"bekommen bei diesem Versand eine neuere:\r\n\r\n"
      u"»a@b.de« (X-eMail-20261210120000-00000.txt)\r\n»C@d.de« (X-eMail-20261210120000-00002.txt)\r\n\r\n"
      u"Sollen sie trotzdem übertragen werden? Diese Adressen bekämen dann mehr als eine eMail. Bei »Nein« bleiben "
      u"sie weg, und ihre Dateien kommen mit den neueren in den Papierkorb."_s;
  for (const int antwort : {int(vb::vbNo), int(vb::vbYes)}) {
    SCOPED_TRACE(antwort == vb::vbNo ? "Nein" : "Ja");
    const QStringList alte = gestoppt();
    // The same addresses once more, and one more.
    const QStringList neue = {datei(0, u"a@b.de"_s, u"1"_s, u"neu"_s), datei(2, u"c@d.de"_s, u"2"_s, u"neu"_s),
                              datei(5, u"e@f.de"_s, u"3"_s, u"neu"_s)};
    dialoge().answer(antwort);
    dialoge().answer(vb::vbYes);
    uebergeben();
    ASSERT_EQ(dialoge().requests().size(), 2);
    const auto& frage = dialoge().requests()[0];
    EXPECT_EQ(frage.text, genannt);
    EXPECT_EQ(frage.title, u"Wiederholte eMails"_s);
    EXPECT_EQ(frage.style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    EXPECT_EQ(dialoge().requests()[1].text,
              u"Sollen jetzt %1 eMails an Outlook Express übertragen werden?"_s.arg(antwort == vb::vbNo ? 3 : 5));
    QStringList an;
    for (const QUrl& link : std::as_const(shell().geoeffnet)) an << link.path();
    const QStringList erwartet = antwort == vb::vbNo
                                     ? QStringList{u"a@b.de"_s, u"c@d.de"_s, u"e@f.de"_s}
                                     : QStringList{u"a@b.de"_s, u"a@b.de"_s, u"c@d.de"_s, u"C@d.de"_s, u"e@f.de"_s};
    EXPECT_EQ(an, erwartet);
    QStringList alle = alte + neue;
    alle.sort();
    EXPECT_EQ(imPapierkorb(), alle);
    EXPECT_TRUE(vorhanden().isEmpty());
  }

  // Left out, but the new mail to its address did not go either: both stay, and the next try asks again.
  gestoppt();
  datei(0, u"a@b.de"_s, u"1"_s, u"neu"_s);
  tasten->fokusAbgelehnt = -1;
  dialoge().answer(vb::vbNo);
  dialoge().answer(vb::vbYes);
  uebergeben();
  EXPECT_EQ(vorhanden().size(), 3);
  tasten->fokusAbgelehnt = 0;
  dialoge().clear();
  shell().geoeffnet.clear();
  dialoge().answer(vb::vbNo);
  dialoge().answer(vb::vbYes);
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 2);
  EXPECT_EQ(dialoge().requests()[0].text,
            u"Diese eMail ist von einem früheren Versand geblieben, der sie nicht übertragen hat, und ihre Adresse "
            u"bekommt bei diesem Versand eine neuere:\r\n\r\n»a@b.de« (X-eMail-20261210120000-00000.txt)\r\n\r\n"
            u"Soll sie trotzdem übertragen werden? Die Adresse bekäme dann zwei eMails. Bei »Nein« bleibt sie weg, und "
            u"ihre Datei kommt mit der neueren in den Papierkorb."_s);
  EXPECT_EQ(shell().geoeffnet.size(), 2);
  EXPECT_TRUE(vorhanden().isEmpty());

  // After a new start: the kept files are leftovers, named as repeats where a new mail goes to their address.
  gestoppt();
  EmailDateienDieserLauf.clear();
  datei(0, u"a@b.de"_s, u"1"_s, u"neu"_s);
  dialoge().answer(vb::vbYes);
  dialoge().answer(vb::vbNo);
  uebergeben();
  ASSERT_EQ(dialoge().requests().size(), 2);
  EXPECT_TRUE(dialoge().requests()[1].text.contains(u"Diese 2 Dateien im Ordner »"_s + ordner +
                                                    u"« wurden nicht bei diesem Versand geschrieben"_s));
  EXPECT_TRUE(dialoge().requests()[1].text.contains(
      u"Eine davon geht an eine Adresse, die bei diesem Versand schon eine neuere eMail bekommt:\r\n\r\n"
      u"»a@b.de« (X-eMail-20261210120000-00000.txt)\r\n\r\nSollen sie trotzdem"_s))
      << dialoge().requests()[1].text.toStdString();
  EXPECT_EQ(shell().geoeffnet.size(), 1);
}

TEST_F(ExterneProgrammeTest, NoProgramForTheLinkIsSaidSo) {
  shell().oeffnenGelingt = false;
  datei(0, u"a@b.de"_s, u"1"_s, u"x"_s);
  dialoge().answer(vb::vbYes);
  uebergeben();
  ASSERT_GE(dialoge().requests().size(), 2);
  EXPECT_EQ(dialoge().requests()[1].text, u"Es ist kein Programm eingerichtet, das »mailto:a@b.de« öffnen kann."_s);
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(vorhanden().size(), 1);
}

// Where the trash cannot take them (here: no folder can be made for it), the sent files are deleted in the folder
// they were read in.
TEST_F(ExterneProgrammeTest, FilesTheTrashRefusesAreDeletedSoThatTheyAreNotSentTwice) {
  // No trash folder at all, and one whose files folder is a file while its info folder can be made.
  const std::function<void()> versperren[] = {
      [this] { dateiSchreiben(papierkorb(), "keine Ablage"); },
      [this] {
        QDir().mkpath(papierkorb());
        dateiSchreiben(papierkorb() + u"/files"_s, "keine Ablage");
      },
  };
  for (const auto& versperrt : versperren) {
    QDir(papierkorb()).removeRecursively();
    QFile::remove(papierkorb());
    versperrt();
    dialoge().clear();
    shell().geoeffnet.clear();
    datei(0, u"a@b.de"_s, u"1"_s, u"x"_s);
    datei(1, u"c@d.de"_s, u"2"_s, u"x"_s);
    dialoge().answer(vb::vbYes);
    uebergeben();
    EXPECT_EQ(shell().geoeffnet.size(), 2);
    EXPECT_TRUE(vorhanden().isEmpty()) << vorhanden().join(u' ').toStdString();
    EXPECT_EQ(berichte(), 0);
  }
  QDir(papierkorb()).removeRecursively();
  QFile::remove(papierkorb());
}

// A folder that cannot be read says so, and this run's mails are not taken for gone.
TEST_F(ExterneProgrammeTest, AFolderThatCannotBeReadIsNamedAndItsMailsStayThisRuns) {
  const QString mail = datei(0, u"a@b.de"_s, u"1"_s, u"x"_s);
  const QString weg = ordner + u".weg"_s;
  ASSERT_TRUE(QDir().rename(ordner, weg));
  uebergeben();
  EXPECT_TRUE(nichtUebertragen().size() == 1 && nichtUebertragen().first().contains(u"kann nicht gelesen werden"_s))
      << nichtUebertragen().join(u" | "_s).toStdString();
  EXPECT_TRUE(shell().geoeffnet.isEmpty());
  // Back in place: the mail is this run's still, and goes after the one question.
  ASSERT_TRUE(QDir().rename(weg, ordner));
  dialoge().clear();
  dialoge().answer(vb::vbYes);
  uebergeben();
  EXPECT_EQ(shell().geoeffnet.size(), 1);
  EXPECT_FALSE(QFile::exists(mail));
}

TEST_F(ExterneProgrammeTest, WithoutKeysToOtherProgramsNothingIsAskedOrOpened) {
  datei(0, u"a@b.de"_s, u"1"_s, u"x"_s);
  struct Fall {
    const char* name;
    std::function<void()> setzen;
  };
  const Fall faelle[] = {
      {"no X11", [this] { tasten->bereit = vb::ErrTastenNurX11; }},
      {"an unreadable key string",
       [this] {
         tasten->bereit = 0;
         IniSchreiben(QString(), QString(), u"eMailTastenSenden"_s, u"{Gibtsnicht}"_s);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dialoge().clear();
    f.setzen();
    uebergeben();
    ASSERT_EQ(dialoge().requests().size(), 2);
    EXPECT_EQ(berichte(), 1);
    EXPECT_EQ(nichtUebertragen(),
              QStringList{u"Diese eMail wurde nicht übertragen; ihre Datei bleibt im Ordner »"_s + ordner +
                          u"« für den nächsten Versand:\r\n\r\n"
                          u"»a@b.de« (X-eMail-20261210120000-00000.txt)"_s});
    EXPECT_TRUE(shell().geoeffnet.isEmpty());
    EXPECT_EQ(vorhanden().size(), 1);
  }
}
