// The lock of a change of a shared file that reaches every computer of a share: a file beside it that only one copy
// can make, removed by its maker.
#include "platform/datei/SicheresSchreiben.h"
#include "platform/datei/Sperrdatei.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Oeffnungswache.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <optional>

class SperrdateiTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    vorher_ = sperrzeiten();
  }
  void TearDown() override {
    sperrzeiten() = vorher_;
    KartulonTest::TearDown();
  }
  QString datei() const { return programmOrdner() + QStringLiteral("/ZurIrada.ini"); }
  QString sperre() const { return datei() + QStringLiteral(".sperre"); }
  // What stands in the folder beside the file.
  QStringList imOrdner() const {
    return QDir(programmOrdner()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  }

 private:
  Sperrzeiten vorher_;
};

// Held while the object lives: a file beside the changed one's name, holding a random sign of this holder's (each
// holder another); gone afterwards, and nothing else made.
TEST_F(SperrdateiTest, HeldWhileItLivesAndGoneAfter) {
  QByteArray erstes;
  for (int mal = 0; mal < 2; ++mal) {
    const Sperrdatei s(datei());
    ASSERT_TRUE(s.gehalten());
    const QByteArray zeichen = dateiLesen(sperre());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\n$")).match(QString::fromLatin1(zeichen)).hasMatch())
        << zeichen.toStdString();
    EXPECT_NE(zeichen, erstes);
    erstes = zeichen;
    EXPECT_EQ(imOrdner(), QStringList{QStringLiteral("ZurIrada.ini.sperre")});
  }
  EXPECT_TRUE(imOrdner().isEmpty());
}

// Another copy's lock is waited for, never removed under it, as long as the locks that stand there change (one
// copy's change after another's); once the name is free, this copy takes its own.
TEST_F(SperrdateiTest, AnotherCopysLockIsWaitedFor) {
  sperrzeiten().verwaistMs = 200;
  dateiSchreiben(sperre(), "0\n");
  // At each look of this copy's at the lock, another copy holds the next one (a new file under the name), for longer
  // in all than a lock may stand unchanged; the twelfth look finds it gone.
  int blicke = 0;
  bool entfernt = false;  // a lock of the others' was gone before they removed it
  std::optional<Oeffnungswache> wache;
  wache.emplace(programmOrdner(), ::getpid(), [&](const QString& pfad) {
    if (pfad != sperre()) return true;
    if (dateiLesen(sperre()) != QByteArray::number(blicke) + '\n') entfernt = true;
    ++blicke;
    const QString neu = dateiSchreiben(tempPfad(QStringLiteral("naechste")), QByteArray::number(blicke) + '\n');
    if (blicke < 12) return ::rename(QFile::encodeName(neu).constData(), QFile::encodeName(sperre()).constData()) == 0;
    QFile::remove(sperre());
    return false;
  });
  if (!wache->haelt()) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
  {
    const Sperrdatei s(datei());
    wache.reset();
    EXPECT_TRUE(s.gehalten());
    EXPECT_EQ(blicke, 12);
    EXPECT_FALSE(entfernt);
  }
  EXPECT_FALSE(QFile::exists(sperre()));
}

// A lock that stands unchanged for verwaistMs was left by a program killed while it held it: it goes, and this copy
// takes its own. A link or a folder under the name is no lock of the program's either: it goes the same way.
TEST_F(SperrdateiTest, ALockLeftByAKilledProgramIsTakenOver) {
  sperrzeiten().verwaistMs = 300;
  struct Fall {
    const char* was;
    std::function<bool()> liegen;
  };
  const Fall faelle[] = {
      {"a lock", [&] { return QFile::exists(dateiSchreiben(sperre(), "0123456789abcdef0123456789abcdef\n")); }},
      {"an empty one (killed before its sign)", [&] { return QFile::exists(dateiSchreiben(sperre(), "")); }},
      {"a dangling link", [&] { return QFile::link(tempPfad(QStringLiteral("nirgends")), sperre()); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    ASSERT_TRUE(f.liegen());
    QElapsedTimer uhr;
    uhr.start();
    {
      const Sperrdatei s(datei());
      EXPECT_TRUE(s.gehalten());
      EXPECT_GE(uhr.elapsed(), 300);
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\n$"))
                      .match(QString::fromLatin1(dateiLesen(sperre())))
                      .hasMatch());
    }
    EXPECT_TRUE(imOrdner().isEmpty());
  }
}

// A copy that waited longer than a lock may stand took this one's for a killed program's and holds its own now: the
// end of this one leaves it.
TEST_F(SperrdateiTest, OnlyItsOwnLockIsRemoved) {
  {
    const Sperrdatei s(datei());
    ASSERT_TRUE(s.gehalten());
    dateiSchreiben(sperre(), "fedcba9876543210fedcba9876543210\n");
  }
  EXPECT_EQ(dateiLesen(sperre()), "fedcba9876543210fedcba9876543210\n");
}

// Where no lock can be made (the folder is missing, or the user may not make files in it), the change goes on at
// once without one.
TEST_F(SperrdateiTest, WhereNoneCanBeMadeTheChangeGoesOnWithout) {
  {
    const Sperrdatei s(programmOrdner() + QStringLiteral("/fehlt/ZurIrada.ini"));
    EXPECT_FALSE(s.gehalten());
  }
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  ASSERT_EQ(::chmod(QFile::encodeName(tempPfad(QString())).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(programmOrdner()).constData(), 0755), 0);
  QElapsedTimer uhr;
  uhr.start();
  {
    AlsBenutzer zweiter(Testbenutzer::kZweiter, true);
    ASSERT_TRUE(zweiter.ok());
    const Sperrdatei s(datei());
    EXPECT_FALSE(s.gehalten());
  }
  EXPECT_LT(uhr.elapsed(), sperrzeiten().verwaistMs);
  EXPECT_TRUE(imOrdner().isEmpty());
}

// Its holder makes sure before each step that the lock stands well inside the while another copy waits for it: after
// a pause longer than a third of that (its computer slept), a lock still its own is renewed with a new sign (a waiting
// copy sees it change); one that another copy took meanwhile for a killed program's is taken anew once that one goes.
TEST_F(SperrdateiTest, AHolderThatStoodStillRenewsItsLockOrTakesItAnew) {
  sperrzeiten().verwaistMs = 300;
  Sperrdatei s(datei());
  ASSERT_TRUE(s.gehalten());
  const QByteArray erstes = dateiLesen(sperre());
  EXPECT_EQ(s.frischHalten(), Sperrdatei::Frische::gilt);
  EXPECT_EQ(dateiLesen(sperre()), erstes) << "renewed without a pause";
  schreiberUhrVorlauf() += 200;
  EXPECT_EQ(s.frischHalten(), Sperrdatei::Frische::gilt);
  const QByteArray zweites = dateiLesen(sperre());
  EXPECT_NE(zweites, erstes) << "not renewed after a pause";
  schreiberUhrVorlauf() += 200;
  ASSERT_TRUE(QFile::remove(sperre()));
  dateiSchreiben(sperre(), "fedcba9876543210fedcba9876543210\n");
  EXPECT_EQ(s.frischHalten(), Sperrdatei::Frische::neuGenommen);
  const QByteArray drittes = dateiLesen(sperre());
  EXPECT_NE(drittes, "fedcba9876543210fedcba9876543210\n");
  EXPECT_NE(drittes, zweites);
  EXPECT_TRUE(s.gehalten());
}
