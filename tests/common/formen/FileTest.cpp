/*
 * Tests the file dialog File end to end against files in a temporary folder. zeigen sets the
 * dialog's name, extension, mode and folder on File::get(), then installs a modal interceptor so
 * that Show runs a test's callback while the dialog is open, and finally reads the result back
 * from Bezeichnung. Answers to message and input boxes are queued beforehand through dialoge(),
 * which also records every request for later checks. Each callback must end the dialog itself by
 * OK, Return, cancel or close. Tests that need other users or shared folders skip when the
 * environment cannot provide them.
 */
#include "common/Global.h"
#include "common/formen/File.h"
#include "mainwindow/Main.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace {

class FileTest : public KartulonTest {
 protected:
  // Each test starts with an empty folder that the dialog will list. Tests that need another
  // folder replace ordner and create it before calling zeigen.
  void SetUp() override {
    KartulonTest::SetUp();
    ordner = tempPfad(QStringLiteral("daten"));
    QDir().mkpath(ordner);
  }

  // The default content starts with two dots, which the dialog reads as the file's description
  // line.
  QString datei(const QString& name, const QByteArray& inhalt = "..Beschreibung\r\n") {
    return dateiSchreiben(ordner + u'/' + name, inhalt);
  }

  // Sets the caller's inputs, shows the dialog modally and lets the user act on it; returns the result.
  QString zeigen(const QString& name, bool laden, const std::function<void(File&)>& benutzer,
                 const QString& kuerzel = QStringLiteral("Dat")) {
    // The inputs go onto File::get(), the same instance the tests read again after Show, for
    // example its Vorbereitet.
    File& f = File::get();
    f.Bezeichnung->setText(name);
    f.Kürzel->setCaption(kuerzel);
    // The mode decides the caption, whether OK needs an existing name, and whether saving asks
    // before overwriting.
    if (laden)
      f.Laden->setValue(true);
    else
      f.Speichern->setValue(true);
    f.Datei1->setPath(ordner);
    // The interceptor replaces the modal wait, so the callback runs synchronously inside Show. The
    // references it captures therefore stay valid.
    vb::Forms::setModalInterceptor([&](vb::FormBase& form) {
      auto& d = dynamic_cast<File&>(form);
      d.show();
      benutzer(d);
    });
    f.Show(true);
    // After OK this holds the full path. After a cancel it is empty.
    return f.Bezeichnung->Text();
  }

