#include "platform/dienste/Help.h"
#include "platform/dienste/Shell.h"
#include "platform/dienste/SysInfo.h"
#include "platform/vb/Programm.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/Warten.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

class ShellTest : public KartulonTest {};

namespace {
// Waits (up to a limit) until the process has ended.
bool endetBinnen(ShellService& s, qint64 pid, int ms) {
  return WartenBis([&] { return !s.laeuft(pid); }, ms);
}

// A desktop of the test's own for as long as the object lives: its data folder ("<ordner>/daten", with an empty
// "applications") and its settings folder ("<ordner>/konfig"), no system folders, no desktop named.
class EigenerDesktop {
 public:
  explicit EigenerDesktop(const QString& ordner) {
    QDir().mkpath(ordner + "/daten/applications");
    QDir().mkpath(ordner + "/konfig");
    for (const char* n : kNamen) alt_ << qgetenv(n);
    qputenv("XDG_DATA_HOME", (ordner + "/daten").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (ordner + "/konfig").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (ordner + "/keine").toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
  }
  ~EigenerDesktop() {
    for (int i = 0; i < 4; ++i) {
      if (alt_[i].isNull())
        qunsetenv(kNamen[i]);
      else
        qputenv(kNamen[i], alt_[i]);
    }
  }
  EigenerDesktop(const EigenerDesktop&) = delete;
  EigenerDesktop& operator=(const EigenerDesktop&) = delete;

 private:
  static constexpr const char* kNamen[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};
  QList<QByteArray> alt_;
};
}  // namespace

TEST_F(ShellTest, StartsRealProgramsAndSeesThemEnd) {
  auto echt = Shell::echt();
  const qint64 schlaf = echt->starten(QStringLiteral("sleep"), {QStringLiteral("0.4")}, {});
  ASSERT_GT(schlaf, 0);
  EXPECT_TRUE(echt->laeuft(schlaf));
  EXPECT_TRUE(endetBinnen(*echt, schlaf, 5000));

  const qint64 wahr = echt->starten(QStringLiteral("true"), {}, {});
  ASSERT_GT(wahr, 0);
  EXPECT_TRUE(endetBinnen(*echt, wahr, 5000));

  EXPECT_EQ(echt->starten(QStringLiteral("/gibt/es/nicht"), {}, {}), 0);
  EXPECT_EQ(echt->starten(QStringLiteral("sleep"), {QStringLiteral("1")}, tempPfad("fehlt")), 0);
  EXPECT_FALSE(echt->laeuft(0));
}

TEST_F(ShellTest, StartsInTheFolderGiven) {
  const QString ordner = tempPfad("arbeit");
  QDir().mkpath(ordner);
  auto echt = Shell::echt();
  const qint64 pid =
      echt->starten(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("pwd > hier.txt")}, ordner);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(endetBinnen(*echt, pid, 5000));
  EXPECT_EQ(dateiLesen(ordner + "/hier.txt").trimmed(), QDir(ordner).canonicalPath().toUtf8());
}

