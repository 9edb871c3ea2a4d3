// The save of the open address file where the file system fails it as network shares do: a sync that
// reports a write failed in the background (a full share), a share that takes bytes only in order, a close
// that fails; and a save that runs out of memory. By a rename and in place (a file with a second name).
#include "platform/datei/Dateirechte.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Laufzeitfehler.h"
#include "store/OffeneAdressdatei.h"
#include "support/kern/TestUmgebung.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <new>
#include <thread>

// tests/helfer/Schreibstoerung.cpp, linked into this program.
extern "C" void SchreibstoerungSetzen(const char* art, const char* pfad);

namespace {
// The allocation that fails: the n-th call of operator new from when it is set (0: none). Only the
// program's own: Qt's objects do not survive a failed allocation in their constructors.
std::atomic<int> bisFehler{0};
bool ausQt(const void* aufrufer) {
  Dl_info info{};
  return ::dladdr(aufrufer, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, "libQt6");
}
// Every form of operator new takes its memory here and every operator delete gives it back with free, so
// that no memory of one allocator reaches the other (std::stable_sort's buffer comes from the nothrow
// form and goes back through the plain delete; the sanitizers' own operators would take it for a
// mismatch). nullptr when the allocation is to fail.
void* zuteilen(std::size_t n, std::size_t ausrichtung, const void* aufrufer) noexcept {
  if (bisFehler.load(std::memory_order_relaxed) > 0 && !ausQt(aufrufer) && bisFehler.fetch_sub(1) == 1) return nullptr;
  if (n == 0) n = 1;
  if (ausrichtung <= alignof(std::max_align_t)) return std::malloc(n);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(ausrichtung, (n + ausrichtung - 1) / ausrichtung * ausrichtung);
}
void* zuteilenOderWerfen(std::size_t n, std::size_t ausrichtung, const void* aufrufer) {
  if (void* p = zuteilen(n, ausrichtung, aufrufer)) return p;
  throw std::bad_alloc();
}
constexpr std::size_t kEinfach = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t n) { return zuteilenOderWerfen(n, kEinfach, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return zuteilenOderWerfen(n, kEinfach, __builtin_return_address(0)); }
void* operator new(std::size_t n, std::align_val_t a) {
  return zuteilenOderWerfen(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return zuteilenOderWerfen(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return zuteilen(n, kEinfach, __builtin_return_address(0));
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return zuteilen(n, kEinfach, __builtin_return_address(0));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return zuteilen(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return zuteilen(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class AdressdateiAufFreigabeTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    QDir().mkpath(ordner());
    // 1.2 MB: many pieces, encoded ahead on a thread of their own.
    for (int i = 0; i < 6000; ++i)
      alteSaetze << QStringLiteral("Nachname %1\tVorname\tStrasse %1\t%2\t").arg(i).arg(QString(150, u'x'));
    neueSaetze = alteSaetze;
    neueSaetze[0].prepend(QStringLiteral("Neu "));
    alt = AdressdateiBauen(QStringLiteral("..Privat"), alteSaetze);
    neu = AdressdateiBauen(QStringLiteral("..Privat"), neueSaetze);
  }
  void TearDown() override {
    SchreibstoerungSetzen(nullptr, nullptr);
    bisFehler = 0;
    KartulonTest::TearDown();
  }
  QString ordner() const { return programmOrdner() + QStringLiteral("/daten"); }
  QString pfad() const { return ordner() + QStringLiteral("/kunden.dat"); }
  // The old file, with a second name where it is to be rewritten in place.
  void alteDatei(bool imOrt) {
    // A full share fails the sync of the old bytes put back as well: their journal stays beside the file.
    for (const char* n : {"/zweit.dat", "/kunden.dat-journal", "/kunden.dat"})
      QFile::remove(ordner() + QLatin1String(n));
    dateiSchreiben(pfad(), alt);
    if (imOrt) {
      ASSERT_EQ(::link(QFile::encodeName(pfad()).constData(),
                       QFile::encodeName(ordner() + QStringLiteral("/zweit.dat")).constData()),
                0);
    }
  }
  Speicherauftrag auftrag() const {
    Speicherauftrag a;
    a.pfad = pfad();
    a.name = QStringLiteral("kunden.dat");
    a.kopf = QStringLiteral("Privat");
    a.standardBeschreibung = QStringLiteral("Kunden");
    a.zeilen = neueSaetze;
    a.iniDatei = programmOrdner() + QStringLiteral("/Kartulon.Ini");
    a.abschnitt = QStringLiteral("kunden.dat");
    return a;
  }
  // Whatever is in the folder besides the file, its second name, and the backup copy or the journal of the
  // old bytes that a failed save keeps.
  QStringList reste() const {
    QStringList r = QDir(ordner()).entryList(QDir::Files | QDir::Hidden);
    for (const char* n : {"kunden.dat", "zweit.dat", "kunden.BAK", "kunden.dat-journal"})
      r.removeAll(QString::fromLatin1(n));
    return r;
  }
  QStringList alteSaetze, neueSaetze;
  QByteArray alt, neu;
};

TEST_F(AdressdateiAufFreigabeTest, TheNewBytesTakeTheOldOnesPlaceOnlyWhenWriteSyncAndCloseWorked) {
  struct Fall {
    const char* art;
    bool gespeichert;
    QString grund;  // a part of the reason given
  };
  const Fall faelle[] = {
      // A full share reports a write it failed in the background at the sync only.
      {"sync", false, QStringLiteral("Kein Speicherplatz")},
      // A share without a write cache takes every byte where the last one ended, and nothing else.
      {"folge", true, QString()},
      {"schliessen", false, Dateirechte::systemGrund(EIO)},
  };
  for (const Fall& f : faelle) {
    // By a rename (the new file without a name while it is written, or, as on sshfs, under a marked name), and in
    // place.
    for (const int weg : {0, 1, 2}) {
      const bool imOrt = weg == 2;
      const std::string art = std::string(f.art) + (weg == 1 ? "+ohneTmpfile" : "");
      SCOPED_TRACE(testing::Message() << art << (imOrt ? ", in place" : ", by a rename"));
      alteDatei(imOrt);
      OffeneAdressdatei datei;
      SchreibstoerungSetzen(art.c_str(), QFile::encodeName(pfad()).constData());
      const Speicherergebnis ergebnis = datei.speichern(auftrag());
      SchreibstoerungSetzen(nullptr, nullptr);
      EXPECT_EQ(ergebnis.gespeichert, f.gespeichert) << datei.speicherFehler.toStdString();
      if (f.gespeichert) {
        EXPECT_TRUE(dateiLesen(pfad()) == neu);
      } else {
        EXPECT_NE(ergebnis.nummer, 0);
        EXPECT_TRUE(ergebnis.grund.contains(f.grund)) << ergebnis.grund.toStdString();
        EXPECT_TRUE(datei.speicherFehler.contains(f.grund)) << datei.speicherFehler.toStdString();
        EXPECT_TRUE(dateiLesen(pfad()) == alt);
      }
      // In place, the second name still names the file.
      if (imOrt) {
        EXPECT_EQ(Dateistand::lesen(ordner() + QStringLiteral("/zweit.dat")).inode, Dateistand::lesen(pfad()).inode);
      }
      EXPECT_EQ(reste(), QStringList());
    }
  }
}

// A folder that cannot be synced after the rename: the file holds the new version, which the message says once,
// with the request to save again, never that the file could not be saved. The next save takes the file as its own.
TEST_F(AdressdateiAufFreigabeTest, AFolderNotSyncedAfterTheRenameIsSaidOnceAsItIs) {
  alteDatei(false);
  OffeneAdressdatei datei;
  SchreibstoerungSetzen("ordnersync", QFile::encodeName(pfad()).constData());
  const Speicherergebnis ergebnis = datei.speichern(auftrag());
  SchreibstoerungSetzen(nullptr, nullptr);
  EXPECT_FALSE(ergebnis.gespeichert);
  EXPECT_TRUE(ergebnis.ungesichert);
  EXPECT_TRUE(dateiLesen(pfad()) == neu);
  EXPECT_TRUE(datei.speicherFehler.contains(QString::fromUtf16(u"hält den neuen Stand")))
      << datei.speicherFehler.toStdString();
  EXPECT_TRUE(datei.speicherFehler.contains(QStringLiteral("Bitte speichern Sie noch einmal")));
  EXPECT_FALSE(datei.speicherFehler.contains(QStringLiteral("nicht gespeichert werden")))
      << datei.speicherFehler.toStdString();
  bool gefragt = false;
  Speicherauftrag nochmal = auftrag();
  nochmal.geaendertUeberschreiben = [&](const QString&) { return gefragt = true; };
  EXPECT_TRUE(datei.speichern(nochmal).gespeichert);
  EXPECT_FALSE(gefragt);
  EXPECT_EQ(reste(), QStringList());
}

// Whichever allocation of the save fails, it ends: saved whole, or failed with the old file as it was and a
// reason; never a hang nor an exception to the caller.
TEST_F(AdressdateiAufFreigabeTest, ASaveThatRunsOutOfMemoryEndsAsAFailedSave) {
  int fehlgeschlagen = 0;
  for (const bool imOrt : {false, true}) {
    for (int n = 1; n <= 30; ++n) {
      SCOPED_TRACE(testing::Message() << "allocation " << n << (imOrt ? ", in place" : ", by a rename"));
      alteDatei(imOrt);
      OffeneAdressdatei datei;
      std::promise<Speicherergebnis> fertig;
      std::future<Speicherergebnis> ergebnis = fertig.get_future();
      const Speicherauftrag a = auftrag();
      std::thread speichern([&] {
        bisFehler = n;
        try {
          Speicherergebnis e = datei.speichern(a);
          bisFehler = 0;
          fertig.set_value(std::move(e));
        } catch (...) {
          bisFehler = 0;
          fertig.set_exception(std::current_exception());
        }
      });
      if (ergebnis.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::cerr << "the save with allocation " << n << " failing hangs" << std::endl;
        std::_Exit(1);
      }
      speichern.join();
      Speicherergebnis e;
      ASSERT_NO_THROW(e = ergebnis.get());
      if (e.gespeichert) {
        EXPECT_TRUE(dateiLesen(pfad()) == neu);
        continue;
      }
      ++fehlgeschlagen;
      EXPECT_NE(e.nummer, 0);
      EXPECT_FALSE(datei.speicherFehler.isEmpty());
      EXPECT_TRUE(dateiLesen(pfad()) == alt);
      EXPECT_EQ(reste(), QStringList());
    }
  }
  // The failing allocations were the save's own.
  EXPECT_GT(fehlgeschlagen, 0);
}

}  // namespace
