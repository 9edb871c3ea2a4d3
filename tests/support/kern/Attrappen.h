#pragma once
// The test doubles of the services: scripted dialogs, recorded help, sounds and shell, fixed system
// facts. Tests install them through each service's install().
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Help.h"
#include "platform/dienste/SerialPort.h"
#include "platform/dienste/Shell.h"
#include "platform/dienste/Sound.h"
#include "platform/dienste/SysInfo.h"
#include "platform/dienste/Tastatur.h"
#include "platform/dienste/Zufall.h"
#include "platform/dienste/Zwischenablage.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Answers from a script, in order, and records every request. A request without a scripted answer is
// recorded as unanswered and gets the cancelling answer.
class ScriptedDialogs : public DialogService {
 public:
  struct Request {
    QString kind;  // "msgbox", "inputbox", "file", "font", "color", "printer"
    QString text;
    int style = 0;
    QString title;
    QString standard;
    bool hilfe = false;  // the box had a Help button
  };

  void answer(int msgBoxAnswer) { answers_.push_back(msgBoxAnswer); }
  void answerText(const QString& text) { answers_.push_back(text); }
  void answerFont(const QFont& f) { answers_.push_back(f); }
  void answerColor(const QColor& c) { answers_.push_back(c); }
  void answerCancel() { answers_.push_back(QVariant()); }
  // Presses the Help button of a box that has one (the box stays and takes the next answer); on a box
  // without one it counts as cancelling.
  void answerHilfe() { answers_.push_back(QVariant::fromValue(HilfeKnopf{})); }
  // The printer set-up: the printer chosen and its orientation.
  void answerPrinter(const QString& drucker, int ausrichtung) {
    answers_.push_back(QVariantList{drucker, ausrichtung});
  }
  // The font dialog with colour: what the user confirmed.
  void answerSchrift(const SchriftWahl& w) { answers_.push_back(QVariant::fromValue(w)); }

  const QList<Request>& requests() const { return requests_; }
  int unanswered() const { return unanswered_; }
  qsizetype pending() const { return static_cast<qsizetype>(answers_.size()); }
  void clear() {
    requests_.clear();
    answers_.clear();
    unanswered_ = 0;
  }
  // Called for each request, before it is answered (tests may answer here).
  std::function<void(const Request&)> onRequest;

  int msgBox(const QString& text, int style, const QString& title) override;
  int msgBoxMitHilfe(const QString& text, int style, const QString& title, const std::function<void()>& hilfe) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& standard) override;
  QString inputBoxMitHilfe(const QString& prompt, const QString& title, const QString& standard,
                           const std::function<void()>& hilfe) override;
  QString fileDialog(const FileDialogRequest& request) override;
  bool fontDialog(QFont& font) override;
  bool colorDialog(QColor& color) override;
  // Recorded with the printers joined by "|" as text, the current one as standard, the orientation as style.
  bool druckerEinrichten(DruckerEinrichtung& einrichtung) override;
  // Recorded as "schrift" with the preset name as text, the size as style, the colour's name as standard
  // and the size limits as title ("4-16"). A scripted QFont keeps the preset colour.
  bool schriftDialog(SchriftWahl& wahl) override;
  // The last font dialog's preset, as the caller handed it.
  std::optional<SchriftWahl> letzteSchriftVorgabe;

 private:
  struct HilfeKnopf {};
  std::optional<QVariant> next(const Request& r);
  // The next answer of a box with a Help button: each scripted press calls hilfe first.
  std::optional<QVariant> nextMitHilfe(const Request& r, const std::function<void()>& hilfe);
  static bool istHilfe(const std::optional<QVariant>& a) {
    return a && a->metaType() == QMetaType::fromType<HilfeKnopf>();
  }
  std::deque<QVariant> answers_;
  QList<Request> requests_;
  int unanswered_ = 0;
};

// Finds pages as the real service does (in the folders of Help::ordner()) and records what it shows.
class RecordingHelp : public HelpService {
 public:
  QString seite(const QString& hilfeDatei, int thema) override;
  void zeigen(const QString& seite) override { gezeigt.append(seite); }
  QStringList gezeigt;
};

// Records every request; a test may make requests fail with an error number.
class RecordingSound : public SoundService {
 public:
  struct Aufruf {
    QString art;  // "klang" (system sound) or "datei" (wave file)
    int typ = 0;
    QString name;
    bool asynchron = false;
    bool operator==(const Aufruf&) const = default;
  };

  int systemKlang(int typ) override;
  int abspielen(const QString& name, bool asynchron) override;

  const QList<Aufruf>& aufrufe() const { return aufrufe_; }
  void clear() { aufrufe_.clear(); }
  // The error number a request fails with (0 or unset: it succeeds).
  std::function<int(const Aufruf&)> fehler;

