// Serial e-mails without a window: the list items and their marks, the templates, the preview and the
// hand-over file.
#include "common/Global.h"
#include "common/Ini.h"
#include "exchange/Serienmail.h"
#include "platform/vb/Laufzeitfehler.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

// An item is the fields joined by " · ", without a blank first field, followed by the position
// padded to six digits (31999 becomes "031999"). EmailEintragPosition reads that number back, and
// an empty item gives 0.
TEST(SerienmailTest, ItemsLinkToTheirRecord) {
  const QString meier = zeileAus({{0, u"Privat"_s}, {1, u"Meier"_s}, {14, u"m@x.de"_s}, {23, u"7"_s}});
  const QString ohneRubrik = zeileAus({{0, u" "_s}, {1, u"Kunz"_s}, {14, u"k@x.de"_s}});
  struct Fall {
    QString zeile;
    int position;
    QString eintrag;
  };
  const Fall faelle[] = {
      {meier, 3,
       u"Privat · Meier ·  ·  ·  ·  ·  ·  ·  ·  ·  ·  ·  ·  · m@x.de ·  ·  ·  ·  ·  ·  ·  ·  · 7 · · 000003"_s},
      {ohneRubrik, 31999, u"Kunz ·  ·  ·  ·  ·  ·  ·  ·  ·  ·  ·  ·  · k@x.de ·  ·  ·  ·  ·  ·  ·  ·  ·  · · 031999"_s},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(EmailEintrag(f.zeile, f.position), f.eintrag);
    EXPECT_EQ(EmailEintragPosition(f.eintrag), f.position);
  }
  EXPECT_EQ(EmailEintragPosition(QString()), 0);
}

// Only rows with a plausible address become items. The row without '@', the address with a line
// break and the empty line are skipped, so the items come from rows 0, 2, 4 and 5.
TEST(SerienmailTest, TheListAndItsMarks) {
  const QStringList zeilen = {
      zeileAus({{1, u"Meier"_s}, {14, u"otto@meier.de"_s}}),              // 0
      zeileAus({{1, u"Schulz"_s}, {14, u"kein-at.de"_s}}),                // 1 no plausible address
      zeileAus({{1, u"MEIERHOF"_s}, {5, u"Köln"_s}, {14, u"a@b.de"_s}}),  // 2
      zeileAus({{1, u"Bruch"_s}, {14, u"a@b.de°°Musterweg 1"_s}}),        // 3 a line break in the address
      zeileAus({{1, u"Klammer [a"_s}, {14, u"k@l.de"_s}}),                // 4
      zeileAus({{1, u"Lehmann"_s}, {14, u"l@m.de"_s}, {11, u"meier°°ist ein Freund"_s}}),  // 5
      QString(),                                                                           // 6 an empty line
  };
  struct Fall {
    const char* m0;
    const char* m1;
    std::vector<char> markiert;
  };
  // A row is marked only when it matches both patterns. An empty pattern matches everything, and
  // matching ignores case and looks through the whole row, so "meier" also finds Lehmann's remark.
  // "[a" is not a valid pattern and matches literally; "[ou]tto" is read as a pattern.
  const Fall faelle[] = {
      {"", "", {1, 1, 1, 1}},          {"meier", "", {1, 1, 0, 1}},  {"", "MEIER", {1, 1, 0, 1}},
      {"meier", "köln", {0, 1, 0, 0}}, {"[a", "", {0, 0, 1, 0}},  // no valid pattern: looked for as it stands
      {"[ou]tto", "", {1, 0, 0, 0}},   {"m?ier", "#", {0, 0, 0, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.m0) + "|" + f.m1);
    QList<int> fortschritt;
    const EmailListe l =
        EmailListeBauen(zeilen, QString::fromUtf8(f.m0), QString::fromUtf8(f.m1), [&](int p) { fortschritt << p; });
    ASSERT_EQ(l.eintraege.size(), 4);
    QList<int> positionen;
    for (const QString& e : l.eintraege) positionen << EmailEintragPosition(e);
    EXPECT_EQ(positionen, (QList<int>{0, 2, 4, 5}));
    EXPECT_EQ(l.markiert, f.markiert);
    // Progress is reported from 0 up to 100.
    EXPECT_EQ(fortschritt.front(), 0);
    EXPECT_EQ(fortschritt.back(), 100);
  }
  // No rows give no items.
  EXPECT_TRUE(EmailListeBauen({}, QString(), QString()).eintraege.isEmpty());
}

