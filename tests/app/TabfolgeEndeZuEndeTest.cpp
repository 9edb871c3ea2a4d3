// Tab in the real program: forty presses go round the cash-on-delivery form more than twice, each round
// beginning with the two boxes of the purpose and going on through the price; Tab through the main
// window's fields changes nothing.
#include "EndeZuEnde.h"

#include <QFileInfo>

TEST_F(EndeZuEndeTest, TabGoesRoundTheCashOnDeliveryFormFromItsFirstBox) {
  einstellungenSchreiben();
  dateiSchreiben(programmOrdner() + QStringLiteral("/kartulon.dat"),
                 "..Kunden\r\n" + zeileAus({{1, "Meier"}, {2, "Anna"}, {23, "7"}}).toLatin1() + "\r\n");
  // Where the focus goes, written by a plugin that the program loads.
  const QString spur = tempPfad(QStringLiteral("fokus.txt"));
  QProcessEnvironment env = umgebung();
  env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KARTULON_PLUGINS));
  env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kartulonfokusspur:") + spur);
  kartulon.setProcessEnvironment(env);
  kartulon.start(QStringLiteral(KARTULON_BINARY), {});
  ASSERT_TRUE(kartulon.waitForStarted());
  const QString haupt = warten(QStringLiteral("Kunden"));
  ASSERT_FALSE(haupt.isEmpty()) << kartulon.readAllStandardError().toStdString();
  const auto gelaufen = [&] { return QString::fromUtf8(dateiLesen(spur)).split(u'\n', Qt::SkipEmptyParts); };
  tastenAn(haupt, {});
  ASSERT_TRUE(WartenBis([&] { return !gelaufen().isEmpty(); }, 10000, 100))
      << "the program wrote no focus: the plugin was not loaded";

  tastenAn(haupt, {QStringLiteral("ctrl+h")});
  const QString dialog = warten(QStringLiteral("Nachnahme drucken"));
  ASSERT_FALSE(dialog.isEmpty()) << "Ctrl+H did not open the cash-on-delivery form";
  // The form's first box takes the focus as the form opens.
  ASSERT_TRUE(WartenBis([&] { return gelaufen().endsWith(QStringLiteral("txtArtikel1")); }, 10000, 100))
      << gelaufen().join(u' ').toStdString();
  const qsizetype anfang = gelaufen().size() - 1;
  QStringList tabs;
  for (int i = 0; i < 40; ++i) tabs << QStringLiteral("Tab");
  tastenAn(dialog, tabs);
  ASSERT_TRUE(WartenBis([&] { return gelaufen().size() >= anfang + 41; }, 10000, 100))
      << gelaufen().mid(anfang).join(u' ').toStdString();
  const QStringList weg = gelaufen().mid(anfang, 41);
  const QStringList reihe = {QStringLiteral("txtArtikel1"),     QStringLiteral("txtArtikel2"),
                             QStringLiteral("txtPreis"),        QString::fromUtf16(u"ComboWährung"),
                             QStringLiteral("txtPreisZustell"), QStringLiteral("txtAuftragsnummer")};
  int runden = 0;
  for (qsizetype i = 0; i < weg.size(); ++i) {
    if (weg[i] != reihe.first() || i + reihe.size() > weg.size()) continue;
    EXPECT_EQ(weg.mid(i, reihe.size()).join(u' ').toStdString(), reihe.join(u' ').toStdString())
        << "after Tab " << i << ": " << weg.join(u' ').toStdString();
    ++runden;
  }
  EXPECT_GE(runden, 2) << weg.join(u' ').toStdString();

  tastenAn(dialog, {QStringLiteral("Escape")});
  ASSERT_TRUE(fensterZu(QStringLiteral("Nachnahme drucken"))) << "Esc did not close the form";
  ASSERT_TRUE(fensterSchliessen(kartulon, haupt));
  ASSERT_TRUE(kartulon.waitForFinished(30000)) << fensterListe(kartulon).toStdString();
}

// A user who only looks: a click into the first name, Tab through the next fields and Shift+Tab back, then
// the window's close box. Nothing was changed, so the close writes nothing: the file keeps its bytes and
// its time.
TEST_F(EndeZuEndeTest, TabThroughTheFieldsLeavesTheFileUntouched) {
  einstellungenSchreiben();
  const QByteArray inhalt =
      "..Kunden\r\n" +
      zeileAus({{0, "Privat"}, {1, "Meier"}, {2, "Anna"}, {3, "Hauptstr. 1"}, {4, "89073"}, {5, "Ulm"}, {23, "7"}})
          .toLatin1() +
      "\r\n" + zeileAus({{0, "Privat"}, {1, "Weber"}, {2, "Jens"}, {23, "8"}}).toLatin1() + "\r\n";
  const QString datei = dateiSchreiben(programmOrdner() + QStringLiteral("/kartulon.dat"), inhalt);
  const QDateTime frueher(QDate(2020, 1, 1), QTime(12, 0));
  {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(frueher, QFileDevice::FileModificationTime));
  }
  const QString haupt = hauptfensterStarten(QStringLiteral("Kunden"));
  ASSERT_FALSE(haupt.isEmpty()) << kartulon.readAllStandardError().toStdString();
  QPoint vorname;
  ASSERT_TRUE(hauptfensterVermessen(haupt, inhalt, [&](Main& w) {
    vorname = w.Feld(2).editor()->mapTo(&w, QPoint(10, w.Feld(2).editor()->height() / 2));
  }));

  ASSERT_TRUE(klicken(haupt, vorname));
  tastenAn(haupt, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                   QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
  ASSERT_TRUE(fensterSchliessen(kartulon, haupt));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
  EXPECT_EQ(kartulon.exitCode(), 0);
  EXPECT_EQ(dateiLesen(datei), inhalt);
  EXPECT_EQ(QFileInfo(datei).lastModified(), frueher)
      << QFileInfo(datei).lastModified().toString(Qt::ISODate).toStdString()
      << ": the unchanged file was written again";
}
