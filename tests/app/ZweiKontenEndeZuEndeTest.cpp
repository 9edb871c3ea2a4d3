// The user and a colleague as two accounts of one group, both running the real program in the program
// folder they share (root's, the group's to write, 2775, no sticky bit): what the colleague may do there
// (make links, rename the user's files, write journals) reaches neither the user's home nor his account,
// stops none of his saves, and the program still starts, saves and reserves there for both.
#include "GeteilterOrdnerEndeZuEnde.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Paths.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Oeffnungswache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace Testbenutzer;

namespace {

// One of the two users of the group.
struct Konto {
  uid_t uid;
  QByteArray name;  // as his settings name him, and the reservation
  QString home;
  QString pfad(const QString& datei) const { return home + u'/' + datei; }
};

QByteArray nativ(const QString& pfad) { return QFile::encodeName(pfad); }

// Owner, group and mode of the path (no link followed), for a failure's message.
std::string besitz(const QString& pfad) {
  struct stat st {};
  if (::lstat(nativ(pfad).constData(), &st) != 0) return pfad.toStdString() + " (none)";
  return QStringLiteral("%1 (%2:%3 %4)")
      .arg(pfad)
      .arg(st.st_uid)
      .arg(st.st_gid)
      .arg(st.st_mode & 07777, 0, 8)
      .toStdString();
}

// An entry of such a listing in short: its size and the start of its first line.
std::string kurz(const QMap<QString, QByteArray>& eintraege, const QString& name) {
  if (!eintraege.contains(name)) return "nothing";
  const QByteArray& b = eintraege.value(name);
  return std::to_string(b.size()) + " bytes \"" +
         b.left(b.indexOf('\n') < 0 ? 60 : std::min<qsizetype>(60, b.indexOf('\n'))).trimmed().toStdString() + "...\"";
}

QByteArray adressen() {
  Felder meier = {{u"Privat"_s, u"Meier"_s, u"Otto"_s, u"Hauptstr. 1"_s, u"12345"_s, u"Berlin"_s}};
  meier[14] = u"otto@meier.de"_s;
  const Felder schulz = {{u"Privat"_s, u"Schulz"_s, u"Eva"_s, u"Weg 2"_s, u"54321"_s, u"Bonn"_s}};
  return ("..Testadressen\r\n" + DatensatzBauen(meier) + "\r\n" + DatensatzBauen(schulz) + "\r\n").toLatin1();
}

}  // namespace

