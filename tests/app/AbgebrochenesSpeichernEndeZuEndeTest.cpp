// The real program killed while it rewrites a large address file in place (the file has a second name): the
// next start puts the old addresses back and says so; a letter typed then and the close save them with
// exactly that one edit.
#include "EndeZuEnde.h"
#include "support/kern/Adressgenerator.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <csignal>

namespace {

QByteArray anfang(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.read(65536) : QByteArray();
}

// The lines of the file in which its bytes differ from the old ones; -1 when it has not as many lines.
int andereZeilen(const QByteArray& alt, const QByteArray& jetzt) {
  const QList<QByteArray> a = alt.split('\n'), j = jetzt.split('\n');
  if (a.size() != j.size()) return -1;
  int n = 0;
  for (qsizetype i = 0; i < a.size(); ++i) n += a[i] != j[i];
  return n;
}

}  // namespace

TEST_F(EndeZuEndeTest, ASaveKilledInPlaceIsUndoneAtTheNextStartAndTheNextSaveKeepsEveryAddress) {
  einstellungenSchreiben();
  const QString datei = programmOrdner() + QStringLiteral("/kartulon.dat");
  const QString fehler = AdressenErzeugen(32000, datei);
  ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
  const QString zweit = programmOrdner() + QStringLiteral("/zweitname.dat");
  ASSERT_EQ(::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweit).constData()), 0);
  const QByteArray alt = dateiLesen(datei);
  const QString journal = datei + QStringLiteral("-journal");

  // A letter in the first record, the close, and a kill as soon as the file's first bytes change: the file is
  // then a mixture of the old and the new version. A kill that came too late (the save was done) is tried again.
  bool gemischt = false;
  for (int versuch = 0; versuch < 5 && !gemischt; ++versuch) {
    QProcess erster;
    const Aufraeumen aufraeumen{erster};
    ASSERT_TRUE(programmStarten(erster));
    const QString fenster = fensterWarten(erster, QStringLiteral("Testadressen"));
    ASSERT_FALSE(fenster.isEmpty()) << "the main window did not appear: "
                                    << erster.readAllStandardError().toStdString();
    tastenAn(fenster, {QStringLiteral("Tab"), QStringLiteral("x")});
    ASSERT_TRUE(fensterSchliessen(erster, fenster));
    QElapsedTimer uhr;
    uhr.start();
    while (anfang(datei) == alt.left(65536) && uhr.elapsed() < 30000) {
    }
    ::kill(static_cast<pid_t>(erster.processId()), SIGKILL);
    erster.waitForFinished();
    // Neither the old version nor a whole new one (the old with one record changed).
    const int anders = andereZeilen(alt, dateiLesen(datei));
    gemischt = anders < 0 || anders > 1;
    if (!gemischt) {
      // Back to the old addresses through the same file, so that both names stay one file.
      QFile f(datei);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.write(alt);
      f.resize(alt.size());
      // A journal of a kill after the file was written would undo that too.
      QFile::remove(journal);
    }
  }
  ASSERT_TRUE(gemischt) << "no kill fell into the rewrite";

  // The next start says that the last save was interrupted and the old state is back.
  ASSERT_TRUE(programmStarten(kartulon));
  const QString meldung = warten(QStringLiteral("^Kartulon$"));
  ASSERT_FALSE(meldung.isEmpty()) << "no message at the start: " << fensterListe(kartulon).toStdString();
  EXPECT_EQ(dateiLesen(datei), alt);
  tastenAn(meldung, {QStringLiteral("Return")});
  const QString fenster = warten(QStringLiteral("Testadressen"));
  ASSERT_FALSE(fenster.isEmpty()) << "the main window did not appear: " << fensterListe(kartulon).toStdString();
  tastenAn(fenster, {QStringLiteral("Tab"), QStringLiteral("z")});
  ASSERT_TRUE(fensterSchliessen(kartulon, fenster));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
  EXPECT_EQ(kartulon.exitCode(), 0);

  // Every old address is there, and exactly one has the letter (and the day of its change).
  const QStringList vorher = QString::fromLatin1(alt).split(QStringLiteral("\r\n"));
  const QStringList nachher = QString::fromLatin1(dateiLesen(datei)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(nachher.size(), vorher.size());
  int geaendert = 0;
  for (qsizetype i = 0; i < vorher.size(); ++i) {
    if (nachher[i] == vorher[i]) continue;
    ++geaendert;
    Felder a = FelderAusZeile(vorher[i]), n = FelderAusZeile(nachher[i]);
    EXPECT_EQ(n[16], QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    bool mitBuchstabe = false;
    for (qsizetype k = 0; k < n[2].size(); ++k)
      if (n[2][k] == u'z' && QString(n[2]).remove(k, 1) == a[2]) mitBuchstabe = true;
    EXPECT_TRUE(mitBuchstabe) << a[2].toStdString() << " -> " << n[2].toStdString();
    n[2] = a[2];
    n[16] = a[16];
    EXPECT_EQ(n, a);
  }
  EXPECT_EQ(geaendert, 1);
  EXPECT_FALSE(QFile::exists(journal));
  EXPECT_EQ(dateiLesen(zweit), dateiLesen(datei));
}
