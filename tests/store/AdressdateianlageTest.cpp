#include "store/Adressdateianlage.h"
#include "support/kern/TestUmgebung.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

class AdressdateianlageTest : public KartulonTest {
 protected:
  QString pfad() const { return tempPfad(QStringLiteral("daten/verein.dat")); }
  static QByteArray leer() { return QByteArray(23, '\t') + "\r\n"; }
};

TEST_F(AdressdateianlageTest, TheEmptyLineStartsANewFileOrFollowsTheLastLine) {
  struct Fall {
    const char* was;
    std::optional<QByteArray> vorher;
    QByteArray nachher;
  };
  const Fall faelle[] = {
      {"no file", std::nullopt, leer()},
      {"an empty file", QByteArray(), leer()},
      {"a last line with its end", "..Verein\r\nR\tVogel\t\r\n", "..Verein\r\nR\tVogel\t\r\n" + leer()},
      {"a last line without one", "..Verein\r\nR\tVogel\t", "..Verein\r\nR\tVogel\t\r\n" + leer()},
      {"a line end of CR alone", "..Verein\r", "..Verein\r" + leer()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    QFile::remove(pfad());
    QDir().mkpath(tempPfad(QStringLiteral("daten")));
    if (f.vorher) dateiSchreiben(pfad(), *f.vorher);
    EXPECT_EQ(LeereZeileAnhaengen(Ordnertor::finden(pfad())), 0);
    EXPECT_EQ(dateiLesen(pfad()), f.nachher);
  }
}

// Another copy of the program holds the file's lock while it writes: the line waits for it, and goes into the file
// that has the name when the lock is free, after what was written.
TEST_F(AdressdateianlageTest, TheLineWaitsForTheWriterThatHoldsTheFile) {
  struct Fall {
    const char* was;
    std::function<void(int fd)> schreiben;  // what the writer does while it holds the lock on the open file
    QByteArray nachher;
    QByteArray alteDatei;  // what the file the writer held has afterwards
  };
  const QString neu = tempPfad(QStringLiteral("daten/neu.tmp"));
  const Fall faelle[] = {
      {"rewritten in place", [](int fd) { ASSERT_EQ(::pwrite(fd, "R\tVogel\t\r\n", 10, 10), 10); },
       "..Verein\r\nR\tVogel\t\r\n" + leer(), "..Verein\r\nR\tVogel\t\r\n" + leer()},
      {"replaced by a new file under its name",
       [&](int) {
         dateiSchreiben(neu, "..Neu\r\n");
         ASSERT_EQ(std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(pfad()).constData()), 0);
       },
       "..Neu\r\n" + leer(), "..Verein\r\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    dateiSchreiben(pfad(), "..Verein\r\n");
    const int fd = ::open(QFile::encodeName(pfad()).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::thread schreiber([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      f.schreiben(fd);
      ::flock(fd, LOCK_UN);
    });
    EXPECT_EQ(LeereZeileAnhaengen(Ordnertor::finden(pfad())), 0);
    schreiber.join();
    EXPECT_EQ(dateiLesen(pfad()), f.nachher);
    QByteArray alt(200, '\0');
    alt.truncate(::pread(fd, alt.data(), alt.size(), 0));
    EXPECT_EQ(alt, f.alteDatei);
    ::close(fd);
  }
}

// A journal beside the file while another user holds its reservation: his save may still rewrite the file in place
// on his machine, where this one's lock does not reach. Nothing is appended, and his journal stays.
TEST_F(AdressdateianlageTest, NothingIsAppendedWhileAnotherUsersSaveMayRewriteTheFile) {
  dateiSchreiben(pfad(), "..Verein\r\n");
  const QString journal = dateiSchreiben(pfad() + QStringLiteral("-journal"), "halb");
  EXPECT_EQ(LeereZeileAnhaengen(Ordnertor::finden(pfad()), false), EBUSY);
  EXPECT_EQ(dateiLesen(pfad()), "..Verein\r\n");
  EXPECT_EQ(dateiLesen(journal), "halb");
}
