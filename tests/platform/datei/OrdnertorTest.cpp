// A program folder that a group shares: a colleague's link or file there must not lead the user's reads and
// writes out of it, and what the program makes there belongs to the group.
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/IniDatei.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstring>
#include <future>
#include <sstream>
#include <utility>

// The walk reads a link with readlinkat: a step set here runs once at that moment, as a colleague's would.
std::function<void()> beimLinkLesen;

extern "C" ssize_t readlinkat(int fd, const char* pfad, char* puffer, size_t groesse) {
  using Echt = ssize_t (*)(int, const char*, char*, size_t);
  static const auto echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "readlinkat"));
  if (beimLinkLesen) std::exchange(beimLinkLesen, nullptr)();
  return echt(fd, pfad, puffer, groesse);
}

namespace {

constexpr uid_t kIch = Testbenutzer::kErster;
constexpr uid_t kKollege = Testbenutzer::kZweiter;

struct stat lstatVon(const QString& pfad) {
  struct stat st {};
  ::lstat(QFile::encodeName(pfad).constData(), &st);
  return st;
}

}  // namespace

class OrdnertorTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    home = tempPfad(QStringLiteral("home"));
    QDir().mkpath(home);
  }
  void TearDown() override {
    Ordnertor::benutzerSetzen(static_cast<uid_t>(-1));
    KartulonTest::TearDown();
  }
  // The shared folder: root's, the group's to write (2775); the program acts for the first test user. Files
  // need not be given away for that: the gate compares owners, and the test's own are root's, whom it trusts
  // as it trusts the user.
  QString gruppenOrdner() {
    const QString o = tempPfad(QStringLiteral("gemeinsam"));
    QDir().mkpath(o);
    EXPECT_EQ(::chown(QFile::encodeName(o).constData(), 0, Testbenutzer::kGruppe), 0);
    EXPECT_EQ(::chmod(QFile::encodeName(o).constData(), 02775), 0);
    Ordnertor::benutzerSetzen(kIch);
    return o;
  }
  // A link of that user's under the name.
  static void verknuepfen(const QString& ziel, const QString& name, uid_t besitzer) {
    ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(name).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(name).constData(), besitzer, static_cast<gid_t>(-1)), 0);
  }
  QString home;
};

TEST_F(OrdnertorTest, ALinkInAnOpenFolderIsFollowedOnlyForTheUserOrRoot) {
  Ordnertor::benutzerSetzen(kIch);
  struct Fall {
    mode_t ordnerModus;
    uid_t ordnerBesitzer;
    uid_t linkBesitzer;
    bool offen;
    bool folgen;
  };
  const Fall faelle[] = {
      // Root's or the user's folder that only its owner may write: every link there is one they let stand.
      {S_IFDIR | 0755, 0, kKollege, false, true},
      {S_IFDIR | 0700, kIch, kKollege, false, true},
      // A folder others may write: only the user's and root's links.
      {S_IFDIR | 02775, 0, kKollege, true, false},
      {S_IFDIR | 0757, 0, kKollege, true, false},
      {S_IFDIR | 01777, 0, kKollege, true, false},
      {S_IFDIR | 02775, 0, kIch, true, true},
      {S_IFDIR | 02775, 0, 0, true, true},
      // A colleague's own folder, shared or not: he is trusted no more than his links.
      {S_IFDIR | 02775, kKollege, kKollege, true, false},
      {S_IFDIR | 0755, kKollege, kKollege, true, false},
      {S_IFDIR | 0755, kKollege, kIch, true, true},
      {S_IFDIR | 0755, kKollege, 0, true, true},
  };
  for (const Fall& f : faelle) {
    struct stat link {
    }, ordner{};
    link.st_mode = S_IFLNK | 0777;
    link.st_uid = f.linkBesitzer;
    ordner.st_mode = f.ordnerModus;
    ordner.st_uid = f.ordnerBesitzer;
    const std::string fall = (std::ostringstream() << std::oct << f.ordnerModus << std::dec << " of "
                                                   << f.ordnerBesitzer << ", link of " << f.linkBesitzer)
                                 .str();
    EXPECT_EQ(Ordnertor::offen(ordner), f.offen) << fall;
    EXPECT_EQ(Ordnertor::folgen(link, ordner), f.folgen) << fall;
  }
}