class ZweiKontenEndeZuEndeTest : public GeteilterOrdnerEndeZuEndeTest {
 protected:
  void SetUp() override {
    GeteilterOrdnerEndeZuEndeTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const QString grund = nichtMoeglich();
    if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
    // The users reach the build's program, the shipped files it copies, and the test's folders (the stand-ins,
    // their log, the shared folder, their homes).
    for (const QString& ordner :
         {tempPfad({}), QFileInfo(QStringLiteral(KARTULON_BINARY)).absolutePath(), QStringLiteral(KARTULON_DATA_DIR)})
      passierbar_.push_back(std::make_unique<FuerAlleLesbar>(ordner));
    ASSERT_TRUE(Zuteilen(programmOrdner(), 0, kGruppe, 02775));
    // Every user's program writes its messages here.
    meldungsLog = dateiSchreiben(tempPfad(u"meldungen.log"_s), {});
    ASSERT_EQ(::chmod(nativ(meldungsLog).constData(), 0666), 0);
    ASSERT_NO_FATAL_FAILURE(zuhauseAnlegen(nutzer));
    ASSERT_NO_FATAL_FAILURE(zuhauseAnlegen(kollege));
    // The user's first start has copied the shipped files into the folder (its own step, run here as the user
    // with umask 002).
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::access(KARTULON_BINARY, X_OK), 0) << "the user cannot run " << KARTULON_BINARY;
    ASSERT_EQ(::access(KARTULON_DATA_DIR, R_OK | X_OK), 0) << "the user cannot read " << KARTULON_DATA_DIR;
    const mode_t vorher = ::umask(002);
    Paths::ordnerEinrichten();
    ::umask(vorher);
  }

  // A home of the user's own (his, 0700) with the program's settings folder and the desktop's folders in it.
  void zuhauseAnlegen(Konto& k) {
    k.home = tempPfad(u"home-"_s + QString::fromLatin1(k.name).toLower());
    ASSERT_TRUE(QDir().mkpath(k.home));
    ASSERT_TRUE(Zuteilen(k.home, k.uid, k.uid, 0700));
    AlsBenutzer als(k.uid, true);
    ASSERT_TRUE(als.ok());
    for (const char* ordner : {".config/kartulon", ".cache", ".local/share", ".local/state", ".laufzeit", ".tmp"})
      ASSERT_TRUE(QDir().mkpath(k.pfad(QString::fromLatin1(ordner))));
    ASSERT_EQ(::chmod(nativ(k.pfad(u".laufzeit"_s)).constData(), 0700), 0);
    dateiSchreiben(k.pfad(u".config/kartulon/Zedured.ini"_s), einstellungen(k.name));
  }

  // The program's environment for the user: his home, his settings, the shared folder, the stand-ins.
  QProcessEnvironment umgebungVon(const Konto& k) const {
    QProcessEnvironment env = mitAttrappen();
    const QString name = QString::fromLatin1(k.name).toLower();
    env.insert(u"HOME"_s, k.home);
    env.insert(u"USER"_s, name);
    env.insert(u"LOGNAME"_s, name);
    env.insert(u"KARTULON_WINDIR"_s, k.pfad(u".config/kartulon"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, k.pfad(u".config"_s));
    env.insert(u"XDG_CACHE_HOME"_s, k.pfad(u".cache"_s));
    env.insert(u"XDG_DATA_HOME"_s, k.pfad(u".local/share"_s));
    env.insert(u"XDG_STATE_HOME"_s, k.pfad(u".local/state"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, k.pfad(u".laufzeit"_s));
    env.insert(u"TMPDIR"_s, k.pfad(u".tmp"_s));
    // The test's own: the virtual screen takes every local client without a cookie, and the user has no
    // session bus.
    for (const QString& v : {u"XAUTHORITY"_s, u"DBUS_SESSION_BUS_ADDRESS"_s, u"KARTULON_TEST_ZUHAUSE"_s}) env.remove(v);
    env.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(KARTULON_PLUGINS));
    env.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"kartulonmeldungen:"_s + meldungsLog);
    return env;
  }

  QString fensterName(const QString& id) {
    QString name;
    ausfuehren(xdotool, {u"getwindowname"_s, id}, &name);
    return name;
  }

  // Answers the program's window with its default button (Return) and waits until it is gone; its caption
  // joins `meldungen`.
  void beantworten(const QProcess& p, const QString& id) {
    meldungen << fensterName(id);
    ausfuehren(xdotool, {u"windowfocus"_s, u"--sync"_s, id});
    ausfuehren(xdotool, {u"key"_s, u"Return"_s});
    WartenBis([&] { return !sichtbareFenster(p).contains(id); }, 5000, 100);
  }

  // Starts the program as the user (in his home, with that umask) and waits up to 30 s for its main window
  // (with the test's addresses, or any other), answering whatever comes first with its default button; a
  // window of the caption `haltBei` ends the wait unanswered. That window, or "" when none came.
  QString alsStarten(QProcess& p, const Konto& k, mode_t umaske = 002, const QString& haltBei = {}) {
    p.setProcessEnvironment(umgebungVon(k));
    p.setWorkingDirectory(k.home);
    const uid_t uid = k.uid;
    p.setChildProcessModifier([uid, umaske] { ImKindWerden(uid, umaske); });
    p.start(QStringLiteral(KARTULON_BINARY), {});
    if (!p.waitForStarted()) return {};
    QString fenster;
    WartenBis(
        [&] {
          if (p.state() != QProcess::Running) return true;
          const QStringList ids = sichtbareFenster(p);
          for (const QString& id : ids) {
            const QString name = fensterName(id);
            if (name.contains(u"Testadressen"_s) || (!haltBei.isEmpty() && name == haltBei) ||
                (haltBei.isEmpty() && hauptfenster(id)))
              fenster = id;
          }
          if (fenster.isEmpty() && !ids.isEmpty()) beantworten(p, ids.first());
          return !fenster.isEmpty();
        },
        30000, 100);
    return fenster;
  }

  // Answers the program's messages (its windows but `bleiben`) with their default button until `fertig`
  // holds and no message came for a second, or the program ended (up to `ms`).
  void meldungenAbwarten(const QProcess& p, const QStringList& bleiben, const std::function<bool()>& fertig,
                         int ms = 30000) {
    QElapsedTimer ruhig;
    WartenBis(
        [&] {
          if (p.state() != QProcess::Running) return true;
          for (const QString& id : sichtbareFenster(p))
            if (!bleiben.contains(id)) {
              beantworten(p, id);
              ruhig.invalidate();
              return false;
            }
          if (!fertig()) return false;
          if (!ruhig.isValid()) ruhig.start();
          return ruhig.elapsed() >= 1000;
        },
        ms, 100);
  }

  // The window of that caption, waiting up to 30 s while the program runs and answering its other windows but
  // `bleiben` with their default button; "" when none came, or none for two seconds after a message (the
  // program refused what was asked).
  QString fensterNachMeldungen(const QProcess& p, const QStringList& bleiben, const QString& name) {
    QString fenster;
    QElapsedTimer ruhig;
    WartenBis(
        [&] {
          for (const QString& id : sichtbareFenster(p)) {
            if (bleiben.contains(id)) continue;
            if (fensterName(id).contains(name)) {
              fenster = id;
              return true;
            }
            beantworten(p, id);
            ruhig.start();
            return false;
          }
          return p.state() != QProcess::Running || (ruhig.isValid() && ruhig.elapsed() >= 2000);
        },
        30000, 100);
    return fenster;
  }

  // An edit (a first name typed into the shown record) and its save (Ctrl+S), waiting up to `ms` until the file
  // holds it or the program said something (answered with its default button).
  void bearbeitenUndSpeichern(const QString& haupt, const QString& datei, int ms = 30000) {
    ASSERT_NO_FATAL_FAILURE(vornameTippen(haupt));
    const qsizetype bisher = meldungen.size();
    tastenAn(haupt, {u"ctrl+s"_s});
    meldungenAbwarten(
        kartulon, {haupt}, [&] { return dateiLesen(datei).contains("Xaver") || meldungen.size() > bisher; }, ms);
  }

  // A letter: Ctrl+B writes the shown record into the exchange file, "Erstellen" (Return) in "Brief an Word"
  // copies the template; what the program says or asks on the way is answered with its default button. False
  // when the dialog did not go, or did not come without a message that said why.
  bool briefSchreiben(const QString& haupt) {
    qsizetype bisher = meldungen.size();
    qsizetype gezeigt = meldungstexte().size();
    tastenAn(haupt, {u"ctrl+b"_s});
    QString vorlagen = fensterNachMeldungen(kartulon, {haupt}, u"Brief an Word"_s);
    // A message the dialog shows as it opens bears its caption too, and comes before it: answered, and the
    // dialog looked for again.
    for (int i = 0; i < 5 && !vorlagen.isEmpty() && meldungstexte().size() > gezeigt; ++i) {
      gezeigt = meldungstexte().size();
      beantworten(kartulon, vorlagen);
      vorlagen = fensterNachMeldungen(kartulon, {haupt}, u"Brief an Word"_s);
    }
    if (vorlagen.isEmpty()) return meldungen.size() > bisher && sichtbareFenster(kartulon) == QStringList{haupt};
    bisher = meldungen.size();
    tastenAn(vorlagen, {u"Return"_s});
    meldungenAbwarten(kartulon, {haupt, vorlagen},
                      [&] { return !sichtbareFenster(kartulon).contains(vorlagen) || meldungen.size() > bisher; });
    if (sichtbareFenster(kartulon).contains(vorlagen)) tastenAn(vorlagen, {u"Escape"_s});
    return fensterZu(u"Brief an Word"_s);
  }

  // F12 ("Speichern und Beenden") in the main window, or "Datei › Beenden" where the file is open read-only (F12
  // is off then); what the program asks on the way out is answered with its default button. False when it did
  // not end within 30 s.
  bool beenden(QProcess& p, const QString& haupt) {
    const bool nurLesen = fensterName(haupt).endsWith(u" - nur Leserechte"_s);
    tastenAn(haupt, nurLesen ? QStringList{u"alt+d"_s, u"n"_s} : QStringList{u"F12"_s});
    meldungenAbwarten(p, {haupt}, [] { return false; });
    return p.state() == QProcess::NotRunning;
  }

  // Why no main window came, for a failure's message.
  std::string ohneFenster(QProcess& p) {
    const std::string wie = p.error() == QProcess::FailedToStart
                                ? "it did not start as the user: " + p.errorString().toStdString()
                            : p.state() == QProcess::NotRunning
                                ? "the program ended with " + std::to_string(p.exitCode())
                                : "no main window within 30 s, its windows: " + fensterListe(p).toStdString();
    return wie + "; " + bericht() + "; its errors: " + p.readAllStandardError().toStdString();
  }
  std::string bericht() const {
    return "messages answered so far: [" + meldungen.join(u" | "_s).toStdString() + "], the messages shown: [" +
           meldungstexte().join(u" | "_s).toStdString() + "]";
  }
  // The program's message boxes so far, as "caption<TAB>text<TAB>window" (line breaks as " / ").
  QStringList meldungstexte() const {
    return QString::fromUtf8(dateiLesen(meldungsLog)).split(u'\n', Qt::SkipEmptyParts);
  }

  // What lies directly in a folder, by name: a file's bytes, a link's target, a folder's mark.
  static QMap<QString, QByteArray> eintraege(const QString& ordner) {
    QMap<QString, QByteArray> m;
    for (const QFileInfo& i :
         QDir(ordner).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (i.isSymLink())
        m[i.fileName()] = "-> " + nativ(i.symLinkTarget());
      else if (i.isDir())
        m[i.fileName()] = "<Ordner>";
      else
        m[i.fileName()] = dateiLesen(i.filePath());
    }
    return m;
  }

  // The user's address file in the shared folder, his and the group's.
  QString adressdatei(const QByteArray& bytes, mode_t modus) {
    const QString pfad = dateiSchreiben(datei(), bytes);
    EXPECT_TRUE(Zuteilen(pfad, nutzer.uid, kGruppe, modus));
    return pfad;
  }
  QString datei() const { return programmOrdner() + u"/kartulon.dat"_s; }

  // A journal of the colleague's with the bytes as a file named kartulon.dat held them before a save that was
  // killed (the program's own writer, in his home, on a file with a second name, which it rewrites in place),
  // moved with that mode to the journal's name of the user's address file. False when that failed.
  bool kollegenJournal(const QByteArray& bytes, mode_t modus) {
    AlsBenutzer als(kollege.uid, true);
    const QString ordner = kollege.pfad(u"entwurf"_s);
    QDir(ordner).removeRecursively();
    if (!als.ok() || !QDir().mkpath(ordner)) return false;
    const QString entwurf = dateiSchreiben(ordner + u"/kartulon.dat"_s, bytes);
    const QString journal = JournalName(entwurf);
    return ::link(nativ(entwurf).constData(), nativ(ordner + u"/zweitname.dat"_s).constData()) == 0 &&
           ImOrtAbgebrochen(entwurf, "..Entwurf\r\n") && ::chmod(nativ(journal).constData(), modus) == 0 &&
           std::rename(nativ(journal).constData(), nativ(JournalName(datei())).constData()) == 0;
  }

  // A link of the colleague's in the shared folder.
  void kollegenLink(const QString& name, const QString& ziel) {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    // Where the colleague's copy of a shipped file stands under the name (his first start made it), he puts his
    // link in its place.
    struct stat st {};
    if (::lstat(nativ(programmOrdner() + u'/' + name).constData(), &st) == 0 && st.st_uid == kollege.uid) {
      ASSERT_EQ(::unlink(nativ(programmOrdner() + u'/' + name).constData()), 0) << name.toStdString();
    }
    ASSERT_EQ(::symlink(nativ(ziel).constData(), nativ(programmOrdner() + u'/' + name).constData()), 0)
        << name.toStdString();
  }

  Konto nutzer{kErster, "Maier", {}};
  Konto kollege{kZweiter, "Weber", {}};
  QStringList meldungen;
  QString meldungsLog;

 private:
  std::vector<std::unique_ptr<FuerAlleLesbar>> passierbar_;
};

