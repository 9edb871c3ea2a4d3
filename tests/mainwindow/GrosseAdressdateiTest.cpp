// A colleague's address file of twenty gigabytes (a sparse file: it takes no disk), opened and added to the
// open one: read no further than the table needs, said in plain words, and nothing of the window lost.
#include "common/formen/File.h"
#include "mainwindow/AdressdateiFixture.h"
#include "platform/vb/Programm.h"
#include "support/DateiDialog.h"

#include <QFile>

namespace {

constexpr qint64 kZwanzigGigabyte = 20LL * 1024 * 1024 * 1024;

class GrosseAdressdateiTest : public AdressdateiTest {
 protected:
  void SetUp() override {
    AdressdateiTest::SetUp();
    // The file dialog of Datei › Hinzufügen chooses the file named wahl.
    vb::Forms::setModalInterceptor([this](vb::FormBase& form) {
      if (auto* d = dynamic_cast<File*>(&form)) DateiDialogBeantworten(*d, wahl, QStringLiteral(".dat"));
    });
  }
  // The file's bytes, then holes up to twenty gigabytes.
  QString riesig(const QString& pfad, const QByteArray& anfang) {
    dateiSchreiben(pfad, anfang);
    EXPECT_TRUE(QFile::resize(pfad, kZwanzigGigabyte));
    return pfad;
  }
  QStringList meldungen() {
    QStringList texte;
    for (const auto& r : dialoge().requests()) texte << r.text;
    return texte;
  }
  const QString meier = zeileAus({{0, "R"}, {1, "Meier"}, {23, "1"}});
  const QString weber = zeileAus({{0, "R"}, {1, "Weber"}, {23, "2"}});
  QString wahl;
};

TEST_F(GrosseAdressdateiTest, AHugeFileOpensReadOnlyWithTheRecordsBeforeItsHoles) {
  riesig(AktuelleDatei, "..Riesig\r\n" + meier.toLatin1() + "\r\n");
  m().DatenLaden();
  EXPECT_EQ(m().Liste->items(), QStringList{meier});
  EXPECT_EQ(NurLesen, -1);
  EXPECT_EQ(meldungen(), QStringList{QString::fromUtf8("Die Datei »") + AktuelleDatei +
                                     QString::fromUtf8("« ist keine Adressdatei. Sie wird nur zum Lesen geöffnet.")});
  EXPECT_EQ(QFileInfo(AktuelleDatei).size(), kZwanzigGigabyte);
}

TEST_F(GrosseAdressdateiTest, AddingAHugeFileTakesNothingAndTheUnsavedAddressesStay) {
  adressdatei("..Privat\r\n" + meier.toLatin1() + "\r\n" + weber.toLatin1() + "\r\n");
  m().DatenLaden();
  ASSERT_EQ(NurLesen, 0);
  m().Feld(1).setText(QStringLiteral("Meyer"));
  m().AdresseAktualisieren(0);
  ASSERT_EQ(Geaendert, 1);
  const QStringList vorher = m().Liste->items();
  const QString pfad = riesig(DatenOrdner + QStringLiteral("/riesig.dat"), "..Riesig\r\n" + weber.toLatin1() + "\r\n");
  dialoge().clear();
  wahl = QStringLiteral("riesig");
  m().mnuDateiHinzufügen_Click();
  EXPECT_EQ(m().Liste->items(), vorher);
  EXPECT_EQ(Geaendert, 1);
  const QStringList texte = meldungen();
  ASSERT_EQ(texte.size(), 1);
  EXPECT_TRUE(texte[0].contains(QString::fromUtf8("Die Datei »") + pfad +
                                QString::fromUtf8("« ist keine Adressdatei: sie hat eine Zeile von mehr als 64 KB "
                                                  "oder ist größer als 128 MB. Es wurde nichts hinzugefügt.")))
      << texte[0].toStdString();
  EXPECT_TRUE(texte[0].contains(QString::fromUtf8("Ungültiges Dateiformat"))) << texte[0].toStdString();
  // The changes are saved as ever.
  dialoge().clear();
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
  EXPECT_EQ(QFileInfo(pfad).size(), kZwanzigGigabyte);
}

}  // namespace