TEST_F(OrdnertorTest, AColleaguesLinkLeadsNoReadOrWriteOutOfTheSharedFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "links cannot be given to another user here";
  const QString o = gruppenOrdner();
  const QString profil = dateiSchreiben(home + "/.profile", "PATH=/usr/bin\n");
  const QString geheim = dateiSchreiben(home + "/geheim.txt", "PRIVAT\n");
  verknuepfen(home + "/.bash_aliases", o + "/X-Letzte.txt", kKollege);  // dangling
  verknuepfen(profil, o + "/Zurirada.ini", kKollege);
  verknuepfen(geheim, o + "/TkInclude.txt", kKollege);
  verknuepfen(home, o + "/WordPost", kKollege);

  // Reads take the link for no file.
  EXPECT_FALSE(Ordnertor::lesbar(o + "/TkInclude.txt"));
  QFile f;
  EXPECT_FALSE(Ordnertor::lesenOeffnen(f, o + "/TkInclude.txt"));
  EXPECT_EQ(Ordnertor::lesenOeffnen(o + "/WordPost/geheim.txt"), -1);
  EXPECT_EQ(Profil::lesen(o + "/Zurirada.ini", "Allgemein", "PATH", "nichts"), "nichts");
  EXPECT_FALSE(Dateistand::lesen(o + "/TkInclude.txt").vorhanden());

  // Writes replace the link itself with a file of the user's, and never go through a link on the way.
  EXPECT_EQ(DateiSicherSchreiben(o + "/X-Letzte.txt", "Meier\r\n"), 0);
  EXPECT_TRUE(Profil::schreiben(o + "/Zurirada.ini", "UserJetzt_Kunden", "User", "ich"));
  EXPECT_TRUE(Profil::sichern());
  int systemFehler = 0;
  EXPECT_NE(DateiSicherSchreiben(o + "/WordPost/2026_00000_Meier.Doc", "Vorlage", &systemFehler), 0);
  EXPECT_EQ(systemFehler, ELOOP);
  EXPECT_EQ(DateiKopieren(geheim, o + "/WordPost/kopie.txt"), ELOOP);
  verknuepfen(home + "/.bash_login", o + "/Brief.Doc", kKollege);
  EXPECT_EQ(DateiKopieren(o + "/X-Letzte.txt", o + "/Brief.Doc"), EEXIST);

  EXPECT_TRUE(S_ISREG(lstatVon(o + "/X-Letzte.txt").st_mode));
  EXPECT_EQ(dateiLesen(o + "/X-Letzte.txt"), "Meier\r\n");
  EXPECT_TRUE(S_ISREG(lstatVon(o + "/Zurirada.ini").st_mode));
  EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({".profile", "geheim.txt"}));
  EXPECT_EQ(dateiLesen(profil), "PATH=/usr/bin\n");

  // The user's own link, and root's, lead where they point.
  const QString eigenes = dateiSchreiben(tempPfad("eigen/liste.txt"), "alt");
  verknuepfen(eigenes, o + "/Liste.txt", kIch);
  EXPECT_TRUE(Ordnertor::lesbar(o + "/Liste.txt"));
  EXPECT_EQ(DateiSicherSchreiben(o + "/Liste.txt", "neu"), 0);
  EXPECT_EQ(dateiLesen(eigenes), "neu");
  EXPECT_TRUE(S_ISLNK(lstatVon(o + "/Liste.txt").st_mode));
  verknuepfen(eigenes, o + "/Verwalter.txt", 0);
  EXPECT_EQ(Ordnertor::aufloesen(o + "/Verwalter.txt").pfad, eigenes);
}