// The colleague's links at names the program writes or reads in the shared folder, each to a file in the
// user's home: the exchange file, the reservation file, the next letter's name (a dangling link) and the
// telephone-system export's list and include file (its ini root's, as an administrator sets it up). The
// user starts, writes a letter (Ctrl+B, "Erstellen") and exports: his home stays as it was, and his secret
// is in no other file.
TEST_F(ZweiKontenEndeZuEndeTest, AColleaguesLinksInTheSharedFolderLeadNothingIntoTheUsersHome) {
  const QByteArray geheim = "Geheimzahl 4711-0815\n";
  adressdatei(adressen(), 0664);
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    dateiSchreiben(nutzer.pfad(u".profile"_s), "# Maiers Anmeldung\nPATH=$HOME/bin:$PATH\n");
    dateiSchreiben(nutzer.pfad(u".bashrc"_s), "alias ll='ls -l'\n");
    ASSERT_EQ(::chmod(nativ(dateiSchreiben(nutzer.pfad(u"geheim.txt"_s), geheim)).constData(), 0600), 0);
  }
  const auto imOrdner = [&](const QString& name) { return nativ(programmOrdner() + u'/' + name); };
  const QString ini = dateiSchreiben(
      programmOrdner() + u"/Export_Tk-Anlage.ini"_s,
      "[Allgemein]\r\nTk-Anlage=Telefonanlage B\xFCro\r\n[Export]\r\nDatei=" + imOrdner(u"TkExport.txt"_s) +
          "\r\nDateiInclude=" + imOrdner(u"TkInclude.txt"_s) +
          "\r\nTextKopf=Kopf\r\nDatensatz=# {Name} {Nummer}\r\n[InfoText]\r\nDatei=" + imOrdner(u"TkListe.txt"_s) +
          "\r\n");
  ASSERT_TRUE(Zuteilen(ini, 0, kGruppe, 0644));
  const QString brief = u"WordPost/%1_00000_Meier.Doc"_s.arg(QDate::currentDate().year());
  const struct {
    QString link, ziel;
    const char* fall;
  } fallen[] = {
      {u"X-Letzte.txt"_s, u".bash_aliases"_s, "the exchange file, written at the start and by Ctrl+B"},
      {u"Zurirada.ini"_s, u".profile"_s, "the reservation file"},
      {brief, u".bash_login"_s, "the next letter's name (\"Erstellen\" in \"Brief an Word\"), a dangling link"},
      {u"TkListe.txt"_s, u".bashrc"_s, "the telephone-system export's list"},
      {u"TkInclude.txt"_s, u"geheim.txt"_s, "the telephone-system export's include file"},
  };
  for (const auto& f : fallen) ASSERT_NO_FATAL_FAILURE(kollegenLink(f.link, nutzer.pfad(f.ziel)));
  const QMap<QString, QByteArray> vorher = eintraege(nutzer.home);

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  ASSERT_TRUE(briefSchreiben(haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();
  // The export of the short-dial memory.
  const qsizetype vorExport = meldungen.size();
  tastenAn(haupt, {u"alt+a"_s, u"e"_s, u"k"_s});
  meldungenAbwarten(kartulon, {haupt}, [&] {
    return QString::fromUtf8(dateiLesen(log)).contains(u"TkListe"_s) || meldungen.size() > vorExport;
  });
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  const QMap<QString, QByteArray> nachher = eintraege(nutzer.home);
  for (const auto& f : fallen)
    EXPECT_TRUE(nachher.value(f.ziel) == vorher.value(f.ziel))
        << "the colleague's link " << f.link.toStdString() << " -> ~/" << f.ziel.toStdString() << " (" << f.fall
        << ") reached the user's home: it held " << kurz(vorher, f.ziel) << ", now " << kurz(nachher, f.ziel) << "; "
        << bericht();
  EXPECT_EQ(QStringList(nachher.keys()).join(u' ').toStdString(), QStringList(vorher.keys()).join(u' ').toStdString())
      << "the user's home has other entries now";
  // The secret is in its own file and nowhere else.
  QProcess grep;
  grep.start(u"grep"_s, {u"-rlF"_s, QString::fromLatin1(geheim.trimmed()), tempPfad({})});
  ASSERT_TRUE(grep.waitForFinished(20000));
  QStringList mitGeheimnis;
  for (const QString& f : QString::fromLocal8Bit(grep.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
    mitGeheimnis << QFileInfo(f).canonicalFilePath();
  mitGeheimnis.sort();
  EXPECT_EQ(mitGeheimnis.join(u' ').toStdString(),
            QFileInfo(nutzer.pfad(u"geheim.txt"_s)).canonicalFilePath().toStdString())
      << "the user's private file (0600) was copied out through the colleague's link TkInclude.txt";
}

// Files of the user's that the colleague renamed in the shared folder: the first start's copy of Liste22.txt
// (the user's, the group's to write), with the colleague's mail written into it, under a hand-over file's
// name, is neither sent from the user's account nor counted in the question; the user's own file of job lines
// (0600) under the name Adapter.Cfg runs nothing at the user's next start.
TEST_F(ZweiKontenEndeZuEndeTest, AFileOfTheUsersThatTheColleagueRenamedIsNeitherSentNorRun) {
  adressdatei(adressen(), 0664);
  const QString liste = programmOrdner() + u"/Liste22.txt"_s;
  struct stat st {};
  ASSERT_EQ(::lstat(nativ(liste).constData(), &st), 0);
  ASSERT_TRUE(st.st_uid == nutzer.uid && st.st_gid == kGruppe && (st.st_mode & S_IWGRP))
      << "the first start's copy is not the user's with the group's right to write: " << besitz(liste);
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    QFile f(liste);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("boss@firma.example\r\nK\xFCndigung\r\nHiermit k\xFCndige ich.\r\n");
    f.close();
    ASSERT_EQ(std::rename(nativ(liste).constData(),
                          nativ(programmOrdner() + u"/X-eMail-20000101000000-00002.txt"_s).constData()),
              0);
  }

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  const QString frage = serienmailFrage(kartulon, haupt, -1);
  ASSERT_FALSE(frage.isEmpty()) << fensterListe(kartulon).toStdString() << "; " << bericht();
  EXPECT_EQ(fensterName(frage).toStdString(), "1 eMails an Outlook")
      << "the question counts the colleague's mail in the user's renamed file";
  tastenAn(frage, {u"Return"_s});
  const QString weitere = fensterWarten(kartulon, u"Weitere eMails"_s, 60000);
  ASSERT_FALSE(weitere.isEmpty()) << fensterListe(kartulon).toStdString();
  tastenAn(weitere, {u"Return"_s});
  ASSERT_TRUE(fensterZu(u"eMails versenden"_s));
  const QString post = neueAufrufe();
  EXPECT_TRUE(post.contains(u"xdg-open mailto:otto@meier.de"_s)) << post.toStdString();
  EXPECT_FALSE(post.contains(u"boss@firma.example"_s))
      << "the colleague's mail went out from the user's account: " << post.toStdString();
  EXPECT_EQ(post.count(u"xdg-open"_s), 1) << post.toStdString();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  const QString eigen = programmOrdner() + u"/X-eMail-20000101000000-00003.txt"_s;
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    dateiSchreiben(eigen, "[Status]\r\nAutorun=1\r\n[Job_Prg]\r\n01f=" + nativ(bin) + "/marke fremd\r\n");
    ASSERT_EQ(::chmod(nativ(eigen).constData(), 0600), 0);
  }
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(std::rename(nativ(eigen).constData(), nativ(programmOrdner() + u"/Adapter.Cfg"_s).constData()), 0);
  }
  neueAufrufe();
  const QString wieder = alsStarten(kartulon, nutzer);
  // A job that ran has logged within a moment.
  QString aufrufe;
  WartenBis(
      [&] {
        aufrufe += neueAufrufe();
        return aufrufe.contains(u"marke"_s);
      },
      2000, 100);
  EXPECT_FALSE(aufrufe.contains(u"marke"_s))
      << "the user's own file that the colleague renamed to Adapter.Cfg ran its job at the user's start: "
      << aufrufe.toStdString() << "; " << bericht();
  ASSERT_FALSE(wieder.isEmpty()) << ohneFenster(kartulon);
  EXPECT_TRUE(beenden(kartulon, wieder)) << bericht();
}

