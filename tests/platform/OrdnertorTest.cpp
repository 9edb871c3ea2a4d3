// A program folder that a group shares: a colleague's link or file there must not lead the user's reads and
// writes out of it, and what the program makes there belongs to the group.
#include "platform/vb/IniDatei.h"
#include "platform/vb/Ordnertor.h"
#include "platform/vb/SicheresSchreiben.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  // need not be given away for that: the gate compares owners, and the test's own (root's) are the folder
  // owner's.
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

TEST_F(OrdnertorTest, ALinkInAFolderOthersMayWriteIsFollowedOnlyForTheUserOrTheFolderOwner) {
  Ordnertor::benutzerSetzen(kIch);
  struct Fall {
    mode_t ordnerModus;
    uid_t linkBesitzer;
    bool folgen;
  };
  const Fall faelle[] = {
      {S_IFDIR | 0755, kKollege, true},  // only its owner may write the folder: his links are his to make
      {S_IFDIR | 02775, kKollege, false}, {S_IFDIR | 0757, kKollege, false}, {S_IFDIR | 01777, kKollege, false},
      {S_IFDIR | 02775, kIch, true},      {S_IFDIR | 02775, 0, true},  // the folder's owner
  };
  for (const Fall& f : faelle) {
    struct stat link {
    }, ordner{};
    link.st_mode = S_IFLNK | 0777;
    link.st_uid = f.linkBesitzer;
    ordner.st_mode = f.ordnerModus;
    ordner.st_uid = 0;
    EXPECT_EQ(Ordnertor::folgen(link, ordner), f.folgen) << std::oct << f.ordnerModus << " " << f.linkBesitzer;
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

  // The user's own link, and the folder owner's, lead where they point.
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

  // Every ending of a killed save's file goes at the next save, a word-like one too; a user's file stays.
  const QString kunden = dateiSchreiben(programmOrdner() + "/kunden.dat", "alt");
  {
    // While it is written the new file has no name, or a marked one.
    SichererSchreiber offen(kunden);
    for (const QString& name : QDir(programmOrdner()).entryList({"kunden.dat.*"}, QDir::Files | QDir::Hidden))
      EXPECT_TRUE(Ordnertor::temporaerName(QFile::encodeName(name).constData(), datei)) << name.toStdString();
  }
  const timespec alt[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  for (const char* name : {"kunden.dat.~kartulon~Gjwwep", "kunden.dat.~kartulon~GJWWEP", "kunden.dat.Gjwwep"})
    ::utimensat(AT_FDCWD, QFile::encodeName(dateiSchreiben(programmOrdner() + "/" + name, "halb")).constData(), alt, 0);
  EXPECT_EQ(DateiSicherSchreiben(kunden, "neu"), 0);
  EXPECT_EQ(QDir(programmOrdner()).entryList({"kunden.dat*"}, QDir::Files | QDir::Hidden),
            QStringList({"kunden.dat", "kunden.dat.Gjwwep"}));
}