TEST_F(ShellTest, MovesFilesToTheTrash) {
  const QString xdg = tempPfad("xdg");
  QDir().mkpath(xdg);
  const QByteArray alt = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", xdg.toLocal8Bit());
  const QString datei = dateiSchreiben(tempPfad("weg.txt"), "inhalt");
  EXPECT_TRUE(Shell::echt()->inPapierkorb(datei));
  EXPECT_FALSE(QFileInfo::exists(datei));
  EXPECT_FALSE(Shell::echt()->inPapierkorb(tempPfad("fehlt.txt")));
  if (alt.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", alt);
}

TEST_F(ShellTest, TheDoubleRecordsAndStartsForReal) {
  EXPECT_TRUE(Shell::service().oeffnen(QUrl(QStringLiteral("https://example.org/a")), {}));
  ASSERT_EQ(shell().geoeffnet.size(), 1);
  EXPECT_EQ(shell().geoeffnet[0].toString(), QStringLiteral("https://example.org/a"));
  const qint64 pid = Shell::service().starten(QStringLiteral("true"), {}, {});
  EXPECT_GT(pid, 0);
  ASSERT_EQ(shell().gestartet.size(), 1);
  EXPECT_EQ(shell().gestartet[0].programm, QStringLiteral("true"));
  shell().echtStarten = false;
  EXPECT_EQ(Shell::service().starten(QStringLiteral("egal"), {}, {}), 4711);
  EXPECT_FALSE(Shell::service().laeuft(4711));
}

TEST_F(ShellTest, HelpPagesAreNamedAfterFileAndTopic) {
  EXPECT_EQ(Help::seitenName(QStringLiteral("Kartulon.Hlp"), 1030), QStringLiteral("Kartulon_1030.html"));
  EXPECT_EQ(Help::seitenName(QStringLiteral("C:\\Programme\\werbung.hlp"), 1002), QStringLiteral("werbung_1002.html"));
  EXPECT_EQ(Help::seitenName(QStringLiteral("Werbung.hlp"), -1), QStringLiteral("Werbung.html"));
  EXPECT_EQ(Help::seitenName(QString(), 5), QString());

  EXPECT_EQ(Help::service().seite(QStringLiteral("Kartulon.hlp"), 1030), QString());
  const QString seite = dateiSchreiben(programmOrdner() + "/Kartulon_1030.html", "<html/>");
  EXPECT_EQ(Help::service().seite(QStringLiteral("KARTULON.HLP"), 1030), seite);
  EXPECT_EQ(Help::service().seite(QStringLiteral("Kartulon.hlp"), 1031), QString());
}

TEST_F(ShellTest, EndRunsTheCleanUpsOnceInReverseOrder) {
  QStringList lauf;
  vb::Programm::beimEnde("a", [&] { lauf << "a"; });
  vb::Programm::beimEnde("b", [&] { lauf << "b"; });
  vb::Programm::beimEnde("a", [&] { lauf << "a2"; });  // replaces the first
  vb::Programm::beimEnde("c", [&] { lauf << "c"; });
  vb::Programm::beimEndeEntfernen("c");
  try {
    vb::Programm::Ende(3);
    FAIL() << "Ende returned";
  } catch (const vb::Programm::Beendet& b) {
    EXPECT_EQ(b.code, 3);
  }
  EXPECT_EQ(lauf, QStringList({"a2", "b"}));
  EXPECT_EQ(programmEnden(), QList<int>{3});
  EXPECT_THROW(vb::Programm::Ende(), vb::Programm::Beendet);
  EXPECT_EQ(lauf.size(), 2);  // the clean-ups ran only the first time
}

TEST_F(ShellTest, RealSystemFacts) {
  SysInfo::install(nullptr);
  SysInfoService& s = SysInfo::service();
  EXPECT_GT(s.laufzeitMs(), 0);
  EXPECT_FALSE(s.anmeldeName().isEmpty());
  const Speicher m = s.speicher();
  EXPECT_GT(m.physischGesamt, 0);
  EXPECT_LE(m.physischFrei, m.physischGesamt);
  EXPECT_GT(s.prozessor().anzahl, 0);
  EXPECT_TRUE(QFileInfo(s.programmDatei()).isFile());
  // The computer: named by its host, and told apart by a digest that stays the same and gives the machine id,
  // which the system keeps secret, nowhere away.
  const Rechner r = s.rechner();
  EXPECT_EQ(r.name, QSysInfo::machineHostName());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(r.kennung).hasMatch())
      << r.kennung.toStdString();
  EXPECT_EQ(s.rechner().kennung, r.kennung);
  const QByteArray id = QSysInfo::machineUniqueId();
  if (!id.isEmpty()) {
    EXPECT_FALSE(r.kennung.contains(QString::fromLatin1(id.left(8)), Qt::CaseInsensitive));
  }

  const Regionaleinstellungen de = SysInfo::regionalVon(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(de.dezimalzeichen, QStringLiteral(","));
  EXPECT_EQ(de.gruppenzeichen, QStringLiteral("."));
  const Regionaleinstellungen us = SysInfo::regionalVon(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.dezimalzeichen, QStringLiteral("."));
  EXPECT_TRUE(us.datumZeitFormat.contains(u'/'));
}

// This process as a reservation names it (its boot and process space, its id and start), and whether a process so
// named is gone: this one runs; its id with another start, or a child that ended (collected or not yet), is gone.
TEST_F(ShellTest, ThisProcessAndWhetherOneIsGone) {
  SysInfo::install(nullptr);
  SysInfoService& s = SysInfo::service();
  const Prozessstand p = s.prozess();
  EXPECT_EQ(p.pid, ::getpid());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(p.lauf).hasMatch()) << p.lauf.toStdString();
  EXPECT_GT(p.start, 0u);
  EXPECT_EQ(s.prozess(), p);
  EXPECT_FALSE(s.prozessWeg(p.pid, p.start));
  EXPECT_TRUE(s.prozessWeg(p.pid, p.start + 1));
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(0);
  ASSERT_GT(kind, 0);
  // Ended, not yet collected: its id and start still stand in the process table.
  std::optional<ProzessZeile> zeile;
  EXPECT_TRUE(WartenBis([&] { return (zeile = ProzessZeileLesen(kind)) && zeile->beendet(); }, 10000));
  EXPECT_TRUE(zeile && s.prozessWeg(kind, zeile->start));
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(s.prozessWeg(kind, p.start));
}