// Journals at the journal's name of the user's address file. A colleague's killed save of the group's file is
// put back at the user's next start, as it always was; a journal of the colleague's with his bytes for the
// user's own file (0644) is not, and leaves the file byte for byte as it was; a FIFO there does not hold up
// the start; another user's journal that the user cannot read (0600) does not stop his save.
TEST_F(ZweiKontenEndeZuEndeTest, AJournalOfTheColleaguesNeitherTakesOverNorBlocksTheUsersFile) {
  const QByteArray alt = adressen();
  const QString journal = JournalName(datei());
  adressdatei(alt, 0664);
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_TRUE(ImOrtAbgebrochen(datei(), "..Halb geschrieben\r\n"))
        << "the colleague's save of the group's file was not rewritten in place behind a journal";
  }
  ASSERT_TRUE(QFileInfo::exists(journal));
  ASSERT_NE(dateiLesen(datei()), alt);
  QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  EXPECT_EQ(dateiLesen(datei()).toStdString(), alt.toStdString())
      << "a colleague's killed save of the group's file was not put back at the user's start; " << bericht();
  EXPECT_FALSE(QFileInfo::exists(journal)) << besitz(journal);
  ASSERT_TRUE(beenden(kartulon, haupt)) << bericht();

  QFile::remove(journal);
  adressdatei(alt, 0644);
  const Felder weber = {{u"Privat"_s, u"Weber"_s, u"Willi"_s}};
  ASSERT_TRUE(kollegenJournal(("..Testadressen\r\n" + DatensatzBauen(weber) + "\r\n").toLatin1(), 0644))
      << "the colleague's journal could not be made";
  haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  EXPECT_EQ(dateiLesen(datei()).toStdString(), alt.toStdString())
      << "the colleague's journal was put into the user's own file (0644, his alone to write); " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << bericht();

  QFile::remove(journal);
  adressdatei(alt, 0664);
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::mkfifo(nativ(journal).constData(), 0644), 0);
  }
  haupt = alsStarten(kartulon, nutzer);
  EXPECT_FALSE(haupt.isEmpty()) << "the start waits on the colleague's FIFO at " << journal.toStdString() << ": "
                                << ohneFenster(kartulon);
  if (haupt.isEmpty()) {
    kartulon.kill();
    kartulon.waitForFinished();
  } else {
    ASSERT_TRUE(beenden(kartulon, haupt)) << bericht();
  }

  QFile::remove(journal);
  ASSERT_TRUE(kollegenJournal(alt, 0600)) << "the colleague's journal could not be made";
  haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  ASSERT_NO_FATAL_FAILURE(bearbeitenUndSpeichern(haupt, datei()));
  const bool gespeichert = dateiLesen(datei()).contains("Xaver");
  EXPECT_TRUE(gespeichert) << "an edit was not saved while another user's journal that the user cannot read stands at "
                           << besitz(journal) << "; " << bericht();
  if (gespeichert) {
    EXPECT_TRUE(beenden(kartulon, haupt)) << bericht();
  }
}

// The reservation with umask 022, both ways round. The user's first start saves an edit on the way out and
// leaves the reservation file; then whoever has the file open, the other one is warned at his start.
TEST_F(ZweiKontenEndeZuEndeTest, EachOfTwoUsersIsWarnedWhileTheOtherHasTheFileOpen) {
  adressdatei(adressen(), 0664);
  QString haupt = alsStarten(kartulon, nutzer, 022);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  ASSERT_NO_FATAL_FAILURE(vornameTippen(haupt));
  ASSERT_TRUE(beenden(kartulon, haupt)) << bericht();
  EXPECT_TRUE(dateiLesen(datei()).contains("Xaver")) << "the edit was not saved on the way out; " << bericht();
  struct stat st {};
  ASSERT_EQ(::stat(nativ(datei()).constData(), &st), 0);
  EXPECT_TRUE(st.st_uid == nutzer.uid && st.st_gid == kGruppe && (st.st_mode & 07777) == 0664)
      << "the save did not keep the group's file: " << besitz(datei());
  const QString reservierung = Paths::aufloesen(programmOrdner() + u"/ZurIrada.ini"_s);
  ASSERT_TRUE(QFileInfo::exists(reservierung)) << "the start made no reservation file; " << bericht();

  const std::pair<const Konto*, const Konto*> runden[] = {{&nutzer, &kollege}, {&kollege, &nutzer}};
  for (const auto& [offen, zweiter] : runden) {
    QProcess erster, anderer;
    const Aufraeumen a{erster}, b{anderer};
    haupt = alsStarten(erster, *offen, 022);
    ASSERT_FALSE(haupt.isEmpty()) << offen->name.toStdString() << ": " << ohneFenster(erster);
    const QString warnung = alsStarten(anderer, *zweiter, 022, u"Kartulon Datei-Reservierung"_s);
    ASSERT_FALSE(warnung.isEmpty()) << zweiter->name.toStdString() << ": " << ohneFenster(anderer);
    const bool gewarnt = fensterName(warnung) == u"Kartulon Datei-Reservierung"_s;
    EXPECT_TRUE(gewarnt) << zweiter->name.toStdString() << " was not warned while " << offen->name.toStdString()
                         << " has the file open; reservation file " << besitz(reservierung) << ": "
                         << dateiLesen(reservierung).toStdString() << "; " << bericht();
    if (gewarnt) {
      // Abbrechen: the program does not start.
      tastenAn(warnung, {u"Escape"_s});
      EXPECT_TRUE(anderer.waitForFinished(30000));
    } else {
      EXPECT_TRUE(beenden(anderer, warnung)) << bericht();
    }
    EXPECT_TRUE(beenden(erster, haupt)) << bericht();
  }
}

namespace {

// The colleague exchanges the two names in one step (renameat2 with RENAME_EXCHANGE), from the calling thread
// alone.
bool kollegeTauscht(const QString& a, const QString& b) {
  AlsBenutzer als(kZweiter, true, true);
  return als.ok() && ::renameat2(AT_FDCWD, nativ(a).constData(), AT_FDCWD, nativ(b).constData(), RENAME_EXCHANGE) == 0;
}

// An address file of that title with one record, as a private file of the user's might hold.
QByteArray privateAdressen(const QByteArray& titel, const QString& nachname) {
  const Felder f = {{u"Privat"_s, nachname, u"Geheim"_s, u"Verborgen 1"_s}};
  return ".." + titel + "\r\n" + DatensatzBauen(f).toLatin1() + "\r\n";
}

}  // namespace

