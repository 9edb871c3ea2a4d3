#pragma once
// The fixture of the end-to-end runs: the real program on a virtual X server of its own, typed into with
// xdotool; the window system's close request sent through the X library.
#include "mainwindow/Main.h"
#include "platform/kit/Form.h"
#include "platform/kit/Instanz.h"
#include "store/Datensatz.h"
#include "support/VirtuellerBildschirm.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/Warten.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

// Named, not anonymous: the fixture below, shared by several test files, holds one of these.
namespace endezuende {

// Sends the window the close request of the window system (what a window manager sends when the user
// clicks the close box), through the X library itself: no window manager runs on the virtual server.
const char* const kSchliessen = R"(import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class Nachricht(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Ereignis(ctypes.Union):
    _fields_ = [("xclient", Nachricht), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Ereignis)]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(2)
e = Ereignis()
e.xclient.type = 33
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, e.xclient.window, 0, 0, ctypes.byref(e))
# A round trip: the server has handled the request before the connection goes.
x.XSync(d, 0)
x.XCloseDisplay(d)
)";

// Kills the program when a test leaves early.
struct Aufraeumen {
  QProcess& p;
  ~Aufraeumen() {
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished();
    }
  }
};

}  // namespace endezuende

using namespace endezuende;

class EndeZuEndeTest : public KartulonTest {
 protected:
  // Every run needs the virtual screen, xdotool and python; without a screen the test is skipped.
  void SetUp() override {
    KartulonTest::SetUp();
    if (!bildschirm.starten()) GTEST_SKIP() << "no X server could be started here (Xvfb missing or refused)";
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is needed (tools/deps.sh installs it)";
    ASSERT_FALSE(python.isEmpty()) << "python3 is needed (tools/deps.sh installs it)";
  }
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  QProcessEnvironment umgebung() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KARTULON_HOME"), programmOrdner());
    env.insert(QStringLiteral("KARTULON_WINDIR"), windowsOrdner());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), bildschirm.anzeige());
    return env;
  }
  // Runs a helper on the virtual screen and returns what it printed; false when it failed.
  bool ausfuehren(const QString& programm, const QStringList& argumente, QString* ausgabe = nullptr) {
    QProcess p;
    p.setProcessEnvironment(umgebung());
    p.start(programm, argumente);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit) return false;
    if (ausgabe) *ausgabe = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return p.exitCode() == 0;
  }
  void TearDown() override {
    if (kartulon.state() != QProcess::NotRunning) {
      kartulon.kill();
      kartulon.waitForFinished();
    }
    KartulonTest::TearDown();
  }
  // Zedured.ini of an automated run: user Maier, no regional-settings warning, neither title nor tip;
  // `kartulon` adds keys to the section [Kartulon]. In the test's Windows folder unless another is named.
  void einstellungenSchreiben(const QByteArray& kartulon = {}, const QString& ordner = {}) {
    dateiSchreiben((ordner.isEmpty() ? windowsOrdner() : ordner) + QStringLiteral("/Zedured.ini"),
                   einstellungen("Maier", kartulon));
  }
  // The bytes of such a Zedured.ini for the user of that name.
  static QByteArray einstellungen(const QByteArray& benutzer, const QByteArray& kartulon = {}) {
    return "[Allgemein]\r\nUser=" + benutzer + "\r\nL\xE4nderHinweis=0\r\n[Kartulon]\r\nTitelAus=1\r\nAutoTip=0\r\n" +
           kartulon;
  }
  // The program's main window `fenster` as this process lays it out at the same size with the same fonts
  // and the address file `datei`, in folders of its own (another copy, as far as the single-instance guard
  // is concerned): `messen` reads where its controls lie, in the window's coordinates. False when the
  // window's size could not be read.
  bool hauptfensterVermessen(const QString& fenster, const QByteArray& datei,
                             const std::function<void(Main&)>& messen) {
    QString geometrie;
    if (!ausfuehren(xdotool, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), fenster}, &geometrie))
      return false;
    QSize groesse;
    for (const QString& zeile : geometrie.split(u'\n')) {
      if (zeile.startsWith(QStringLiteral("WIDTH="))) groesse.setWidth(zeile.mid(6).toInt());
      if (zeile.startsWith(QStringLiteral("HEIGHT="))) groesse.setHeight(zeile.mid(7).toInt());
    }
    if (!groesse.isValid()) return false;
    const QString home = tempPfad(QStringLiteral("lage/home")), win = tempPfad(QStringLiteral("lage/win"));
    einstellungenSchreiben({}, win);
    dateiSchreiben(home + QStringLiteral("/kartulon.dat"), datei);
    qputenv("KARTULON_HOME", home.toLocal8Bit());
    qputenv("KARTULON_WINDIR", win.toLocal8Bit());
    Main& w = Main::get();
    w.show();
    w.resize(groesse);
    QCoreApplication::processEvents();
    messen(w);
    vb::Forms::UnloadAll();
    Instanz::beenden();
    qputenv("KARTULON_HOME", programmOrdner().toLocal8Bit());
    qputenv("KARTULON_WINDIR", windowsOrdner().toLocal8Bit());
    return true;
  }
  // A click of the left mouse button at that point of the window; false when xdotool failed.
  bool klicken(const QString& fenster, QPoint p) {
    return ausfuehren(xdotool,
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), fenster, QString::number(p.x()),
                       QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
  }
  // Starts the program on the virtual screen with the test's folders, its prints going into PDF files of
  // the folder `pdfOrdner` when one is given; false when it did not start.
  bool programmStarten(QProcess& kartulon, const QString& pdfOrdner = {}) {
    QProcessEnvironment env = umgebung();
    if (!pdfOrdner.isEmpty()) env.insert(QStringLiteral("KARTULON_PDF"), pdfOrdner);
    kartulon.setProcessEnvironment(env);
    kartulon.start(QStringLiteral(KARTULON_BINARY), {});
    return kartulon.waitForStarted();
  }
  // Starts the program as `kartulon` (its prints into PDF files of `pdfOrdner` when given) and waits for
  // its main window of that caption; "" when it did not start or no window came.
  QString hauptfensterStarten(const QString& titel, const QString& pdfOrdner = {}) {
    if (!programmStarten(kartulon, pdfOrdner)) return {};
    return fensterWarten(kartulon, titel);
  }
  // The visible window of the program `kartulon` of that caption (see fensterWarten).
  QString warten(const QString& name) { return fensterWarten(kartulon, name); }
  // The program's visible windows (menus too), by id.
  QStringList sichtbareFenster(const QProcess& kartulon) {
    QString ids;
    ausfuehren(xdotool,
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(kartulon.processId())},
               &ids);
    return ids.split(u'\n', Qt::SkipEmptyParts);
  }
  // Sends the window the close request, as its close box does, once it is the program's only visible
  // window (up to 30 s): a window under a modal dialog ignores the request, as it does for a user. Keys
  // and clicks sent before reach the program first: the X server hands them over in the order it got them.
  bool fensterSchliessen(const QProcess& kartulon, const QString& fenster) {
    WartenBis(
        [&] { return kartulon.state() != QProcess::Running || sichtbareFenster(kartulon) == QStringList{fenster}; },
        30000, 100);
    const QString skript = tempPfad(QStringLiteral("schliessen.py"));
    if (!QFile::exists(skript)) dateiSchreiben(skript, kSchliessen);
    return ausfuehren(python, {skript, fenster});
  }
  // The program's visible windows with their captions, for a failure's message.
  QString fensterListe(const QProcess& kartulon) {
    QString liste;
    for (const QString& id : sichtbareFenster(kartulon)) {
      QString name;
      ausfuehren(xdotool, {QStringLiteral("getwindowname"), id}, &name);
      liste += id + QStringLiteral(" \"") + name + QStringLiteral("\"; ");
    }
    return liste;
  }
  // True once no visible window of that caption is left (waiting up to `ms`).
  bool fensterZu(const QString& name, int ms = 5000) {
    return WartenBis(
        [&] {
          return !ausfuehren(
              xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
        },
        ms, 100);
  }
  // A new folder for the program's PDF prints.
  QString pdfOrdnerAnlegen() {
    const QString ordner = tempPfad(QStringLiteral("pdf"));
    QDir().mkpath(ordner);
    return ordner;
  }
  // The PDF files of the folder, by name, once n of them are there (up to 30 s).
  static QStringList pdfDateienWarten(const QString& ordner, int n = 1) {
    QStringList d;
    WartenBis(
        [&] {
          d = QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
          return d.size() >= n;
        },
        30000, 100);
    return d;
  }
  // The text of a PDF file as pdftotext gives it (options before the file name); "" when it failed.
  static QString pdfText(const QString& pfad, const QStringList& optionen = {}) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), optionen + QStringList{pfad, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // Puts the text on the virtual screen's clipboard as a Linux program does (UTF-8); xclip stays behind and
  // holds it. False when xclip is missing or failed.
  bool inDieAblage(const QString& text) const {
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty()) return false;
    QProcess ablage;
    ablage.setProcessEnvironment(umgebung());
    ablage.start(xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                         QStringLiteral("UTF8_STRING"), QStringLiteral("-i")});
    if (!ablage.waitForStarted()) return false;
    ablage.write(text.toUtf8());
    ablage.closeWriteChannel();
    return ablage.waitForFinished(10000) && ablage.exitCode() == 0;
  }
  // A keyboard layout on the virtual screen, set before the program starts: "de", the program's users', has
  // AltGr on the right Alt key (keycode 108). A character that the layout has is typed by its own key; one
  // it lacks xdotool types by changing a key's meaning while the program runs, which a busy machine can
  // lose. False when setxkbmap failed.
  bool tastatur(const QString& layout) {
    return ausfuehren(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout});
  }
  // Gives the window the focus and presses the keys one after the other.
  void tastenAn(const QString& fenster, const QStringList& folge) {
    ASSERT_TRUE(ausfuehren(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster}));
    for (const QString& t : folge)
      ASSERT_TRUE(ausfuehren(xdotool, {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), t}));
  }
  // Types a first name into the shown record (the focus starts in the search box; Tab leads into it).
  void vornameTippen(const QString& fenster) {
    tastenAn(fenster, {QStringLiteral("Tab")});
    ASSERT_TRUE(ausfuehren(
        xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Xaver")}));
  }
  // Whether the window is a main window of the program's (no dialog, no message).
  bool hauptfenster(const QString& id) {
    QString art;
    ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")}, &art);
    return art.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")) &&
           !art.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
  }
  // Starts a window manager (openbox, which draws frames and title bars and decides which window gets the
  // focus) on the virtual screen as `verwaltung`; false unless it took the screen over within 20 s.
  bool fensterverwaltungStarten(QProcess& verwaltung) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (openbox.isEmpty() || xprop.isEmpty()) return false;
    verwaltung.setProcessEnvironment(umgebung());
    verwaltung.start(openbox, {});
    if (!verwaltung.waitForStarted()) return false;
    return WartenBis(
        [&] {
          QString wm;
          return ausfuehren(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &wm) &&
                 wm.contains(QStringLiteral("window id"));
        },
        20000, 100);
  }
  // The visible window of that caption, waiting up to `ms` while the program runs; "" when none came.
  QString fensterWarten(const QProcess& kartulon, const QString& name, int ms = 30000) {
    QString fenster;
    WartenBis(
        [&] {
          QString gefunden;
          if (ausfuehren(xdotool,
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name},
                         &gefunden))
            fenster = gefunden.section(u'\n', 0, 0);
          return !fenster.isEmpty() || kartulon.state() != QProcess::Running;
        },
        ms, 100);
    return fenster;
  }
  // Presses the key in the window until the window of that caption comes, and returns it ("" when none
  // came within 30 s): for a key whose control the window enables only a moment after it shows, where
  // an early press does nothing. Each press gets `versuchMs` to show its window before the next.
  QString tasteBisFenster(const QProcess& kartulon, const QString& fenster, const QString& taste, const QString& name,
                          int versuchMs = 5000) {
    QString gefunden;
    WartenBis(
        [&] {
          if (!ausfuehren(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster}) ||
              !ausfuehren(xdotool, {QStringLiteral("key"), taste}))
            return false;
          gefunden = fensterWarten(kartulon, name, versuchMs);
          return !gefunden.isEmpty() || kartulon.state() != QProcess::Running;
        },
        30000, 100);
    return gefunden;
  }
  // "Adresse", "Exportieren", "eMails versenden...", then F5 until the question to hand over `anzahl` mails
  // (any number where `anzahl` is negative) comes: that question's window ("" when it did not come).
  QString serienmailFrage(const QProcess& kartulon, const QString& haupt, int anzahl) {
    tastenAn(haupt, {QStringLiteral("alt+a"), QStringLiteral("e"), QStringLiteral("e")});
    const QString dialog = fensterWarten(kartulon, QStringLiteral("eMails versenden"));
    if (dialog.isEmpty()) return {};
    // The list is built a moment after the dialog shows; F5 does nothing before it (and under the question).
    const QString zahl = anzahl < 0 ? QStringLiteral("[0-9]+") : QString::number(anzahl);
    return tasteBisFenster(kartulon, dialog, QStringLiteral("F5"), zahl + QStringLiteral(" eMails an Outlook"));
  }
  VirtuellerBildschirm bildschirm;
  // The program under test; killed at the end when a test leaves early.
  QProcess kartulon;
};