  // Renames the file in the list as the user does, with the answers given (the new name first).
  void umbenennen(
      const QString& name, const std::function<void()>& dabei = [] {}) {
    // The dabei hook runs just before the rename, so that a test can switch users for the rename
    // alone.
    zeigen(QString(), true, [&](File& d) {
      d.Datei1->setListIndex(zeileVon(d, name));
      dabei();
      d.befUmbennen_Click();
      d.mnuAbbrechen_Click();
    });
  }
  // Hidden entries are included, so a copy left behind by a failed rename shows up when two
  // listings are compared.
  QStringList namen() const { return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

  static int zeileVon(File& f, const QString& name) {
    // This is an exact, case-sensitive match on the list's text. It returns -1 when the name is
    // not listed.
    for (int i = 0; i < f.Datei1->ListCount(); ++i)
      if (f.Datei1->List(i) == name) return i;
    return -1;
  }

  QString ordner;
};

TEST_F(FileTest, PreparationTakesTheBaseNameAndBuildsThePattern) {
  datei(QStringLiteral("KARTULON.DAT"));
  datei(QStringLiteral("andere.dat"));
  datei(QStringLiteral("maske.msk"));
  struct Fall {
    QString vorschlag, kuerzel, name, kuerzelDanach;
  };
  // The extension gains a leading dot, and xlsx shows as .xls. The first case drops the extension
  // from the suggested name, leaving Auszug.
  const Fall faelle[] = {
      {QStringLiteral("Auszug.Dat"), QStringLiteral("Dat"), QStringLiteral("Auszug"), QStringLiteral(".Dat")},
      // The preselection then finds KARTULON.DAT, and its click puts the name as it is on disk.
      {QStringLiteral("/irgendwo/tief/kartulon.dat"), QStringLiteral(".Dat"), QStringLiteral("KARTULON"),
       QStringLiteral(".Dat")},
      {QString(), QStringLiteral("xlsx"), QString(), QStringLiteral(".xls")},
  };
  for (const Fall& f : faelle) {
    // This pointer shows that the callback really ran. Without it, the checks inside the callback
    // could be skipped unnoticed.
    File* gesehen = nullptr;
    zeigen(
        f.vorschlag, true,
        [&](File& d) {
          gesehen = &d;
          EXPECT_EQ(d.Caption(), QStringLiteral("Datei laden"));
          EXPECT_EQ(d.Bezeichnung->Text(), f.name) << f.vorschlag.toStdString();
          EXPECT_EQ(d.Kürzel->Caption(), f.kuerzelDanach);
          EXPECT_EQ(d.Datei1->Pattern(), QStringLiteral("*") + f.kuerzelDanach);
          d.mnuAbbrechen_Click();
        },
        f.kuerzel);
    ASSERT_NE(gesehen, nullptr);
  }
  // The pattern matches without regard to case; the preselection finds KARTULON.DAT for "kartulon".
  zeigen(QStringLiteral("kartulon"), true, [&](File& d) {
    // maske.msk is missing because the pattern *.Dat filters the list.
    EXPECT_EQ(d.Datei1->items(), (QStringList{QStringLiteral("andere.dat"), QStringLiteral("KARTULON.DAT")}));
    EXPECT_EQ(d.Datei1->ListIndex(), 1);
    EXPECT_TRUE(d.BefOk->isEnabled());
    d.BefOk->click();
  });
  // The result joins the folder, the name as spelled on disk and the extension as given: KARTULON
  // plus .Dat.
  EXPECT_EQ(File::get().Bezeichnung->Text(), ordner + QStringLiteral("/KARTULON.Dat"));
}

TEST_F(FileTest, LoadModeEnablesOkOnlyOnceANameIsThere) {
  datei(QStringLiteral("a.b.dat"));
  const QString ergebnis = zeigen(QStringLiteral("fehlt"), true, [&](File& d) {
    // The name fehlt does not exist in the folder, so load mode keeps OK disabled.
    EXPECT_FALSE(d.BefOk->isEnabled());
    d.Datei1->setListIndex(0);
    // The base name is cut at the first dot, so a.b.dat gives a.
    EXPECT_EQ(d.Bezeichnung->Text(), QStringLiteral("a"));
    EXPECT_TRUE(d.BefOk->isEnabled());
    // Return in the list acts like OK.
    QTest::keyClick(d.Datei1, Qt::Key_Return);
  });
  EXPECT_EQ(ergebnis, ordner + QStringLiteral("/a.Dat"));
  // Vorbereitet is 1 while the dialog is open and goes back to 0 once it closes.
  EXPECT_EQ(File::get().Vorbereitet, 0);
}

TEST_F(FileTest, TypedAndPastedNamesStayInTheirFolder) {
  struct Fall {
    const char* was;
    std::function<void(File&)> eingabe;
    QString name;
  };
  // Each unwanted character becomes one underscore. For example, ../../etc/x followed by BEL
  // becomes ______etc_x_: six for ../../, one for the slash and one for the control character.
  const Fall faelle[] = {
      {"typed", [](File& d) { QTest::keyClicks(d.Bezeichnung->editor(), QStringLiteral("Mai.2000 neu")); },
       QStringLiteral("Mai_2000_neu")},
      {"pasted ../x", [](File& d) { d.Bezeichnung->typeText(QStringLiteral("../x")); }, QStringLiteral("___x")},
      {"pasted slash", [](File& d) { d.Bezeichnung->typeText(QStringLiteral("a/b\\c")); }, QStringLiteral("a_b_c")},
      {"set as the user would", [](File& d) { d.Bezeichnung->setText(QStringLiteral("../../etc/x") + QChar(7)); },
       QStringLiteral("______etc_x_")},
  };
  for (const Fall& f : faelle) {
    const QString ergebnis = zeigen(QString(), false, [&](File& d) {
      f.eingabe(d);
      EXPECT_EQ(d.Bezeichnung->Text(), f.name) << f.was;
      d.BefOk->click();
    });
    // Save mode accepts a new name and appends the extension .Dat.
    EXPECT_EQ(ergebnis, ordner + u'/' + f.name + QStringLiteral(".Dat")) << f.was;
  }
}

TEST_F(FileTest, ClickShowsFactsAndDescription) {
  datei(QStringLiteral("leer.dat"), QByteArray());
  // A 300-character description is cut to 199 characters.
  datei(QStringLiteral("lang.dat"), ".." + QByteArray(300, 'x') + "\r\n");
  // The tilde becomes a CR LF line break in the description. The size is 22 bytes: 14 for the
  // description text, 2 for CR LF, 4 for the tab line and 2 for its CR LF.
  datei(QStringLiteral("kunden.dat"), "..Meine~Kunden\r\nA\tB\t\r\n");
  datei(QStringLiteral("ohne.dat"), "..\r\n");
  zeigen(QString(), true, [&](File& d) {
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("kunden.dat")));
    EXPECT_EQ(d.BezInfo->Caption(), QStringLiteral("Meine\r\nKunden"));
    EXPECT_TRUE(d.BezHinweise->Caption().startsWith(ordner + QStringLiteral("/kunden.dat\rVom: ")));
    EXPECT_TRUE(d.BezHinweise->Caption().endsWith(QStringLiteral(" alt\rGröße: 22 Bytes")));
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("leer.dat")));
    // An empty file shows no number at all in its size, not 0.
    EXPECT_TRUE(d.BezHinweise->Caption().endsWith(QStringLiteral("Größe:  Bytes")));
    EXPECT_EQ(d.BezInfo->Caption(), QString());
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("lang.dat")));
    EXPECT_EQ(d.BezInfo->Caption(), QString(199, u'x'));
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("ohne.dat")));
    // A file whose first line is just two dots has no description.
    EXPECT_EQ(d.BezInfo->Caption(), QString());
    d.mnuAbbrechen_Click();
  });
}