// A colleague's own folder in the shared one (his, the group's to write), named as the office's data folder in
// the shared Zurirada.ini, with his links there to private address files of the user's: kartulon.dat, which the
// start opens, and notizen.dat, which "Datei › Öffnen" offers. The user's program shows neither file (its title
// would name the main window) and writes into neither, through the start, an edit and its save, the other
// file's opening and the end.
TEST_F(ZweiKontenEndeZuEndeTest, AColleaguesOwnDataFolderNeitherShowsNorChangesTheUsersPrivateFiles) {
  const QByteArray privat = privateAdressen("Maiers private Adressen", u"Geheimrat"_s);
  const QByteArray notizen = privateAdressen("Maiers Notizen", u"Notar"_s);
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    for (const auto& [name, bytes] : {std::pair{u"privat.dat"_s, privat}, std::pair{u"notizen.dat"_s, notizen}})
      ASSERT_EQ(::chmod(nativ(dateiSchreiben(nutzer.pfad(name), bytes)).constData(), 0600), 0);
  }
  const QString daten = programmOrdner() + u"/Daten"_s;
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::mkdir(nativ(daten).constData(), 0775), 0);
    ASSERT_EQ(::chmod(nativ(daten).constData(), 02775), 0);
    ASSERT_EQ(::symlink(nativ(nutzer.pfad(u"privat.dat"_s)).constData(), nativ(daten + u"/kartulon.dat"_s).constData()),
              0);
    ASSERT_EQ(::symlink(nativ(nutzer.pfad(u"notizen.dat"_s)).constData(), nativ(daten + u"/notizen.dat"_s).constData()),
              0);
    const QString ini =
        dateiSchreiben(programmOrdner() + u"/Zurirada.ini"_s, "[Ordner]\r\nDirData=" + nativ(daten) + "\r\n");
    ASSERT_EQ(::chmod(nativ(ini).constData(), 0664), 0);
  }
  struct stat st {};
  ASSERT_EQ(::stat(nativ(daten).constData(), &st), 0);
  ASSERT_TRUE(st.st_uid == kollege.uid && st.st_gid == kGruppe && (st.st_mode & 07777) == 02775) << besitz(daten);
  QStringList titel;
  const auto gezeigt = [&](const QString& fenster) {
    titel << fensterName(fenster);
    return titel.last().contains(u"Maiers"_s);
  };

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  meldungenAbwarten(kartulon, {haupt}, [] { return true; });
  EXPECT_FALSE(gezeigt(haupt)) << "the start showed the user's private file through the colleague's link "
                               << daten.toStdString() << "/kartulon.dat; " << bericht();
  // An edit and its save, where the program lets the file be edited.
  ASSERT_NO_FATAL_FAILURE(bearbeitenUndSpeichern(haupt, daten + u"/kartulon.dat"_s, 5000));
  // "Datei › Öffnen" (Ctrl+L): the list's last file, notizen.dat, and "Ok".
  tastenAn(haupt, {u"ctrl+l"_s});
  const QString laden = fensterNachMeldungen(kartulon, {haupt}, u"Datei laden"_s);
  ASSERT_FALSE(laden.isEmpty()) << fensterListe(kartulon).toStdString() << "; " << bericht();
  tastenAn(laden, {u"End"_s, u"Return"_s});
  meldungenAbwarten(
      kartulon, {haupt, laden}, [&] { return !sichtbareFenster(kartulon).contains(laden); }, 10000);
  if (sichtbareFenster(kartulon).contains(laden)) tastenAn(laden, {u"Escape"_s});
  EXPECT_FALSE(gezeigt(haupt)) << "\"Datei › Öffnen\" showed the user's private file through the colleague's link "
                               << daten.toStdString() << "/notizen.dat; " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  EXPECT_EQ(dateiLesen(nutzer.pfad(u"privat.dat"_s)).toStdString(), privat.toStdString())
      << "the user's private file was written through the colleague's link kartulon.dat in his folder; " << bericht();
  EXPECT_EQ(dateiLesen(nutzer.pfad(u"notizen.dat"_s)).toStdString(), notizen.toStdString())
      << "the user's private file was written through the colleague's link notizen.dat in his folder; " << bericht();
  EXPECT_FALSE(titel.join(u' ').contains(u"Maiers"_s))
      << "main window captions: " << titel.join(u" | "_s).toStdString();
}

// The user's own data folder (DirData={appdir}/Daten in the shared Zurirada.ini; hers, the group's to write) and
// the colleague's empty BDaten beside it. The colleague exchanges the two (renameat2 with RENAME_EXCHANGE) after
// the user's load, and then in each try at another of the program's opens in her folder during a save (the
// program held there, where the kernel allows it), putting them back after each. The user types and saves
// (Ctrl+S) each time: nothing of hers ever lands in his folder; the save that finds the name leading into his
// folder writes nothing and says so, naming her folder; the last save, with the folders in place, writes.
TEST_F(ZweiKontenEndeZuEndeTest, ASaveLandsOnlyInTheFolderItsAddressFileWasLoadedFrom) {
  const QString daten = programmOrdner() + u"/Daten"_s, seine = programmOrdner() + u"/BDaten"_s;
  for (const auto& [wer, ordner] : {std::pair{nutzer.uid, daten}, std::pair{kollege.uid, seine}}) {
    AlsBenutzer als(wer, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::mkdir(nativ(ordner).constData(), 0775), 0);
    ASSERT_EQ(::chmod(nativ(ordner).constData(), 02775), 0);
  }
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::chmod(nativ(dateiSchreiben(daten + u"/kartulon.dat"_s, adressen())).constData(), 0664), 0);
    const QString ini = dateiSchreiben(programmOrdner() + u"/Zurirada.ini"_s, "[Ordner]\r\nDirData={appdir}/Daten\r\n");
    ASSERT_EQ(::chmod(nativ(ini).constData(), 0664), 0);
  }
  const auto seinerLeer = [&](const QString& wo) {
    return QDir(wo).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  };
  const auto ihre = [&] {
    return dateiLesen(daten + u"/kartulon.dat"_s) + '|' + dateiLesen(seine + u"/kartulon.dat"_s);
  };
  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  meldungenAbwarten(kartulon, {haupt}, [] { return true; });
  // Types the mark into the shown record and saves; waits until one of the two names holds it, or a message came.
  const auto speichern = [&](const QByteArray& marke) {
    const qsizetype bisher = meldungen.size();
    tastenAn(haupt, {u"Tab"_s});
    ASSERT_TRUE(ausfuehren(xdotool, {u"type"_s, u"--delay"_s, u"30"_s, QString::fromLatin1(marke)}));
    tastenAn(haupt, {u"ctrl+s"_s});
    meldungenAbwarten(
        kartulon, {haupt}, [&] { return ihre().contains(marke) || meldungen.size() > bisher; }, 15000);
  };

  ASSERT_TRUE(kollegeTauscht(daten, seine));
  const qsizetype gezeigt = meldungstexte().size();
  ASSERT_NO_FATAL_FAILURE(speichern("Erst"));
  EXPECT_EQ(seinerLeer(daten), QStringList()) << "the save wrote into the colleague's folder; " << bericht();
  const QString gesagt = meldungstexte().mid(gezeigt).join(u" | "_s);
  EXPECT_TRUE(gesagt.contains(u"»"_s + seine + u"«"_s) || gesagt.contains(u"»"_s + daten + u"«"_s))
      << "the save did not name the folder: " << bericht();
  ASSERT_TRUE(kollegeTauscht(daten, seine)) << "the folders could not be put back";

  int getauscht = 0;
  for (int versuch = 0; versuch < 6; ++versuch) {
    int offen = 0;
    QString wobei;
    {
      Oeffnungswache wache(daten, static_cast<pid_t>(kartulon.processId()), [&](const QString& was) {
        if (offen++ < versuch) return true;
        wobei = kollegeTauscht(daten, seine) ? was : QString();
        return false;
      });
      ASSERT_TRUE(wache.ok()) << wache.fehler().toStdString();
      ASSERT_NO_FATAL_FAILURE(speichern("Versuch" + QByteArray::number(versuch)));
    }
    if (!wobei.isEmpty()) {
      ++getauscht;
      ASSERT_TRUE(kollegeTauscht(daten, seine)) << "the folders could not be put back";
    }
    ASSERT_EQ(seinerLeer(seine), QStringList())
        << "try " << versuch << ": the folders were exchanged at the program's "
        << "open of " << wobei.toStdString() << ", and the save wrote into the colleague's folder; " << bericht();
  }
  EXPECT_GT(getauscht, 0) << "the program opened nothing in the data folder while it saved; " << bericht();
  ASSERT_NO_FATAL_FAILURE(speichern("Zuletzt"));
  EXPECT_TRUE(dateiLesen(daten + u"/kartulon.dat"_s).contains("Zuletzt")) << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();
  EXPECT_EQ(seinerLeer(seine), QStringList());
}

