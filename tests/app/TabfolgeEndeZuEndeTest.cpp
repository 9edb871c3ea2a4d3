// Tab round the cash-on-delivery form of the real program: forty presses go round the form more than
// twice, and each round begins with the two boxes of the purpose and goes on through the price.
#include "EndeZuEnde.h"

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