// A file in a folder whose path would wrap in the info area: the path is shortened in its middle, so that the
// date and the size below it stay inside the area; the whole path stays in the caption and the tool tip.
TEST_F(FileTest, ALongPathLeavesTheDateAndSizeInTheInfoArea) {
  ordner =
      tempPfad(QStringLiteral("Vereine/Sportverein Blau-Weiß Ahlen-Vorhelm 1921 e. V./Mitgliederverwaltung/"
                              "Adresslisten 2026"));
  // The long folder forces the shortening of the path in the shown text.
  QDir().mkpath(ordner);
  datei(QStringLiteral("kunden.dat"), "..Meine~Kunden\r\nA\tB\t\r\n");
  zeigen(QString(), true, [&](File& d) {
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("kunden.dat")));
    const vb::Label& info = *d.BezHinweise;
    EXPECT_TRUE(info.Caption().startsWith(ordner + QStringLiteral("/kunden.dat\rVom: ")));
    // The tool tip is the full caption with CR turned into LF for display.
    EXPECT_EQ(info.toolTip(), QString(info.Caption()).replace(u'\r', u'\n'));
    const QString gezeigt = info.text();
    EXPECT_TRUE(gezeigt.contains(u'…')) << gezeigt.toStdString();
    EXPECT_TRUE(gezeigt.endsWith(QStringLiteral(" alt\nGröße: 22 Bytes"))) << gezeigt.toStdString();
    const QRect platz = info.contentsRect();
    // The shown text is measured at the label's width with a practically unlimited height, then
    // compared with the label's area to prove that nothing wraps out of view.
    const QRect noetig = info.fontMetrics().boundingRect(QRect(0, 0, platz.width(), 1 << 20),
                                                         int(info.alignment()) | Qt::TextWordWrap, gezeigt);
    EXPECT_LE(noetig.height(), platz.height()) << gezeigt.toStdString();
    EXPECT_LE(noetig.width(), platz.width());
    d.mnuAbbrechen_Click();
  });
}