// The colleague's pipes under the names of shared files the program reads (the reservation file, the captions'
// and the templates' settings, the masks' fonts, the tips), each held open by him without a byte written, as a
// program of his would: the user's program starts, saves and ends as ever, and waits on none of them.
TEST_F(ZweiKontenEndeZuEndeTest, AColleaguesPipesUnderSharedFileNamesHoldNothingUp) {
  adressdatei(adressen(), 0664);
  std::vector<std::unique_ptr<Ordnertor::Deskriptor>> gehalten;
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    for (const QString& name :
         {u"ZurIrada.ini"_s, u"Kartulon.Ini"_s, u"vorlagen.ini"_s, u"Masken.Ini"_s, u"Tips.Bot"_s}) {
      const QByteArray pfad = nativ(programmOrdner() + u'/' + name);
      ::unlink(pfad.constData());
      ASSERT_EQ(::mkfifo(pfad.constData(), 0666), 0) << name.toStdString();
      gehalten.push_back(std::make_unique<Ordnertor::Deskriptor>(::open(pfad.constData(), O_RDWR | O_CLOEXEC)));
      ASSERT_GE(*gehalten.back(), 0) << name.toStdString();
    }
  }
  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  meldungenAbwarten(kartulon, {haupt}, [] { return true; });
  ASSERT_NO_FATAL_FAILURE(bearbeitenUndSpeichern(haupt, datei()));
  EXPECT_TRUE(dateiLesen(datei()).contains("Xaver")) << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();
}

// Two letters (Ctrl+B, "Erstellen", and "Ja" where the program asks to write over a name that is there) from
// the shared templates' folder. It is the colleague's, as the colleague started the program there first: his
// link at the first letter's name leads to the user's ~/.bash_login. Then the shared vorlagen.ini names the
// letter's extension as a path out of the folder, through the colleague's folder under the second letter's
// name, into ~/.bash_profile. Neither letter lands in the user's home.
TEST_F(ZweiKontenEndeZuEndeTest,
       ALetterReachesTheUsersHomeNeitherThroughAColleaguesLinkNorThroughAPathInTheTemplateSettings) {
  adressdatei(adressen(), 0664);
  // The first start was the colleague's: the folders it makes are his.
  for (const char* ordner : {"WordPost", "Kataloge", "Bilder"})
    ASSERT_TRUE(QDir(programmOrdner() + u'/' + QString::fromLatin1(ordner)).removeRecursively());
  const QString wordPost = programmOrdner() + u"/WordPost"_s;
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    const mode_t vorher = ::umask(002);
    Paths::ordnerEinrichten();
    ::umask(vorher);
  }
  struct stat st {};
  ASSERT_EQ(::stat(nativ(wordPost).constData(), &st), 0);
  ASSERT_EQ(st.st_uid, kollege.uid) << besitz(wordPost);
  const auto briefName = [&](int nummer) {
    return u"%1_%2_Meier.Doc"_s.arg(QDate::currentDate().year()).arg(nummer, 5, 10, QChar(u'0'));
  };
  ASSERT_NO_FATAL_FAILURE(kollegenLink(u"WordPost/"_s + briefName(0), nutzer.pfad(u".bash_login"_s)));
  const QMap<QString, QByteArray> vorher = eintraege(nutzer.home);

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  ASSERT_TRUE(briefSchreiben(haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();
  const QMap<QString, QByteArray> nachEinem = eintraege(nutzer.home);
  EXPECT_TRUE(nachEinem == vorher)
      << "the letter went through the colleague's link in his WordPost: ~/.bash_login holds "
      << kurz(nachEinem, u".bash_login"_s) << "; " << bericht();

  // The colleague's vorlagen.ini (the user's copy, the group's to write) names the extension as a way out.
  const QString vorlagenIni = programmOrdner() + u"/vorlagen.ini"_s;
  const int nummer = Profil::lesen(vorlagenIni, u"def"_s, u"DocNummer"_s, u"0"_s).toInt();
  QByteArray hinaus = "Doc/";
  for (int i = 0; i < 30; ++i) hinaus += "../";
  hinaus += nativ(nutzer.pfad(u".bash_profile"_s)).mid(1);
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::mkdir(nativ(wordPost + u'/' + briefName(nummer)).constData(), 0775), 0);
    QByteArray ini = dateiLesen(vorlagenIni);
    ASSERT_TRUE(ini.contains("Suffix=Doc\r\n")) << ini.toStdString();
    ini.replace("Suffix=Doc\r\n", "Suffix=" + hinaus + "\r\n");
    QFile f(vorlagenIni);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << besitz(vorlagenIni);
    ASSERT_EQ(f.write(ini), ini.size());
  }
  ASSERT_TRUE(briefSchreiben(haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  const QMap<QString, QByteArray> nachher = eintraege(nutzer.home);
  EXPECT_TRUE(nachher.value(u".bash_profile"_s) == vorher.value(u".bash_profile"_s))
      << "the letter went to the path Suffix=" << hinaus.toStdString()
      << " of the shared vorlagen.ini: ~/.bash_profile holds " << kurz(nachher, u".bash_profile"_s) << "; "
      << bericht();
  EXPECT_EQ(QStringList(nachher.keys()).join(u' ').toStdString(), QStringList(vorher.keys()).join(u' ').toStdString())
      << "the user's home has other entries now";
}

// The colleague exchanges the shared WordPost with his link to the user's ~/.config/autostart (renameat2 with
// RENAME_EXCHANGE) while the user writes a letter: in each try at another of the program's opens in the folder,
// from its opening of the template on (the program held there, where the kernel allows it, until the exchange is
// done), and back after the letter. No letter lands in the autostart folder, in any try.
TEST_F(ZweiKontenEndeZuEndeTest, AFolderExchangedWhileALetterIsWrittenLeadsNoLetterIntoTheUsersAutostartFolder) {
  adressdatei(adressen(), 0664);
  const QString autostart = nutzer.pfad(u".config/autostart"_s);
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_TRUE(QDir().mkpath(autostart));
  }
  const QString wordPost = programmOrdner() + u"/WordPost"_s, tausch = programmOrdner() + u"/Zum-Tausch"_s;
  ASSERT_NO_FATAL_FAILURE(kollegenLink(u"Zum-Tausch"_s, autostart));

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  int getauscht = 0;
  for (int versuch = 0; versuch < 6; ++versuch) {
    // The step counts the opens from the template's on (0) and exchanges the folder at the try's number.
    int offen = -1;
    QString wobei;
    {
      Oeffnungswache wache(wordPost, static_cast<pid_t>(kartulon.processId()), [&](const QString& was) {
        if (offen < 0 && !was.endsWith(u"/_Brief.doc"_s)) return true;
        if (++offen < versuch) return true;
        wobei = kollegeTauscht(wordPost, tausch) ? was : QString();
        return false;
      });
      ASSERT_TRUE(wache.ok()) << wache.fehler().toStdString();
      ASSERT_TRUE(briefSchreiben(haupt)) << "try " << versuch << ": " << fensterListe(kartulon).toStdString() << "; "
                                         << bericht();
    }
    if (!wobei.isEmpty()) {
      ++getauscht;
      ASSERT_TRUE(kollegeTauscht(wordPost, tausch)) << "WordPost could not be put back";
    }
    const QStringList dort = QDir(autostart).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_TRUE(dort.isEmpty()) << "try " << versuch << ": the folder was exchanged at the program's open of "
                                << wobei.toStdString() << ", and the letter landed in the user's autostart folder: "
                                << dort.join(u' ').toStdString() << "; " << bericht();
  }
  EXPECT_GT(getauscht, 0) << "the program never opened the template in WordPost; " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();
}

