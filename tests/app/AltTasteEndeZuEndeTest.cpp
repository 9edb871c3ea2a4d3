// Alt and AltGr with real keys on a German keyboard: Alt with a letter that is no access key changes no
// address, AltGr+Q types "@" into the e-mail field and it is saved.
#include "EndeZuEnde.h"

namespace {
const QByteArray kKopf = "..Kunden und Freunde\r\n";
}  // namespace

TEST_F(EndeZuEndeTest, AltWithALetterInTheSearchBoxAndAFieldLeavesTheFileAsItWas) {
  ASSERT_TRUE(tastatur(QStringLiteral("de"))) << "setxkbmap is needed (tools/deps.sh installs it)";
  einstellungenSchreiben();
  const QByteArray vorher =
      kKopf + zeileAus({{0, "Privat"}, {1, "Meier"}, {2, "Elias"}, {16, "01.01.2020"}, {23, "1"}}).toLatin1() + "\r\n" +
      zeileAus({{0, "Privat"}, {1, "Weber"}, {2, "Eva"}, {16, "01.01.2020"}, {23, "2"}}).toLatin1() + "\r\n";
  const QString datei = dateiSchreiben(programmOrdner() + QStringLiteral("/kartulon.dat"), vorher);
  const QString fenster = hauptfensterStarten(QStringLiteral("Kunden und Freunde"));
  ASSERT_FALSE(fenster.isEmpty()) << kartulon.readAllStandardError().toStdString();
  // The focus starts in the search box, where a letter would look for another address; Tab leads into
  // "Vorname". Alt+E opens "Einstellungen" in several dialogs, not here.
  tastenAn(fenster, {QStringLiteral("alt+e"), QStringLiteral("alt+x"), QStringLiteral("Tab"), QStringLiteral("alt+x"),
                     QStringLiteral("alt+e")});
  ASSERT_TRUE(fensterSchliessen(kartulon, fenster));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
  EXPECT_EQ(kartulon.exitCode(), 0);
  EXPECT_EQ(dateiLesen(datei).toStdString(), vorher.toStdString());
}

TEST_F(EndeZuEndeTest, AltGrAndQTypeTheAtSignIntoTheEmailFieldAndItIsSaved) {
  ASSERT_TRUE(tastatur(QStringLiteral("de"))) << "setxkbmap is needed (tools/deps.sh installs it)";
  einstellungenSchreiben();
  const QString datei = dateiSchreiben(
      programmOrdner() + QStringLiteral("/kartulon.dat"),
      kKopf + zeileAus({{0, "Privat"}, {1, "Meier"}, {2, "Elias"}, {16, "01.01.2020"}, {23, "1"}}).toLatin1() + "\r\n");
  const QString fenster = hauptfensterStarten(QStringLiteral("Kunden und Freunde"));
  ASSERT_FALSE(fenster.isEmpty()) << kartulon.readAllStandardError().toStdString();
  // From the search box, 13 times Tab reach "eMail" (Vorname, Nachname, Straße, PLZ, Ort, Land, Zusatz,
  // Anrede, Telefon, Telefax, Mobiltelefon, Datentelefon, eMail).
  QStringList tasten;
  for (int i = 0; i < 13; ++i) tasten << QStringLiteral("Tab");
  tastenAn(fenster, tasten);
  ASSERT_TRUE(ausfuehren(
      xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("elias")}));
  // AltGr is keycode 108; with Q it is "@" on a German keyboard.
  tastenAn(fenster, {QStringLiteral("108+q")});
  ASSERT_TRUE(ausfuehren(
      xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("web.de")}));
  ASSERT_TRUE(fensterSchliessen(kartulon, fenster));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
  const QStringList zeilen = QString::fromLatin1(dateiLesen(datei)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(zeilen.size(), 3) << dateiLesen(datei).toStdString();
  const Felder felder = FelderAusZeile(zeilen[1]);
  EXPECT_EQ(felder[14], QStringLiteral("elias@web.de"));
  EXPECT_EQ(felder[2], QStringLiteral("Elias"));
  EXPECT_EQ(felder[16], QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}