TEST_F(FileTest, SaveOverAnExistingFileAsksFirst) {
  datei(QStringLiteral("alt.dat"));
  // The answers are consumed in order: No to the first overwrite question, then Yes to the second.
  dialoge().answer(vb::vbNo);
  dialoge().answer(vb::vbYes);
  const QString ergebnis = zeigen(QStringLiteral("alt"), false, [&](File& d) {
    d.BefOk->click();
    // No: the window stays open, the name unchanged.
    EXPECT_EQ(d.Vorbereitet, 1);
    EXPECT_EQ(d.Bezeichnung->Text(), QStringLiteral("alt"));
    d.BefOk->click();
  });
  EXPECT_EQ(ergebnis, ordner + QStringLiteral("/alt.Dat"));
  ASSERT_EQ(dialoge().requests().size(), 2);
  const auto& frage = dialoge().requests().at(0);
  EXPECT_EQ(frage.title, QStringLiteral("Datei speichern unter"));
  EXPECT_EQ(frage.style, vb::vbExclamation | vb::vbYesNo);
  // The question names the full target path, including the extension .Dat that save mode adds.
  EXPECT_EQ(frage.text,
            QStringLiteral("Datei »") + ordner +
                QStringLiteral("/alt.Dat« besteht bereits.\r\rMöchten Sie, dass diese Datei überschrieben wird?"));
  ASSERT_FALSE(toene().aufrufe().isEmpty());
  EXPECT_EQ(toene().aufrufe().first().typ, 32);  // the question sound
}

TEST_F(FileTest, CancelEscAndCloseBoxReturnNothing) {
  datei(QStringLiteral("a.dat"));
  // These are the three ways to leave without choosing. Each must return an empty name, keep the
  // form loaded and reset Vorbereitet.
  const std::function<void(File&)> wege[] = {
      [](File& d) { d.BefAbbrechen->click(); },
      [](File& d) { QTest::keyClick(d.Datei1, Qt::Key_Escape); },
      [](File& d) { d.close(); },
  };
  for (const auto& weg : wege) {
    const QString ergebnis = zeigen(QStringLiteral("a"), true, weg);
    EXPECT_EQ(ergebnis, QString());
    EXPECT_TRUE(File::IsLoaded());
    EXPECT_EQ(File::get().Vorbereitet, 0);
  }
}

TEST_F(FileTest, ReadOnlySaveOffersOnlyCancel) {
  datei(QStringLiteral("a.dat"));
  Main::get();  // its start-up decides the read-only mode of its own file first
  // With NurLesen at -1, save mode hides OK and disables rename and delete. Double-clicking a file
  // then does not close the dialog either.
  NurLesen = -1;
  zeigen(QStringLiteral("a"), false, [&](File& d) {
    EXPECT_FALSE(d.BefOk->isVisibleTo(&d));
    EXPECT_FALSE(d.mnuOk->Visible());
    EXPECT_FALSE(d.mnuOk->Enabled());
    EXPECT_FALSE(d.befUmbennen->Enabled());
    EXPECT_FALSE(d.befLöschen->Enabled());
    d.Datei1_DblClick();
    EXPECT_TRUE(d.isVisible());
    d.mnuAbbrechen_Click();
  });
  // A following load may choose again.
  NurLesen = 0;
  zeigen(QStringLiteral("a"), true, [&](File& d) {
    EXPECT_TRUE(d.BefOk->isVisibleTo(&d));
    d.mnuAbbrechen_Click();
  });
}