// Placeholders name a field by its caption, ignoring case. After renaming field 5 to Wohnort,
// {Ort} stays literal text. Umlauts are spelled out (Müller becomes Mueller, Grüße becomes
// Gruesse), tabs become blanks and trailing line ends are dropped. Index 1, the subject, joins
// line breaks with a blank, while index 0 keeps them.
TEST(SerienmailTest, ThePreview) {
  Felder felder;
  felder[1] = u"Müller"_s;
  felder[2] = u"Hans"_s;
  felder[3] = u"Weg\t1"_s;
  felder[5] = u"Köln"_s;
  felder[11] = u"Zeile eins\r\nZeile zwei"_s;
  Bezeichnungen bez = standardBezeichnungen();
  bez[5] = u"Wohnort"_s;  // renamed: only the new caption is filled
  struct Fall {
    QString vorlage;
    int index;
    QString vorschau;
  };
  const Fall faelle[] = {
      {u"{vorname} {NACHNAME}"_s, 0, u"Hans Mueller"_s},
      {u"Hallo {Vorname},\r\n\r\n\r\n"_s, 0, u"Hallo Hans,"_s},
      {u"{Straße} in {Ort}/{Wohnort}"_s, 0, u"Weg 1 in {Ort}/Koeln"_s},
      {u"[x] (y) +z ^ 100% ~ {Unbekannt}"_s, 0, u"[x] (y) +z ^ 100% ~ {Unbekannt}"_s},
      {u"{Zusatzbemerkung}"_s, 0, u"Zeile eins\r\nZeile zwei"_s},
      {u"Betr.: {Zusatzbemerkung}"_s, 1, u"Betr.: Zeile eins Zeile zwei"_s},
      {u"Grüße\r\n"_s, 1, u"Gruesse"_s},
  };
  for (const Fall& f : faelle) EXPECT_EQ(EmailVorschau(f.vorlage, felder, bez, f.index), f.vorschau);
  // With every field empty, the placeholder leaves nothing.
  EXPECT_EQ(EmailVorschau(u"{Vorname}"_s, Felder{}, standardBezeichnungen(), 0), QString());
}

// The name is "X-eMail-", the time as yyyyMMddhhmmss, the position in five digits, an optional
// "-n" for a later attempt and ".txt". The content is address, subject and text, each ended by CR
// LF, in Windows-1252, so € becomes 0x80.
TEST(SerienmailTest, TheHandOverFile) {
  const QDateTime zeit(QDate(2026, 12, 10), QTime(9, 5, 7));
  EXPECT_EQ(EmailDateiName(zeit, 17), u"X-eMail-20261210090507-00017.txt"_s);
  EXPECT_EQ(EmailDateiName(zeit, 17, 3), u"X-eMail-20261210090507-00017-3.txt"_s);
  EXPECT_EQ(EmailDateiInhalt(u"a@b.de"_s, u"Betrifft"_s, u"Zeile 1\r\nZeile 2 €"_s),
            QByteArray("a@b.de\r\nBetrifft\r\nZeile 1\r\nZeile 2 \x80\r\n"));
  EXPECT_EQ(EmailDateiInhalt(u"a@b.de"_s, QString(), QString()), QByteArray("a@b.de\r\n\r\n\r\n"));
}

class SerienmailDateiTest : public KartulonTest {
 protected:
  // Writes one mail at a fixed time; the return value is an error number, 0 on success, and name
  // receives the file name used.
  int schreiben(const QString& ordner, int position, const QString& adresse, QString* name = nullptr) {
    return EmailDateiSchreiben(Ordnertor::ordnerOeffnen(ordner), QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)),
                               position, adresse, u"Betrifft"_s, u"Text"_s, name);
  }
};

// Colleagues who share the program folder read none of the user's mails, whatever the umask gives.
TEST_F(SerienmailDateiTest, TheHandOverFileIsTheUsersAlone) {
  const QString ordner = tempPfad(u"geteilt"_s);
  ASSERT_TRUE(QDir().mkpath(ordner));
  // The folder is world-writable with the setgid bit, and umask 002 would leave a new file
  // group-writable, yet the file must come out 0600.
  ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), 02777), 0);
  const mode_t vorher = ::umask(002);
  QString name;
  const int fehler = schreiben(ordner, 1, u"a@b.de"_s, &name);
  ::umask(vorher);
  // The umask is restored before any ASSERT, so an early return cannot leave it changed.
  ASSERT_EQ(fehler, 0);
  EXPECT_EQ(name, u"X-eMail-20261210090507-00001.txt"_s);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(ordner + u'/' + name).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(dateiLesen(ordner + u'/' + name), EmailDateiInhalt(u"a@b.de"_s, u"Betrifft"_s, u"Text"_s));
}

