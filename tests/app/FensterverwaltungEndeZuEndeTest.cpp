// The real program's first start on a desktop with a window manager (openbox), whose frame and title bar
// take room on the screen: at the window's first size the record list at its foot shows at least two
// whole lines, at 96 and at 144 dpi.
#include "EndeZuEnde.h"
#include "support/kern/Adressgenerator.h"

TEST_F(EndeZuEndeTest, TheListShowsTwoWholeLinesAtTheFirstSizeUnderAWindowManager) {
  QProcess verwaltung;
  const Aufraeumen verwaltungEnde{verwaltung};
  ASSERT_TRUE(fensterverwaltungStarten(verwaltung))
      << "openbox did not take over the screen (tools/deps.sh installs openbox and x11-utils)";
  const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));

  for (const char* dpi : {"96", "144"}) {
    SCOPED_TRACE(std::string(dpi) + " dpi");
    // A program and Windows folder of their own, as on a first start: no window size stored yet.
    const QString ordner = tempPfad(QStringLiteral("erster_start_") + QLatin1String(dpi));
    const QString programm = ordner + QStringLiteral("/programm"), windows = ordner + QStringLiteral("/windows");
    QDir().mkpath(programm);
    QDir().mkpath(windows);
    dateiSchreiben(windows + QStringLiteral("/Zedured.ini"),
                   "[Allgemein]\r\nUser=Maier\r\nL\xE4nderHinweis=0\r\n[Kartulon]\r\nTitelAus=1\r\nAutoTip=0\r\n");
    const QString fehler = AdressenErzeugen(40, programm + QStringLiteral("/kartulon.dat"));
    ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    const QString spur = ordner + QStringLiteral("/zeilen.txt");
    QProcessEnvironment env = umgebung();
    env.insert(QStringLiteral("KARTULON_HOME"), programm);
    env.insert(QStringLiteral("KARTULON_WINDIR"), windows);
    env.insert(QStringLiteral("QT_FONT_DPI"), QLatin1String(dpi));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KARTULON_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kartulonlistenzeilen:") + spur);
    QProcess start;
    const Aufraeumen startEnde{start};
    start.setProcessEnvironment(env);
    start.start(QStringLiteral(KARTULON_BINARY), {});
    ASSERT_TRUE(start.waitForStarted());
    const QString fenster = fensterWarten(start, QStringLiteral("Testadressen"));
    ASSERT_FALSE(fenster.isEmpty()) << start.readAllStandardError().toStdString();

    // The window manager's frame around the window, with its title bar above it.
    QString rand;
    ASSERT_TRUE(WartenBis(
        [&] {
          return ausfuehren(xprop, {QStringLiteral("-id"), fenster, QStringLiteral("_NET_FRAME_EXTENTS")}, &rand) &&
                 rand.contains(u'=');
        },
        10000, 100))
        << rand.toStdString();
    EXPECT_GE(rand.section(u'=', 1).split(u',').value(2).trimmed().toInt(), 15) << rand.toStdString();

    // What the list shows once the window has settled in its frame (the same for half a second).
    QByteArray gezeigt, zuvor;
    ASSERT_TRUE(WartenBis(
        [&] {
          zuvor = gezeigt;
          gezeigt = dateiLesen(spur);
          return !gezeigt.isEmpty() && gezeigt == zuvor;
        },
        15000, 500))
        << "the plugin wrote nothing: " << gezeigt.toStdString();
    EXPECT_GE(gezeigt.split(' ').value(0).toInt(), 2)
        << "whole lines, client width and height: " << gezeigt.trimmed().toStdString();
  }
}