TEST_F(FileTest, RenameKeepsTheExtensionAndRefusesBadNames) {
  datei(QStringLiteral("alt.dat"), "..Alt\r\n");
  struct Fall {
    QString antwort;
    QString meldung;  // "" none
  };
  // Answering the same name in another case is refused as no new name. Spaces and ../ count as
  // invalid characters, the characters listed in the message are refused with the name quoted, and
  // an empty answer stands for Cancel, which gives no message.
  const Fall faelle[] = {
      {QStringLiteral("ALT"), QStringLiteral("Sie haben keinen neuen Dateinamen gewählt.")},
      {QStringLiteral("a b"), QStringLiteral("Ungültiges Zeichen im Dateinamen enthalten.")},
      {QStringLiteral("../x"), QStringLiteral("Ungültiges Zeichen im Dateinamen enthalten.")},
      // The other characters that file names could not hold are refused naming the name.
      {QStringLiteral("a<b>"),
       QStringLiteral("»a<b>.dat« ist kein gültiger Name: Die Zeichen * ? \" < > | und Steuerzeichen dürfen in "
                      "Datei- und Ordnernamen nicht vorkommen.")},
      {QStringLiteral("\"neu\"|alt"),
       QStringLiteral("»\"neu\"|alt.dat« ist kein gültiger Name: Die Zeichen * ? \" < > | und Steuerzeichen dürfen in "
                      "Datei- und Ordnernamen nicht vorkommen.")},
      {QString(), QString()},
  };
  for (const Fall& f : faelle) {
    dialoge().clear();
    if (f.antwort.isEmpty()) {
      dialoge().answerCancel();
    } else {
      dialoge().answerText(f.antwort);
    }
    zeigen(QString(), true, [&](File& d) {
      d.Datei1->setListIndex(0);
      d.befUmbennen_Click();
      d.mnuAbbrechen_Click();
    });
    ASSERT_GE(dialoge().requests().size(), 1);
    EXPECT_EQ(
        dialoge().requests().at(0).text,
        QStringLiteral(
            "Gegen Sie einen neuen Dateinamen für »alt« ein.\r\rDas Dateikürzel wird automatisch auf »dat« gesetzt."));
    EXPECT_EQ(dialoge().requests().at(0).standard, QStringLiteral("alt"));
    // There is one request, the input box, when the answer is cancelled. There are two when a
    // message refuses the answer.
    EXPECT_EQ(dialoge().requests().size(), f.meldung.isEmpty() ? 1 : 2);
    if (!f.meldung.isEmpty()) {
      EXPECT_EQ(dialoge().requests().at(1).text, f.meldung);
    }
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/alt.dat")));
    // In every refused case the folder still holds only the untouched alt.dat.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("alt.dat")});
  }
  dialoge().clear();
  // An extension in the answer is replaced, so neu.txt becomes neu.dat.
  dialoge().answerText(QStringLiteral("neu.txt"));
  zeigen(QString(), true, [&](File& d) {
    d.Datei1->setListIndex(0);
    d.befUmbennen_Click();
    // After the rename the list shows the new name, still selected, and the description is read
    // from it.
    EXPECT_EQ(d.Datei1->items(), QStringList{QStringLiteral("neu.dat")});
    EXPECT_EQ(d.Datei1->ListIndex(), 0);
    EXPECT_EQ(d.BezInfo->Caption(), QStringLiteral("Alt"));
    d.mnuAbbrechen_Click();
  });
  EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/alt.dat")));
  EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/neu.dat")), QByteArray("..Alt\r\n"));
}