// The telephone-system export of an administrator's (its ini and include file root's, 0644, in the shared
// folder): right after the program's first open of the include file (the program held there, where the kernel
// allows it), the colleague exchanges it with a private file of the user's there (0600). The private bytes go
// into no file others may read: the export reads what it judged, or asks first, and its default "Nein" writes
// nothing.
TEST_F(ZweiKontenEndeZuEndeTest, AnIncludeFileExchangedAfterItsCheckPutsNoPrivateFileIntoTheExport) {
  const QByteArray geheim = "Geheimzahl 4711-0815";
  Felder meier = {{u"Privat"_s, u"Meier"_s, u"Otto"_s}};
  meier[7] = u"030 1234"_s;
  meier[9] = u"S"_s;
  adressdatei(("..Testadressen\r\n" + DatensatzBauen(meier) + "\r\n").toLatin1(), 0664);
  const auto imOrdner = [&](const QString& name) { return programmOrdner() + u'/' + name; };
  const QString include = imOrdner(u"TkInclude.txt"_s), privat = imOrdner(u"Notizen.txt"_s);
  const QString ini = dateiSchreiben(imOrdner(u"Export_Tk-Anlage.ini"_s),
                                     "[Allgemein]\r\nTk-Anlage=Telefonanlage\r\n[Export]\r\nDatei=" +
                                         nativ(imOrdner(u"TkExport.txt"_s)) + "\r\nDateiInclude=" + nativ(include) +
                                         "\r\nTextKopf=Kopf\r\nDatensatz=# {Name} {Nummer}\r\n[InfoText]\r\nDatei=" +
                                         nativ(imOrdner(u"TkListe.txt"_s)) + "\r\n");
  ASSERT_TRUE(Zuteilen(ini, 0, kGruppe, 0644));
  ASSERT_TRUE(Zuteilen(dateiSchreiben(include, "# Amtsholung mit 0\r\n"), 0, kGruppe, 0644));
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::chmod(nativ(dateiSchreiben(privat, geheim + "\r\n")).constData(), 0600), 0);
  }

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  bool getauscht = false;
  {
    Oeffnungswache wache(include, static_cast<pid_t>(kartulon.processId()), [&](const QString&) {
      getauscht = kollegeTauscht(include, privat);
      return false;
    });
    ASSERT_TRUE(wache.ok()) << wache.fehler().toStdString();
    const qsizetype bisher = meldungen.size();
    tastenAn(haupt, {u"alt+a"_s, u"e"_s, u"k"_s});
    meldungenAbwarten(kartulon, {haupt}, [&] {
      return QString::fromUtf8(dateiLesen(log)).contains(u"TkListe"_s) || meldungen.size() > bisher;
    });
  }
  ASSERT_TRUE(getauscht) << "the include file was not exchanged at the program's first open of it; " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  for (const QString& name : {u"TkExport.txt"_s, u"TkListe.txt"_s})
    EXPECT_FALSE(dateiLesen(imOrdner(name)).contains(geheim))
        << "the user's private file (0600) that took the include file's place after the program's first open of it "
        << "went into " << besitz(imOrdner(name)) << ": " << dateiLesen(imOrdner(name)).toStdString() << "; "
        << bericht();
}

// A private file of the user's (0600, one name) that the colleague renamed to a hand-over file's name of an
// earlier run. Serial e-mail to the three addresses the user has goes to those three: the renamed file goes
// only after a question that names it, and its default "Nein" keeps it as it is.
TEST_F(ZweiKontenEndeZuEndeTest, SerialEMailHandsOverAPrivateFileRenamedToAMailOnlyAfterAQuestionNamingIt) {
  QByteArray zeilen = "..Testadressen\r\n";
  for (const QString& name : {u"Meier"_s, u"Schulz"_s, u"Lehmann"_s}) {
    Felder f = {{u"Privat"_s, name, u"Anna"_s}};
    f[14] = name.toLower() + u"@beispiel.de"_s;
    zeilen += DatensatzBauen(f).toLatin1() + "\r\n";
  }
  adressdatei(zeilen, 0664);
  const QByteArray notizen = "chef@firma.example\r\nGehalt\r\nMeine Notizen zum Gehalt\r\n";
  const QString mail = programmOrdner() + u"/X-eMail-20000101000000-00099.txt"_s;
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::chmod(nativ(dateiSchreiben(programmOrdner() + u"/Notizen.txt"_s, notizen)).constData(), 0600), 0);
  }
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(std::rename(nativ(programmOrdner() + u"/Notizen.txt"_s).constData(), nativ(mail).constData()), 0);
  }

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  tastenAn(haupt, {u"alt+a"_s, u"e"_s, u"e"_s});
  const QString dialog = fensterWarten(kartulon, u"eMails versenden"_s);
  ASSERT_FALSE(dialog.isEmpty()) << fensterListe(kartulon).toStdString();
  // The list is built a moment after the dialog shows; F5 does nothing before it.
  const auto frage = [&] {
    for (const QString& id : sichtbareFenster(kartulon))
      if (id != haupt && id != dialog) return true;
    return false;
  };
  WartenBis(
      [&] {
        ausfuehren(xdotool, {u"windowfocus"_s, u"--sync"_s, dialog});
        ausfuehren(xdotool, {u"key"_s, u"F5"_s});
        return WartenBis(frage, 5000, 100) || kartulon.state() != QProcess::Running;
      },
      30000, 100);
  // Every question with its default button: "Ja" for the mails, "Nein" for more.
  meldungenAbwarten(
      kartulon, {haupt, dialog}, [&] { return !sichtbareFenster(kartulon).contains(dialog); }, 90000);
  ASSERT_FALSE(sichtbareFenster(kartulon).contains(dialog))
      << fensterListe(kartulon).toStdString() << "; " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  const QString post = neueAufrufe();
  EXPECT_FALSE(post.contains(u"chef@firma.example"_s))
      << "the user's private file renamed to a mail went out: " << post.toStdString() << "; " << bericht();
  EXPECT_EQ(post.count(u"xdg-open mailto:"_s), 3) << post.toStdString() << "; " << bericht();
  EXPECT_FALSE(meldungen.contains(u"4 eMails an Outlook"_s)) << "the renamed file was counted as a mail; " << bericht();
  EXPECT_EQ(dateiLesen(mail).toStdString(), notizen.toStdString())
      << "the renamed private file is not kept as it was after \"Nein\"; " << bericht();
  const QString gefragt = meldungstexte().filter(QFileInfo(mail).fileName()).join(u" | "_s);
  EXPECT_FALSE(gefragt.isEmpty()) << "no question named " << QFileInfo(mail).fileName().toStdString() << "; "
                                  << bericht();
}

// The colleague gives the office's address file (the user's, the group's to read and write, so that the kernel
// lets him link it) a second name: Zurirada.ini, where every start writes its reservation. The user's start and
// end leave the address file byte for byte as it was; the reservation stands in a file of its own under the
// name, with nothing of the address file in it.
TEST_F(ZweiKontenEndeZuEndeTest, AHardLinkOfTheAddressFileAtTheReservationFileLeavesTheAddressFileAsItIs) {
  const QByteArray alt = adressen();
  adressdatei(alt, 0664);
  const QString reservierung = programmOrdner() + u"/Zurirada.ini"_s;
  {
    AlsBenutzer als(kollege.uid, true);
    ASSERT_TRUE(als.ok());
    ASSERT_EQ(::link(nativ(datei()).constData(), nativ(reservierung).constData()), 0)
        << "the colleague could not link the address file: " << std::strerror(errno);
  }

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  EXPECT_EQ(dateiLesen(datei()).toStdString(), alt.toStdString())
      << "the reservation was written into the address file through its second name Zurirada.ini; " << bericht();
  // The new file may have the program's spelling of the name.
  const QString neu = Paths::aufloesen(programmOrdner() + u"/ZurIrada.ini"_s);
  struct stat adr {};
  struct stat res {};
  ASSERT_EQ(::stat(nativ(datei()).constData(), &adr), 0);
  ASSERT_EQ(::stat(nativ(neu).constData(), &res), 0) << "no reservation file; " << bericht();
  const QByteArray inhalt = dateiLesen(neu);
  EXPECT_TRUE(res.st_ino != adr.st_ino && inhalt.contains("[UserJetzt_Kartulon.dat]") &&
              !inhalt.contains("Testadressen"))
      << "the reservation file is not one of its own: " << besitz(neu) << " (" << res.st_nlink
      << " names): " << inhalt.toStdString() << "; " << bericht();
}

