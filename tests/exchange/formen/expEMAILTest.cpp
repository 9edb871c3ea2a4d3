// The serial e-mail dialog on a fixture table: the list and its marks, the preview, the placeholders,
// sending (the hand-over files and the stored templates byte for byte, the hand-over a double) and the
// layout at the design size and enlarged.
#include "common/Fehler.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "exchange/ExterneProgramme.h"
#include "exchange/formen/expEMAIL.h"
#include "mainwindow/Main.h"
#include "platform/kit/Form.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Clock.h"
#include "support/Dialogtest.h"
#include "support/GanzeZeilen.h"
#include "support/kern/Benutzerwechsel.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <csignal>

using namespace Qt::Literals::StringLiterals;

class ExpEMAILTest : public Dialogtest {
 protected:
  void SetUp() override {
    Dialogtest::SetUp();
    pausen_ = ExterneProgramme::pausen();
    ExterneProgramme::pausen().vorFrage = 0;
    uebergabe_ = expEMAIL::Uebergabe;
    expEMAIL::Uebergabe = [this](const QString& ordner, const QString& muster) {
      expEMAIL& d = expEMAIL::get();
      int cancel = 0;
      d.Form_QueryUnload(cancel, 0);
      uebergaben << ordner + u'|' + muster;
      waehrend << (d.Liste->isEnabled() || d.mnueMailSend->Enabled() || cancel != 1 || !d.isVisible());
      dateienBeiUebergabe = QDir(ordner).entryList({u"X-eMail-*"_s}, QDir::Files, QDir::Name);
    };
    QStringList& zeilen = tabelle;
    for (int i = 0; i < 20; ++i)
      zeilen << zeileAus(
          {{0, u"Privat"_s}, {1, u"Name%1"_s.arg(i)}, {2, u"Vor%1"_s.arg(i)}, {14, u"p%1@x.de"_s.arg(i)}});
    zeilen[2] = zeileAus({{0, u" "_s},
                          {1, u"Müller"_s},
                          {2, u"Hans"_s},
                          {3, u"Weg 1"_s},
                          {4, u"50667"_s},
                          {5, u"Köln"_s},
                          {11, u"meier°°Freund"_s},
                          {14, u"h.mueller@x.de"_s}});
    zeilen[3] = zeileAus({{1, u"Meier"_s}, {2, u"Eva"_s}, {14, u"eva@meier.de"_s}, {22, u"[a]"_s}});
    zeilen << zeileAus({{1, u"Bruch"_s}, {14, u"b@x.de°°Hauptstr. 1"_s}})  // 20: a line break in the address
           << zeileAus({{1, u"Ohne"_s}, {14, u"keine Adresse"_s}});        // 21
    AktuelleDatei = tempPfad(u"daten/kartulon.dat"_s);
    Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)));
  }
  void TearDown() override {
    expEMAIL::Uebergabe = uebergabe_;
    ExterneProgramme::pausen() = pausen_;
    Dialogtest::TearDown();
  }
  // The dialog handed the table and the captions, as the menu command hands them, as it opens: the timer its
  // load started builds the list a moment later.
  expEMAIL& geoeffnet() {
    return geladen<expEMAIL>([this](expEMAIL& e) { e.DatenUebernehmen(tabelle, bezeichnungen); });
  }
  // The same dialog once that timer has built the list, here at once: left running, it would fire whenever a
  // test lets events run and build the list anew over the test's own list and marks.
  expEMAIL& d() {
    expEMAIL& e = geoeffnet();
    if (e.ZeitInit->Enabled()) e.ZeitInit_Timer();
    return e;
  }
  QStringList tabelle;
  Bezeichnungen bezeichnungen = standardBezeichnungen();
  QList<int> markiert() {
    QList<int> l;
    for (int i = 0; i < d().Liste->ListCount(); ++i)
      if (d().Liste->Selected(i)) l << i;
    return l;
  }
  // The user's click on an item's check box.
  void klicken(int i, bool an) {
    d().Liste->model()->setData(d().Liste->model()->index(i, 0), an ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }
  void zeigen() {
    d().show();
    QApplication::setActiveWindow(&d());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d()));
  }
  void neuwahl(const QString& m0, const QString& m1) {
    d().txtSuch(0).setText(m0);
    d().txtSuch(1).setText(m1);
    d().befGetEmailList->click();
  }
  QStringList uebergaben;
  QList<bool> waehrend;  // true when the dialog could be touched during a hand-over
  QStringList dateienBeiUebergabe;

 private:
  ExterneProgramme::Pausen pausen_;
  std::function<void(const QString&, const QString&)> uebergabe_;
};