TEST_F(ShellTest, NothingIsHandedToADesktopWithoutAProgramForIt) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
    GTEST_SKIP() << "xdg-mime is needed (tools/deps.sh installs xdg-utils)";
  // A desktop of the test's own: no program for anything.
  const QString xdg = tempPfad("xdg");
  const EigenerDesktop desktop(xdg);

  const QString brief = dateiSchreiben(tempPfad("Brief.doc"), "{\\rtf1 Brief}");
  auto echt = Shell::echt();
  for (const QUrl& url :
       {QUrl(QStringLiteral("mailto:a@b.de?subject=x")), QUrl::fromLocalFile(brief), QUrl::fromLocalFile(xdg)})
    EXPECT_FALSE(echt->oeffnen(url, {})) << url.toString().toStdString();
}

// The window class of the desktop's mail program, found as the desktop finds the program: the desktop entry that
// the desktop names for "mailto:" links (here a stand-in for xdg-mime names it), in the user's data folder by its
// name or with its first "-" as a folder; its StartupWMClass, else the base name of the program its Exec line runs
// (in quotes where it has blanks). Only the group "Desktop Entry" counts. Nothing without such an entry. Then the
// same with the real xdg-mime, which names an entry only where its program is there to run.
TEST_F(ShellTest, TheRealBackEndNamesTheWindowClassOfTheDesktopsMailProgram) {
  const QString xdg = tempPfad("xdg");
  const EigenerDesktop desktop(xdg);
  const QString werkzeuge = tempPfad("werkzeuge");
  QDir().mkpath(werkzeuge);
  const QString idDatei = tempPfad("id");
  const QString xdgMime = dateiSchreiben(werkzeuge + "/xdg-mime",
                                         "#!/bin/sh\n[ \"$*\" = \"query default x-scheme-handler/mailto\" ] && cat \"" +
                                             QFile::encodeName(idDatei) + "\"\n");
  QFile::setPermissions(xdgMime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  struct Fall {
    const char* wie;
    const char* id;
    const char* datei;  // under "applications"
    QByteArray eintrag;
    QString klasse;
  };
  const Fall faelle[] = {
      {"its StartupWMClass", "post.desktop", "post.desktop",
       "[Desktop Entry]\nType=Application\nName=Post\nExec=/opt/post/bin/post-start %u\nStartupWMClass=Postamt\n",
       "Postamt"},
      {"the program of its Exec line", "post.desktop", "post.desktop",
       "[Desktop Entry]\nName=Post\nExec = /opt/post/bin/postfach --compose %u\n", "postfach"},
      {"a program in quotes", "post.desktop", "post.desktop",
       "[Desktop Entry]\nExec=\"/opt/Mein Post/bin/mein postfach\" %u\n", "mein postfach"},
      {"an entry in a vendor's folder", "firma-post.desktop", "firma/post.desktop",
       "[Desktop Entry]\nExec=firmenpost %u\n", "firmenpost"},
      {"keys of another group", "post.desktop", "post.desktop",
       "[Desktop Entry]\nExec=postfach %u\n[Desktop Action neu]\nExec=anderes\nStartupWMClass=Anderes\n", "postfach"},
      {"no such entry", "fehlt.desktop", "anderes.desktop", "[Desktop Entry]\nExec=anderes %u\n", ""},
      {"no entry named", "", "post.desktop", "[Desktop Entry]\nExec=postfach %u\n", ""},
  };
  auto echt = Shell::echt();
  const QUrl mail(QStringLiteral("mailto:a@b.de?subject=x"));
  const QByteArray pfad = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(werkzeuge) + ':' + pfad);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wie);
    QDir(xdg + "/daten/applications").removeRecursively();
    const QString datei = xdg + "/daten/applications/" + f.datei;
    QDir().mkpath(QFileInfo(datei).absolutePath());
    dateiSchreiben(datei, f.eintrag);
    dateiSchreiben(idDatei, QByteArray(f.id) + "\n");
    EXPECT_EQ(echt->fensterklasse(mail).toStdString(), f.klasse.toStdString());
  }
  qputenv("PATH", pfad);

  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
    GTEST_SKIP() << "xdg-mime is needed (tools/deps.sh installs xdg-utils)";
  const QString programm = dateiSchreiben(werkzeuge + "/briefkasten", "#!/bin/sh\n");
  QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  dateiSchreiben(xdg + "/daten/applications/firma-kasten.desktop",
                 "[Desktop Entry]\nType=Application\nExec=" + QFile::encodeName(programm) +
                     " %u\nMimeType=x-scheme-handler/mailto;\n");
  dateiSchreiben(xdg + "/konfig/mimeapps.list",
                 "[Default Applications]\nx-scheme-handler/mailto=firma-kasten.desktop\n");
  EXPECT_EQ(echt->fensterklasse(mail).toStdString(), "briefkasten");
}

