// Every dialog of the program at its design size shows its texts and controls whole, in the shipped fonts,
// on the screen the test runs on (ctest runs these tests at 96 and once more at 120 and 144 dots per inch):
// labels, buttons, frame captions, status panels and list lines fit, no label runs into a neighbour, every
// control with its frame lies inside the window and inside the frame that holds it, every list shows whole
// lines only, read-only facts need no scrolling, and the window is as wide as its caption needs in the title
// bar. Each dialog holds the longest
// texts it shows in use, handed what its command hands it. The same for the kit's own dialogs and for the
// message box of every message of the program.
#include "bankforms/formen/FormPrnLastschrift.h"
#include "bankforms/formen/FormPrnNachnahme.h"
#include "bankforms/formen/FormPrnUeberweisung.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Programminfo.h"
#include "common/formen/Auswahl.h"
#include "common/formen/File.h"
#include "common/formen/MsgDoppelt.h"
#include "common/formen/Sonderzeichen.h"
#include "common/formen/ZoomText.h"
#include "exchange/formen/AdrImport2.h"
#include "exchange/formen/ImpZA.h"
#include "exchange/formen/Telewahl.h"
#include "exchange/formen/ZAexport.h"
#include "exchange/formen/expEMAIL.h"
#include "exchange/formen/expWord.h"
#include "mainwindow/Info.h"
#include "mainwindow/Main.h"
#include "mainwindow/Setup.h"
#include "mainwindow/SetupSpeziell.h"
#include "mainwindow/Tips.h"
#include "mainwindow/Titel.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Printer.h"
#include "platform/kit/Dienste.h"
#include "platform/kit/StdDialog.h"
#include "platform/vb/Codec.h"
#include "printing/formen/Listendruck.h"
#include "printing/formen/MaskenEdit.h"
#include "printing/formen/PrinterSet.h"
#include "printing/formen/Umschlag.h"
#include "support/Textplatz.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class DialogLayoutTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    // A data folder deep enough for a long path, a program file with its date, a user.
    DatenOrdner = tempPfad(u"Daten/Adressen der Familie Mustermann"_s);
    QDir().mkpath(DatenOrdner);
    sysInfo().anmeldung = u"Annemarie"_s;
    sysInfo().datei = dateiSchreiben(tempPfad(u"bin/kartulon"_s), "ELF");
    // Addresses whose street and town lie far right in a list of all fields.
    Main::get().Bestand->setItems({zeileAus({{0, u"Kunden"_s},
                                             {1, u"Mustermann-Lüdenscheidt"_s},
                                             {2, u"Annemarie"_s},
                                             {3, u"Hauptstraße 117"_s},
                                             {4, u"59227"_s},
                                             {5, u"Ahlen-Vorhelm"_s},
                                             {7, u"02382 4711"_s},
                                             {14, u"annemarie.mustermann@example.org"_s}}),
                                   zeileAus({{1, u"Berg"_s}, {2, u"Eva"_s}, {5, u"Köln"_s}})});
    Main::get().Liste->setListIndex(0);
  }
};

struct Dialog {
  const char* name;
  // Loads the dialog with the longest texts it shows and returns its window; unload unloads it.
  std::function<QWidget*()> laden;
  std::function<void()> entladen;
  textplatz::Ausnahmen ausnahmen;
};

textplatz::Ausnahmen scrollend(const QMap<QString, QString>& listen) {
  textplatz::Ausnahmen a;
  a.scrollenSeitwaerts = listen;
  return a;
}

textplatz::Ausnahmen ganzZuSehen(const QStringList& textfelder) {
  textplatz::Ausnahmen a;
  a.ganzZuSehen = textfelder;
  return a;
}