TEST_F(OrdnertorTest, WhatTheProgramMakesInAGroupsFolderIsTheGroupsAndAMailTheUsersAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "files cannot be given to another group here";
  const QString o = gruppenOrdner();
  const mode_t vorher = ::umask(022);
  EXPECT_EQ(DateiSicherSchreiben(o + "/ZurIrada.ini", "[Allgemein]\r\n"), 0);
  Dateistand nurSelbst;
  nurSelbst.groesse = 0;
  nurSelbst.gruppe = ::getegid();
  nurSelbst.modus = 0600;
  SichererSchreiber mail(o + "/X-eMail-1.txt", QString(), nurSelbst);
  // Private from its first byte: a file being written that has a name is no colleague's to read either.
  for (const QString& offen : QDir(o).entryList({"X-eMail-1.txt.*"}, QDir::Files | QDir::Hidden))
    EXPECT_EQ(lstatVon(o + "/" + offen).st_mode & 0777, 0600u);
  mail.schreiben("chef@firma.de\r\n");
  EXPECT_EQ(mail.abschliessen(), 0);
  ::umask(vorher);

  const struct stat ini = lstatVon(o + "/ZurIrada.ini");
  EXPECT_EQ(ini.st_gid, Testbenutzer::kGruppe);
  EXPECT_EQ(ini.st_mode & 0777, 0664u);
  EXPECT_EQ(lstatVon(o + "/X-eMail-1.txt").st_mode & 0777, 0600u);

  // Elsewhere the umask alone decides, as ever.
  ::umask(022);
  EXPECT_EQ(DateiSicherSchreiben(tempPfad("privat.ini"), "x"), 0);
  ::umask(vorher);
  EXPECT_EQ(lstatVon(tempPfad("privat.ini")).st_mode & 0777, 0644u);
}

