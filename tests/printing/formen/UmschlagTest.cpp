// The envelope dialog handed one record, with fixture settings in Zedured.ini, masks in a folder of their
// own and the recording printer; and the main window's envelope commands.
#include "common/Benutzer.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Schrift.h"
#include "mainwindow/Main.h"
#include "platform/dienste/FontObject.h"
#include "platform/vb/Codec.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Lesegrenze.h"
#include "printing/Logo.h"
#include "printing/formen/PrinterSet.h"
#include "printing/formen/Umschlag.h"
#include "store/Maske.h"
#include "support/Dialogtest.h"
#include "support/kern/KollegenMaske.h"
#include "support/kern/Riesendatei.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Op = vb::RecordingPrinter::Op;

namespace {

// Fixture for the envelope dialog. SetUp writes two masks into their own folder, names the open
// file "Privat.dat" and stores a user name. It answers the print options with OK, or with Cancel
// when `abbrechen` is set, and records each time they were shown.
class UmschlagTest : public Dialogtest {
 protected:
  void SetUp() override {
    Dialogtest::SetUp();
    MaskenOrdner = tempPfad(u"masken"_s);
    QDir().mkpath(MaskenOrdner);
    // Masks "Umschlag" and "Anders"; "Anders" sorts first in the list.
    maske(u"Umschlag"_s, "{Vorname} {Nachname}\r\n{Ort}");
    maske(u"Anders"_s, "{Ort}");
    // The open file's base name "Privat" is the suffix of the per-file keys, such as
    // UmschlagSpezialAbsender_Privat.
    AktuelleDatei = tempPfad(u"Privat.dat"_s);
    IniSchreiben(QString(), u"Allgemein"_s, u"User"_s, u"Erika"_s);
    // The user name is read back after it is stored, and per-user keys are built from what
    // BenutzerName returns.
    user = BenutzerName();
    vb::Forms::setModalInterceptor([this](vb::FormBase& form) {
      // Only the print-options form is handled; any other modal form passes through.
      auto* optionen = dynamic_cast<PrinterSet*>(&form);
      if (!optionen) return;
      ++optionenGezeigt;
      optionenTitel = optionen->Caption();
      // Whether the copy count was offered is recorded, because an envelope prints a single copy.
      anzahlAn = optionen->ComboAnzahl->isEnabled();
      if (abbrechen) {
        optionen->befAbbrechen_Click();
        return;
      }
      optionen->BefOk_Click();
    });
  }

  void maske(const QString& name, const QByteArray& text) {
    dateiSchreiben(MaskenOrdner + u'/' + name + u".msk"_s, text);
  }
  // Settings are written and read in the program's default section.
  static void setze(const QString& schluessel, const QString& wert) {
    IniSchreiben(QString(), QString(), schluessel, wert);
  }
  // "?" is returned for a missing key, so tests compare against "?" to mean "never written".
  static QString lies(const QString& schluessel) { return IniLesen(QString(), QString(), schluessel, u"?"_s); }
  QByteArray ini() const { return dateiLesen(windowsOrdner() + u"/Zedured.ini"_s); }
  // A fresh dialog, as every opening loads it and hands it the shown record.
  Umschlag& neu() {
    Umschlag::Unload();
    return geladen<Umschlag>([this](Umschlag& d) { d.DatensatzUebernehmen(satz, standardBezeichnungen()); });
  }
  // The expected address: the named mask filled with `satz`.
  QString gefuellt(const QString& name) const { return MaskeFuellen(name, satz, standardBezeichnungen()); }
  // An empty text stands for a box with no font name set.
  static QString schriftName(vb::TextBox* b) { return vb::WidgetFont(b).fontName().value_or(QString()); }
  // Only the texts the recording printer drew, in order.
  QStringList gedruckt() {
    QStringList t;
    for (const Op& o : drucker().texts()) t << o.text;
    return t;
  }

