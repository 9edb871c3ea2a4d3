// A message at the start, over the start picture, as a new user meets it on a desktop with a window manager:
// the picture's timer unloads it while the message waits for its answer. The message stays until answered,
// and the start goes on.
#include "EndeZuEnde.h"

namespace {

// The start picture: the program's window of 5610 x 3435 twips, 374 x 229 pixels on the 96 dpi screen.
const QString kStartbildGroesse = QStringLiteral("Geometry: 374x229");

}  // namespace

TEST_F(EndeZuEndeTest, AMessageOverTheStartPictureStaysWhenThePictureGoes) {
  QProcess verwaltung;
  const Aufraeumen verwaltungEnde{verwaltung};
  ASSERT_TRUE(fensterverwaltungStarten(verwaltung))
      << "openbox did not take over the screen (tools/deps.sh installs openbox and x11-utils)";

  // The program's visible start picture, "" when it is gone.
  const auto startbild = [&](const QProcess& p) {
    for (const QString& id : sichtbareFenster(p)) {
      QString geometrie;
      if (ausfuehren(xdotool, {QStringLiteral("getwindowgeometry"), id}, &geometrie) &&
          geometrie.contains(kStartbildGroesse))
        return id;
    }
    return QString();
  };

  // The window manager gives the focus to the start picture or to the main window, as it comes: a start whose
  // message came over the main window (or after the picture went) does not show what is tested here, and the
  // program starts once more.
  bool ueberDemStartbild = false;
  for (int start = 1; start <= 10 && !ueberDemStartbild && !HasFailure(); ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // A new user's settings (start picture and tips at every start) and a colleague's Tips.Bot of more than
    // 8 MB in the program folder, which the tip of the day at the start reads.
    const QString ordner = tempPfad(QStringLiteral("start%1").arg(start));
    const QString programm = ordner + QStringLiteral("/programm"), windows = ordner + QStringLiteral("/windows");
    QDir().mkpath(programm);
    QDir().mkpath(windows);
    dateiSchreiben(windows + QStringLiteral("/Zedured.ini"),
                   "[Allgemein]\r\nUser=Maier\r\nL\xE4nderHinweis=0\r\n[Kartulon]\r\nAutoTip=1\r\n");
    dateiSchreiben(programm + QStringLiteral("/ZurIrada.ini"), "[Allgemein]\r\nNoInstanceWatch=1\r\n");
    QFile tipps(programm + QStringLiteral("/Tips.Bot"));
    ASSERT_TRUE(tipps.open(QIODevice::WriteOnly) && tipps.resize(9 << 20));
    tipps.close();
    const QString log = ordner + QStringLiteral("/meldungen.log");

    QProcess p;
    const Aufraeumen ende{p};
    QProcessEnvironment env = umgebung();
    env.insert(QStringLiteral("KARTULON_HOME"), programm);
    env.insert(QStringLiteral("KARTULON_WINDIR"), windows);
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KARTULON_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kartulonmeldungen:") + log);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KARTULON_BINARY), {});
    ASSERT_TRUE(p.waitForStarted());
    const auto abgestuerzt = [&] {
      return "the program ended (" + std::to_string(p.exitCode()) +
             (p.exitStatus() == QProcess::CrashExit ? ", crashed" : "") +
             "): " + p.readAllStandardError().toStdString();
    };

    // The message shows: caption, text and the window it stands over.
    QStringList meldung;
    WartenBis(
        [&] {
          meldung = QString::fromUtf8(dateiLesen(log)).section(u'\n', 0, 0).split(u'\t');
          return meldung.size() == 3 || p.state() != QProcess::Running;
        },
        30000, 50);
    ASSERT_EQ(meldung.size(), 3) << "no message came; " << (p.state() == QProcess::Running ? "" : abgestuerzt());
    EXPECT_TRUE(meldung[1].contains(QStringLiteral("/Tips.Bot« ist zu groß"))) << meldung.join(u'\t').toStdString();
    if (meldung[2] != QStringLiteral("Titel")) {
      ASSERT_EQ(p.state(), QProcess::Running) << abgestuerzt();
      continue;
    }
    ueberDemStartbild = true;

    // The picture's timer runs out while the message is open: the picture goes, the message stays.
    ASSERT_TRUE(WartenBis([&] { return p.state() != QProcess::Running || startbild(p).isEmpty(); }, 30000, 50))
        << "the start picture stayed: " << fensterListe(p).toStdString();
    QString haupt, box;
    const bool beide = WartenBis(
        [&] {
          if (p.state() != QProcess::Running) return true;
          const QStringList fenster = sichtbareFenster(p);
          haupt.clear();
          box.clear();
          for (const QString& id : fenster) (hauptfenster(id) ? haupt : box) = id;
          return fenster.size() == 2 && !haupt.isEmpty() && !box.isEmpty();
        },
        10000, 100);
    ASSERT_EQ(p.state(), QProcess::Running) << "as the start picture went, " << abgestuerzt();
    ASSERT_TRUE(beide) << "the main window and the message, and no more: " << fensterListe(p).toStdString();

    // Answered, the start goes on: the tip of the day (which finds no tips), then the main window alone; F12
    // ends the program.
    tastenAn(box, {QStringLiteral("Return")});
    const QString tipp = fensterWarten(p, QStringLiteral("Willkommen"));
    ASSERT_FALSE(tipp.isEmpty()) << "no tip of the day after the message: " << fensterListe(p).toStdString()
                                 << (p.state() == QProcess::Running ? "" : abgestuerzt());
    tastenAn(tipp, {QStringLiteral("Escape")});
    ASSERT_TRUE(WartenBis([&] { return sichtbareFenster(p) == QStringList{haupt}; }, 10000, 100))
        << fensterListe(p).toStdString();
    tastenAn(haupt, {QStringLiteral("F12")});
    ASSERT_TRUE(p.waitForFinished(15000)) << "F12 did not end the program: " << fensterListe(p).toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << abgestuerzt();
    EXPECT_EQ(p.exitCode(), 0) << abgestuerzt();
    // Said once, as the start went on.
    EXPECT_EQ(QString::fromUtf8(dateiLesen(log)).count(QStringLiteral("Tips.Bot")), 1) << dateiLesen(log).toStdString();
  }
  EXPECT_TRUE(ueberDemStartbild) << "in ten starts no message came over the start picture";
}