TEST_F(OrdnertorTest, TheWritersTemporaryFilesCarryAMarkOfTheirOwn) {
  const QByteArray datei = "kunden.dat";
  for (const char* name : {"kunden.dat.~kartulon~Gjwwep", "kunden.dat.~kartulon~abcdef", "kunden.dat.~kartulon~A1B2C3"})
    EXPECT_TRUE(Ordnertor::temporaerName(name, datei)) << name;
  for (const char* name : {"kunden.dat.Gjwwep", "kunden.dat.~kartulon~Gjwwe", "kunden.dat.~kartulon~Gjwwep1",
                           "andere.dat.~kartulon~Gjwwep", "kunden.dat.~kartulon~Gj.wep"})
    EXPECT_FALSE(Ordnertor::temporaerName(name, datei)) << name;

  // Every marked name of a killed save's file goes at the next save; a name without the mark stays, whatever it
  // looks like.
  const QString kunden = dateiSchreiben(programmOrdner() + "/kunden.dat", "alt");
  {
    // While it is written the new file has no name, or a marked one.
    SichererSchreiber offen(kunden);
    for (const QString& name : QDir(programmOrdner()).entryList({"kunden.dat.*"}, QDir::Files | QDir::Hidden))
      EXPECT_TRUE(Ordnertor::temporaerName(QFile::encodeName(name).constData(), datei)) << name.toStdString();
  }
  const timespec alt[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  for (const char* name : {"kunden.dat.~kartulon~Gjwwep", "kunden.dat.~kartulon~GJWWEP", "kunden.dat.Gjwwep",
                           "kunden.dat.BackUp", "kunden.dat.AltNeu"})
    ::utimensat(AT_FDCWD, QFile::encodeName(dateiSchreiben(programmOrdner() + "/" + name, "halb")).constData(), alt, 0);
  EXPECT_EQ(DateiSicherSchreiben(kunden, "neu"), 0);
  EXPECT_EQ(QDir(programmOrdner()).entryList({"kunden.dat*"}, QDir::Files | QDir::Hidden),
            QStringList({"kunden.dat", "kunden.dat.AltNeu", "kunden.dat.BackUp", "kunden.dat.Gjwwep"}));
}

// A colleague's own folder in the shared one (his, the group's to write, or his alone) is no safer than the
// shared folder itself: his links there lead nowhere, the user's and root's lead where they point.
TEST_F(OrdnertorTest, TheWalkTrustsOnlyTheUsersAndRootsLinksWhoeverOwnsTheFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "links cannot be given to another user here";
  const QString o = gruppenOrdner();
  const QString geheim = dateiSchreiben(home + "/geheim.txt", "PRIVAT\n");
  const QString eigenes = dateiSchreiben(tempPfad("eigen/liste.txt"), "meins\n");
  for (const mode_t modus : {mode_t(02775), mode_t(0755)}) {
    SCOPED_TRACE(std::to_string(modus));
    const QString k = o + "/Kollege" + QString::number(modus, 8);
    ASSERT_TRUE(QDir().mkpath(k));
    ASSERT_TRUE(Zuteilen(k, kKollege, Testbenutzer::kGruppe, modus));
    verknuepfen(geheim, k + "/kartulon.dat", kKollege);
    verknuepfen(home, k + "/Daten", kKollege);
    verknuepfen(eigenes, k + "/meins.txt", kIch);
    verknuepfen(eigenes, k + "/verwalter.txt", 0);

    EXPECT_FALSE(Ordnertor::lesbar(k + "/kartulon.dat"));
    EXPECT_FALSE(Ordnertor::lesbar(k + "/Daten/geheim.txt"));
    EXPECT_EQ(Ordnertor::aufloesen(k + "/Daten/geheim.txt").sperre, k + "/Daten");
    EXPECT_EQ(Ordnertor::aufloesen(k + "/meins.txt").pfad, eigenes);
    EXPECT_EQ(Ordnertor::aufloesen(k + "/verwalter.txt").pfad, eigenes);

    // The save replaces his link with a file of the user's; his private file stays as it was.
    EXPECT_EQ(DateiSicherSchreiben(k + "/kartulon.dat", "..Neu\r\n"), 0);
    EXPECT_TRUE(S_ISREG(lstatVon(k + "/kartulon.dat").st_mode));
    int systemFehler = 0;
    EXPECT_NE(DateiSicherSchreiben(k + "/Daten/geheim.txt", "x", &systemFehler), 0);
    EXPECT_EQ(systemFehler, ELOOP);
  }
  EXPECT_EQ(dateiLesen(geheim), "PRIVAT\n");
  EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"geheim.txt"}));

  // In a folder of the user's own that no one else may write, every link is one the user let stand.
  const QString meiner = tempPfad("meiner");
  ASSERT_TRUE(QDir().mkpath(meiner));
  ASSERT_TRUE(Zuteilen(meiner, kIch, kIch, 0755));
  verknuepfen(eigenes, meiner + "/liste.txt", kKollege);
  EXPECT_TRUE(Ordnertor::lesbar(meiner + "/liste.txt"));
}