  // The mask "Umschlag" turns this into "Anna Adler" and "Ahlen", so fields 2, 1 and 5 are first
  // name, last name and town.
  const QString satz = zeileAus({{1, u"Adler"_s}, {2, u"Anna"_s}, {5, u"Ahlen"_s}});
  QString user;
  bool abbrechen = false;
  int optionenGezeigt = 0;
  QString optionenTitel;
  bool anzahlAn = true;
};

TEST_F(UmschlagTest, StoredSettingsFillTheBoxesListsFontsAndHint) {
  // The font the box has with no font keys at all, which the cases with an empty expected font
  // compare against.
  const QString entwurf = schriftName(neu().TxtAbsender);
  const struct {
    const char* fall;
    std::vector<std::pair<QString, QString>> werte;  // keys with "%u" for the user
    QString absender;
    bool hinweis;
    int format;
    QString maske;
    QString schriftAbs, schriftAns;  // "" the design's
  } faelle[] = {
      {"none", {}, u"Ihr Absender"_s, true, 1, u"Umschlag"_s, {}, {}},
      {"size 9", {{u"Umschlagsgröße"_s, u"9"_s}}, u"Ihr Absender"_s, true, 0, u"Umschlag"_s, {}, {}},
      {"size -1", {{u"Umschlagsgröße"_s, u"-1"_s}}, u"Ihr Absender"_s, true, 0, u"Umschlag"_s, {}, {}},
      {"size x", {{u"Umschlagsgröße"_s, u"x"_s}}, u"Ihr Absender"_s, true, 0, u"Umschlag"_s, {}, {}},
      {"size 7", {{u"Umschlagsgröße"_s, u" 7"_s}}, u"Ihr Absender"_s, true, 7, u"Umschlag"_s, {}, {}},
      {"mask in other case",
       {{u"User_%u_UmschlagsMaske"_s, u"anders"_s}},
       u"Ihr Absender"_s,
       true,
       1,
       u"Anders"_s,
       {},
       {}},
      {"unknown mask", {{u"User_%u_UmschlagsMaske"_s, u"Weg"_s}}, u"Ihr Absender"_s, true, 1, u"Anders"_s, {}, {}},
      {"user's sender",
       {{u"User_%u"_s, u"Erika Ems**Weg 1"_s}},
       u"Erika Ems\r\nWeg 1"_s,
       false,
       1,
       u"Umschlag"_s,
       {},
       {}},
      {"both senders",
       {{u"User_%u"_s, u"Erika"_s}, {u"UmschlagSpezialAbsender_Privat"_s, u"Verein"_s}},
       u"Verein"_s,
       false,
       1,
       u"Umschlag"_s,
       {},
       {}},
      {"old font keys",
       {{u"Font_Abs_%u"_s, u"Courier New;9;0;0;0;0;"_s}, {u"Font_Ans_%u"_s, u"Courier New;9;0;0;0;0;"_s}},
       u"Ihr Absender"_s,
       true,
       1,
       u"Umschlag"_s,
       u"Courier New"_s,
       u"Courier New"_s},
      {"new keys win over old",
       {{u"Font_Abs_%u"_s, u"Courier New;9;0;0;0;0;"_s},
        {u"User_%u_FontAbs"_s, u"Times New Roman;12;-1;0;0;255;"_s},
        {u"User_%u_FontAns"_s, u"Times New Roman;14;0;0;0;0;"_s}},
       u"Ihr Absender"_s,
       true,
       1,
       u"Umschlag"_s,
       u"Times New Roman"_s,
       u"Times New Roman"_s},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // The ini file is removed and the cached profile dropped, so no key from the previous case
    // survives. The user key has to be written again afterwards.
    QFile::remove(windowsOrdner() + u"/Zedured.ini"_s);
    Profil::verwerfen();
    IniSchreiben(QString(), u"Allgemein"_s, u"User"_s, u"Erika"_s);
    // "%u" in a key is replaced by the user name read in SetUp.
    for (const auto& [k, v] : f.werte) setze(QString(k).replace(u"%u"_s, user), v);
    Umschlag& d = neu();
    EXPECT_EQ(d.TxtAbsender->Text(), f.absender);
    EXPECT_EQ(d.bezSaveInfo->isVisibleTo(&d), f.hinweis);
    EXPECT_EQ(d.KombiFormat->ListCount(), 8);
    EXPECT_EQ(d.KombiFormat->ListIndex(), f.format);
    EXPECT_EQ(d.ComboMasken->Text(), f.maske);
    EXPECT_EQ(d.TxtAnschrift->Text(), gefuellt(f.maske));
    EXPECT_EQ(schriftName(d.TxtAbsender), f.schriftAbs.isEmpty() ? entwurf : f.schriftAbs);
    EXPECT_EQ(schriftName(d.TxtAnschrift), f.schriftAns.isEmpty() ? entwurf : f.schriftAns);
    // The sender box takes the window's background colour.
    EXPECT_EQ(d.TxtAbsender->BackColor(), d.palette().color(QPalette::Window));
  }
  // The address is the current record in the mask.
  EXPECT_TRUE(gefuellt(u"Umschlag"_s).startsWith(u"Anna Adler\r\nAhlen"_s));
  // The new keys' fonts, colour included.
  EXPECT_EQ(vb::WidgetFont(Umschlag::get().TxtAbsender).foreColor(), std::optional<long>(255));
  EXPECT_EQ(vb::WidgetFont(Umschlag::get().TxtAnschrift).fontSize(), std::optional<double>(14));
}

TEST_F(UmschlagTest, SavingWritesEveryKeyAndHidesTheHint) {
  setze(u"Font_Abs_"_s + user, u"Courier New;9;0;0;0;0;"_s);
  Umschlag& d = neu();
  // Trailing spaces are cut and CRLF is stored as "**". The same sender goes both to the user's
  // key and to the key of file "Privat".
  d.TxtAbsender->setText(u"Erika Ems\r\nWeg 1  "_s);
  vb::WidgetFont abs(d.TxtAbsender);
  abs.setFontName(u"Times New Roman"_s);
  abs.setFontSize(12);
  abs.setFontBold(true);
  // RGB(0, 0, 255) appears in the font text as 16711680, which is 255 × 65536, and bold appears as
  // -1.
  abs.setForeColor(vb::RGB(0, 0, 255));
  d.KombiFormat->setListIndex(1);
  d.ComboMasken->setListIndex(d.ComboMasken->findText(u"Anders"_s));
  d.PulEinstellSichern_Click();
  EXPECT_FALSE(d.bezSaveInfo->isVisibleTo(&d));
  const QByteArray bytes = ini();
  const QByteArray u = user.toLatin1();
  // The format index is written with a leading space, as " 1", and Umschlagsgröße is spelled in
  // Latin-1 bytes.
  for (const QByteArray& zeile : QList<QByteArray>{
           "\r\nUser_" + u + "=Erika Ems**Weg 1\r\n", "\r\nUmschlagSpezialAbsender_Privat=Erika Ems**Weg 1\r\n",
           "\r\nUser_" + u + "_FontAbs=" + SchriftAlsText(d.TxtAbsender).toLatin1() + "\r\n",
           "\r\nUser_" + u + "_FontAns=" + SchriftAlsText(d.TxtAnschrift).toLatin1() + "\r\n",
           QByteArray("\r\nUmschlagsgr\xf6\xdf"
                      "e= 1\r\n"),
           "\r\nUser_" + u + "_UmschlagsMaske=Anders\r\n"})
    EXPECT_TRUE(bytes.contains(zeile)) << zeile.toStdString() << "\n" << bytes.toStdString();
  EXPECT_TRUE(SchriftAlsText(d.TxtAbsender).startsWith(u"Times New Roman;12;-1;0;0;16711680;"_s));
  // The old key is never written, and the next opening shows what was saved.
  EXPECT_EQ(lies(u"Font_Abs_"_s + user), u"Courier New;9;0;0;0;0;"_s);
  Umschlag& wieder = neu();
  EXPECT_EQ(schriftName(wieder.TxtAbsender), u"Times New Roman"_s);
  EXPECT_EQ(wieder.TxtAbsender->Text(), u"Erika Ems\r\nWeg 1"_s);
  EXPECT_EQ(wieder.ComboMasken->Text(), u"Anders"_s);
}

TEST_F(UmschlagTest, SwappingTwiceRestoresAndCtrlVSwapsInsteadOfPasting) {
  Umschlag& d = neu();
  // 300 characters, more than the sender box lets anyone type.
  const QString lang = QString(u"x"_s).repeated(300);
  d.TxtAnschrift->setText(lang);
  d.TxtAbsender->setText(u"Ich"_s);
  // Each swap exchanges the two boxes' texts; doing it twice gives the start back.
  d.mnuFlipAA_Click();
  // Longer than the sender box lets anyone type: it stays whole.
  EXPECT_EQ(d.TxtAbsender->Text(), lang);
  EXPECT_EQ(d.TxtAnschrift->Text(), u"Ich"_s);
  d.mnuFlipAA_Click();
  EXPECT_EQ(d.TxtAnschrift->Text(), lang);
  EXPECT_EQ(d.TxtAbsender->Text(), u"Ich"_s);

  zwischenablage().textSetzen(u"Eingefügt"_s);
  d.show();
  QApplication::setActiveWindow(&d);
  d.TxtAbsender->SetFocus();
  // Ctrl+V in the sender box swaps a third time instead of inserting the clipboard text. The
  // sender then holds the long text and the address holds "Ich".
  QTest::keyClick(d.TxtAbsender->editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(d.TxtAbsender->Text(), lang);
  EXPECT_EQ(d.TxtAnschrift->Text(), u"Ich"_s);
  // Typing into the sender shows the hint.
  d.bezSaveInfo->setVisible(false);
  QTest::keyClicks(d.TxtAbsender->editor(), u"a"_s);
  EXPECT_TRUE(d.bezSaveInfo->isVisible());
}

TEST_F(UmschlagTest, AnotherMaskReplacesTheAddressEditsIncluded) {
  Umschlag& d = neu();
  // A hand-typed address is replaced as soon as another mask is chosen.
  d.TxtAnschrift->setText(u"getippt"_s);
  d.ComboMasken->setListIndex(d.ComboMasken->findText(u"Anders"_s));
  EXPECT_EQ(d.TxtAnschrift->Text(), gefuellt(u"Anders"_s));
  EXPECT_FALSE(d.TxtAnschrift->Text().contains(u"getippt"_s));
}

// A mask that is a colleague's link in a shared folder is not read: the dialog says so, naming it and whose
// link it is, and prints no envelope without its address.
TEST_F(UmschlagTest, AMaskThatIsAColleaguesLinkIsNamedAndPrintsNoEmptyEnvelope) {
  const KollegenOrdner geteilt(MaskenOrdner);
  // Skipped where a link owned by another user cannot be made.
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString pfad = MaskenOrdner + u"/Anders.msk"_s;
  // "Anders.msk" becomes a colleague's link pointing at a file outside the shared folder.
  ASSERT_TRUE(DurchKollegenLinkErsetzen(pfad, dateiSchreiben(tempPfad(u"home/fremd.msk"_s), "{Ort}")));
  const QString meldung = KollegenMaskeMeldung(pfad);
  Umschlag& d = neu();
  d.show();
  // Earlier requests are cleared, so exactly one message is counted for choosing the mask.
  dialoge().clear();
  d.ComboMasken->setListIndex(d.ComboMasken->findText(u"Anders"_s));
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_TRUE(dialoge().requests()[0].text.startsWith(meldung)) << dialoge().requests()[0].text.toStdString();
  // The address stays empty, not filled from the linked file.
  EXPECT_TRUE(d.TxtAnschrift->Text().isEmpty());
  dialoge().clear();
  optionenGezeigt = 0;
  // Printing without an address asks nothing of the print options and starts no job, shows the
  // same message again, and leaves the dialog open.
  d.PulDrucken_Click();
  EXPECT_EQ(optionenGezeigt, 0);
  EXPECT_EQ(drucker().jobsEnded(), 0);
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_TRUE(dialoge().requests()[0].text.startsWith(meldung));
  EXPECT_TRUE(d.isVisible());
}

TEST_F(UmschlagTest, TheFontDialogsOfferFourToFiftyAndACancelChangesNothing) {
  Umschlag& d = neu();
  const QString vorher = SchriftAlsText(d.TxtAbsender);
  // The cancelled font dialog leaves the sender's font text unchanged.
  dialoge().answerCancel();
  d.PulSchriftAbsender_Click();
  EXPECT_EQ(SchriftAlsText(d.TxtAbsender), vorher);
  QFont times(u"Times New Roman"_s);
  times.setPointSizeF(20);
  dialoge().answerFont(times);
  d.PulSchriftAnschrift_Click();
  EXPECT_EQ(schriftName(d.TxtAnschrift), u"Times New Roman"_s);
  EXPECT_EQ(vb::WidgetFont(d.TxtAnschrift).fontSize(), std::optional<double>(20));
  ASSERT_EQ(dialoge().requests().size(), 2);
  // Both font dialogs, for the sender and for the address, are asked with the title "4-50".
  for (const auto& r : dialoge().requests()) {
    EXPECT_EQ(r.kind, u"schrift"_s);
    EXPECT_EQ(r.title, u"4-50"_s);
  }
}

TEST_F(UmschlagTest, ZurueckF12EscAndTheCloseBoxHideWithoutSaving) {
  Umschlag& d = neu();
  // Four ways to leave: the back command, F12, Escape and the close box.
  const std::function<void()> wege[] = {
      [&d] { d.PulEnde->action()->trigger(); },
      [&d] { QTest::keyClick(d.TxtAbsender->editor(), Qt::Key_F12); },
      [&d] { QTest::keyClick(d.TxtAbsender->editor(), Qt::Key_Escape); },
      [&d] { d.close(); },
  };
  for (const auto& weg : wege) {
    d.show();
    QApplication::setActiveWindow(&d);
    d.TxtAbsender->SetFocus();
    // The sender is edited each time, so saving on leaving would show up in the User key.
    d.TxtAbsender->setText(u"Neu"_s);
    weg();
    EXPECT_FALSE(d.isVisible());
    // Each way only hides the dialog, which stays loaded for the next round.
    EXPECT_TRUE(Umschlag::IsLoaded());
  }
  EXPECT_EQ(lies(u"User_"_s + user), u"?"_s);
  EXPECT_EQ(drucker().ops().size(), 0);
}

// The print: the print options under the envelope's preset with one copy, the log appended in the file's
// own encoding before the page, and the dialog closed after a finished print.
TEST_F(UmschlagTest, PrintingLogsInTheFilesEncodingThenPrintsAndCloses) {
  const struct {
    const char* fall;
    QByteArray alt;  // nullptr-like: no file
    bool datei;
    Codec::Kodierung kodierung;
  } faelle[] = {
      {"Windows-1252", "alt\r\n", true, Codec::Kodierung::Windows1252},
      {"UTF-8", "\xc3\xa4lter\r\n", true, Codec::Kodierung::Utf8},
      {"no file", {}, false, Codec::Kodierung::Windows1252},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    drucker().clear();
    const QString log = tempPfad(QString::fromLatin1(f.fall) + u".log"_s);
    if (f.datei) dateiSchreiben(log, f.alt);
    setze(u"UmschlagLogbuch"_s, log);
    Umschlag& d = neu();
    d.TxtAbsender->setText(u"Jörg"_s);
    d.show();
    optionenGezeigt = 0;
    d.PulDrucken_Click();
    // The print options are shown once, with the copy count disabled, under the preset
    // "Kartulon_Umschlag", and are unloaded again afterwards.
    EXPECT_EQ(optionenGezeigt, 1);
    EXPECT_EQ(optionenTitel, u"Drucken - Kartulon Umschlag"_s);
    EXPECT_FALSE(anzahlAn);
    EXPECT_EQ(PresetName, u"Kartulon_Umschlag"_s);
    EXPECT_FALSE(PrinterSet::IsLoaded());
    // After a finished print the dialog is hidden, the override cursor is gone, and one job has
    // ended.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(drucker().jobsEnded(), 1);
    EXPECT_TRUE(gedruckt().contains(u"Jörg"_s));
    if (!f.datei) {
      // A missing log is not created.
      EXPECT_FALSE(QFile::exists(log));
      continue;
    }
    // Line ends are removed from the address, leaving each CR as " ~ ". An address "A\r\nB" is
    // logged as "A ~ B".
    const QString eintrag = u"\r\nAm        10.12.2026 12:00\r\nAnschrift "_s +
                            d.TxtAnschrift->Text().remove(u'\n').replace(u"\r"_s, u" ~ "_s) +
                            u"\r\nAbsender  Jörg\r\nUser      "_s + user + u"\r\n"_s;
    // The entry is appended after the old bytes in the encoding the file already had; with no file
    // to go by it would be Windows-1252.
    EXPECT_EQ(dateiLesen(log), f.alt + Codec::kodieren(eintrag, f.kodierung));
  }
}

// The shipped envelope mask prints a German address block: its lines follow one another without a gap.
TEST_F(UmschlagTest, TheShippedMaskPrintsTheAddressBlockWithoutABlankLine) {
  QFile::remove(MaskenOrdner + u"/Umschlag.msk"_s);
  // The shipped mask replaces the fixture's "Umschlag.msk", under the shipped file's own name.
  ASSERT_TRUE(QFile::copy(QStringLiteral(KARTULON_DATA_DIR "/Umschlag.Msk"), MaskenOrdner + u"/Umschlag.Msk"_s));
  Umschlag::Unload();
  Umschlag& d = geladen<Umschlag>([](Umschlag& u) {
    u.DatensatzUebernehmen(
        zeileAus(
            {{1, u"Adler"_s}, {2, u"Anna"_s}, {3, u"Lindenweg"_s}, {4, u"59227"_s}, {5, u"Ahlen"_s}, {21, u"Frau"_s}}),
        standardBezeichnungen());
  });
  // An empty sender, so that only the address lines can match the texts picked out below.
  d.TxtAbsender->setText(QString());
  d.PulDrucken_Click();
  ASSERT_EQ(drucker().jobsEnded(), 1);
  QList<double> zeilen;
  double hoehe = 0;
  for (const Op& o : drucker().texts()) {
    // Only the four address lines are kept, matched as the printer drew them, trailing space
    // included.
    if (!QStringList{u"Frau"_s, u"Anna "_s, u"Lindenweg"_s, u"59227 "_s}.contains(o.text)) continue;
    zeilen << o.at.twipsY;
    hoehe = vb::RecordingPrinter::lineHeight(o.font.size);
  }
  ASSERT_EQ(zeilen.size(), 4);
  // Each line sits exactly one line height, taken from the font size of the matched texts, below
  // the one before.
  for (qsizetype i = 1; i < zeilen.size(); ++i) EXPECT_DOUBLE_EQ(zeilen[i] - zeilen[i - 1], hoehe) << i;
}

// A log bigger than a small file may be (a colleague's huge file under its name) is neither read nor added to: the
// one message names it and why, and the envelope is printed when the user goes on.
TEST_F(UmschlagTest, ALogTooBigIsNamedAndLeftAsItWas) {
  // The log is made one byte over Lesegrenze::kHoechstens, and unveraendert() later checks that it
  // was left as it was.
  const Riesendatei log(tempPfad(u"gross.log"_s), Lesegrenze::kHoechstens + 1);
  setze(u"UmschlagLogbuch"_s, log.pfad());
  Umschlag& d = neu();
  d.show();
  // The only answer is No to the error message, which goes on with the print.
  dialoge().answer(vb::vbNo);  // the error: go on
  d.PulDrucken_Click();
  EXPECT_TRUE(log.unveraendert());
  ASSERT_EQ(dialoge().requests().size(), 1);
  const QString text = dialoge().requests()[0].text;
  // The message holds the heading, the log path and the reason from Lesegrenze::zuGrossText, each
  // followed by CRLF.
  EXPECT_TRUE(text.contains(u"Es ist ein Fehler beim Umschlag drucken aufgetreten.\r\n"_s + log.pfad() + u"\r\n"_s +
                            Lesegrenze::zuGrossText(log.pfad())))
      << text.toStdString();
  EXPECT_EQ(drucker().jobsEnded(), 1);
}

TEST_F(UmschlagTest, CancellingThePrintOptionsPrintsAndLogsNothing) {
  const QString log = dateiSchreiben(tempPfad(u"u.log"_s), "alt\r\n");
  setze(u"UmschlagLogbuch"_s, log);
  // The interceptor now cancels the print options.
  abbrechen = true;
  Umschlag& d = neu();
  d.show();
  d.PulDrucken_Click();
  // After a cancel the dialog stays open, the options are unloaded, the log keeps its old bytes
  // and the printer received nothing.
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(PrinterSet::IsLoaded());
  EXPECT_EQ(dateiLesen(log), QByteArray("alt\r\n"));
  EXPECT_TRUE(drucker().ops().isEmpty());
}

TEST_F(UmschlagTest, OnlyTheExactWordSwitchesTheLogoOn) {
  // Only the exact, case-matching value turns the logo on.
  const struct {
    QByteArray wert;
    bool logo;
  } faelle[] = {{"Sorvek", true}, {"sorvek", false}, {"SORVEK", false}, {"Sorvek2", false}, {"", false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert.toStdString());
    drucker().clear();
    // Written as bytes, as a user would edit the file.
    dateiSchreiben(windowsOrdner() + u"/Zedured.ini"_s,
                   "[" + IniProgrammSektion().toLatin1() + "]\r\nLogo4Umschlag=" + f.wert + "\r\n");
    Profil::verwerfen();
    // ASSERT first checks that the value reads back as written, so any difference below comes from
    // the logo rule.
    ASSERT_EQ(IniLesen(QString(), QString(), u"Logo4Umschlag"_s, QString()).toLatin1(), f.wert);
    Umschlag& d = neu();
    d.PulDrucken_Click();
    // The logo counts as printed when its first line is among the drawn texts.
    EXPECT_EQ(gedruckt().contains(QString::fromUtf16(kLogoZeilen[0])), f.logo);
    EXPECT_EQ(drucker().jobsEnded(), 1);
  }
}

TEST_F(UmschlagTest, AFailingPrinterReportsOnceAndKeepsTheDialogOpen) {
  drucker().setFailing(true);
  // Yes is queued for the error message the failing printer causes.
  dialoge().answer(vb::vbYes);
  Umschlag& d = neu();
  d.show();
  d.PulDrucken_Click();
  // One message only, the dialog stays open, the options are unloaded, no job is left open, and
  // the cursor is restored.
  EXPECT_EQ(dialoge().requests().size(), 1);
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(PrinterSet::IsLoaded());
  EXPECT_FALSE(vb::Printer().InJob());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The main window's envelope commands, over the record as the window shows it.
class UmschlagBefehlTest : public UmschlagTest {
 protected:
  void SetUp() override {
    UmschlagTest::SetUp();
    // The main window holds `satz` as its only row, with that row current.
    Main::get().Bestand->setItems({satz});
    Main::get().Liste->setListIndex(0);
  }
  bool mitHauptfenster() const override { return true; }
};

TEST_F(UmschlagBefehlTest, TheMenuCommandAndTheToolbarKeyOpenAFreshDialogModally) {
  int gezeigt = 0;
  // This replaces SetUp's print-options interceptor and handles only the envelope dialog, which it
  // checks, edits and closes.
  vb::Forms::setModalInterceptor([this, &gezeigt](vb::FormBase& f) {
    auto* d = dynamic_cast<Umschlag*>(&f);
    if (!d) return;
    ++gezeigt;
    EXPECT_EQ(d->TxtAnschrift->Text(), gefuellt(u"Umschlag"_s));
    d->TxtAbsender->setText(u"geändert"_s);
    d->pulEnde_Click();
  });
  Main::get().PulBriefumschlag_Click();
  // Each command unloads the dialog after it closes, so the next one opens a new dialog.
  EXPECT_FALSE(Umschlag::IsLoaded());
  Main::get().Toolbar_ButtonClick(u"Umschlag"_s);
  EXPECT_FALSE(Umschlag::IsLoaded());
  EXPECT_EQ(gezeigt, 2);
  // The menu item is still enabled after both uses.
  EXPECT_TRUE(Main::get().Menue->item(u"PulBriefumschlag"_s)->Enabled());
}

// The window envelope asks for the sender line of the open file every time and keeps it per file.
TEST_F(UmschlagBefehlTest, TheWindowEnvelopeAsksForTheSenderLineAndKeepsItPerFile) {
  const struct {
    const char* fall;
    QString datei;
    std::optional<QString> antwort;  // nullopt: cancelled
    QString vorschlag;
    bool gedruckt;
    QString gespeichert;  // "?" none
  } faelle[] = {
      {"first use", u"Privat.dat"_s, u"Erika Ems, Weg 1, 12345 Ort  "_s, user, true, u"Erika Ems, Weg 1, 12345 Ort"_s},
      {"again", u"Privat.dat"_s, u"Neu"_s, u"Erika Ems, Weg 1, 12345 Ort"_s, true, u"Neu"_s},
      {"cancelled", u"Privat.dat"_s, std::nullopt, u"Neu"_s, false, u"Neu"_s},
      {"empty", u"Privat.dat"_s, u""_s, u"Neu"_s, false, u"Neu"_s},
      {"another file", u"Verein.x.dat"_s, u"Club"_s, user, true, u"Club"_s},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    drucker().clear();
    // The key is named after the file's base name up to its first dot, so "Verein.x.dat" is stored
    // under "AbsenderZeile_Verein".
    AktuelleDatei = tempPfad(f.datei);
    const QString basis = f.datei.section(u'.', 0, 0);
    // Requests are counted before the command, so exactly one new input box must follow.
    const int vorher = static_cast<int>(dialoge().requests().size());
    if (f.antwort)
      dialoge().answerText(*f.antwort);
    else
      dialoge().answerCancel();
    Main::get().mnuPrnUmschlagsfenster_Click();
    ASSERT_EQ(dialoge().requests().size(), vorher + 1);
    const auto& r = dialoge().requests().last();
    EXPECT_EQ(r.kind, u"inputbox"_s);
    EXPECT_EQ(r.text, u"Bitte die Absenderzeile festlegen."_s);
    EXPECT_EQ(r.title, u"Absenderzeile für Umschlagsfenster"_s);
    EXPECT_EQ(r.standard, f.vorschlag);
    EXPECT_EQ(lies(u"AbsenderZeile_"_s + basis), f.gespeichert);
    EXPECT_EQ(drucker().jobsEnded(), f.gedruckt ? 1 : 0);
    if (!f.gedruckt) {
      EXPECT_TRUE(drucker().ops().isEmpty());
      continue;
    }
    const QStringList t = gedruckt();
    // The first printed text starts with the first word of the stored line, and the address comes
    // from the mask "Umschlag".
    EXPECT_EQ(t.first().trimmed(), f.gespeichert.section(u' ', 0, 0));
    EXPECT_TRUE(t.contains(u"Adler"_s));  // the mask "Umschlag" with the current record
  }
  // The cancel, the empty answer and the other file all left the line for "Privat" as "Neu".
  EXPECT_EQ(lies(u"AbsenderZeile_Privat"_s), u"Neu"_s);
}

}  // namespace
