#pragma once
// The fixture of the end-to-end runs in a program folder that an office shares: the real program runs
// with stand-ins for xdg-open, xdg-mime and xdotool first on its PATH, which log what the program hands
// them; the test itself drives the program with the real xdotool. The stand-ins and their log serve every
// user who runs the program.
#include "EndeZuEnde.h"
#include "support/kern/Benutzerwechsel.h"

class GeteilterOrdnerEndeZuEndeTest : public EndeZuEndeTest {
 protected:
  // A colleague of no account, for files planted in the folder.
  static constexpr uid_t kKollege = 12345;

  void SetUp() override {
    EndeZuEndeTest::SetUp();
    if (IsSkipped()) return;
    bin = tempPfad(QStringLiteral("bin"));
    log = dateiSchreiben(tempPfad(QStringLiteral("aufrufe.log")), {});
    QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                   QFile::ReadOther | QFile::WriteOther);
    QDir().mkpath(bin);
    // The trash of the program's run lies in its own data folder.
    QDir().mkpath(tempPfad(QStringLiteral("xdg-daten")));
    // The desktop's mail program: a window of its class (a stand-in's that takes no focus), which is new since
    // any link, as the stand-in xdotool lists no windows.
    const QString mail = tempPfad(QStringLiteral("mailfenster"));
    QDir().mkpath(mail);
    mailfenster.setProcessEnvironment(umgebung());
    mailfenster.setWorkingDirectory(mail);
    mailfenster.start(QStringLiteral(KARTULON_TASTEN_LOGGER), {QStringLiteral("--nur-fenster")});
    ASSERT_TRUE(mailfenster.waitForStarted());
    ASSERT_TRUE(WartenBis([&] { return QFile::exists(mail + QStringLiteral("/fenster-id")); }, 60000, 50))
        << "the stand-in mail window did not open";
    // Its desktop entry among the system's, which every user's run reads.
    QDir().mkpath(tempPfad(QStringLiteral("xdg-system/applications")));
    const QString eintrag = dateiSchreiben(tempPfad(QStringLiteral("xdg-system/applications/vertreter.desktop")),
                                           "[Desktop Entry]\nType=Application\nName=Vertreter\nExec=vertreter %u\n"
                                           "StartupWMClass=kartulon_tasten_logger\n");
    for (const QString& pfad :
         {tempPfad(QStringLiteral("xdg-system")), tempPfad(QStringLiteral("xdg-system/applications"))})
      QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(eintrag, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // xdotool: that window (process 1, another program's) has the focus; keys are logged.
    skript(QStringLiteral("xdotool"), "case \"$1\" in getwindowfocus) cat \"" + QFile::encodeName(mail) +
                                          "/fenster-id\";; getwindowpid) echo 1;; esac\n"
                                          "echo \"xdotool $*\" >> \"" +
                                          QFile::encodeName(log) + "\"\n");
    skript(QStringLiteral("xdg-open"), "echo \"xdg-open $*\" >> \"" + QFile::encodeName(log) + "\"\n");
    skript(QStringLiteral("xdg-mime"), "echo vertreter.desktop\n");
    // A program to start: it logs its arguments.
    skript(QStringLiteral("marke"), "echo \"marke $*\" >> \"" + QFile::encodeName(log) + "\"\n");
  }
  void skript(const QString& name, const QByteArray& rumpf) {
    const QString pfad = dateiSchreiben(bin + u'/' + name, "#!/bin/sh\n" + rumpf);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  }
  // A file of the colleague's in the program folder; false when files cannot be given away here.
  bool gepflanzt(const QString& name, const QByteArray& inhalt) {
    return Zuteilen(dateiSchreiben(programmOrdner() + u'/' + name, inhalt), kKollege, kKollege, 0644);
  }
  // The test's environment with the stand-ins first on the PATH and the desktop's folders of the test.
  QProcessEnvironment mitAttrappen() const {
    QProcessEnvironment env = umgebung();
    env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), tempPfad(QStringLiteral("xdg-daten")));
    env.insert(QStringLiteral("XDG_DATA_DIRS"),
               tempPfad(QStringLiteral("xdg-system")) + u':' +
                   env.value(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tempPfad(QStringLiteral("xdg-konfig")));
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    return env;
  }
  bool starten() {
    kartulon.setProcessEnvironment(mitAttrappen());
    kartulon.start(QStringLiteral(KARTULON_BINARY), {});
    return kartulon.waitForStarted();
  }
  // The log since the last call (the file stays, for whichever user writes next).
  QString neueAufrufe() {
    const QString text = QString::fromUtf8(dateiLesen(log));
    QFile::resize(log, 0);
    return text;
  }
  void TearDown() override {
    Aufraeumen{mailfenster};  // the stand-in's window ends before the test's folders go
    EndeZuEndeTest::TearDown();
  }
  QString bin, log;
  QProcess mailfenster;
};