 private:
  int aufnehmen(const Aufruf& a);
  QList<Aufruf> aufrufe_;
};

// The process the shell double's opener runs as; the keystroke double's windows belong to it unless the test
// says otherwise, so that they count as the windows of the program a link started.
constexpr qint64 kOeffnerProzess = 5150;

// Records every request. Opening and the trash only record (with the answer the test sets); starting
// really starts the program through the real back end unless echtStarten is false, so that tests can wait
// for real child processes. The parents of processes and the desktop's window classes are what the test sets.
class RecordingShell : public ShellService {
 public:
  struct Start {
    QString programm;
    QStringList argumente;
    QString ordner;
  };
  RecordingShell();
  ~RecordingShell() override;

  std::optional<qint64> oeffnen(const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert) override;
  qint64 elternprozess(qint64 prozess) override { return eltern.value(prozess); }
  QString fensterklasse(const QUrl&) override { return klasse; }
  qint64 starten(const QString& programm, const QStringList& argumente, const QString& ordner) override;
  bool laeuft(qint64 prozess) override;
  bool inPapierkorb(const QString& pfad) override;

  QList<QUrl> geoeffnet;
  QList<Start> gestartet;
  QStringList papierkorb;
  bool oeffnenGelingt = true;
  // Set: an opening that the double took fails a moment later, for this reason (from the event loop, as
  // the desktop's opener reports it).
  std::optional<NichtGeoeffnet> spaeterGescheitert;
  // Each opening's way to say that it failed, in order: a test calls one when the program it opened is to fail.
  QList<std::function<void(NichtGeoeffnet)>> scheitern;
  QHash<qint64, qint64> eltern;  // a process and the one that started it
  QString klasse;                // the window class of the desktop's program for any address
  bool papierkorbGelingt = true;
  bool echtStarten = true;
  // Without a real start: the id handed out (0 = the start fails).
  qint64 naechsteId = 4711;

 private:
  std::unique_ptr<ShellService> echt_;
};

// Keystrokes to other programs, recorded instead of sent. Sequences are read as the real service reads
// them (an unreadable one is refused and not recorded). The focus check answers "none" for the number of
// checks the test sets, then the window `fokusFenster`; it moves the fixed clock on at each check, so that
// waiting for the focus takes no real time. The window list, and what each window says of its owner, is what
// the test sets: a window it names nothing for belongs to the shell double's opener (kOeffnerProzess). A key string
// reaches the window it is meant for only while that has the focus as the keys arrive: the window the last focus
// check answered, or what `fokusBeimSenden` says; else it is refused (ErrTastenFokusVerloren) as the real service
// refuses it, and recorded as refused.
class RecordingTastatur : public TastaturService {
 public:
  struct Aufruf {
    QString art;  // "senden" (a sequence in the notation) or "tippen" (text as it stands)
    QString text;
    qint64 ms = 0;        // real milliseconds since the double was made
    quint64 fenster = 0;  // the window it was meant for
  };
  static constexpr quint64 kFremdesFenster = 0x2a00007;
  RecordingTastatur() { uhr_.start(); }
  int bereitschaft() override { return bereit; }
  quint64 fremderFokus() override;
  std::optional<QList<quint64>> fenster() override {
    ++fensterFragen;
    return vorhandeneFenster;
  }
  std::optional<Fensterherkunft> herkunft(quint64 fenster) override {
    return herkuenfte.value(fenster, Fensterherkunft{kOeffnerProzess, {}, {}});
  }
  int senden(const QString& folge, quint64 fenster) override;
  int tippen(const QString& text, quint64 fenster) override;

  // "senden:%4{Home}", "tippen:Meier", in order.
  QStringList verlauf() const;
  QList<Aufruf> aufrufe;
  int bereit = 0;                          // what bereitschaft() answers
  int fokusAbgelehnt = 0;                  // focus checks that answer "none" first (-1: every one)
  quint64 fokusFenster = kFremdesFenster;  // the window of another program that has the focus after them
  qint64 fokusSchrittMs = 500;
  int fokusFragen = 0;
  // When set, answers the focus check instead (the number of the check, from 1): a window's id, 0 for none.
  std::function<quint64(int frage)> fokusAntwort;
  std::optional<QList<quint64>> vorhandeneFenster = QList<quint64>{};  // what fenster() answers
  int fensterFragen = 0;
  // What herkunft() answers for a window (nothing: it cannot be asked).
  QHash<quint64, std::optional<Fensterherkunft>> herkuenfte;
  int fehler = 0;            // the error number every send and type answers (0: they work)
  quint64 letzterFokus = 0;  // what the last focus check answered
  // When set, the window that has the focus as the keys of a string arrive (the number of the string, from 1).
  std::function<quint64(int sendung)> fokusBeimSenden;
  int sendungen = 0;
  QStringList abgelehnt;  // the strings refused because another window had the focus, as "senden:…"

