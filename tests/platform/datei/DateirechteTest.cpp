#include "platform/datei/Dateirechte.h"
#include "support/kern/TestUmgebung.h"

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