// ".." goes back from where the walk stands (after a link, from its target, as the system does), never past a
// link in the way; a link's target that starts with "/" is walked from the root, judged all the same.
TEST_F(OrdnertorTest, DotsAndSlashesAreWalkedAsTheSystemWalksThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "links cannot be given to another user here";
  const QString o = gruppenOrdner();
  const QString b = tempPfad("b");
  dateiSchreiben(b + "/x/y/datei.txt", "y");
  dateiSchreiben(b + "/x/z.txt", "z");
  verknuepfen(b + "/x/y", o + "/absolut", kIch);
  verknuepfen("gemeinsam/../b/x/y", o + "/../relativ", kIch);
  verknuepfen(b + "/x/y", o + "/fremd", kKollege);
  dateiSchreiben(o + "/hier.txt", "hier");
  struct Fall {
    QString pfad;
    QString erwartet;  // the path it leads to; empty where a link is in the way
    bool da = true;    // a file is there
  };
  const Fall faelle[] = {
      {o + "/./hier.txt", o + "/hier.txt"},
      {o + "//absolut/datei.txt", b + "/x/y/datei.txt"},
      {o + "/absolut/../z.txt", b + "/x/z.txt"},
      {o + "/../relativ/../z.txt", b + "/x/z.txt"},
      {o + "/absolut/../../../" + QFileInfo(o).fileName() + "/hier.txt", o + "/hier.txt"},
      {o + "/absolut/../neu.txt", b + "/x/neu.txt", false},
      {"/../../.." + o + "/hier.txt", o + "/hier.txt"},
      {o + "/fremd/../z.txt", QString()},
      {o + "/fremd/../../" + QFileInfo(o).fileName() + "/hier.txt", QString()},
  };
  for (const Fall& f : faelle) {
    const Ordnertor::Weg weg = Ordnertor::aufloesen(f.pfad);
    if (f.erwartet.isEmpty()) {
      EXPECT_EQ(weg.sperre, o + "/fremd") << f.pfad.toStdString();
      EXPECT_FALSE(Ordnertor::lesbar(f.pfad)) << f.pfad.toStdString();
    } else {
      EXPECT_EQ(weg.pfad, QDir::cleanPath(f.erwartet)) << f.pfad.toStdString();
      EXPECT_EQ(Ordnertor::lesbar(f.pfad), f.da) << f.pfad.toStdString();
    }
  }
}

// A colleague who swaps a folder of the shared one for his link to the user's home after the writer has walked
// to it changes nothing: the new file, the rename, the journal and the backup stay in the folder walked.
TEST_F(OrdnertorTest, AFolderSwappedAfterTheWalkKeepsEveryStepInTheFolderWalked) {
  if (::geteuid() != 0) GTEST_SKIP() << "links cannot be given to another user here";
  const QString o = gruppenOrdner();
  const QString post = o + "/WordPost";
  const auto tauschen = [&](const QString& wohin) {
    ASSERT_EQ(::rename(QFile::encodeName(post).constData(), QFile::encodeName(wohin).constData()), 0);
    verknuepfen(home, post, kKollege);
  };
  const auto zurueck = [&](const QString& von) {
    ASSERT_EQ(::unlink(QFile::encodeName(post).constData()), 0);
    ASSERT_EQ(::rename(QFile::encodeName(von).constData(), QFile::encodeName(post).constData()), 0);
  };
  ASSERT_TRUE(QDir().mkpath(post));

  {
    // A new file, made by a rename.
    SichererSchreiber brief(post + "/2026_00000_Meier.Doc");
    brief.schreiben("Brief");
    tauschen(o + "/WordPost.1");
    EXPECT_EQ(brief.abschliessen(), 0);
    zurueck(o + "/WordPost.1");
  }
  EXPECT_EQ(dateiLesen(post + "/2026_00000_Meier.Doc"), "Brief");

  {
    // A file with a second name, rewritten in place behind its journal, with a backup copy kept.
    ASSERT_EQ(::link(QFile::encodeName(post + "/2026_00000_Meier.Doc").constData(),
                     QFile::encodeName(post + "/zweit.Doc").constData()),
              0);
    SichererSchreiber brief(post + "/2026_00000_Meier.Doc", post + "/Meier.BAK");
    ASSERT_TRUE(brief.imOrt());
    brief.sicherungBehalten();
    tauschen(o + "/WordPost.2");
    brief.schreiben("Neuer Brief");
    EXPECT_EQ(brief.abschliessen(), 0);
    zurueck(o + "/WordPost.2");
  }
  EXPECT_EQ(dateiLesen(post + "/zweit.Doc"), "Neuer Brief");
  EXPECT_EQ(dateiLesen(post + "/Meier.BAK"), "Brief");

  {
    // A file made by the gate itself.
    const Ordnertor::Ort ort = Ordnertor::finden(post + "/neu.txt");
    tauschen(o + "/WordPost.3");
    const int fd = Ordnertor::neuAnlegen(ort, O_WRONLY);
    ASSERT_GE(fd, 0);
    ::close(fd);
    zurueck(o + "/WordPost.3");
  }
  EXPECT_TRUE(QFileInfo::exists(post + "/neu.txt"));
  EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A settings file that a colleague gave a second name in the shared folder (the office's address file under
// "Zurirada.ini") is no settings file: nothing is read from it, nothing written into it, and a write puts a new
// file under the name. Where no one else may write the folder, the file is read and written as ever.
TEST_F(OrdnertorTest, ASettingsFileWithASecondNameInAnOpenFolderIsNone) {
  if (::geteuid() != 0) GTEST_SKIP() << "the shared folder needs root";
  const QString o = gruppenOrdner();
  const QByteArray adressen = "[Allgemein]\r\nUser=Meier\r\n..Adressen\r\n";
  const QString kunden = dateiSchreiben(o + "/kunden.dat", adressen);
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(o + "/Zurirada.ini").constData()), 0);
  EXPECT_EQ(Profil::lesen(o + "/Zurirada.ini", "Allgemein", "User", "niemand"), "niemand");
  EXPECT_TRUE(Profil::schreiben(o + "/Zurirada.ini", "UserJetzt_Kunden", "User", "ich"));
  EXPECT_TRUE(Profil::sichern());
  EXPECT_EQ(dateiLesen(kunden), adressen);
  EXPECT_EQ(lstatVon(kunden).st_nlink, 1u);
  EXPECT_EQ(dateiLesen(o + "/Zurirada.ini"), "[UserJetzt_Kunden]\r\nUser=ich\r\n");

  const QString eigen = tempPfad("eigen");
  ASSERT_TRUE(QDir().mkpath(eigen));
  ASSERT_TRUE(Zuteilen(eigen, kIch, kIch, 0755));
  const QString ini = dateiSchreiben(eigen + "/Kartulon.Ini", "[Allgemein]\r\nUser=Meier\r\n");
  ASSERT_EQ(::link(QFile::encodeName(ini).constData(), QFile::encodeName(eigen + "/Kopie.Ini").constData()), 0);
  EXPECT_EQ(Profil::lesen(ini, "Allgemein", "User", "niemand"), "Meier");
  EXPECT_TRUE(Profil::schreiben(ini, "Allgemein", "User", "Schulz"));
  EXPECT_TRUE(Profil::sichern());
  EXPECT_EQ(dateiLesen(eigen + "/Kopie.Ini"), "[Allgemein]\r\nUser=Schulz\r\n");
}