// The real back end names the process that started a process, and hands the address to the desktop's opener in a
// process whose id it returns: the opener runs as that process or as one it started.
TEST_F(ShellTest, TheRealBackEndNamesTheOpenersProcessAndEachProcesssParent) {
  auto echt = Shell::echt();
  EXPECT_EQ(echt->elternprozess(QCoreApplication::applicationPid()), static_cast<qint64>(::getppid()));
  EXPECT_EQ(echt->elternprozess(0), 0);

  const QString ordner = tempPfad("werkzeuge");
  QDir().mkpath(ordner);
  const QString laeuft = dateiSchreiben(tempPfad("laeuft"), "");
  const QString pidDatei = tempPfad("xdg-open.pid");
  const QString xdgOpen = dateiSchreiben(ordner + "/xdg-open", "#!/bin/sh\necho $$ > \"" + QFile::encodeName(pidDatei) +
                                                                   "\"\nwhile [ -e \"" + QFile::encodeName(laeuft) +
                                                                   "\" ]; do sleep 0.05; done\n");
  QFile::setPermissions(xdgOpen, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray pfad = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(ordner) + ':' + pfad);
  const std::optional<qint64> oeffner = echt->oeffnen(QUrl(QStringLiteral("https://www.example.de/")), {});
  qputenv("PATH", pfad);
  ASSERT_TRUE(oeffner);
  ASSERT_GT(*oeffner, 0);
  qint64 xdgOpenProzess = 0;
  ASSERT_TRUE(WartenBis([&] { return (xdgOpenProzess = dateiLesen(pidDatei).trimmed().toLongLong()) > 0; }, 10000));
  auto vorher = Shell::install(Shell::echt());
  EXPECT_TRUE(Shell::abkomme(xdgOpenProzess, *oeffner));
  EXPECT_TRUE(Shell::abkomme(*oeffner, *oeffner));
  EXPECT_FALSE(Shell::abkomme(QCoreApplication::applicationPid(), *oeffner));
  EXPECT_FALSE(Shell::abkomme(*oeffner, xdgOpenProzess));
  Shell::install(std::move(vorher));
  QFile::remove(laeuft);
  EXPECT_TRUE(WartenBis([&] { return echt->elternprozess(xdgOpenProzess) == 0; }, 10000));
}