// vorbereiten runs before the load, fuellen after it.
template <class F>
Dialog dialog(const char* name, std::function<void(F&)> fuellen = {}, std::function<void()> vorbereiten = {},
              const textplatz::Ausnahmen& ausnahmen = {}) {
  return {name,
          [fuellen, vorbereiten] {
            if (vorbereiten) vorbereiten();
            F& f = F::get();
            if (fuellen) fuellen(f);
            f.show();
            QCoreApplication::processEvents();
            return static_cast<QWidget*>(&f);
          },
          [] { F::Unload(); }, ausnahmen};
}

TEST_F(DialogLayoutTest, EveryDialogShowsItsTextsAndControlsWhole) {
  Main& m = Main::get();
  // An import file whose first line is longer than any list is wide, in a folder too deep for its path to
  // show whole, wherever the temporary folder lies.
  const QString importDatei = dateiSchreiben(
      DatenOrdner +
          u"/Vereine/Sportverein Blau-Weiß Ahlen-Vorhelm 1921 e. V./Mitgliederverwaltung/Adresslisten "
          u"2026/Adressen aus dem Vereinsregister.txt"_s,
      Codec::nach1252(u"Mustermann-Lüdenscheidt\tAnnemarie\tHauptstraße 117\t59227\tAhlen-Vorhelm\t02382 4711\t"
                      u"annemarie.mustermann@example.org\tMitglied seit 1987, Kassenwartin\tFamilie\tD\t0171 4711081\t"
                      u"www.mustermann-luedenscheidt.de\r\nBerg\tEva\r\n"_s));
  // Lines of any length, which no width could show whole: the record lines and the lines of an import file.
  const QMap<QString, QString> zeilenJederLaenge = {{u"Liste"_s, u"lines of any length"_s}};
  const Dialog faelle[] = {
      // The e-mail proposals, captioned as the field's pick list; values of a field have any length.
      dialog<Auswahl>(
          "Auswahl",
          [](Auswahl& f) {
            f.setCaption(u"Adresse für welchen User-Auswahl"_s);
            for (const QString& adresse : {u"annemarie.mustermann@example.org"_s, u"a.mustermann@t-online.de"_s,
                                           u"mustermann@kanzlei-mustermann-luedenscheidt.de"_s})
              f.Liste->AddItem(adresse);
          },
          {}, scrollend({{u"Liste"_s, u"values of a field, of any length"_s}})),
      // An address file chosen in the import file's deep folder: its path, date and size in the info area.
      dialog<File>(
          "File",
          [&](File& f) {
            f.Laden->setValue(true);
            f.Kürzel->setCaption(u"Dat"_s);
            f.Bezeichnung->setText(u"Adressen"_s);
            f.Datei1->setPath(QFileInfo(importDatei).path());
          },
          [&] { dateiSchreiben(QFileInfo(importDatei).path() + u"/Adressen.dat"_s, "..Vereinsmitglieder\r\n"); },
          scrollend({{u"Datei1"_s, u"file names of any length"_s}})),
      dialog<MsgDoppelt>("MsgDoppelt"),
      dialog<Sonderzeichen>("Sonderzeichen"),
      dialog<ZoomText>("ZoomText"),
      dialog<FormPrnLastschrift>("FormPrnLastschrift"),
      dialog<FormPrnNachnahme>("FormPrnNachnahme"),
      dialog<FormPrnUeberweisung>("FormPrnUeberweisung"),
      dialog<AdrImport2>(
          "AdrImport2",
          [&m, importDatei, this](AdrImport2& f) {
            f.TabelleUebernehmen(*m.Bestand, *m.Liste, m.FeldBezeichnungen());
            dialoge().answerText(importDatei);
            f.befDatei_Click();
          },
          {}, scrollend(zeilenJederLaenge)),
      dialog<ImpZA>("ImpZA", [&m](ImpZA& f) { f.FelderBenennen(m.FeldBezeichnungen()); }),
      dialog<Telewahl>("Telewahl"),
      dialog<ZAexport>("ZAexport",
                       [&m](ZAexport& f) { f.DatensatzUebernehmen(m.GezeigteZeile(), m.FeldBezeichnungen()); }),
      dialog<expEMAIL>(
          "expEMAIL",
          [&m](expEMAIL& f) {
            f.DatenUebernehmen(m.Liste->items(), m.FeldBezeichnungen());
            f.befGetEmailList_Click();
          },
          {}, scrollend(zeilenJederLaenge)),
      dialog<expWord>("expWord"),
      dialog<Listendruck>(
          "Listendruck",
          [&m](Listendruck& f) { f.TabelleUebernehmen(m.Liste->items(), m.Liste->ListIndex(), m.FeldBezeichnungen()); },
          {}, scrollend(zeilenJederLaenge)),
      dialog<MaskenEdit>("MaskenEdit",
                         [&m](MaskenEdit& f) {
                           f.FelderBenennen(m.FeldBezeichnungen());
                           f.StatusBar->setPanelText(u"Status"_s, u"Maske PERSONENBOGEN gespeichert."_s);
                           f.StatusBar->setPanelText(u"Position"_s, u" 99 Zeile  999 / 999 Zeichen "_s);
                         }),
      dialog<PrinterSet>("PrinterSet", [](PrinterSet& f) { f.setCaption(u"Drucken - Kartulon Personenbogen"_s); }),
      dialog<Umschlag>("Umschlag",
                       [&m](Umschlag& f) {
                         f.DatensatzUebernehmen(m.GezeigteZeile(), m.FeldBezeichnungen());
                         f.bezSaveInfo->setVisible(true);
                       }),
      dialog<Info>(
          "Info",
          [](Info& f) {
            InstallationsFakten fakten;
            fakten.benutzer = u"Annemarie / BUERO-2"_s;
            fakten.datenOrdner = u"/home/annemarie/Dokumente/Adressen"_s;
            fakten.modulPaket = u"e"_s;
            fakten.version = ProgrammVersionNummern();
            fakten.freigabe = QDate(2026, 11, 3);
            f.SysInfo->setText(InstallationsText(fakten));
          },
          {}, ganzZuSehen({u"SysInfo"_s})),
      dialog<::Setup>("Setup"),
      dialog<SetupSpeziell>("SetupSpeziell"),
      dialog<Tips>("Tips"),
      // The start-up window as it stands while the program starts (its timer would end it).
      dialog<Titel>(
          "Titel", [](Titel& f) { f.Zeit->setEnabled(false); },
          [] { IniSchreiben(QString(), QString(), u"TitelAus"_s, u"0"_s); }),
  };
  for (const Dialog& d : faelle) {
    SCOPED_TRACE(d.name);
    QWidget* fenster = d.laden();
    ASSERT_TRUE(fenster);
    const QStringList fehler = textplatz::fehler(fenster, d.ausnahmen);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    d.entladen();
    QCoreApplication::processEvents();
  }
}