TEST_F(FileTest, RenameOverAnExistingFileAsksAndNeverLosesTheSource) {
  datei(QStringLiteral("a.dat"), "..A\r\n");
  datei(QStringLiteral("b.dat"), "..B\r\n");
  // This local helper shadows the fixture's umbenennen. Its second answer goes to the overwrite
  // question.
  auto umbenennen = [&](const QString& antwort, int frage) {
    dialoge().clear();
    dialoge().answerText(antwort);
    dialoge().answer(frage);
    zeigen(QString(), true, [&](File& d) {
      d.Datei1->setListIndex(zeileVon(d, QStringLiteral("a.dat")));
      d.befUmbennen_Click();
      d.mnuAbbrechen_Click();
    });
  };
  umbenennen(QStringLiteral("b"), vb::vbNo);
  EXPECT_EQ(dialoge().requests().at(1).text,
            QStringLiteral("b\rbesteht bereits.\r\rMöchten Sie, dass diese Datei überschrieben wird?"));
  EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/a.dat")), QByteArray("..A\r\n"));
  EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/b.dat")), QByteArray("..B\r\n"));
  umbenennen(QStringLiteral("b"), vb::vbYes);
  EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/a.dat")));
  EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/b.dat")), QByteArray("..A\r\n"));

  // A target that cannot be replaced (a folder of that name): the copy fails, the source stays.
  datei(QStringLiteral("c.dat"), "..C\r\n");
  // A non-empty folder named d.dat cannot be replaced, so the rename must fail.
  QDir().mkpath(ordner + QStringLiteral("/d.dat/voll"));
  dialoge().clear();
  dialoge().answerText(QStringLiteral("d"));
  zeigen(QString(), true, [&](File& d) {
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("c.dat")));
    d.befUmbennen_Click();
    d.mnuAbbrechen_Click();
  });
  EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/c.dat")), QByteArray("..C\r\n"));
  // The rename works through a copy named d.dat.neu~, which must not remain after the failure.
  EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/d.dat.neu~")));
  bool gemeldet = false;
  for (const auto& r : dialoge().requests())
    gemeldet |= r.text.contains(QStringLiteral("konnte nicht umbenannt werden"));
  EXPECT_TRUE(gemeldet);
}

// A link under the new name (here the user's own, to a folder) is a name that is taken: the rename asks and
// never replaces it unasked, as a look before the rename that followed the link took it for a folder did.
TEST_F(FileTest, ANameTakenByALinkIsAskedAboutAndKept) {
  datei(QStringLiteral("a.dat"), "..A\r\n");
  QDir().mkpath(tempPfad(QStringLiteral("woanders")));
  // b.dat is a symbolic link to a folder, not a regular file.
  ASSERT_TRUE(QFile::link(tempPfad(QStringLiteral("woanders")), ordner + QStringLiteral("/b.dat")));
  dialoge().answerText(QStringLiteral("b"));
  dialoge().answer(vb::vbNo);
  // The queued answers are the new name b, then No to the overwrite question.
  umbenennen(QStringLiteral("a.dat"));
  ASSERT_EQ(dialoge().requests().size(), 2);
  EXPECT_EQ(dialoge().requests().at(1).text,
            QStringLiteral("b\rbesteht bereits.\r\rMöchten Sie, dass diese Datei überschrieben wird?"));
  EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/a.dat")), QByteArray("..A\r\n"));
  EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("/b.dat")).isSymLink());
}

