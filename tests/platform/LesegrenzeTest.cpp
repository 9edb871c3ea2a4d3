#include "platform/datei/Ordnertor.h"
#include "platform/vb/Lesegrenze.h"
#include "support/kern/TestUmgebung.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <thread>

class LesegrenzeTest : public KartulonTest {
 protected:
  // The file at the path, made with the size: its bytes written (a repeated letter), or sparse.
  QString datei(const QString& name, qint64 groesse, bool duenn) {
    const QString pfad = tempPfad(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    if (duenn)
      EXPECT_TRUE(f.resize(groesse));
    else
      EXPECT_EQ(f.write(QByteArray(groesse, 'x')), groesse);
    return pfad;
  }
  qsizetype boxen() {
    qsizetype n = 0;
    for (const auto& r : dialoge().requests()) n += r.kind == "msgbox";
    return n;
  }
};

TEST_F(LesegrenzeTest, AFileUpToTheLimitIsReadWholeABiggerOneNotAtAll) {
  constexpr qint64 kGrenze = Lesegrenze::kHoechstens;
  struct Fall {
    const char* name;
    qint64 groesse;
    bool duenn;
    Lesegrenze::Gelesen erwartet;
  };
  const Fall faelle[] = {
      {"leer", 0, false, Lesegrenze::Gelesen::ganz},
      {"klein", 100, false, Lesegrenze::Gelesen::ganz},
      {"genau", kGrenze, false, Lesegrenze::Gelesen::ganz},
      {"ein Byte mehr", kGrenze + 1, false, Lesegrenze::Gelesen::zuGross},
      {"20 GB, duenn", qint64{20} << 30, true, Lesegrenze::Gelesen::zuGross},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QFile q(datei(QString::fromUtf8(f.name), f.groesse, f.duenn));
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    QByteArray bytes("alt");
    errno = 0;
    EXPECT_EQ(Lesegrenze::lesen(q, bytes), f.erwartet);
    if (f.erwartet == Lesegrenze::Gelesen::ganz) {
      EXPECT_EQ(bytes, QByteArray(f.groesse, 'x'));
    } else {
      EXPECT_TRUE(bytes.isEmpty());
      EXPECT_EQ(errno, EFBIG);
    }
  }
  // Nobody was told: the caller did not ask for it.
  EXPECT_EQ(boxen(), 0);
}

// A file whose size says nothing (it grows while it is read, or is a pipe) is cut off one byte past the limit.
TEST_F(LesegrenzeTest, WhatGrowsPastTheLimitWhileItIsReadIsTooBig) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  std::thread schreiber([fd = rohr[1]] {
    const QByteArray bytes(Lesegrenze::kHoechstens + 1, 'x');
    for (qsizetype geschrieben = 0; geschrieben < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.constData() + geschrieben, static_cast<size_t>(bytes.size() - geschrieben));
      if (n <= 0) break;
      geschrieben += n;
    }
    ::close(fd);
  });
  QByteArray bytes;
  EXPECT_EQ(Lesegrenze::lesen(rohr[0], bytes), Lesegrenze::Gelesen::zuGross);
  EXPECT_TRUE(bytes.isEmpty());
  schreiber.join();
  ::close(rohr[0]);
}

// Opened through the gate, as the program opens such files: the QFile knows no name of its own then.
TEST_F(LesegrenzeTest, AFileTooBigIsNamedOncePerRun) {
  const QString gross = datei("Kartulon.Ini", qint64{20} << 30, true);
  const QString anderer = datei("Masken.Ini", Lesegrenze::kHoechstens + 1, true);
  for (int i = 0; i < 3; ++i) {
    for (const QString& pfad : {gross, anderer}) {
      QFile q;
      ASSERT_TRUE(Ordnertor::lesenOeffnen(q, pfad));
      QByteArray bytes;
      EXPECT_EQ(Lesegrenze::lesen(q, bytes, pfad), Lesegrenze::Gelesen::zuGross);
    }
  }
  const auto& r = dialoge().requests();
  ASSERT_EQ(boxen(), 2);
  EXPECT_EQ(r[0].text, QString::fromUtf16(u"Die Datei »") + gross +
                           QString::fromUtf16(u"« ist zu groß (mehr als 8 MB) und wird nicht gelesen."));
  EXPECT_TRUE(r[1].text.contains(QString::fromUtf16(u"»") + anderer + QString::fromUtf16(u"«")));
}