// A network share whose files all show one owner (the server's account) and every right: its folders are open,
// as they are no one's of the user's, yet its plain files load and save as ever, settings too.
TEST_F(OrdnertorTest, AShareWhoseFilesAllShowAnotherOwnerLoadsAndSavesAsEver) {
  if (!Testbenutzer::nichtMoeglich().isEmpty()) GTEST_SKIP() << Testbenutzer::nichtMoeglich().toStdString();
  const QString freigabe = tempPfad("freigabe");
  ASSERT_TRUE(QDir().mkpath(freigabe));
  FuerAlleLesbar durch(freigabe);
  ASSERT_TRUE(Zuteilen(freigabe, kKollege, kKollege, 0777));
  const QString kunden = dateiSchreiben(freigabe + "/kunden.dat", "..Kunden\r\n");
  const QString ini = dateiSchreiben(freigabe + "/Kartulon.Ini", "[Allgemein]\r\nUser=Meier\r\n");
  for (const QString& p : {kunden, ini}) ASSERT_TRUE(Zuteilen(p, kKollege, kKollege, 0666));

  AlsBenutzer ich(kIch, false);
  ASSERT_TRUE(ich.ok());
  EXPECT_TRUE(Ordnertor::lesbar(kunden));
  EXPECT_EQ(DateiSicherSchreiben(kunden, "..Kunden\r\nNeu\r\n"), 0);
  EXPECT_EQ(dateiLesen(kunden), "..Kunden\r\nNeu\r\n");
  EXPECT_EQ(Profil::lesen(ini, "Allgemein", "User", "niemand"), "Meier");
  EXPECT_TRUE(Profil::schreiben(ini, "Allgemein", "User", "Schulz"));
  EXPECT_TRUE(Profil::sichern());
  EXPECT_EQ(dateiLesen(ini), "[Allgemein]\r\nUser=Schulz\r\n");
}

