// The settings dialog on the real forms: what the stored settings show, what every way out writes,
// the main window applying the options, the field fonts and colour, the external programs.
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Schrift.h"
#include "mainwindow/Main.h"
#include "mainwindow/Setup.h"
#include "mainwindow/SetupSpeziell.h"
#include "platform/dienste/FontObject.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Vb.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/Unveraenderlich.h"

// gtest's Test has a member of that name.
using SetupForm = ::Setup;

#include <sys/inotify.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include <iostream>

namespace {

// How often the file of that name in the folder was written since the watch began: replaced by a rename or
// written where it stands, as the folder reports it.
class Schreibungen {
 public:
  // fd_ is declared before name_, so its default initializer has already run inside inotify_init1
  // when this body checks it. IN_MOVED_TO counts a file renamed into the folder under the name,
  // and IN_CLOSE_WRITE counts one written in place, so either way of saving adds one.
  Schreibungen(const QString& ordner, const QByteArray& name) : name_(name) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(ordner).constData(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  }
  // Closing the inotify descriptor also drops the watch added in the constructor.
  ~Schreibungen() { ::close(fd_); }
  // Copying is removed so that two objects never close the same descriptor.
  Schreibungen(const Schreibungen&) = delete;
  Schreibungen& operator=(const Schreibungen&) = delete;
  // Drains every event queued since the last call and adds the matches to zahl_, so the count
  // keeps growing across calls. The descriptor is non-blocking, so read returns -1 once the queue
  // is empty and the loop ends instead of waiting.
  int zahl() {
    // The buffer is aligned for inotify_event so that the casts below read properly aligned
    // headers.
    alignas(inotify_event) char puffer[4096];
    for (ssize_t n; (n = ::read(fd_, puffer, sizeof puffer)) > 0;) {
      for (ssize_t i = 0; i < n;) {
        // Events have different lengths, a fixed header followed by len bytes of name, so each one
        // is found by adding the previous event's full size.
        const auto* e = reinterpret_cast<const inotify_event*>(puffer + i);
        // An event about the watched folder itself has len 0 and no name. Other names are
        // null-terminated, so they compare as C strings with name_.
        if (e->len > 0 && name_ == e->name) ++zahl_;
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return zahl_;
  }

 private:
  const int fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  const QByteArray name_;
  int zahl_ = 0;
};

}  // namespace

class SetupTest : public KartulonTest {
 protected:
  // The main window is a single instance, fetched on each call rather than stored, so a test that
  // unloads it gets the new one next time.
  Main& m() { return Main::get(); }
  QString zedured() const { return windowsOrdner() + QStringLiteral("/Zedured.ini"); }
  QString callByCall() const { return programmOrdner() + QStringLiteral("/CallByCall.ini"); }
  // The program section's lines (bytes) and CallByCall.ini before the dialog opens.
  void gespeichert(const QByteArray& zeilen, const QByteArray& cbc = {}) {
    // The section header is written here and the caller's bytes follow unchanged, so cases can
    // store odd values such as 2.5 or a bare key.
    dateiSchreiben(zedured(), "[Kartulon]\r\n" + zeilen);
    // Removed on every call so that a CallByCall.ini from an earlier case never carries over. An
    // empty cbc leaves the file absent.
    QFile::remove(callByCall());
    if (!cbc.isEmpty()) dateiSchreiben(callByCall(), cbc);
  }
  // Opens the dialog through the menu command; the user acts on the shown form.
  void oeffnen(const std::function<void(SetupForm&)>& benutzer,
               const std::function<void(SetupSpeziell&)>& spezial = {}) {
    // A modal show does not block here. It calls this hook, which shows the form so keys and
    // isVisible work on it, then lets the test act. The lambda holds benutzer and spezial by
    // reference, which holds only until the hook is cleared below.
    vb::Forms::setModalInterceptor([&](vb::FormBase& f) {
      if (auto* s = dynamic_cast<SetupForm*>(&f)) {
        s->show();
        benutzer(*s);
      } else if (auto* sp = dynamic_cast<SetupSpeziell*>(&f)) {
        sp->show();
        if (spezial) spezial(*sp);
      }
    });
    // Returns only after the hook has run and the dialog code has finished whatever the user's
    // action started.
    m().mnuSetup_Click();
    // Cleared before the references captured above go out of scope, so a later modal form in the
    // same test cannot reach them.
    vb::Forms::setModalInterceptor({});
  }
  // The dialog's own keys as they stand in Zedured.ini, in file order.
  QList<QByteArray> schalterZeilen() {
    // Zedured.ini is read only after IniSichern has reported success.
    EXPECT_TRUE(IniSichern());
    QList<QByteArray> z;
    // Splitting on '\n' leaves the '\r' on each line, and the '\n' added back restores the whole
    // line. For example, "SortAtClose=4\r\n" splits to "SortAtClose=4\r" and comes back as
    // written. The key literal is split because a hex escape takes every hex digit that follows
    // it, so "\xD6ffnen" would swallow the f's.
    for (const QByteArray& zeile : dateiLesen(zedured()).split('\n'))
      for (const char* key : {"Auswahl\xD6"
                              "ffnen=",
                              "OrtAusPlz=", "AutoSucheDoppeltenNamen=", "AutoFormatUCase=", "AutoFormatTrim=",
                              "SortAtClose=", "KatalogStdLand="})
        if (zeile.startsWith(key)) z << zeile + '\n';
    // The outer loop runs over the file's lines, so the list follows the order in the file, not
    // the order of the keys above.
    return z;
  }
};

TEST_F(SetupTest, StoredSettingsGiveTheControls) {
  struct Fall {
    const char* was;
    QByteArray zeilen, cbc;
    QString sortText;
    int fall;
    QString land;
    int ticks[4];  // StrgAuswahl, StrgOrtPlz, strgAutoFormatTrim, StrgAutoNameDoppelt
    bool cbcSichtbar;
    // The value expected in the CallByCall box, whether or not it is shown.
    int cbc_;
  };
  // Stored numbers tick a box when they are nonzero, as 2 and -1 do, and clear it at 0. An absent
  // OrtAusPlz ticks its box. "04" selects PLZ while "4" matches no entry. Cases 3 and 4 pair an
  // out-of-range case value (7, which selects nothing) and a rounding one (2.5, which selects 2).
  // A country not in the list shows the first entry. aktiviert=0 or 1 shows the CallByCall box,
  // while an empty or missing value hides it.
  const Fall faelle[] = {
      {"absent: the defaults", {}, {}, "Keine Sortierung", 0, "D-", {0, 1, 0, 0}, false, 1},
      {"04, 2, ch-, ticks from 2 and -1, aktiviert 0",
       "SortAtClose=04\r\nAutoFormatUCase=2\r\nKatalogStdLand=ch-\r\nAuswahl\xD6"
       "ffnen=2\r\nOrtAusPlz=-1\r\n"
       "AutoFormatTrim=0\r\nAutoSucheDoppeltenNamen=-1\r\n",
       "[Allgemein]\r\naktiviert=0\r\n",
       "PLZ",
       2,
       "CH-",
       {1, 1, 0, 1},
       true,
       0},
      {"4, 7, F-, aktiviert empty",
       "SortAtClose=4\r\nAutoFormatUCase=7\r\nKatalogStdLand=F-\r\nOrtAusPlz=0\r\n",
       "[Allgemein]\r\naktiviert=\r\n",
       "Keine Sortierung",
       -1,
       "A-",
       {0, 0, 0, 0},
       false,
       0},
      {"2.5 rounds to 2",
       "AutoFormatUCase=2.5\r\nAutoFormatTrim=2\r\n",
       "[Allgemein]\r\naktiviert=1\r\n",
       "Keine Sortierung",
       2,
       "D-",
       {0, 1, 1, 0},
       true,
       1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    gespeichert(f.zeilen, f.cbc);
    // get() builds a fresh form from the stored settings, because the Unload at the end of each
    // pass removed the one before.
    SetupForm& s = SetupForm::get();
    EXPECT_EQ(s.SSTab->Tab(), 0);
    // Only the leading text is compared, because sort entries carry padding and a code after the
    // text, as the last entry in the next test shows.
    EXPECT_EQ(s.kombiSortAtEnd->Text().left(f.sortText.size()), f.sortText);
    EXPECT_EQ(s.comboAutoFormatCase->ListIndex(), f.fall);
    EXPECT_EQ(s.comboKatalogStdLand->Text(), f.land);
    EXPECT_EQ(s.StrgAuswahl->Value(), f.ticks[0]);
    EXPECT_EQ(s.StrgOrtPlz->Value(), f.ticks[1]);
    EXPECT_EQ(s.strgAutoFormatTrim->Value(), f.ticks[2]);
    EXPECT_EQ(s.StrgAutoNameDoppelt->Value(), f.ticks[3]);
    // isHidden is used because the form is never shown here. isVisible would be false for every
    // child, while isHidden is true only for a widget hidden explicitly.
    EXPECT_EQ(!s.strgCallByCall->isHidden(), f.cbcSichtbar);
    EXPECT_EQ(s.strgCallByCall->Value(), f.cbc_);
    vb::DefaultInstance<SetupForm>::Unload();
  }
}

TEST_F(SetupTest, ListsCaptionsAndTabs) {
  SetupForm& s = SetupForm::get();
  EXPECT_EQ(s.Caption(), QStringLiteral("Einstellungen"));
  ASSERT_EQ(s.SSTab->Tabs(), 3);
  EXPECT_EQ(s.SSTab->TabCaption(0), QStringLiteral("Allgemeines"));
  EXPECT_EQ(s.SSTab->TabCaption(1), QStringLiteral("Schriften"));
  EXPECT_EQ(s.SSTab->TabCaption(2), QStringLiteral("Externes"));
  // Nine sort choices. The last one pads its text with 50 spaces before the two-digit code, which
  // is the form written to SortAtClose.
  ASSERT_EQ(s.kombiSortAtEnd->ListCount(), 9);
  EXPECT_EQ(s.kombiSortAtEnd->List(8),
            QString::fromUtf16(u"Änderungsdatum") + QString(50, u' ') + QStringLiteral("16"));
  EXPECT_EQ(s.comboKatalogStdLand->List(0), QStringLiteral("A-"));
  EXPECT_EQ(s.comboKatalogStdLand->List(2), QStringLiteral("D-"));
  EXPECT_EQ(s.comboAutoFormatCase->List(4), QStringLiteral("Alles in Kleinschrift"));
  EXPECT_TRUE(s.BefOk->isDefault());
  // OK is both the default and the cancel button, so Enter and Esc both take OK's path, which is
  // what the next test relies on.
  EXPECT_TRUE(s.BefOk->Cancel());
  EXPECT_EQ(s.befExtern(3).Caption(), QStringLiteral("KlickTel 9&8 32-Bit"));
  EXPECT_EQ(s.befDatenOrdnerFestlegen->Caption(), QStringLiteral("&Daten-Ordner verlegen..."));
}

// The stored values include some no control can show: code 4, case 2.5, country F- and trim 7.
TEST_F(SetupTest, EveryWayOutWritesTheSwitches) {
  const QByteArray vorher =
      "SortAtClose=4\r\nAutoFormatUCase=2.5\r\nKatalogStdLand=F-\r\nAuswahl\xD6"
      "ffnen=2\r\n"
      "OrtAusPlz=-1\r\nAutoSucheDoppeltenNamen=0\r\nAutoFormatTrim=7\r\n";
  struct Fall {
    const char* was;
    std::function<void(SetupForm&)> weg;
  };
  // All four ways out of the dialog are expected to write the same result.
  const Fall faelle[] = {
      {"Ok", [](SetupForm& s) { QTest::mouseClick(s.BefOk, Qt::LeftButton); }},
      {"Enter", [](SetupForm& s) { QTest::keyClick(&s, Qt::Key_Return); }},
      {"Esc", [](SetupForm& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
      {"close box", [](SetupForm& s) { s.close(); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // aktiviert=0 makes the CallByCall box visible, so setting it to 1 can be written.
    gespeichert(vorher, "[Allgemein]\r\naktiviert=0\r\n");
    bool offenNachher = true;
    oeffnen([&](SetupForm& s) {
      s.StrgAutoNameDoppelt->setValue(1);
      s.strgCallByCall->setValue(1);
      f.weg(s);
      // Read inside the hook, right after the way out, so it reflects what that action alone did
      // to the window.
      offenNachher = s.isVisible();
    });
    EXPECT_FALSE(offenNachher);
    // The form must be unloaded, not merely hidden.
    EXPECT_FALSE(vb::DefaultInstance<SetupForm>::IsLoaded());
    // The sort code and the country the lists cannot show stay as they were.
    EXPECT_EQ(schalterZeilen(),
              QList<QByteArray>({"SortAtClose=4\r\n", "AutoFormatUCase= 2\r\n", "KatalogStdLand=F-\r\n",
                                 "Auswahl\xD6"
                                 "ffnen= 1\r\n",
                                 "OrtAusPlz= 1\r\n", "AutoSucheDoppeltenNamen= 1\r\n", "AutoFormatTrim= 1\r\n"}));
    EXPECT_EQ(dateiLesen(callByCall()), QByteArray("[Allgemein]\r\naktiviert= 1\r\n"));
  }
}

TEST_F(SetupTest, ChoicesAreWrittenAndTheMainWindowAppliesThemAtOnce) {
  gespeichert("SortAtClose=4\r\nKatalogStdLand=F-\r\n");
  oeffnen([](SetupForm& s) {
    // The user picks from the lists (the keyboard chooses like a click).
    s.kombiSortAtEnd->setFocus();
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand as a click or key would.
    s.kombiSortAtEnd->setCurrentIndex(2);
    emit s.kombiSortAtEnd->activated(2);
    s.comboKatalogStdLand->setCurrentIndex(1);
    emit s.comboKatalogStdLand->activated(1);
    s.comboAutoFormatCase->setListIndex(3);
    s.strgAutoFormatTrim->setValue(1);
    s.StrgOrtPlz->setValue(0);
    QTest::keyClick(&s, Qt::Key_Return);
  });
  // The two keys already in the file stay first, where they stood, and the rest follow in the
  // order the dialog writes them. Sort entry 2 is written as code "01" and country entry 1 as
  // "CH-".
  EXPECT_EQ(schalterZeilen(), QList<QByteArray>({"SortAtClose=01\r\n", "KatalogStdLand=CH-\r\n",
                                                 "Auswahl\xD6"
                                                 "ffnen= 0\r\n",
                                                 "OrtAusPlz= 0\r\n", "AutoSucheDoppeltenNamen= 0\r\n",
                                                 "AutoFormatUCase= 3\r\n", "AutoFormatTrim= 1\r\n"}));
  // CallByCall.ini does not exist: its box was hidden and the file stays away.
  EXPECT_FALSE(QFileInfo::exists(callByCall()));
  // The program-wide options already hold the new values when the dialog closes, without a
  // restart.
  EXPECT_EQ(KatalogStdLand, QStringLiteral("CH-"));
  EXPECT_EQ(AutoFormatUCase, 3);
  EXPECT_EQ(AutoFormatTrim, 1);
  EXPECT_EQ(OrtAusPlz, 0);
}

// One OK writes Zedured.ini once: the dialog's switches and the main window's options stored after it (fonts,
// colour, place) are gathered, the keys already there replaced where they stand and the others added in the order
// they are written, with the values the dialog and the window had.
TEST_F(SetupTest, OneOkWritesTheSettingsFileOnceWithEveryKey) {
  // The window is created before the watches start, so that the keys it writes at its own start
  // are not counted.
  Main& w = m();  // its start writes keys of its own
  gespeichert("SortAtClose=4\r\nSchriftEin=alt\r\n", "[Allgemein]\r\naktiviert=0\r\n");
  // The watches start after gespeichert, so only writes made by the dialog's OK are counted.
  Schreibungen zeduredGeschrieben(windowsOrdner(), "Zedured.ini");
  Schreibungen callByCallGeschrieben(programmOrdner(), "CallByCall.ini");
  QList<int> schalter;
  oeffnen([&](SetupForm& s) {
    s.StrgAutoNameDoppelt->setValue(1);
    s.strgCallByCall->setValue(1);
    s.comboAutoFormatCase->setListIndex(2);
    s.kombiSortAtEnd->setCurrentIndex(2);
    emit s.kombiSortAtEnd->activated(2);
    // The values shown just before OK, which the expected lines below are built from.
    schalter = {s.StrgAuswahl->Value(), s.StrgOrtPlz->Value(), s.StrgAutoNameDoppelt->Value(),
                s.comboAutoFormatCase->ListIndex(), s.strgAutoFormatTrim->Value()};
    QTest::mouseClick(s.BefOk, Qt::LeftButton);
  });
  // One write per file, whether it was replaced by a rename or written in place.
  EXPECT_EQ(zeduredGeschrieben.zahl(), 1);
  EXPECT_EQ(callByCallGeschrieben.zahl(), 1);

  const auto zeile = [](const QString& schluessel, const QString& wert) {
    return Codec::nach1252(schluessel + u'=' + wert + QStringLiteral("\r\n"));
  };
  ASSERT_EQ(schalter.size(), 5);
  // SortAtClose and SchriftEin were already in the file and are replaced where they stand.
  // SchriftEin's old value becomes the font of field 0.
  QByteArray erwartet = "[Kartulon]\r\n" + zeile(QStringLiteral("SortAtClose"), QStringLiteral("01")) +
                        zeile(QStringLiteral("SchriftEin"), SchriftAlsText(&w.Feld(0)));
  const char16_t* schalterNamen[] = {u"AuswahlÖffnen", u"OrtAusPlz", u"AutoSucheDoppeltenNamen", u"AutoFormatUCase",
                                     u"AutoFormatTrim"};
  // vb::Str gives the same leading-space form that the file holds for these numbers.
  for (int i = 0; i < 5; ++i) erwartet += zeile(QString::fromUtf16(schalterNamen[i]), vb::Str(schalter[i]));
  // Keys not yet in the file are appended: the default country D-, the remaining fonts, the
  // background colour as a number, and the window's size and place.
  erwartet +=
      zeile(QStringLiteral("KatalogStdLand"), QStringLiteral("D-")) +
      zeile(QStringLiteral("SchriftBem"), SchriftAlsText(&w.Feld(11))) +
      zeile(QStringLiteral("SchriftStd"), SchriftAlsText(w.BezListeStd)) +
      zeile(QStringLiteral("SchriftKom"), SchriftAlsText(w.BezListeKom)) +
      zeile(QStringLiteral("SchriftBackCol"), vb::Str(static_cast<double>(vb::VbFarbe(w.Feld(0).BackColor())))) +
      zeile(QStringLiteral("Form_Höhe"), vb::Str(w.Height())) +
      zeile(QStringLiteral("Form_Weite"), vb::Str(w.Width())) + zeile(QStringLiteral("Form_Links"), vb::Str(w.Left())) +
      zeile(QStringLiteral("Form_Oben"), vb::Str(w.Top()));
  EXPECT_EQ(dateiLesen(zedured()).toStdString(), erwartet.toStdString());
  EXPECT_EQ(dateiLesen(callByCall()), QByteArray("[Allgemein]\r\naktiviert= 1\r\n"));
}

// An OK whose settings file cannot be written says so once, at its end, naming the file and the reason; otherwise it
// ends as always: the dialog is gone, the main window took the choices for this run, the other file is written.
// Both ways stop root as well: a folder under the file's name, and a Windows folder marked immutable.
TEST_F(SetupTest, ASettingsFileTheOkCannotWriteIsSaidOnce) {
  struct Fall {
    const char* was;
    std::function<bool(bool sperren)> sperre;  // false where the file system cannot do it
    QString grund;
  };
  const Fall faelle[] = {
      {"a folder under its name",
       [this](bool sperren) {
         // With false, the folder standing in for the file is removed, which the check after the
         // dialog expects to succeed.
         if (!sperren) return QDir(zedured()).removeRecursively();
         // The lock needs both steps: the file removed, then a folder made under its name.
         return QFile::remove(zedured()) && QDir().mkpath(zedured());
       },
       QStringLiteral("Der Name gehört zu einem Ordner.")},
      {"its folder immutable", [this](bool sperren) { return UnveraenderlichSetzen(windowsOrdner(), sperren); },
       QStringLiteral("Der Ordner »") + windowsOrdner() +
           QStringLiteral("« erlaubt Ihnen nicht, die Datei zu ersetzen.")},
  };
  // The main window is built before the loop, so its own start does not meet a lock.
  m();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    gespeichert("SortAtClose=4\r\n", "[Allgemein]\r\naktiviert=0\r\n");
    dialoge().clear();
    toene().clear();
    // The answer is queued for the single message box the failed write is expected to show.
    dialoge().answer(vb::vbOK);
    bool gesperrt = false;
    oeffnen([&](SetupForm& s) {
      s.comboAutoFormatCase->setListIndex(3);
      s.strgAutoFormatTrim->setValue(1);
      s.strgCallByCall->setValue(1);
      // The lock is set while the dialog is open, after it has read the settings, so that only
      // OK's write meets it.
      gesperrt = f.sperre(true);
      QTest::keyClick(&s, Qt::Key_Return);
    });
    // When the file system cannot set the lock, the case is reported and skipped rather than
    // failed.
    if (!gesperrt) {
      std::cout << f.was << ": not possible here; case skipped\n";
      continue;
    }
    // Unlocked before any ASSERT can leave the test, so the next case and the teardown find the
    // folder writable.
    EXPECT_TRUE(f.sperre(false));
    EXPECT_FALSE(vb::DefaultInstance<SetupForm>::IsLoaded());
    ASSERT_EQ(dialoge().requests().size(), 1);
    const auto& r = dialoge().requests().first();
    EXPECT_EQ(r.text, QStringLiteral("Die Einstellungen konnten nicht in die Datei »") + zedured() +
                          QStringLiteral("« geschrieben werden. ") + f.grund +
                          QStringLiteral("\r\n\r\nSie sind deshalb nicht gespeichert: Beim nächsten Start gelten "
                                         "die bisherigen Einstellungen."));
    EXPECT_EQ(r.style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(r.title, QStringLiteral("Kartulon Einstellungen"));
    ASSERT_FALSE(toene().aufrufe().isEmpty());
    EXPECT_EQ(toene().aufrufe().first().typ, vb::vbExclamation);  // "#SystemExclamation" before the box
    // The choices still apply for this run although the file was not written.
    EXPECT_EQ(AutoFormatUCase, 3);
    EXPECT_EQ(AutoFormatTrim, 1);
    EXPECT_EQ(dateiLesen(callByCall()), QByteArray("[Allgemein]\r\naktiviert= 1\r\n"));
  }
}

TEST_F(SetupTest, FieldFontsThroughTheFontDialog) {
  const QString vorherBem = SchriftAlsText(&m().Feld(11));
  const QString vorher15 = SchriftAlsText(&m().Feld(15));
  SchriftWahl gross;
  gross.name = QStringLiteral("Courier New");
  gross.groesse = 12;
  gross.fett = true;
  gross.durchgestrichen = true;
  gross.farbe = QColor(0x80, 0, 0);
  SchriftWahl zuGross = gross;
  zuGross.groesse = 20;
  SchriftWahl zuKlein = gross;
  zuKlein.groesse = 3;
  // Answers are used in order: size 20 and size 3 lie outside 4 to 16 and are refused, and only
  // size 12 is taken.
  dialoge().answerSchrift(zuGross);
  dialoge().answerSchrift(zuKlein);
  dialoge().answerSchrift(gross);
  QString nachEingabe;
  oeffnen([&](SetupForm& s) {
    const QString anfang = SchriftAlsText(&m().Feld(0));
    // Sizes outside 4 to 16 are refused: nothing changes.
    s.BefSetFont_Click(0);
    s.BefSetFont_Click(0);
    EXPECT_EQ(SchriftAlsText(&m().Feld(0)), anfang);
    s.BefSetFont_Click(0);
    nachEingabe = SchriftAlsText(&m().Feld(0));
    EXPECT_TRUE(m().Feld(0).font().strikeOut());
    EXPECT_FALSE(m().Feld(1).font().strikeOut());
    EXPECT_EQ(SchriftAlsText(&m().Feld(1)), nachEingabe);
    s.BefOk_Click();
  });
  ASSERT_EQ(dialoge().requests().size(), 3);
  EXPECT_EQ(dialoge().requests()[0].kind, QStringLiteral("schrift"));
  // The allowed size range is passed to the font dialog as its title.
  EXPECT_EQ(dialoge().requests()[0].title, QStringLiteral("4-16"));
  EXPECT_EQ(nachEingabe, QStringLiteral("Courier New;12;-1;0;0;128;"));
  // The chosen font goes to these fields too, but field 11 (remarks) and field 15 keep their own.
  for (int i : {2, 10, 14, 17, 23}) EXPECT_EQ(SchriftAlsText(&m().Feld(i)), nachEingabe) << i;
  EXPECT_EQ(SchriftAlsText(&m().Feld(11)), vorherBem);
  EXPECT_EQ(SchriftAlsText(&m().Feld(15)), vorher15);
  // Stored without strikethrough: a restart does not bring it back.
  EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("SchriftEin"), QString()), nachEingabe);
  // Unloading everything and calling get() again rebuilds the window from the stored settings,
  // which hold no strikethrough.
  vb::Forms::UnloadAll();
  EXPECT_FALSE(Main::get().Feld(0).font().strikeOut());
  EXPECT_EQ(SchriftAlsText(&m().Feld(0)), nachEingabe);
}

TEST_F(SetupTest, TheRemarksFontAloneAndTheBackgroundColour) {
  const QString vorher0 = SchriftAlsText(&m().Feld(0));
  SchriftWahl bem;
  bem.name = QStringLiteral("Arial");
  bem.groesse = 9;
  bem.kursiv = true;
  dialoge().answerSchrift(bem);
  dialoge().answerColor(QColor(0xFF, 0xFF, 0xC0));
  QColor farbeVorher;
  oeffnen([&](SetupForm& s) {
    // Index 1 sets only the remarks font, field 11, and field 0's font stays unchanged.
    s.BefSetFont_Click(1);
    // Read just before the colour dialog, which is given this colour's name as its starting value.
    farbeVorher = m().Feld(0).BackColor();
    s.BefSetBackCol_Click();
    // Only the first box has it while the dialog is open.
    EXPECT_NE(m().Feld(1).BackColor(), QColor(0xFF, 0xFF, 0xC0));
    s.BefOk_Click();
  });
  EXPECT_EQ(SchriftAlsText(&m().Feld(11)), QStringLiteral("Arial;9;0;-1;0;0;"));
  EXPECT_EQ(SchriftAlsText(&m().Feld(0)), vorher0);
  EXPECT_EQ(SchriftAlsText(&m().Feld(3)), vorher0);
  EXPECT_EQ(dialoge().requests()[1].kind, QStringLiteral("color"));
  EXPECT_EQ(dialoge().requests()[1].text, farbeVorher.name());
  // After OK, every field that is not locked has the colour. Locked fields are not checked.
  for (int i = 0; i < 24; ++i)
    if (!m().Feld(i).Locked()) {
      EXPECT_EQ(m().Feld(i).BackColor(), QColor(0xFF, 0xFF, 0xC0)) << i;
    }
  // The colour is stored as a single number built by vb::RGB.
  EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("SchriftBackCol"), QString()),
            QString::number(vb::RGB(0xFF, 0xFF, 0xC0)));
  EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("SchriftBem"), QString()),
            QStringLiteral("Arial;9;0;-1;0;0;"));
}

TEST_F(SetupTest, RegisteringExternalPrograms) {
  struct Fall {
    int index;
    QString titel, filter, datei, prg, ver, plz;
  };
  // Each program choice offers its own file first and then this general filter.
  const QString programm = QStringLiteral("Programm|*.exe;*.com;*.bat;*.pif|Alle Dateien|*|");
  // All cases run on the same form and settings in this order, so the keys carry over. The
  // cancelled index 0 leaves DInfoPrg and DInfoVer as index 4 set them. Index 1 changes only
  // ExtPlzSuche, and index 2 overwrites both D-Info keys with version 97.
  const Fall faelle[] = {
      {3, "Wo ist das KlickTel 98  Startprogramm?", "KlickTel 98|ktel32*.exe|" + programm, "/opt/kt/ktel32b.exe",
       "/opt/kt/ktel32b.exe", "98", "fehlt"},
      {4, "Wo ist das D-Info 99 Startprogramm?", "D-Info 99|DInfo.exe|" + programm, "/opt/di/DInfo.exe",
       "/opt/di/DInfo.exe", "99", "fehlt"},
      {1, QString::fromUtf16(u"Wählen Sie ein externes PLZ-Programm"), programm, "/usr/bin/plz", "/opt/di/DInfo.exe",
       "99", "/usr/bin/plz"},
      {0, "Wo ist das D-Info 3.0 Startprogramm?", "D-Info 3.0|DINFOWIN.EXE|" + programm, QString(), "/opt/di/DInfo.exe",
       "99", "/usr/bin/plz"},
      {2, "Wo ist das D-Info 97 Startprogramm?", "D-Info 97|Dinfo32.exe|" + programm, "/d/Dinfo32.exe",
       "/d/Dinfo32.exe", "97", "/usr/bin/plz"},
  };
  SetupForm& s = SetupForm::get();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.index);
    dialoge().clear();
    // An empty file name stands for the user cancelling the file dialog.
    if (f.datei.isEmpty())
      dialoge().answerCancel();
    else
      dialoge().answerText(f.datei);
    s.befExtern_Click(f.index);
    ASSERT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(dialoge().requests()[0].kind, QStringLiteral("file"));
    EXPECT_EQ(dialoge().requests()[0].title, f.titel);
    EXPECT_EQ(dialoge().requests()[0].text, f.filter);
    EXPECT_EQ(dialoge().requests()[0].style, 0);  // an open dialog
    auto lesen = [](const char* k) {
      // "fehlt" is returned for a key that was never written, as ExtPlzSuche is before index 1.
      return IniLesen(QString(), QString(), QString::fromLatin1(k), QStringLiteral("fehlt"));
    };
    EXPECT_EQ(lesen("DInfoPrg"), f.prg);
    EXPECT_EQ(lesen("DInfoVer"), f.ver);
    EXPECT_EQ(lesen("ExtPlzSuche"), f.plz);
  }
}