TEST_F(ExpEMAILTest, TheDialogAsItOpens) {
  expEMAIL& e = geoeffnet();
  EXPECT_EQ(e.Caption(), u"eMails versenden"_s);
  EXPECT_EQ(vb::Forms::helpContext(e.Liste), 253);
  EXPECT_EQ(e.Rahmen1->Caption(), u"Liste verfügbarer eMail-Kartulon"_s);
  EXPECT_EQ(e.ListeFelder->ListCount(), 24);
  EXPECT_EQ(e.ListeFelder->List(0), u"Adresse für welchen User"_s);  // sorted
  EXPECT_EQ(e.Text1(0).Text(), u"{Vorname} {Nachname}\r\n{Straße} \r\n{PLZ} {Ort}"_s);
  EXPECT_EQ(e.Text1(1).Text(), u"Betrifft"_s);
  EXPECT_EQ(e.Text1(0).SelStart(), e.Text1(0).Text().size());
  EXPECT_EQ(e.Text1(1).MaxLength(), 75);
  EXPECT_EQ(e.Text1(0).MaxLength(), 999);
  EXPECT_EQ(e.txtSuch(0).MaxLength(), 8);
  EXPECT_TRUE(e.Text2(0).Locked());
  // The previews show record 0 before any list exists.
  EXPECT_EQ(e.Text2(0).Text(), u"Vor0 Name0\r\n \r\n "_s);
  EXPECT_EQ(e.Liste->ListCount(), 0);
  EXPECT_TRUE(e.ZeitInit->Enabled());
  EXPECT_EQ(e.ZeitInit->Interval(), 333);
  EXPECT_FALSE(e.mnueMailSend->Enabled());
  EXPECT_EQ(e.mnueMailSend->Caption(), u"An »&Outlook Express 4« übergeben"_s);
  EXPECT_EQ(e.befFeldEinfg(1).toolTip(), u"Feld ins Subjekt / Betreff kopieren"_s);
  EXPECT_EQ(e.befFeldEinfg(0).toolTip(), u"Feld ins in den Text kopieren"_s);
}