// The about box, as wide as its caption needs, keeps its content's margin on the right as on the left, and
// each fact of the installation stands on one line (the module package's line broke before its last
// word, a lone "e").
TEST_F(DialogLayoutTest, TheAboutBoxHasEvenMarginsAndAFactALine) {
  Info& f = Info::get();
  f.show();
  QCoreApplication::processEvents();
  const int links = f.Frame1->x();
  for (const QWidget* w : std::initializer_list<const QWidget*>{f.Frame1, f.SysInfo})
    EXPECT_EQ(f.width() - 1 - w->geometry().right(), links) << w->objectName().toStdString();
  const auto* text = qobject_cast<QPlainTextEdit*>(f.SysInfo->editor());
  ASSERT_TRUE(text);
  int fakten = 0;
  for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
    // The folder's line may be as long as a path is.
    if (b.text().startsWith(u"Daten-Ordner: "_s) || b.text().startsWith(u"Ordner: "_s)) continue;
    ++fakten;
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  }
  EXPECT_EQ(fakten, 4);
  Info::Unload();
}

// Opens what `zeigen` shows through the program's real dialogs (the kit's) and hands the modal window to
// `pruefen` while it is open; then closes it.
void imEchtenDialog(const std::function<void()>& zeigen, const std::function<void(QWidget&)>& pruefen) {
  auto vorher = Dialogs::install(kit::qtDialoge());
  bool gesehen = false;
  QTimer::singleShot(0, [&] {
    auto* fenster = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!fenster) return;
    gesehen = true;
    pruefen(*fenster);
    fenster->done(QDialog::Rejected);
  });
  zeigen();
  Dialogs::install(std::move(vorher));
  EXPECT_TRUE(gesehen);
}