// What the desktop cannot open is said in a message that names it: a file by its name, an address without
// its query. At once when no program takes it; a moment later when the program the desktop started fails.
// A caller that reports a refusal itself gets no second message for it.
TEST_F(ShellTest, WhatTheDesktopCannotOpenIsReportedByName) {
  const QString keinProgramm = QStringLiteral("Es ist kein Programm eingerichtet, das »%1« öffnen kann.");
  const QString fehler = QStringLiteral(
      "»%1« konnte nicht geöffnet werden: Das Programm, das dafür eingerichtet ist, meldete einen Fehler.");
  const QUrl brief = QUrl::fromLocalFile(tempPfad("Brief 1.doc"));
  const QUrl mail(QStringLiteral("mailto:anna@example.de?subject=Hallo"));
  const QUrl seite(QStringLiteral("https://www.example.de/kartulon.html#update"));
  struct Fall {
    const char* wie;
    QUrl adresse;
    bool gelingt;
    std::optional<NichtGeoeffnet> spaeter;
    bool sofortMelden;
    bool ergebnis;
    QString meldung;  // "" none
  };
  const Fall faelle[] = {
      {"opened", mail, true, std::nullopt, true, true, {}},
      {"no program for a file", brief, false, std::nullopt, true, false, keinProgramm.arg("Brief 1.doc")},
      {"no program for a mail", mail, false, std::nullopt, true, false, keinProgramm.arg("mailto:anna@example.de")},
      {"refusal reported by the caller", mail, false, std::nullopt, false, false, {}},
      {"no browser found later", seite, true, NichtGeoeffnet::KeinProgramm, true, true,
       keinProgramm.arg(seite.toString())},
      {"the program failed later", brief, true, NichtGeoeffnet::Fehler, false, true, fehler.arg("Brief 1.doc")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wie);
    dialoge().clear();
    shell().oeffnenGelingt = f.gelingt;
    shell().spaeterGescheitert = f.spaeter;
    EXPECT_EQ(Shell::oeffnen(f.adresse, f.sofortMelden), f.ergebnis);
    EXPECT_EQ(shell().geoeffnet.last(), f.adresse);
    WartenBis([&] { return !dialoge().requests().isEmpty(); }, f.meldung.isEmpty() ? 50 : 5000);
    const QStringList gesagt = [&] {
      QStringList l;
      for (const auto& r : dialoge().requests()) l << r.text;
      return l;
    }();
    EXPECT_EQ(gesagt, f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
  }
}

// The desktop's opener tells only by its exit code, when it ends, whether it found a program (xdg-open's
// generic way on a desktop without a browser takes seconds to find none): the real back end hands the
// address over at once and reports such an end a moment later. An opener that ends well, or that still
// runs the program it started, reports nothing.
TEST_F(ShellTest, TheDesktopsOpenerReportsItsFailureLater) {
  const QString ordner = tempPfad("werkzeuge");
  const QString log = tempPfad("xdg-open.log");
  QDir().mkpath(ordner);
  const QString xdgOpen = dateiSchreiben(ordner + "/xdg-open", "");
  QFile::setPermissions(xdgOpen, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray pfad = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(ordner) + ':' + pfad);
  struct Fall {
    const char* wie;
    QByteArray skript;
    std::optional<NichtGeoeffnet> erwartet;
  };
  const Fall faelle[] = {
      {"no program found", "sleep 0.3; exit 3", NichtGeoeffnet::KeinProgramm},
      {"the program failed", "exit 4", NichtGeoeffnet::Fehler},
      {"opened", "exit 0", std::nullopt},
      {"the program still runs", "sleep 3", std::nullopt},
  };
  auto echt = Shell::echt();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wie);
    QFile::remove(log);
    dateiSchreiben(xdgOpen, "#!/bin/sh\necho \"$@\" >> \"" + QFile::encodeName(log) + "\"\n" + f.skript + "\n");
    std::optional<NichtGeoeffnet> gemeldet;
    bool zurueck = false;
    const QUrl seite(QStringLiteral("https://www.example.de/update.html?a=1&b=%C3%A4"));
    EXPECT_TRUE(echt->oeffnen(seite, [&](NichtGeoeffnet warum) { gemeldet = warum, zurueck = true; }));
    if (f.erwartet) {
      EXPECT_TRUE(WartenBis([&] { return zurueck; }, 10000)) << "no report";
      EXPECT_EQ(gemeldet, f.erwartet);
    } else {
      EXPECT_FALSE(WartenBis([&] { return zurueck; }, 1000)) << "a report";
    }
    EXPECT_EQ(dateiLesen(log), "https://www.example.de/update.html?a=1&b=%C3%A4\n");
  }
  qputenv("PATH", pfad);
}