 private:
  // 0 when the window has the focus as the keys arrive, else ErrTastenFokusVerloren (and the string is noted).
  int zustellen(const QString& art, const QString& text, quint64 fenster);
  QElapsedTimer uhr_;
};

// A clipboard of its own: what the program puts there and what a test puts there for it to read.
class TestZwischenablage : public ZwischenablageService {
 public:
  void leeren() override {
    inhalt.reset();
    ++aenderungen;
    Zwischenablage::geaendert();
  }
  void textSetzen(const QString& text) override {
    inhalt = text;
    ++aenderungen;
    Zwischenablage::geaendert();
  }
  QString text() override { return inhalt.value_or(QString()); }
  bool hatText() override { return inhalt.has_value(); }
  std::optional<QString> inhalt;  // empty: the clipboard holds no text
  int aenderungen = 0;
};

// Answers what the test set.
class FesteSysInfo : public SysInfoService {
 public:
  FesteSysInfo();
  qint64 laufzeitMs() override { return laufzeit; }
  int farbtiefe() override { return tiefe; }
  QString anmeldeName() override { return anmeldung; }
  Speicher speicher() override { return speicherWerte; }
  Prozessor prozessor() override { return prozessorWerte; }
  QString programmDatei() override { return datei; }
  Rechner rechner() override { return rechnerWerte; }
  std::optional<OhneBleibendeKennung> ohneBleibendeKennung() override { return kennungFluechtig; }
  Prozessstand prozess() override { return prozessWerte; }
  bool prozessWeg(qint64 pid, quint64 start) override {
    return wegeProzesse.contains(Prozessstand{QString(), pid, start});
  }
  Regionaleinstellungen regionaleEinstellungen() override { return regional; }

  qint64 laufzeit = 3600000;
  int tiefe = 24;
  QString anmeldung = QStringLiteral("anna");
  Speicher speicherWerte;
  Prozessor prozessorWerte;
  QString datei = QStringLiteral("/opt/kartulon/bin/kartulon");
  Rechner rechnerWerte{QStringLiteral("buero-1"), QStringLiteral("0123456789abcdef0123456789abcdef")};
  std::optional<OhneBleibendeKennung> kennungFluechtig;  // none: the digest stays
  Prozessstand prozessWerte{QStringLiteral("00112233445566778899aabbccddeeff"), 4711, 90210};
  // The processes of this boot that are gone (their lauf left empty); every other one runs.
  QList<Prozessstand> wegeProzesse;
  Regionaleinstellungen regional;  // German unless the test sets others
};

// Answers the numbers the test set, in order and then again from the start (0 when none are set), and
// counts the seedings.
class FolgeZufall : public ZufallService {
 public:
  explicit FolgeZufall(QList<double> zahlen = {}) : folge(std::move(zahlen)) {}
  void mischen() override { ++gemischt; }
  double naechste() override {
    ++gezogen;
    if (folge.isEmpty()) return 0;
    return folge[static_cast<qsizetype>((gezogen - 1) % folge.size())];
  }
  QList<double> folge;
  int gemischt = 0;
  int gezogen = 0;
};

// The serial port through the real back end (tests give it a pseudo-terminal), with every step recorded.
// A read that brings nothing moves a fixed clock on, so that the modem's waits take no real time.
class RecordingSerialPort : public SerialPortService {
 public:
  RecordingSerialPort();
  ~RecordingSerialPort() override;
  int oeffnen(const QString& geraet) override;
  int eingangLeeren() override;
  int schreiben(const QByteArray& daten) override;
  QByteArray lesen(int wartenMs) override;
  int dtr(bool an) override;
  void schliessen() override;
  bool offen() const override;

  // "oeffnen /dev/pts/3", "leeren", "schreiben ATH0\r", "dtr 0", "dtr 1", "schliessen"; each with
  // " = <error number>" when it failed.
  QStringList verlauf;
  QList<QByteArray> gelesen;  // what each read brought, empty reads left out
  int lesungen = 0;
  // Called after each write (the modem answers here) and before each read (with the read's number, from 1).
  std::function<void(const QByteArray& daten)> nachSchreiben;
  std::function<void(int lesung)> vorLesen;
  qint64 uhrSchrittMs = 1000;

 private:
  int aufnehmen(const QString& schritt, int fehler);
  std::unique_ptr<SerialPortService> echt_;
};
