#include "platform/datei/Dateirechte.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <limits.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>

class DateirechteTest : public KartulonTest {
 protected:
  void TearDown() override {
    Dateirechte::ohneVorrecht(false);
    QFile::setPermissions(tempPfad("ordner"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    KartulonTest::TearDown();
  }
};

// The bits alone decide with the switch for tests; the real check agrees wherever the tests do not run
// as root (root may write everything that is not marked otherwise).
TEST_F(DateirechteTest, AFileCanBeReplacedOnlyWhenItAndItsFolderMayBeWritten) {
  const auto nurLesen = QFile::ReadOwner | QFile::ReadOther;
  const auto ordnerNurLesen = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
  const struct {
    const char* fall;
    const char* datei;  // relative to the temporary folder
    bool ordnerGesperrt, dateiGesperrt;
    int fehler;
    bool imOrdner;
    const char* grund;
  } faelle[] = {
      {"writable", "ordner/a.dat", false, false, 0, false, ""},
      {"missing file in a writable folder", "ordner/neu.dat", false, false, 0, false, ""},
      {"folder without write bits", "ordner/a.dat", true, false, EACCES, true, "keine Schreibrechte für den Ordner"},
      {"file without write bits", "ordner/a.dat", false, true, EACCES, false, "keine Schreibrechte für die Datei"},
      {"folder is a file", "ordner/a.dat/x.dat", false, false, ENOTDIR, true, "kein Ordner"},
      {"folder is missing", "fehlt/x.dat", false, false, ENOENT, true, "nicht vorhanden"},
  };
  for (bool bitsAllein : {true, false}) {
    if (!bitsAllein && ::geteuid() == 0) continue;
    Dateirechte::ohneVorrecht(bitsAllein);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.fall) + (bitsAllein ? " (bits)" : " (real)"));
      const QString datei = dateiSchreiben(tempPfad("ordner/a.dat"), "x");
      QFile::setPermissions(datei, f.dateiGesperrt ? nurLesen : QFile::ReadOwner | QFile::WriteOwner);
      if (f.ordnerGesperrt) QFile::setPermissions(tempPfad("ordner"), ordnerNurLesen);
      const Dateirechte::Hindernis h = Dateirechte::ersetzenVerwehrt(tempPfad(QString::fromUtf8(f.datei)));
      QFile::setPermissions(tempPfad("ordner"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      EXPECT_EQ(h.fehler, f.fehler);
      EXPECT_EQ(h.imOrdner, f.imOrdner);
      EXPECT_TRUE(Dateirechte::grund(h).contains(QString::fromUtf8(f.grund))) << Dateirechte::grund(h).toStdString();
      if (h) {
        EXPECT_TRUE(Dateirechte::grund(h).contains(h.wo));
      }
    }
  }
}

// What the system reports about a file on a disk or a share is said in words: a full disk or quota, a
// share that refuses the way of writing, a share that went away; never a bare number.
TEST_F(DateirechteTest, TheSystemsReasonIsSaidInWords) {
  const struct {
    int fehler;
    const char* grund;
  } faelle[] = {
      {ENOSPC, "Kein Speicherplatz mehr auf dem Datenträger."},
      {EDQUOT, "Ihr Speicherkontingent auf dem Datenträger ist erschöpft."},
      {ESPIPE, "Der Datenträger oder die Netzwerkfreigabe erlaubt diese Art des Schreibens nicht."},
      {EOPNOTSUPP, "Der Datenträger oder die Netzwerkfreigabe erlaubt diese Art des Schreibens nicht."},
      {ENOTCONN, "Die Verbindung zum Datenträger oder zur Netzwerkfreigabe ist unterbrochen."},
      {ESTALE, "Die Verbindung zum Datenträger oder zur Netzwerkfreigabe ist unterbrochen."},
      {EHOSTDOWN, "Die Verbindung zum Datenträger oder zur Netzwerkfreigabe ist unterbrochen."},
      {EIO, "Ein-/Ausgabefehler des Datenträgers oder der Netzwerkfreigabe (ist die Verbindung unterbrochen?)."},
  };
  for (const auto& f : faelle) EXPECT_EQ(Dateirechte::systemGrund(f.fehler), QString::fromUtf8(f.grund)) << f.fehler;
}

// Why a file cannot be read names the file or the folder that is in the way.
TEST_F(DateirechteTest, TheReasonAFileCannotBeReadNamesWhatIsInTheWay) {
  const QString datei = dateiSchreiben(tempPfad("daten/kunden.dat"), "x");
  const QString unter = datei + "/kunden.dat";  // its folder is a file
  const QString o = QString::fromUtf16(u"»"), z = QString::fromUtf16(u"«");
  const struct {
    const char* fall;
    QString pfad;
    int fehler;
    QString grund;
  } faelle[] = {
      {"a missing folder", tempPfad("fehlt/kunden.dat"), ENOENT,
       "Der Ordner " + o + tempPfad("fehlt") + z +
           " ist nicht vorhanden oder nicht erreichbar (ist die Netzwerkfreigabe verbunden?)."},
      {"a folder that is a file", unter, ENOTDIR,
       "Der Ordner " + o + datei + z +
           " ist nicht vorhanden oder nicht erreichbar (ist die Netzwerkfreigabe verbunden?)."},
      {"a missing file", tempPfad("daten/neu.dat"), 0,
       "Die Datei " + o + tempPfad("daten/neu.dat") + z + " ist nicht vorhanden."},
      {"a share gone while reading", datei, ENOTCONN,
       o + datei + z + ": Die Verbindung zum Datenträger oder zur Netzwerkfreigabe ist unterbrochen."},
      {"an unknown cause", datei, 0,
       o + datei + z +
           QString::fromUtf8(": Ein-/Ausgabefehler des Datenträgers oder der Netzwerkfreigabe (ist die "
                             "Verbindung unterbrochen?).")},
  };
  for (const auto& f : faelle) EXPECT_EQ(Dateirechte::lesenGrund(f.pfad, f.fehler), f.grund) << f.fall;
}

// What stopped the walk is said as what it is: the user's own links that lead in a circle are a loop, never
// another user's doing; a path or a name longer than the system takes says which, never that a folder is
// missing; a colleague's link is named with whose it is (a number where no account has it), for a read, a
// write and the rights check alike.
TEST_F(DateirechteTest, WhatStoppedTheWalkIsNamedAsWhatItIs) {
  const QString o = QString::fromUtf16(u"»"), z = QString::fromUtf16(u"«");
  ASSERT_TRUE(QDir().mkpath(tempPfad("ordner")));
  ASSERT_TRUE(QFile::link(tempPfad("ordner/b"), tempPfad("ordner/a")));
  ASSERT_TRUE(QFile::link(tempPfad("ordner/a"), tempPfad("ordner/b")));
  const QString imKreis = tempPfad("ordner/a/kunden.dat");
  const QString langerName = tempPfad("ordner/") + QString(NAME_MAX + 1, u'n') + "/kunden.dat";
  QString langerPfad = tempPfad("ordner");
  while (langerPfad.size() < PATH_MAX) langerPfad += "/ordner";
  const QString kreis = QString::fromUtf8(
      "Der Pfad führt über Verknüpfungen, die im Kreis aufeinander zeigen, oder über zu viele "
      "Verknüpfungen.");
  const QString nameZuLang = "Der Name " + o + QString(NAME_MAX + 1, u'n') + z +
                             QString::fromUtf8(" im Pfad ist länger, als das System erlaubt.");
  const QString pfadZuLang = QString::fromUtf8("Der Pfad ist länger, als das System erlaubt.");
  const struct {
    const char* fall;
    QString pfad;
    int fehler;
    QString lesen, schreiben;
  } faelle[] = {
      {"a loop of the user's links", imKreis, ELOOP, o + imKreis + z + ": " + kreis, kreis},
      {"a name too long", langerName, ENAMETOOLONG, nameZuLang, nameZuLang},
      {"a name too long, the open said missing", langerName, ENOENT, nameZuLang, Dateirechte::systemGrund(ENOENT)},
      {"a path too long", langerPfad + "/kunden.dat", ENAMETOOLONG, pfadZuLang, pfadZuLang},
      {"a path too long, the open said missing", langerPfad + "/kunden.dat", ENOENT, pfadZuLang,
       Dateirechte::systemGrund(ENOENT)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    EXPECT_EQ(Dateirechte::lesenGrund(f.pfad, f.fehler), f.lesen);
    EXPECT_EQ(Dateirechte::schreibGrund(f.pfad, f.fehler), f.schreiben);
  }
  EXPECT_EQ(Dateirechte::grund(Dateirechte::ersetzenVerwehrt(imKreis)), o + tempPfad("ordner/a") + z + ": " + kreis);
  EXPECT_EQ(Dateirechte::grund(Dateirechte::ersetzenVerwehrt(langerName)), nameZuLang);

  const QString geteilt = tempPfad("geteilt");
  ASSERT_TRUE(QDir().mkpath(geteilt + "/daten"));
  const KollegenOrdner kollegen(geteilt);
  if (!kollegen.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  ASSERT_TRUE(KollegenOrdner::verknuepfen(geteilt + "/daten", geteilt + "/link"));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(geteilt + "/daten/x.dat", geteilt + "/kunden.dat"));
  const QString seine =
      QString::fromUtf8(
          " gehört dem Benutzer Nr. %1; im gemeinsamen Ordner folgt Kartulon nur Ihren eigenen Verknüpfungen. Bitte "
          "entfernen Sie sie oder lassen Sie sie entfernen.")
          .arg(Testbenutzer::kZweiter);
  const QString imWeg = QString::fromUtf8("Die Verknüpfung ") + o + geteilt + "/link" + z + seine;
  EXPECT_EQ(Dateirechte::lesenGrund(geteilt + "/link/kunden.dat", ENOENT), imWeg);
  EXPECT_EQ(Dateirechte::schreibGrund(geteilt + "/link/kunden.dat", ELOOP), imWeg);
  EXPECT_EQ(Dateirechte::grund(Dateirechte::ersetzenVerwehrt(geteilt + "/link/kunden.dat")), imWeg);
  EXPECT_EQ(Dateirechte::lesenGrund(geteilt + "/kunden.dat", ENOENT),
            QString::fromUtf8("Die Verknüpfung ") + o + geteilt + "/kunden.dat" + z + seine);
}