// A colleague who made the next hand-over files first (empty, for everyone to write) or put a link of his under
// such a name gets nothing: the mail goes into a new file of the user's under the next free name, which the
// hand-over's pattern finds, and counts as this run's. Where every name is taken, nothing is written.
TEST_F(SerienmailDateiTest, AFileThatIsThereIsNeverWrittenInto) {
  const QString ordner = tempPfad(u"geteilt"_s);
  ASSERT_TRUE(QDir().mkpath(ordner));
  FuerAlleLesbar durchgang(ordner);
  if (!Testbenutzer::nichtMoeglich().isEmpty() || !GeteilterOrdner(ordner))
    GTEST_SKIP() << "no other user here: " << Testbenutzer::nichtMoeglich().toStdString();
  // The colleague's files take attempts 1 and 2, and his symlink takes attempt 3.
  const QStringList seine = {u"X-eMail-20261210090507-00001.txt"_s, u"X-eMail-20261210090507-00001-2.txt"_s};
  {
    AlsBenutzer als(Testbenutzer::kZweiter, true);
    ASSERT_TRUE(als.ok());
    // With umask 0, the colleague's empty files are 0666, writable by everyone.
    const mode_t vorher = ::umask(0);
    for (const QString& name : seine) {
      const int fd = ::open(QFile::encodeName(ordner + u'/' + name).constData(), O_CREAT | O_EXCL | O_WRONLY, 0666);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
    ::umask(vorher);
    // The link points at a path that does not exist; the check at the end that it still does not
    // exist shows nothing was written through the link.
    ASSERT_EQ(::symlink(QFile::encodeName(tempPfad(u"seins"_s)).constData(),
                        QFile::encodeName(ordner + u"/X-eMail-20261210090507-00001-3.txt"_s).constData()),
              0);
  }
  QString name;
  ASSERT_EQ(schreiben(ordner, 1, u"a@b.de"_s, &name), 0);
  // Attempts 1 to 3 are taken, so the mail goes into attempt 4.
  EXPECT_EQ(name, u"X-eMail-20261210090507-00001-4.txt"_s);
  EXPECT_EQ(dateiLesen(ordner + u'/' + name), EmailDateiInhalt(u"a@b.de"_s, u"Betrifft"_s, u"Text"_s));
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(ordner + u'/' + name).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The run's file list is keyed by device and inode and keeps the name and address of each file
  // this run wrote.
  EXPECT_EQ(EmailDateienDieserLauf.value({st.st_dev, st.st_ino}).name, name);
  EXPECT_EQ(EmailDateienDieserLauf.value({st.st_dev, st.st_ino}).adresse, u"a@b.de"_s);
  for (const QString& s : seine) {
    ASSERT_EQ(::lstat(QFile::encodeName(ordner + u'/' + s).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, Testbenutzer::kZweiter) << s.toStdString();
    EXPECT_EQ(st.st_size, 0) << s.toStdString();
  }
  EXPECT_FALSE(QFile::exists(tempPfad(u"seins"_s)));

  // Every name of a position taken: the mail is not written.
  for (int versuch = 1; versuch <= 100; ++versuch)
    dateiSchreiben(ordner + u'/' + EmailDateiName(QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)), 2, versuch), {});
  // Counts with QDir::System as well, so entries such as dangling links are included.
  const qsizetype belegt = QDir(ordner).entryList(QDir::Files | QDir::System).size();
  // With all 100 attempt names for position 2 taken, writing fails with vb::ErrDateiExistiert,
  // adds no file and records nothing for this run.
  EXPECT_EQ(schreiben(ordner, 2, u"c@d.de"_s), vb::ErrDateiExistiert);
  EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::System).size(), belegt);
  EXPECT_EQ(EmailDateienDieserLauf.size(), 1);
}

class SerienmailVorlagenTest : public KartulonTest {};

TEST_F(SerienmailVorlagenTest, TemplatesPerAddressFile) {
  const QString datei = tempPfad(u"daten/kartulon.dat"_s);
  // The key is the file's base name before the first dot, plus "_eMail" and the template number;
  // "Kunden.alt.Dat" gives "Kunden_eMail1".
  EXPECT_EQ(EmailVorlageSchluessel(datei, 0), u"kartulon_eMail0"_s);
  EXPECT_EQ(EmailVorlageSchluessel(u"/d/Kunden.alt.Dat"_s, 1), u"Kunden_eMail1"_s);
  // With nothing stored, template 0 is an address block and template 1 is "Betrifft".
  EXPECT_EQ(EmailVorlageLesen(datei, 0), u"{Vorname} {Nachname}\r\n{Straße} \r\n{PLZ} {Ort}"_s);
  EXPECT_EQ(EmailVorlageLesen(datei, 1), u"Betrifft"_s);
  // Saving drops trailing blanks and line ends.
  EmailVorlageSpeichern(datei, 0, u"Hallo {Vorname},\r\n\r\nbis bald  "_s);
  EmailVorlageSpeichern(datei, 1, u"Grüße "_s);
  // Writes the settings to Zedured.ini so that its bytes can be read below.
  IniSichern();
  QList<QByteArray> zeilen;
  for (const QByteArray& z : dateiLesen(windowsOrdner() + u"/Zedured.ini"_s).split('\n'))
    if (z.contains("_eMail")) zeilen << z;
  // Each CR LF is stored as two 0xB0 bytes, the same °° that record lines use for a line break,
  // and ü and ß are single Windows-1252 bytes.
  EXPECT_EQ(zeilen, (QList<QByteArray>{"kartulon_eMail0=Hallo {Vorname},\xb0\xb0\xb0\xb0"
                                       "bis bald\r",
                                       "kartulon_eMail1=Gr\xfc\xdf"
                                       "e\r"}));
  EXPECT_EQ(EmailVorlageLesen(datei, 0), u"Hallo {Vorname},\r\n\r\nbis bald"_s);
  EXPECT_EQ(EmailVorlageLesen(datei, 1), u"Grüße"_s);
}