// A shared folder with the sticky bit (root's, the group's to write, 3775): a colleague's address file can be
// copied but not renamed, as its old name cannot go. The rename says so, naming the file, the colleague and the
// folder, and leaves no copy: the colleague's file and the user's own file of the new name stay as they were.
TEST_F(FileTest, ARenameWhoseOldNameCannotGoIsReportedAndLeavesNoCopy) {
  using namespace Testbenutzer;
  const QString grund = nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  const FuerAlleLesbar durchgang(ordner);
  // The folder is given to root and the shared group with the sticky bit, so only a file's owner
  // may remove its name.
  ASSERT_TRUE(Zuteilen(ordner, 0, kGruppe, 03775));
  ASSERT_TRUE(Zuteilen(datei(QStringLiteral("kollege.dat"), "..Kollege\r\n"), kZweiter, kGruppe, 0664));
  ASSERT_TRUE(Zuteilen(datei(QStringLiteral("eigen.dat"), "..Eigen\r\n"), kErster, kGruppe, 0664));
  // The user's own settings stay hers to write (the error's log).
  ASSERT_TRUE(Zuteilen(windowsOrdner(), kErster, kGruppe, 0700));
  for (const QString& name : QDir(windowsOrdner()).entryList(QDir::Files))
    ASSERT_TRUE(Zuteilen(windowsOrdner() + u'/' + name, kErster, kGruppe, 0600));
  const QStringList vorher = namen();
  struct Fall {
    QString antwort;
    bool frage;  // the name is taken: asked, and Ja
  };
  // In the first case the new name is free. In the second it belongs to the user's own eigen.dat,
  // so the overwrite question is answered Yes first.
  for (const Fall& f : {Fall{QStringLiteral("neu"), false}, Fall{QStringLiteral("eigen"), true}}) {
    SCOPED_TRACE(f.antwort.toStdString());
    dialoge().clear();
    dialoge().answerText(f.antwort);
    if (f.frage) dialoge().answer(vb::vbYes);
    dialoge().answer(vb::vbNo);  // the error box: go on
    std::optional<AlsBenutzer> ich;
    // The user switch starts inside the dialog, just before the rename, so only the rename runs as
    // the first user.
    umbenennen(QStringLiteral("kollege.dat"), [&] { ich.emplace(kErster, true); });
    ASSERT_TRUE(ich && ich->ok());
    // The switch ends here, before the files are read back as the test's own user.
    ich.reset();
    // An unchanged listing shows that no copy of the colleague's file was left under any name.
    EXPECT_EQ(namen(), vorher);
    EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/kollege.dat")), QByteArray("..Kollege\r\n"));
    EXPECT_EQ(dateiLesen(ordner + QStringLiteral("/eigen.dat")), QByteArray("..Eigen\r\n"));
    // The error box comes last, after the input box and, when asked, the overwrite question.
    ASSERT_EQ(dialoge().requests().size(), f.frage ? 3 : 2);
    EXPECT_TRUE(dialoge().requests().back().text.contains(
        QStringLiteral("Die Datei »kollege.dat« konnte nicht umbenannt werden. Sie gehört dem Benutzer »") +
        Ordnertor::kontoName(kZweiter) + QStringLiteral("«, und im gemeinsamen Ordner »") + ordner +
        QStringLiteral("« darf nur der Besitzer einer Datei sie umbenennen.")))
        << dialoge().requests().back().text.toStdString();
  }
}

// In a shared folder, a colleague's link in the list shows nothing of its target: no date, no size, no
// description, but whose link it is.
TEST_F(FileTest, AColleaguesLinkShowsNothingOfItsTarget) {
  const KollegenOrdner geteilt(ordner);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString geheim =
      dateiSchreiben(tempPfad(QStringLiteral("home/geheim.dat")), "..Geheim\r\n" + QByteArray(1500, 'x'));
  const struct timespec zeiten[2] = {{981169500, 0}, {981169500, 0}};  // 3.2.2001 03:05 UTC
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(geheim).constData(), zeiten, 0), 0);
  ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, ordner + QStringLiteral("/fremd.dat")));
  zeigen(QString(), true, [&](File& d) {
    d.Datei1->setListIndex(zeileVon(d, QStringLiteral("fremd.dat")));
    const QString hinweise = d.BezHinweise->Caption();
    // The target's date, 2001, must not appear. The size shows empty, as for an empty file.
    EXPECT_FALSE(hinweise.contains(QStringLiteral("2001"))) << hinweise.toStdString();
    EXPECT_TRUE(hinweise.endsWith(QStringLiteral("Größe:  Bytes"))) << hinweise.toStdString();
    EXPECT_EQ(d.BezInfo->Caption(), QStringLiteral("Eine Verknüpfung des Benutzers »") +
                                        Ordnertor::kontoName(Testbenutzer::kZweiter) +
                                        QStringLiteral("«: Kartulon liest sie nicht."));
    d.mnuAbbrechen_Click();
  });
}