// The dialogs that the kit makes itself (the message box, the input box, the printer set-up, the font and
// the file dialog) under the longest captions the program gives them.
TEST_F(DialogLayoutTest, TheKitsOwnDialogsShowTheirTextsAndCaptionsWhole) {
  drucker().setPrinters({{"Testdrucker", "LPT1:", "x"}, {"Laser", "cups", "y"}});
  vb::CommonDialog stdDialog(u"StdDialog"_s, nullptr);
  const struct {
    const char* name;
    std::function<void()> zeigen;
    bool nurTitel;  // Qt's file dialog: its inner parts are Qt's
  } faelle[] = {
      {"message box",
       [] { MsgBox(u"Ohne Betrag?"_s, vb::vbOKCancel | vb::vbQuestion, u"Formular ohne Betrag drucken?"_s); }, false},
      {"message box with help",
       [] {
         MsgBox(u"Fertig."_s, vb::vbOKOnly | vb::vbInformation | vb::vbMsgBoxHelpButton,
                u"Tiptel 195 Telefonregister 1000 exportieren"_s, [] {});
       },
       false},
      {"input box", [] { InputBox(u"Bitte die Absenderzeile festlegen."_s, u"Absenderzeile für Umschlagsfenster"_s); },
       false},
      {"printer set-up", [&stdDialog] { stdDialog.ShowPrinter(); }, false},
      {"font dialog",
       [&stdDialog] {
         stdDialog.FontName = u"Arial"_s;
         stdDialog.FontSize = 10;
         stdDialog.ShowFont();
       },
       false},
      {"file dialog",
       [&stdDialog, this] {
         stdDialog.DialogTitle = u"Wähle Sie ein Datei zum Kartulonimport"_s;
         stdDialog.InitDir = DatenOrdner;
         stdDialog.ShowOpen();
       },
       true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    imEchtenDialog(f.zeigen, [&](QWidget& fenster) {
      if (f.nurTitel) {
        EXPECT_GE(fenster.width(), textplatz::titelBreite(fenster.windowTitle()))
            << fenster.windowTitle().toStdString();
        return;
      }
      const QStringList fehler = textplatz::fehler(&fenster);
      EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    });
  }
}

// A literal as the sources write it ("…", u"…", u"…"_s, QStringLiteral("…"), QString::fromUtf16(u"…"),
// adjacent literals joined); false for anything else.
bool literal(QString ausdruck, QString& text) {
  ausdruck = ausdruck.trimmed();
  for (const QString& huelle :
       {u"QStringLiteral("_s, u"QString::fromUtf16("_s, u"QString::fromUtf8("_s, u"QLatin1String("_s, u"QString("_s}) {
    if (ausdruck.startsWith(huelle) && ausdruck.endsWith(u')'))
      return literal(ausdruck.mid(huelle.size(), ausdruck.size() - huelle.size() - 1), text);
  }
  if (ausdruck.endsWith(u"_s"_s)) ausdruck.chop(2);
  text.clear();
  qsizetype i = 0;
  bool eines = false;
  while (i < ausdruck.size()) {
    if (ausdruck[i].isSpace()) {
      ++i;
      continue;
    }
    if (ausdruck.mid(i, 2) == u"u8"_s)
      i += 2;
    else if (ausdruck[i] == u'u' || ausdruck[i] == u'L')
      ++i;
    if (i >= ausdruck.size() || ausdruck[i] != u'"') return false;
    for (++i; i < ausdruck.size() && ausdruck[i] != u'"'; ++i) {
      if (ausdruck[i] != u'\\') {
        text += ausdruck[i];
        continue;
      }
      ++i;
      const QChar c = i < ausdruck.size() ? ausdruck[i] : QChar();
      text += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
    }
    if (i >= ausdruck.size()) return false;
    ++i;
    eines = true;
  }
  return eines;
}

// The arguments of the call whose "(" is at `auf`, split at the commas outside brackets and literals.
QStringList argumente(const QString& quelle, qsizetype auf) {
  QStringList teile;
  QString teil;
  int tiefe = 0;
  for (qsizetype i = auf; i < quelle.size(); ++i) {
    const QChar c = quelle[i];
    if (c == u'"' || c == u'\'') {
      const qsizetype anfang = i;
      for (++i; i < quelle.size() && quelle[i] != c; ++i)
        if (quelle[i] == u'\\') ++i;
      teil += quelle.mid(anfang, i - anfang + 1);
      continue;
    }
    if (c == u'(' || c == u'[' || c == u'{') {
      if (tiefe++ == 0) continue;
    } else if (c == u')' || c == u']' || c == u'}') {
      if (--tiefe == 0) {
        teile << teil.trimmed();
        return teile;
      }
    } else if (c == u',' && tiefe == 1) {
      teile << teil.trimmed();
      teil.clear();
      continue;
    }
    teil += c;
  }
  return teile;
}

// The parts of a sum, split at the "+" outside brackets and literals.
QStringList summanden(const QString& ausdruck) {
  QStringList teile;
  QString teil;
  int tiefe = 0;
  for (qsizetype i = 0; i < ausdruck.size(); ++i) {
    const QChar c = ausdruck[i];
    if (c == u'"') {
      const qsizetype anfang = i;
      for (++i; i < ausdruck.size() && ausdruck[i] != c; ++i)
        if (ausdruck[i] == u'\\') ++i;
      teil += ausdruck.mid(anfang, i - anfang + 1);
      continue;
    }
    if (c == u'(' || c == u'[' || c == u'{') ++tiefe;
    if (c == u')' || c == u']' || c == u'}') --tiefe;
    if (c == u'+' && tiefe == 0) {
      teile << teil.trimmed();
      teil.clear();
      continue;
    }
    teil += c;
  }
  teile << teil.trimmed();
  return teile;
}

struct Quelle {
  QString pfad;
  QString text;
};

// What a title expression reads as: each literal part as it stands; a variable as the literal it is set to
// in the lines just before the call; a constant (kName) or a call without arguments as the literal that
// defines it anywhere in the sources; any other part (a name handed in at run time) as a stand-in of 16
// letters.
QString titelAus(const QString& ausdruck, const Quelle& hier, qsizetype vor, const QList<Quelle>& quellen,
                 int tiefe = 0) {
  static const QString platzhalter = u"Xxxxxxxxxxxxxxxx"_s;
  QString titel;
  for (const QString& teil : summanden(ausdruck)) {
    QString text;
    if (literal(teil, text)) {
      titel += text;
      continue;
    }
    static const QRegularExpression nurName(u"^([A-Za-z_][A-Za-z_0-9]*)(\\(\\))?$"_s);
    const QRegularExpressionMatch name = nurName.match(teil);
    if (!name.hasMatch() || tiefe >= 3) {
      if (tiefe > 0) return {};
      titel += platzhalter;
      continue;
    }
    const QString n = QRegularExpression::escape(name.captured(1));
    const bool aufruf = name.capturedLength(2) > 0;
    const bool konstante = aufruf || QRegularExpression(u"^k[A-Z]"_s).match(name.captured(1)).hasMatch();
    const QRegularExpression definition(aufruf
                                            ? u"\\b"_s + n + u"\\(\\s*\\)\\s*(?:const\\s*)?\\{\\s*return\\s+([^;]+);"_s
                                            : u"\\b"_s + n + u"\\s*=(?!=)\\s*([^;]+);"_s);
    QString wert;
    const auto nimm = [&](const QRegularExpressionMatch& m, const Quelle& q) {
      wert = titelAus(m.captured(1), q, m.capturedStart(), quellen, tiefe + 1);
    };
    // A variable: its last setting within the lines before the call.
    const qsizetype anfang = std::max<qsizetype>(0, hier.text.lastIndexOf(u"\n}"_s, vor));
    QRegularExpressionMatch letzte;
    for (auto it = definition.globalMatch(hier.text.mid(anfang, vor - anfang)); it.hasNext();) letzte = it.next();
    if (letzte.hasMatch()) nimm(letzte, hier);
    // A constant or a function: in the same file first, then anywhere.
    for (auto it = definition.globalMatch(hier.text); konstante && wert.isEmpty() && it.hasNext();)
      nimm(it.next(), hier);
    for (const Quelle& q : quellen) {
      for (auto it = definition.globalMatch(q.text); konstante && wert.isEmpty() && it.hasNext();) nimm(it.next(), q);
    }
    if (wert.isEmpty() && tiefe > 0) return {};
    titel += wert.isEmpty() ? platzhalter : wert;
  }
  return titel;
}

// Every message box and input box of the program, as its call in the sources gives its title.
QList<std::pair<QString, QString>> programmMeldungen() {
  QList<Quelle> quellen;
  QDirIterator it(QStringLiteral(KARTULON_QUELLEN), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) quellen.append({f.fileName(), QString::fromUtf8(f.readAll())});
  }
  QList<std::pair<QString, QString>> meldungen;
  static const QRegularExpression aufruf(u"\\b(MsgBox|msgBox|InputBox)\\s*\\("_s);
  for (const Quelle& q : quellen) {
    for (auto treffer = aufruf.globalMatch(q.text); treffer.hasNext();) {
      const auto m = treffer.next();
      const QStringList args = argumente(q.text, m.capturedEnd() - 1);
      // The boxes themselves.
      if (q.pfad.endsWith(u"/Dialogs.h"_s) || q.pfad.endsWith(u"/Dialogs.cpp"_s) ||
          q.pfad.endsWith(u"/DialogeQt.cpp"_s) || args.join(u',').contains(u"const QString&"_s))
        continue;
      const int titelArgument = m.captured(1) == u"InputBox"_s ? 1 : 2;
      const QString ort = q.pfad.mid(q.pfad.indexOf(u"/src/"_s) + 1) + u':' +
                          QString::number(q.text.left(m.capturedStart()).count(u'\n') + 1);
      const QString titel =
          args.size() > titelArgument ? titelAus(args[titelArgument], q, m.capturedStart(), quellen) : QString();
      meldungen.append({ort, titel});
    }
  }
  return meldungen;
}

// The program keeps no table of its messages: each is written where it is shown. Every message box and
// input box of the sources, under its title, is as wide as its caption needs; a short text under a long
// title is the narrowest box a title can get.
TEST_F(DialogLayoutTest, EveryMessageOfTheProgramShowsItsWholeCaption) {
  const auto meldungen = programmMeldungen();
  ASSERT_GE(meldungen.size(), 80);
  for (const auto& [ort, titel] : meldungen) {
    SCOPED_TRACE(ort.toStdString() + " »" + titel.toStdString() + "«");
    for (bool eingabe : {false, true}) {
      imEchtenDialog(
          [&] {
            if (eingabe)
              InputBox(u"?"_s, titel);
            else
              MsgBox(u"?"_s, vb::vbOKOnly, titel);
          },
          [&](QWidget& fenster) {
            EXPECT_GE(fenster.width(), textplatz::titelBreite(fenster.windowTitle()))
                << fenster.windowTitle().toStdString();
          });
    }
  }
}

}  // namespace
