// The user and a colleague as two accounts of one group, both running the real program in the program
// folder they share (root's, the group's to write, 2775, no sticky bit): what the colleague may do there
// (make links, rename the user's files, write journals) reaches neither the user's home nor his account,
// stops none of his saves, and the program still starts, saves and reserves there for both.
#include "GeteilterOrdnerEndeZuEnde.h"
#include "platform/vb/Paths.h"
#include "platform/vb/SicheresSchreiben.h"
#include "support/kern/Abgebrochen.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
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

  // Starts the program as the user (in his home, with that umask) and waits up to 30 s for its main window,
  // answering whatever comes first with its default button; a window of the caption `haltBei` ends the wait
  // unanswered. That window, or "" when none came.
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
            if (name.contains(u"Testadressen"_s) || (!haltBei.isEmpty() && name == haltBei)) fenster = id;
          }
          if (fenster.isEmpty() && !ids.isEmpty()) beantworten(p, ids.first());
          return !fenster.isEmpty();
        },
        30000, 100);
    return fenster;
  }

  // Answers the program's messages (its windows but `bleiben`) with their default button until `fertig`
  // holds and no message came for a second, or the program ended (up to 30 s).
  void meldungenAbwarten(const QProcess& p, const QStringList& bleiben, const std::function<bool()>& fertig) {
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
        30000, 100);
  }

  // F12 in the main window; what the program asks on the way out is answered with its default button. False
  // when it did not end within 30 s.
  bool beenden(QProcess& p, const QString& haupt) {
    tastenAn(haupt, {u"F12"_s});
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
  std::string bericht() const { return "messages answered so far: [" + meldungen.join(u" | "_s).toStdString() + "]"; }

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
    ASSERT_EQ(::symlink(nativ(ziel).constData(), nativ(programmOrdner() + u'/' + name).constData()), 0)
        << name.toStdString();
  }

  Konto nutzer{kErster, "Maier", {}};
  Konto kollege{kZweiter, "Weber", {}};
  QStringList meldungen;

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
  // A letter: Ctrl+B writes the shown record into the exchange file, "Erstellen" copies the template.
  tastenAn(haupt, {u"ctrl+b"_s});
  const QString vorlagen = fensterWarten(kartulon, u"Brief an Word"_s);
  ASSERT_FALSE(vorlagen.isEmpty()) << fensterListe(kartulon).toStdString() << "; " << bericht();
  const qsizetype bisher = meldungen.size();
  tastenAn(vorlagen, {u"Return"_s});
  meldungenAbwarten(kartulon, {haupt, vorlagen},
                    [&] { return !sichtbareFenster(kartulon).contains(vorlagen) || meldungen.size() > bisher; });
  if (sichtbareFenster(kartulon).contains(vorlagen)) tastenAn(vorlagen, {u"Escape"_s});
  ASSERT_TRUE(fensterZu(u"Brief an Word"_s)) << bericht();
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
  ASSERT_NO_FATAL_FAILURE(vornameTippen(haupt));
  const qsizetype bisher = meldungen.size();
  tastenAn(haupt, {u"ctrl+s"_s});
  meldungenAbwarten(kartulon, {haupt},
                    [&] { return dateiLesen(datei()).contains("Xaver") || meldungen.size() > bisher; });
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