// A pipe that a colleague holds open without writing, or a socket, under a name the program reads: every read
// through the gate takes it for no file at once, and nothing waits on it (a blocking read would hang the test).
TEST_F(OrdnertorTest, NothingButAPlainFileIsReadAndNothingWaits) {
  const QString o = gruppenOrdner();
  const QString pipe = o + "/ZurIrada.ini", sockel = o + "/Kartulon.Ini", ordner = o + "/vorlagen.ini";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
  // Held open for writing, as a colleague's program would: a read of it would wait for ever.
  const Ordnertor::Deskriptor schreiber(::open(QFile::encodeName(pipe).constData(), O_RDWR | O_CLOEXEC));
  ASSERT_GE(schreiber, 0);
  const Ordnertor::Deskriptor s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  struct sockaddr_un adresse {};
  adresse.sun_family = AF_UNIX;
  std::strncpy(adresse.sun_path, QFile::encodeName(sockel).constData(), sizeof adresse.sun_path - 1);
  ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
  QDir().mkpath(ordner);

  auto gelesen = std::async(std::launch::async, [&] {
    std::ostringstream befund;
    for (const auto& [name, fehler] :
         {std::pair{pipe, Ordnertor::kKeineDatei}, {sockel, Ordnertor::kKeineDatei}, {ordner, EISDIR}}) {
      const Ordnertor::Offen offen = Ordnertor::oeffnen(name);
      if (offen.da() || offen.fehler != fehler) befund << qPrintable(name) << ": " << offen.fehler << "; ";
      if (Ordnertor::lesbar(name)) befund << qPrintable(name) << " lesbar; ";
      if (Profil::lesen(name, "Allgemein", "User", "niemand") != "niemand") befund << qPrintable(name) << " gelesen; ";
      if (JournalEinspielen(name).art != Journalfund::Art::keiner) befund << qPrintable(name) << " Journal; ";
    }
    return befund.str();
  });
  ASSERT_EQ(gelesen.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "a read waits on the pipe";
  EXPECT_EQ(gelesen.get(), "");
  // Its journal is set aside as no journal, and never waited on either.
  dateiSchreiben(o + "/kunden.dat", "..Kunden\r\n");
  ASSERT_EQ(::mkfifo(QFile::encodeName(o + "/kunden.dat-journal").constData(), 0666), 0);
  const Ordnertor::Deskriptor j(::open(QFile::encodeName(o + "/kunden.dat-journal").constData(), O_RDWR | O_CLOEXEC));
  auto fund = std::async(std::launch::async, [&] { return JournalEinspielen(o + "/kunden.dat"); });
  ASSERT_EQ(fund.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the journal's look waits";
  const Journalfund f = fund.get();
  EXPECT_TRUE(f.fremd);
  EXPECT_EQ(dateiLesen(o + "/kunden.dat"), "..Kunden\r\n");
}

// No path is no file: never the folder the program was started in.
TEST_F(OrdnertorTest, AnEmptyPathIsNoPath) {
  const QString vorher = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(home));
  dateiSchreiben(home + "/da.txt", "da");
  EXPECT_FALSE(Ordnertor::finden(QString()).erreicht());
  EXPECT_FALSE(Ordnertor::lesbar(QString()));
  EXPECT_LT(Ordnertor::neuAnlegen(QString()), 0);
  EXPECT_NE(Ordnertor::entfernen(QString()), 0);
  EXPECT_NE(DateiSicherSchreiben(QString(), "x"), 0);
  EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"da.txt"});
  QDir::setCurrent(vorher);
}