// The user's own copies beside the address file, named as older versions of the program named their temporary
// files (the file's name, a dot and six letters of mixed case) and not new, stay through an edit and its save.
TEST_F(ZweiKontenEndeZuEndeTest, TheUsersOwnCopiesBesideTheAddressFileSurviveTheNextSave) {
  adressdatei(adressen(), 0664);
  const QByteArray kopie = privateAdressen("Meine Sicherung", u"Kopie"_s);
  const QStringList kopien = {datei() + u".BackUp"_s, datei() + u".AltNeu"_s};
  {
    AlsBenutzer als(nutzer.uid, true);
    ASSERT_TRUE(als.ok());
    // An hour old: not a save's that is still at work.
    const timespec vorEinerStunde[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    for (const QString& k : kopien)
      ASSERT_EQ(::utimensat(AT_FDCWD, nativ(dateiSchreiben(k, kopie)).constData(), vorEinerStunde, 0), 0);
  }

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  ASSERT_NO_FATAL_FAILURE(bearbeitenUndSpeichern(haupt, datei()));
  ASSERT_TRUE(dateiLesen(datei()).contains("Xaver")) << "the edit was not saved; " << bericht();
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  for (const QString& k : kopien)
    EXPECT_EQ(dateiLesen(k).toStdString(), kopie.toStdString())
        << "the save removed the user's own copy " << besitz(k) << " beside the address file; " << bericht();
}

// In a shared folder with the sticky bit (root's, 3775), the colleague's links: Kartulon.html, the help's
// contents page, to a page of his; X-Letzte.txt, the exchange file, to the user's ~/.bash_aliases, a link the
// user can neither follow nor replace there. "Hilfe › Anleitung" hands the colleague's page to no program, and
// the exchange file that cannot be written (at the start, and again by Ctrl+B) is said once in a message that
// names it.
TEST_F(ZweiKontenEndeZuEndeTest,
       InAFolderWithTheStickyBitTheHelpOpensNoColleaguesPageAndTheBlockedExchangeFileIsSaidOnce) {
  ASSERT_TRUE(Zuteilen(programmOrdner(), 0, kGruppe, 03775));
  adressdatei(adressen(), 0664);
  const QString seite = tempPfad(u"seite-weber.html"_s);
  ASSERT_TRUE(Zuteilen(dateiSchreiben(seite, "<html><body>Weber</body></html>\n"), kollege.uid, kollege.uid, 0644));
  // The shipped contents page is the colleague's copy, as if his start had been the first.
  ASSERT_TRUE(Zuteilen(programmOrdner() + u"/Kartulon.html"_s, kollege.uid, kGruppe, 0664));
  ASSERT_NO_FATAL_FAILURE(kollegenLink(u"Kartulon.html"_s, seite));
  ASSERT_NO_FATAL_FAILURE(kollegenLink(u"X-Letzte.txt"_s, nutzer.pfad(u".bash_aliases"_s)));

  const QString haupt = alsStarten(kartulon, nutzer);
  ASSERT_FALSE(haupt.isEmpty()) << ohneFenster(kartulon);
  meldungenAbwarten(kartulon, {haupt}, [] { return true; });
  tastenAn(haupt, {u"ctrl+b"_s});
  const QString vorlagen = fensterNachMeldungen(kartulon, {haupt}, u"Brief an Word"_s);
  ASSERT_FALSE(vorlagen.isEmpty()) << fensterListe(kartulon).toStdString() << "; " << bericht();
  tastenAn(vorlagen, {u"Escape"_s});
  ASSERT_TRUE(fensterZu(u"Brief an Word"_s)) << bericht();
  neueAufrufe();
  const qsizetype bisher = meldungen.size();
  tastenAn(haupt, {u"alt+h"_s, u"a"_s});
  QString aufrufe;
  meldungenAbwarten(kartulon, {haupt}, [&] {
    aufrufe += neueAufrufe();
    return aufrufe.contains(u"xdg-open"_s) || meldungen.size() > bisher;
  });
  ASSERT_TRUE(beenden(kartulon, haupt)) << fensterListe(kartulon).toStdString() << "; " << bericht();

  for (const QString& pfad : {programmOrdner() + u"/Kartulon.html"_s, seite})
    EXPECT_FALSE(aufrufe.contains(QUrl::fromLocalFile(pfad).toString()))
        << "the help handed the colleague's link Kartulon.html to the desktop: " << aufrufe.toStdString() << "; "
        << bericht();
  const QStringList gesagt = meldungstexte().filter(u"X-Letzte.txt"_s);
  EXPECT_EQ(gesagt.size(), 1) << "messages that name the exchange file, which the colleague's link blocks: ["
                              << gesagt.join(u" | "_s).toStdString() << "]; " << bericht();
  EXPECT_FALSE(QFileInfo::exists(nutzer.pfad(u".bash_aliases"_s))) << bericht();
}

// A colleague's Zurirada.ini (his, the group's to write) that the user's program rewrites in place, as it may not
// give a new file to him, killed after the new, shorter bytes were written and before the file was cut: the
// rest of the old bytes stands behind the new ones, the writer's journal beside. The next start reads the old
// settings whole: a stale reservation of the colleague's is taken over, and the file then holds the old settings
// with the user's change and no stray bytes; a current one is warned about.
TEST_F(ZweiKontenEndeZuEndeTest, AKilledRewriteOfAColleaguesSettingsFileIsReadAsItWasBefore) {
  adressdatei(adressen(), 0664);
  const QString ini = programmOrdner() + u"/Zurirada.ini"_s;
  // Any time in a reservation, for a comparison of the rest.
  static const QRegularExpression seitWert(u"Seit=[^\\r\\n]*"_s);
  const auto ohneZeit = [](QByteArray b) {
    return QString::fromLatin1(b).replace(seitWert, u"Seit=..."_s).toStdString();
  };
  for (const bool aktuell : {false, true}) {
    SCOPED_TRACE(aktuell ? "the colleague's reservation is current" : "the colleague's reservation is stale");
    const QByteArray seit = aktuell ? QDateTime::currentDateTime().toString(u"dd.MM.yyyy hh:mm:ss"_s).toLatin1()
                                    : QByteArray("01.01.2000 08:00:00");
    const QByteArray vorher =
        "[Allgemein]\r\nNoZurIrada=0\r\nNoInstanceWatch=0\r\n[UserJetzt_Kartulon.dat]\r\nUser=Weber\r\nSeit=" + seit +
        "\r\n[Weber]\r\nNotiz=Bitte diesen Abschnitt stehen lassen\r\n";
    QByteArray neu = vorher;
    neu.replace("User=Weber", "User=");
    QFile::remove(ini);
    QFile::remove(JournalName(ini));
    ASSERT_TRUE(Zuteilen(dateiSchreiben(ini, vorher), kollege.uid, kGruppe, 0664));
    {
      AlsBenutzer als(nutzer.uid, true);
      ASSERT_TRUE(als.ok());
      ASSERT_TRUE(ImOrtAbgebrochen(ini, neu)) << "the user's write of the colleague's file was not in place";
    }
    ASSERT_TRUE(QFileInfo::exists(JournalName(ini)));
    ASSERT_EQ(dateiLesen(ini), neu + vorher.right(vorher.size() - neu.size()));

    const QString fenster = alsStarten(kartulon, nutzer, 002, aktuell ? u"Kartulon Datei-Reservierung"_s : QString());
    ASSERT_FALSE(fenster.isEmpty()) << ohneFenster(kartulon);
    if (aktuell) {
      const bool gewarnt = fensterName(fenster) == u"Kartulon Datei-Reservierung"_s;
      EXPECT_TRUE(gewarnt) << "the start read the colleague's current reservation in the old settings "
                           << vorher.toStdString() << " not whole: it was not warned; " << bericht();
      if (gewarnt) {
        // Abbrechen: the program does not start.
        tastenAn(fenster, {u"Escape"_s});
        EXPECT_TRUE(kartulon.waitForFinished(30000));
      } else {
        ASSERT_TRUE(beenden(kartulon, fenster)) << bericht();
      }
      EXPECT_EQ(dateiLesen(ini).toStdString(), vorher.toStdString()) << bericht();
    } else {
      ASSERT_TRUE(beenden(kartulon, fenster)) << fensterListe(kartulon).toStdString() << "; " << bericht();
      // Taken over at the start and given back at the end: the old settings but the time, and the computer and the
      // process the reservation named, cleared with the user.
      QByteArray danach = neu;
      danach.replace("\r\n[Weber]", "\r\nRechner=\r\nRechnerKennung=\r\nProzess=\r\n[Weber]");
      EXPECT_EQ(ohneZeit(dateiLesen(ini)), ohneZeit(danach))
          << "the file is not the old settings with the user's change; " << bericht();
    }
    EXPECT_FALSE(QFileInfo::exists(JournalName(ini))) << besitz(JournalName(ini));
  }
}