TEST_F(ExpEMAILTest, TheListAndItsMarks) {
  geoeffnet().ZeitInit_Timer();
  EXPECT_FALSE(geoeffnet().ZeitInit->Enabled());
  ASSERT_EQ(d().Liste->ListCount(), 20);
  EXPECT_TRUE(d().Liste->List(2).startsWith(u"Müller · Hans"_s));  // an empty first field
  EXPECT_TRUE(d().Liste->List(19).endsWith(u" · 000019"_s));
  EXPECT_EQ(d().Liste->ListIndex(), 0);
  struct Fall {
    const char* m0;
    const char* m1;
    QList<int> markiert;
  };
  QList<int> alle;
  for (int i = 0; i < 20; ++i) alle << i;
  const Fall faelle[] = {
      {"", "", alle},
      {"meier", "", {2, 3}},
      {"MEIER", "eva", {3}},
      {"[a", "", {3}},
      {"name1", "", {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"nix", "", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.m0);
    d().Liste->setSelected(5, true);  // a mark by hand is lost
    neuwahl(QString::fromUtf8(f.m0), QString::fromUtf8(f.m1));
    EXPECT_EQ(markiert(), f.markiert);
    EXPECT_EQ(d().Rahmen1->Caption(), u"%1 von 20 eMail-Kartulon ausgewählt"_s.arg(f.markiert.size()));
    EXPECT_EQ(d().mnueMailSend->Enabled(), !f.markiert.isEmpty());
    EXPECT_EQ(d().Liste->ListIndex(), 0);
  }
}

TEST_F(ExpEMAILTest, AMarkTheUserChangesCountsAtOnce) {
  neuwahl(u"meier"_s, QString());
  EXPECT_EQ(d().Rahmen1->Caption(), u"2 von 20 eMail-Kartulon ausgewählt"_s);
  klicken(7, true);
  EXPECT_EQ(d().Rahmen1->Caption(), u"3 von 20 eMail-Kartulon ausgewählt"_s);
  zeigen();
  d().Liste->setFocus();
  d().Liste->setListIndex(2);
  QTest::keyClick(d().Liste, Qt::Key_Space);
  EXPECT_EQ(markiert(), (QList<int>{3, 7}));
  EXPECT_EQ(d().Rahmen1->Caption(), u"2 von 20 eMail-Kartulon ausgewählt"_s);
  for (int i : {3, 7}) klicken(i, false);
  EXPECT_EQ(d().Rahmen1->Caption(), u"0 von 20 eMail-Kartulon ausgewählt"_s);
  EXPECT_FALSE(d().mnueMailSend->Enabled());
  QTest::keyClick(&d(), Qt::Key_F5);  // nothing to send
  EXPECT_TRUE(uebergaben.isEmpty());
}

TEST_F(ExpEMAILTest, ThePreviewFollowsTheHighlightedRecord) {
  bezeichnungen[5] = u"Wohnort"_s;
  neuwahl(QString(), QString());
  struct Fall {
    int eintrag;
    QString text, betreff;
    QString vorschau, vorschauBetreff;
  };
  const Fall faelle[] = {
      {2, u"{vorname} {NACHNAME}, {Straße}\t{Ort} {Wohnort}\r\n\r\n"_s, u"Für {Zusatzbemerkung}"_s,
       u"Hans Mueller, Weg 1 {Ort} Koeln"_s, u"Fuer meier Freund"_s},
      {3, u"[{Vorname}] (+) ^ 100% ~"_s, u"{WWW}"_s, u"[Eva] (+) ^ 100% ~"_s, u"[a]"_s},
      {2, u"{Zusatzbemerkung}"_s, QString(), u"meier\r\nFreund"_s, QString()},
  };
  for (const Fall& f : faelle) {
    d().Liste->setListIndex(f.eintrag);
    d().Text1(0).setText(f.text);
    d().Text1(1).setText(f.betreff);
    EXPECT_EQ(d().Text2(0).Text(), f.vorschau);
    EXPECT_EQ(d().Text2(1).Text(), f.vorschauBetreff);
  }
  // An empty table: the templates with every placeholder empty.
  tabelle.clear();
  d().DatenUebernehmen(tabelle, bezeichnungen);
  neuwahl(QString(), QString());
  EXPECT_EQ(d().Rahmen1->Caption(), u"0 von 0 eMail-Kartulon ausgewählt"_s);
  d().Text1(0).setText(u"Hallo {Vorname}!"_s);
  EXPECT_EQ(d().Text2(0).Text(), u"Hallo !"_s);
}

TEST_F(ExpEMAILTest, PlaceholdersGoInAtTheCaret) {
  d().Text1(0).setText(u"Hallo !"_s);
  d().Text1(0).setSelStart(6);
  d().befFeldEinfg_Click(0);  // nothing chosen: nothing happens
  EXPECT_EQ(d().Text1(0).Text(), u"Hallo !"_s);
  d().ListeFelder->setListIndex(d().ListeFelder->items().indexOf(u"Vorname"_s));
  d().befFeldEinfg_Click(0);
  EXPECT_EQ(d().Text1(0).Text(), u"Hallo {Vorname} !"_s);
  EXPECT_EQ(d().ListeFelder->ListIndex(), -1);
  d().Text1(1).setText(u"Betrifft X"_s);
  d().Text1(1).setSelStart(8);
  d().Text1(1).setSelLength(2);
  d().ListeFelder->setListIndex(d().ListeFelder->items().indexOf(u"Ort"_s));
  d().befFeldEinfg(1).click();
  EXPECT_EQ(d().Text1(1).Text(), u"Betrifft{Ort} "_s);
  d().ListeFelder->setListIndex(d().ListeFelder->items().indexOf(u"PLZ"_s));
  d().ListeFelder_DblClick();
  EXPECT_TRUE(d().Text1(0).Text().contains(u"{PLZ} "_s));
}

TEST_F(ExpEMAILTest, SendingWritesOneFilePerMarkedItemAndStoresTheTemplates) {
  neuwahl(u"meier"_s, QString());
  EXPECT_EQ(markiert(), (QList<int>{2, 3}));
  klicken(3, false);
  klicken(17, true);
  d().Text1(0).setText(u"Hallo {Vorname},\r\nviele Grüße\r\n\r\n"_s);
  d().Text1(1).setText(u"Für {Nachname}  "_s);
  IniSichern();
  const QByteArray iniVorher = dateiLesen(windowsOrdner() + u"/Zedured.ini"_s);
  for (const int antwort : {vb::vbYes, vb::vbNo}) {
    SCOPED_TRACE(antwort);
    dialoge().clear();
    toene().clear();
    uebergaben.clear();
    dialoge().answer(antwort);
    zeigen();
    QTest::keyClick(&d(), Qt::Key_F5);
    EXPECT_EQ(d().isVisible(), antwort == vb::vbYes);

    EXPECT_EQ(uebergaben, QStringList{programmOrdner() + u"|X-eMail-*.txt"_s});
    EXPECT_EQ(waehrend, QList<bool>{false});
    waehrend.clear();
    // The hand-over is a double that leaves the files: the second send's mails, in the same second, take the
    // next free names.
    const QString erste = u"X-eMail-20261210090507-00002.txt"_s, erste17 = u"X-eMail-20261210090507-00017.txt"_s;
    const QStringList neu = antwort == vb::vbYes ? QStringList{erste, erste17}
                                                 : QStringList{u"X-eMail-20261210090507-00002-2.txt"_s,
                                                               u"X-eMail-20261210090507-00017-2.txt"_s};
    EXPECT_EQ(dateienBeiUebergabe, antwort == vb::vbYes ? neu : (QStringList{neu[0], erste, neu[1], erste17}));
    EXPECT_EQ(dateiLesen(programmOrdner() + u'/' + neu[0]),
              "h.mueller@x.de\r\nFuer Mueller  \r\nHallo Hans,\r\nviele Gruesse\r\n");
    EXPECT_EQ(dateiLesen(programmOrdner() + u'/' + neu[1]),
              "p17@x.de\r\nFuer Name17  \r\nHallo Vor17,\r\nviele Gruesse\r\n");
    ASSERT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(dialoge().requests()[0].text, u"Möchten Sie weitere eMails schreiben?"_s);
    EXPECT_EQ(dialoge().requests()[0].title, u"Weitere eMails?"_s);
    EXPECT_EQ(dialoge().requests()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    ASSERT_FALSE(toene().aufrufe().isEmpty());
    EXPECT_EQ(toene().aufrufe().front().typ, vb::vbExclamation);
    // The list, its marks and the templates stay; the list is usable again.
    EXPECT_EQ(markiert(), (QList<int>{2, 17}));
    EXPECT_TRUE(d().Liste->isEnabled());
    EXPECT_TRUE(d().mnueMailSend->Enabled());
  }
  IniSichern();
  const QByteArray zeilen =
      "kartulon_eMail0=Hallo {Vorname},\xb0\xb0viele Gr\xfc\xdf"
      "e\xb0\xb0\xb0\xb0\r\n"
      "kartulon_eMail1=F\xfcr {Nachname}\r\n";
  const QByteArray ini = dateiLesen(windowsOrdner() + u"/Zedured.ini"_s);
  EXPECT_TRUE(ini.contains(zeilen)) << ini.toStdString();
  EXPECT_FALSE(iniVorher.contains("kartulon_eMail"));
}

// A colleague who made the next hand-over file first in the shared program folder (empty, for everyone to write)
// gets nothing written into it: the user's mail goes into a new file of hers under the next free name, and the
// hand-over sends it.
TEST_F(ExpEMAILTest, AColleaguesFileUnderTheNextNameGetsNothingAndTheMailGoes) {
  if (!Testbenutzer::nichtMoeglich().isEmpty()) GTEST_SKIP() << Testbenutzer::nichtMoeglich().toStdString();
  FuerAlleLesbar durchgang(programmOrdner());
  ASSERT_TRUE(Zuteilen(programmOrdner(), 0, Testbenutzer::kGruppe, 02775));
  const QString seine = programmOrdner() + u"/X-eMail-20261210090507-00002.txt"_s;
  {
    AlsBenutzer als(Testbenutzer::kZweiter, true);
    ASSERT_TRUE(als.ok());
    const int fd = ::open(QFile::encodeName(seine).constData(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    ASSERT_GE(fd, 0);
    ::fchmod(fd, 0666);
    ::close(fd);
  }
  expEMAIL::Uebergabe = ExterneProgramme::EmailDateienAnOutlook;
  ExterneProgramme::pausen() = {0, 0, 0, 0, 0};
  neuwahl(u"meier"_s, QString());
  klicken(3, false);
  dialoge().answer(vb::vbYes);  // the hand-over's question
  dialoge().answer(vb::vbNo);   // no more mails
  zeigen();
  QTest::keyClick(&d(), Qt::Key_F5);

  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(seine).constData(), &st), 0);
  EXPECT_EQ(st.st_size, 0) << "the user's mail went into the colleague's file";
  EXPECT_EQ(st.st_uid, Testbenutzer::kZweiter);
  ASSERT_FALSE(dialoge().requests().isEmpty());
  EXPECT_EQ(dialoge().requests()[0].text,
            u"Sollen jetzt 1 eMails an Outlook Express übertragen werden?\r\n\r\n"
            u"Eine eMail-Datei eines anderen Benutzers im Ordner wird nicht übertragen."_s);
  ASSERT_EQ(shell().geoeffnet.size(), 1);
  EXPECT_EQ(shell().geoeffnet[0].path(), u"h.mueller@x.de"_s);
  // Sent, it is no longer in the folder; the colleague's file is all that is left.
  EXPECT_EQ(QDir(programmOrdner()).entryList({u"X-eMail-*"_s}, QDir::Files), QStringList{QFileInfo(seine).fileName()});
}

// A mail that cannot be written (here: larger than the process may make a file) leaves no file, and the user is told
// which one it is and why; the others go.
TEST_F(ExpEMAILTest, AMailThatCannotBeWrittenIsNamed) {
  tabelle[17] = zeileAus({{1, u"Name17"_s}, {2, u"Vor17"_s}, {11, QString(10000, u'x')}, {14, u"p17@x.de"_s}});
  neuwahl(u"meier"_s, QString());
  klicken(3, false);
  klicken(17, true);
  d().Text1(0).setText(u"{Zusatzbemerkung}"_s);
  dialoge().answer(vb::vbOK);  // the message
  dialoge().answer(vb::vbNo);  // no more mails
  struct rlimit alt {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
  const struct rlimit klein = {8192, alt.rlim_max};
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
  d().mnuEmailSend_Click();
  ::setrlimit(RLIMIT_FSIZE, &alt);
  std::signal(SIGXFSZ, signal);

  ASSERT_GE(dialoge().requests().size(), 1);
  const auto& meldung = dialoge().requests()[0];
  EXPECT_EQ(meldung.text, u"Diese eMail konnte im Ordner »"_s + programmOrdner() +
                              u"« nicht geschrieben werden und wird nicht übertragen:\r\n\r\n»p17@x.de«: "_s +
                              FehlerText(SystemFehlerNummer(EFBIG)));
  EXPECT_EQ(meldung.title, u"eMails nicht geschrieben"_s);
  EXPECT_EQ(meldung.style, vb::vbOKOnly + vb::vbExclamation);
  EXPECT_EQ(dateienBeiUebergabe, QStringList{u"X-eMail-20261210090507-00002.txt"_s});
  EXPECT_EQ(dialoge().requests().back().text, u"Möchten Sie weitere eMails schreiben?"_s);
}

// The main window's command, which hands the dialog the window's table and captions.
class ExpEMAILBefehlTest : public ExpEMAILTest {
 protected:
  bool mitHauptfenster() const override { return true; }
};

TEST_F(ExpEMAILBefehlTest, TheMenuCommandShowsTheDialogAndUnloadsIt) {
  Main::get().Liste->setItems(tabelle);
  Main::get().Bezeichnung1(5).setCaption(u"Wohnort"_s);
  int gezeigt = 0;
  vb::Forms::setModalInterceptor([&](vb::FormBase& form) {
    if (auto* e = dynamic_cast<expEMAIL*>(&form)) {
      ++gezeigt;
      EXPECT_EQ(e->ListeFelder->ListCount(), 24);
      EXPECT_TRUE(e->ListeFelder->items().contains(u"Wohnort"_s));
      e->befGetEmailList_Click();
      EXPECT_EQ(e->Liste->ListCount(), 20);
    }
  });
  Main::get().Menue->item(u"mnuEmailSend"_s)->Click();
  vb::Forms::setModalInterceptor({});
  EXPECT_EQ(gezeigt, 1);
  EXPECT_FALSE(expEMAIL::IsLoaded());
}

// Every caption shows whole among the placeholders: a list too narrow for the widest caption grows by what
// it lacks, the buttons, templates and previews right of it move by as much and the dialog grows by as
// much, so that the templates and previews keep their widths; captions that fit leave the design as it is.
TEST_F(ExpEMAILTest, ThePlaceholdersShowEveryCaptionWhole) {
  auto r = [](QWidget* w) { return Twips::rechteck(w); };
  // What stands right of the list, by name.
  auto rechts = [](expEMAIL& e) {
    return std::vector<QWidget*>{&e.befFeldEinfg(0), &e.befFeldEinfg(1), e.bezMail, &e.Text1(0), &e.Text1(1)};
  };
  Bezeichnungen kurz;
  for (int i = 0; i < 24; ++i) kurz[i] = u"Feld%1"_s.arg(i);
  bezeichnungen = kurz;
  const int liste = r(d().ListeFelder).width();
  EXPECT_EQ(liste, 1815);
  EXPECT_EQ(r(&d().Text1(0)).left(), 2400);
  QList<int> links;
  for (QWidget* w : rechts(d())) links << r(w).left();
  const int breite = d().width();
  const int vorlage = r(&d().Text1(0)).width();
  expEMAIL::Unload();

  bezeichnungen[9] = u"Adresse für welchen User, Abteilung und Kostenstelle"_s;
  expEMAIL& e = d();
  e.show();
  QApplication::processEvents();
  const int mehr = r(e.ListeFelder).width() - liste;
  EXPECT_GT(mehr, 0);
  // The widest caption fits the list beside its scroll bar, without scrolling.
  EXPECT_GE(e.ListeFelder->viewport()->width(), e.ListeFelder->breitesteZeile());
  for (size_t i = 0; i < rechts(e).size(); ++i)
    EXPECT_EQ(r(rechts(e)[i]).left(), links[static_cast<qsizetype>(i)] + mehr)
        << rechts(e)[i]->objectName().toStdString();
  EXPECT_EQ(e.width(), breite + Twips::zuPixel(mehr));
  EXPECT_NEAR(r(&e.Text1(0)).width(), vorlage, 30);
  EXPECT_NEAR(r(&e.Text2(0)).width(), vorlage, 30);
}

TEST_F(ExpEMAILTest, TheLayoutAtTheDesignSizeAndEnlarged) {
  d().befGetEmailList_Click();
  d().show();
  struct Fall {
    int breite, hoehe;  // the inner size in twips
  };
  for (const Fall f : {Fall{9000, 7200}, Fall{13500, 10800}, Fall{3000, 3000}}) {
    SCOPED_TRACE(f.breite);
    QWidget* flaeche = d().findChild<QWidget*>(u"Flaeche"_s);
    d().resize(Twips::zuPixel(f.breite), Twips::zuPixel(f.hoehe) + d().Menue->height());
    QApplication::processEvents();
    const int b = Twips::ausPixel(flaeche->width());
    const int h = Twips::ausPixel(flaeche->height());
    auto r = [](QWidget* w) { return Twips::rechteck(w); };
    auto nah = [](int a, int e) { return std::abs(a - e) <= 30; };  // a pixel's rounding
    // A list's height as it is laid out, rounded down to its whole lines.
    auto ganz = [](const QAbstractItemView* l, int hoehe) {
      return Twips::ausPixel(aufGanzeZeilen(*l, Twips::zuPixel(hoehe)));
    };
    if (b > 4000) {
      EXPECT_TRUE(nah(r(d().Rahmen1).width(), b - 240));
      EXPECT_TRUE(nah(r(d().Liste).width(), b - 240 - 240));
      // The templates start right of the placeholders (2400 when the captions fit the design's list).
      const int links = r(&d().Text1(0)).left();
      const int w = (b - 240 - links - 240) / 2;
      EXPECT_TRUE(nah(r(&d().Text1(0)).width(), w));
      EXPECT_TRUE(nah(r(&d().Text2(1)).left(), links + w + 120));
      EXPECT_TRUE(nah(r(d().Bezeichnung3).left(), links + w + 120));
    }
    if (h > 4000) {
      const int h1 = static_cast<int>(h / 2.5);
      EXPECT_TRUE(nah(r(d().Rahmen1).height(), h1));
      EXPECT_TRUE(nah(r(d().Liste).height(), ganz(d().Liste, h1 - 720 - 120)));
      EXPECT_TRUE(nah(r(d().Rahmen2).top(), 120 + h1));
      const int h2 = h - (120 + h1) - 240;
      EXPECT_TRUE(nah(r(d().Rahmen2).height(), h2));
      EXPECT_TRUE(nah(r(&d().Text1(0)).height(), h2 - 960 - 120));
      EXPECT_TRUE(nah(r(d().ListeFelder).height(), ganz(d().ListeFelder, h2 - 540 - 120)));
      EXPECT_TRUE(nah(r(&d().Text1(1)).height(), 315));
    } else {
      // Too small: everything stays where the last layout put it.
      EXPECT_TRUE(nah(r(d().Rahmen1).height(), static_cast<int>(10800 / 2.5)));
    }
  }
}