// A name as long as the system takes saves as any other, by a rename and in place, and a save killed in place
// is put back: the writer's own names beside it (temporary files, the journal) are shortened where they would be
// longer than the system allows, and still its own.
TEST_F(OrdnertorTest, ANameAsLongAsTheSystemTakesSaves) {
  for (const int laenge : {200, 238, 239, 247, 248, 255}) {
    SCOPED_TRACE(laenge);
    const QString o = tempPfad(QStringLiteral("lang%1").arg(laenge));
    QDir().mkpath(o);
    const QString pfad = o + u'/' + QString(laenge - 4, u'k') + ".dat";
    ASSERT_EQ(DateiSicherSchreiben(pfad, "neu"), 0);
    EXPECT_EQ(dateiLesen(pfad), "neu");
    ASSERT_EQ(DateiSicherSchreiben(pfad, "neuer"), 0);
    EXPECT_EQ(dateiLesen(pfad), "neuer");
    // A second name: rewritten in place behind its journal, and killed there.
    ASSERT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(o + "/zweit.dat").constData()), 0);
    ASSERT_EQ(DateiSicherSchreiben(pfad, "im Ort"), 0);
    EXPECT_EQ(dateiLesen(o + "/zweit.dat"), "im Ort");
    ASSERT_TRUE(ImOrtAbgebrochen(pfad, "XX"));
    EXPECT_EQ(JournalEinspielen(pfad).art, Journalfund::Art::eingespielt);
    EXPECT_EQ(dateiLesen(pfad), "im Ort");
    // A temporary file a killed save left goes at the next save.
    QByteArray rest;
    const Ordnertor::Ordner ordner = Ordnertor::ordnerOeffnen(o);
    const int fd = Ordnertor::markiertAnlegen(ordner, QFile::encodeName(QFileInfo(pfad).fileName()), rest);
    ASSERT_GE(fd, 0);
    const struct timespec alt[2] = {{1, 0}, {1, 0}};
    ::futimens(fd, alt);
    ::close(fd);
    ASSERT_EQ(DateiSicherSchreiben(pfad, "zuletzt"), 0);
    EXPECT_EQ(QDir(o).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
  }
}

// ".." after a link goes to the parent of the folder the walk holds, as the system goes, never to whatever its name
// leads to by then: the user's own link ../kunden.dat in her Daten/Sub reads her file, though a colleague exchanges
// her Daten with his BDaten while the link is read.
TEST_F(OrdnertorTest, DotDotGoesToTheParentOfTheFolderHeldAsTheSystemGoes) {
  const QString o = tempPfad("hoch");
  for (const auto& [ordner, inhalt] : {std::pair{QStringLiteral("Daten"), QByteArray("ihre")},
                                       std::pair{QStringLiteral("BDaten"), QByteArray("seine")}}) {
    QDir().mkpath(o + u'/' + ordner + "/Sub");
    dateiSchreiben(o + u'/' + ordner + "/kunden.dat", inhalt);
    ASSERT_EQ(::symlink("../kunden.dat", QFile::encodeName(o + u'/' + ordner + "/Sub/lnk").constData()), 0);
  }
  bool getauscht = false;
  beimLinkLesen = [&] {
    getauscht = ::renameat2(AT_FDCWD, QFile::encodeName(o + "/Daten").constData(), AT_FDCWD,
                            QFile::encodeName(o + "/BDaten").constData(), RENAME_EXCHANGE) == 0;
  };
  const Ordnertor::Offen offen = Ordnertor::oeffnen(o + "/Daten/Sub/lnk");
  beimLinkLesen = nullptr;
  ASSERT_TRUE(getauscht);
  ASSERT_TRUE(offen.da()) << offen.fehler;
  char puffer[16] = {};
  EXPECT_EQ(QByteArray(puffer, static_cast<int>(::read(offen.fd, puffer, sizeof puffer))), "ihre");
}
