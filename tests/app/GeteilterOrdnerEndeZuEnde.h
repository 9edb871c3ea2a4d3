#pragma once
// The fixture of the end-to-end runs in a program folder that an office shares: the real program runs
// with stand-ins for xdg-open and xdg-mime first on its PATH, which log what the program hands them (a "mailto:"
// link starts a key logger as the mail program); the test itself drives the program with the real xdotool. The
// stand-ins and their log serve every user who runs the program.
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
    // The desktop's mail program and the look-ups' program (a key logger), started by the stand-ins below, each
    // with a folder of its own that every user may write, where its log lands.
    for (const QString& ordner : {mail(), suche()}) {
      QDir().mkpath(ordner);
      QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther);
    }
    // Its desktop entry among the system's, which every user's run reads.
    QDir().mkpath(tempPfad(QStringLiteral("xdg-system/applications")));
    const QString eintrag = dateiSchreiben(tempPfad(QStringLiteral("xdg-system/applications/vertreter.desktop")),
                                           "[Desktop Entry]\nType=Application\nName=Vertreter\nExec=vertreter %u\n"
                                           "StartupWMClass=kartulon_mail_helfer\n");
    for (const QString& pfad :
         {tempPfad(QStringLiteral("xdg-system")), tempPfad(QStringLiteral("xdg-system/applications"))})
      QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(eintrag, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // xdg-open logs what it gets, and a "mailto:" link starts the stand-in mail program, which logs into its folder.
    skript(QStringLiteral("xdg-open"),
           "echo \"xdg-open $*\" >> \"" + QFile::encodeName(log) + "\"\ncase \"$1\" in mailto:*) KARTULON_MAIL_LOG=\"" +
               QFile::encodeName(mail()) + "/post.log\" exec \"" KARTULON_MAIL_HELFER "\" \"$1\";; esac\n");
    skript(QStringLiteral("suche"), "echo \"suche $*\" >> \"" + QFile::encodeName(log) + "\"\ncd \"" +
                                        QFile::encodeName(suche()) + "\" && exec \"" KARTULON_TASTEN_LOGGER "\"\n");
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
  // The folders the mail program's and the look-ups' key loggers run in.
  QString mail() const { return tempPfad(QStringLiteral("mailfenster")); }
  QString suche() const { return tempPfad(QStringLiteral("suche")); }
  // What a log holds once it holds `erwartet` (or the limit passed).
  QString geloggt(const QString& datei, const QString& erwartet) {
    QString text;
    WartenBis(
        [&] {
          text = QString::fromUtf8(dateiLesen(datei));
          return text.contains(erwartet);
        },
        30000, 100);
    return text;
  }
  QString bin, log;
};