// Saving (a new address file among others) under the name of a colleague's link is refused before the question
// whether to overwrite it: nothing is written through his link, and the window stays open for another name.
TEST_F(FileTest, SavingOverAColleaguesLinkIsRefusedBeforeAnyQuestion) {
  const KollegenOrdner geteilt(ordner);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString link = ordner + QStringLiteral("/neu.Dat");
  ASSERT_TRUE(KollegenOrdner::verknuepfen(tempPfad(QStringLiteral("home/.bash_login")), link));
  // Only one answer is queued, for the refusal. Exactly one request follows, which proves that no
  // overwrite question came.
  dialoge().answer(vb::vbOK);
  const QString ergebnis = zeigen(QStringLiteral("neu"), false, [&](File& d) {
    d.BefOk->click();
    EXPECT_TRUE(d.isVisible());
    // The refusal leaves the dialog open and prepared, so another name can be chosen.
    EXPECT_EQ(d.Vorbereitet, 1);
    d.mnuAbbrechen_Click();
  });
  EXPECT_EQ(ergebnis, QString());
  ASSERT_EQ(dialoge().requests().size(), 1);
  const auto& r = dialoge().requests().at(0);
  EXPECT_EQ(r.title, QStringLiteral("Datei speichern unter"));
  EXPECT_EQ(r.style, vb::vbExclamation);
  EXPECT_EQ(r.text, QStringLiteral("Datei »") + link +
                        QStringLiteral("« kann nicht gespeichert werden.\r\rDie Verknüpfung »") + link +
                        QStringLiteral("« gehört ") + Dateirechte::besitzerText(Testbenutzer::kZweiter) +
                        QStringLiteral("; im gemeinsamen Ordner folgt Kartulon nur Ihren eigenen Verknüpfungen. "
                                       "Bitte entfernen Sie sie oder lassen Sie sie entfernen."));
  // The colleague's link itself stays in place.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(FileTest, DeleteAsksAndRefreshes) {
  datei(QStringLiteral("a.dat"));
  datei(QStringLiteral("b.dat"));
  // The three answers go to the notice that nothing is selected, the first delete question (No)
  // and the second (Yes).
  dialoge().answer(vb::vbOK);
  dialoge().answer(vb::vbNo);
  dialoge().answer(vb::vbYes);
  zeigen(QString(), true, [&](File& d) {
    // The dialog opens with nothing selected, so delete only shows a notice.
    d.befLöschen_Click();  // nothing selected
    d.Datei1->setListIndex(0);
    d.befLöschen_Click();  // No
    EXPECT_EQ(d.Datei1->ListCount(), 2);
    d.Datei1->setListIndex(0);
    d.befLöschen_Click();  // Yes
    EXPECT_EQ(d.Datei1->items(), QStringList{QStringLiteral("b.dat")});
    // After a deletion the list is reread and the name field cleared.
    EXPECT_EQ(d.Bezeichnung->Text(), QString());
    d.mnuAbbrechen_Click();
  });
  ASSERT_EQ(dialoge().requests().size(), 3);
  EXPECT_EQ(dialoge().requests().at(0).text, QStringLiteral("Keine Datei zum Löschen ausgewählt."));
  EXPECT_EQ(dialoge().requests().at(0).title, QStringLiteral("Datei löschen"));
  EXPECT_EQ(dialoge().requests().at(1).text, QStringLiteral("Datei »a.dat« löschen."));
  EXPECT_EQ(dialoge().requests().at(1).title, QStringLiteral("Datei löschen?"));
  EXPECT_EQ(dialoge().requests().at(1).style, vb::vbQuestion | vb::vbYesNo);
  EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/a.dat")));
}

}  // namespace
