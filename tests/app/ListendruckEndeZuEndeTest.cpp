// The list print with real keys: a new user writes an extract (Ctrl+P opens the list print, a name typed
// into "Liste für..." and Enter choose its addresses, "In Datei..." and Enter in the file dialog write them
// beside the address file); Esc closes it after a message.
#include "EndeZuEnde.h"

TEST_F(EndeZuEndeTest, ChooseAddressesByNameAndWriteThemToAnExtractFile) {
  einstellungenSchreiben();
  const QList<QByteArray> zeilen = {
      zeileAus({{0, "Privat"}, {1, "Meier"}, {9, "Maier"}, {23, "1"}}).toLatin1(),
      zeileAus({{0, "Privat"}, {1, "Weber"}, {9, "Schulz"}, {23, "2"}}).toLatin1(),
      zeileAus({{0, "Firma"},
                {1,
                 "B\xFC"
                 "cher"},
                {9, "Maier"},
                {23, "3"}})
          .toLatin1(),
  };
  dateiSchreiben(programmOrdner() + QStringLiteral("/kartulon.dat"),
                 "..Kunden und Freunde\r\n" + zeilen[0] + "\r\n" + zeilen[1] + "\r\n" + zeilen[2] + "\r\n");
  const QString haupt = hauptfensterStarten(QStringLiteral("Kunden und Freunde"));
  ASSERT_FALSE(haupt.isEmpty()) << kartulon.readAllStandardError().toStdString();
  tastenAn(haupt, {QStringLiteral("ctrl+p")});
  const QString dialog = warten(QStringLiteral("Kartulonliste drucken"));
  ASSERT_FALSE(dialog.isEmpty()) << "Ctrl+P did not open the list print";
  // The list has the focus first; Tab leads into "Liste für...".
  tastenAn(dialog, {QStringLiteral("Tab")});
  ASSERT_TRUE(ausfuehren(
      xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Maier")}));
  tastenAn(dialog, {QStringLiteral("Return"), QStringLiteral("alt+t")});
  const QString datei = warten(QStringLiteral("Datei speichern unter"));
  ASSERT_FALSE(datei.isEmpty()) << "In Datei... did not open the file dialog";
  tastenAn(datei, {QStringLiteral("Return")});
  EXPECT_TRUE(fensterZu(QStringLiteral("Kartulonliste drucken"))) << "the list print stayed open after the extract";
  ASSERT_TRUE(fensterSchliessen(kartulon, haupt));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
  EXPECT_EQ(dateiLesen(programmOrdner() + QStringLiteral("/Auszug.Dat")),
            "..Auszug aus Kunden und Freunde\r\n" + zeilen[0] + "\r\n" + zeilen[2] + "\r\n");
}

// Without any printer "Drucken..." says so; after Enter on the message the list print has the focus
// again, and Esc closes it at once. The pointer lies in a corner, beside every window: a key that finds no
// focused window goes to the window under the pointer, so only the focus brings Esc to the dialog.
TEST_F(EndeZuEndeTest, AfterTheMessageWithoutAPrinterEscClosesTheListPrint) {
  einstellungenSchreiben();
  dateiSchreiben(programmOrdner() + QStringLiteral("/kartulon.dat"),
                 "..Kunden und Freunde\r\n" + zeileAus({{0, "Privat"}, {1, "Meier"}, {23, "1"}}).toLatin1() + "\r\n");
  // No printer: no PDF target, and a print service that is not there.
  QProcessEnvironment env = umgebung();
  env.remove(QStringLiteral("KARTULON_PDF"));
  env.insert(QStringLiteral("CUPS_SERVER"), tempPfad(QStringLiteral("kein-druckdienst.sock")));
  kartulon.setProcessEnvironment(env);
  kartulon.start(QStringLiteral(KARTULON_BINARY), {});
  ASSERT_TRUE(kartulon.waitForStarted());
  const QString haupt = warten(QStringLiteral("Kunden und Freunde"));
  ASSERT_FALSE(haupt.isEmpty()) << kartulon.readAllStandardError().toStdString();
  ASSERT_TRUE(ausfuehren(xdotool, {QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")}));

  tastenAn(haupt, {QStringLiteral("ctrl+p")});
  const QString dialog = warten(QStringLiteral("Kartulonliste drucken"));
  ASSERT_FALSE(dialog.isEmpty()) << "Ctrl+P did not open the list print";
  // The tab "Druck-Optionen", then "Drucken...".
  tastenAn(dialog, {QStringLiteral("ctrl+Tab"), QStringLiteral("alt+d")});
  const QString meldung = warten(QStringLiteral("^Drucken - Kartulon$"));
  ASSERT_FALSE(meldung.isEmpty()) << "no message without a printer; windows: " << fensterListe(kartulon).toStdString();
  tastenAn(meldung, {QStringLiteral("Return")});
  ASSERT_TRUE(fensterZu(QStringLiteral("^Drucken - Kartulon$")));
  // Esc to whatever has the focus now.
  ASSERT_TRUE(ausfuehren(xdotool, {QStringLiteral("key"), QStringLiteral("Escape")}));
  EXPECT_TRUE(fensterZu(QStringLiteral("Kartulonliste drucken")))
      << "Esc did not close the list print; windows: " << fensterListe(kartulon).toStdString();
  ASSERT_TRUE(fensterSchliessen(kartulon, haupt));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
}
