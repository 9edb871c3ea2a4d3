#include "common/Hilfe.h"
#include "common/formen/Formular.h"
#include "mainwindow/Instanzpruefung.h"
#include "mainwindow/MainFamilie.h"
#include "mainwindow/MainFelder.h"
#include "platform/kit/Controls.h"
#include "platform/vb/Paths.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

class HilfeTest : public KartulonTest {};

namespace {

// A help topic as the program opens it: the help file's base name and the topic's number (-1: contents).
using Thema = std::pair<QString, int>;

// Every help topic the sources open, read from the calls where they stand (the program keeps no table of
// them): a control's HelpContextID and the form constants it is set from (F1, the program's help file), the
// main window's field table, and the help calls of messages and menus with a literal topic. A help call the
// scan cannot read is named in fremd, so that no new way of opening a topic goes unchecked.
QSet<Thema> programmThemen(QStringList& fremd) {
  const QString programmHilfe = u"Kartulon"_s;
  QSet<Thema> themen;
  static const QRegularExpression eigenschaft(uR"x(setProperty\("HelpContextID",\s*([^)]+)\))x"_s);
  static const QRegularExpression konstante(uR"x(constexpr int kHilfe\w*\s*=\s*(\d+);)x"_s);
  static const QRegularExpression aufruf(uR"x(\b(HilfeZeigen|hilfeThema|seite)\(([^()]*(?:\([^()]*\))?[^()]*)\))x"_s);
  static const QRegularExpression mitDatei(uR"x(^QStringLiteral\("([^"]+)"\),\s*(-?\d+)$)x"_s);
  static const QRegularExpression feldzeile(uR"x(\{-?\d+(?:,\s*\d+){5},\s*(\d+)\})x"_s);
  // What passes a topic on (declarations, the F1 handler, the services) rather than naming one.
  const QStringList weitergabe = {
      u"const QString& hilfeDatei, int thema"_s,   u"hilfeDatei, thema"_s, u"HilfeDatei, thema"_s,
      u"const QString& datei, int thema"_s,        u"datei, thema"_s,      u"int thema"_s,
      u"QStringLiteral(\"Kartulon.Hlp\"), thema"_s};
  const auto basis = [](const QString& datei) { return QFileInfo(datei).completeBaseName().toLower(); };
  QDirIterator it(QStringLiteral(KARTULON_QUELLEN), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    const QString ort = f.fileName().mid(f.fileName().indexOf(u"/src/"_s) + 1);
    for (auto m = eigenschaft.globalMatch(text); m.hasNext();) {
      const QString wert = m.next().captured(1).trimmed();
      bool zahl = false;
      const int thema = wert.toInt(&zahl);
      if (zahl)
        themen.insert({basis(programmHilfe), thema});
      else if (!wert.startsWith(u"kHilfe"_s) && wert != u"lage.hilfe"_s)
        fremd << ort + u": HelpContextID "_s + wert;
    }
    for (auto m = konstante.globalMatch(text); m.hasNext();)
      themen.insert({basis(programmHilfe), m.next().captured(1).toInt()});
    if (text.contains(u"kFeldLage = {{"_s)) {
      const QString tabelle = text.section(u"kFeldLage = {{"_s, 1).section(u"}};"_s, 0, 0);
      int zeilen = 0;
      for (auto m = feldzeile.globalMatch(tabelle); m.hasNext(); ++zeilen)
        if (const int thema = m.next().captured(1).toInt(); thema > 0) themen.insert({basis(programmHilfe), thema});
      if (zeilen != 24) fremd << ort + u": the field table has %1 rows"_s.arg(zeilen);
    }
    for (auto m = aufruf.globalMatch(text); m.hasNext();) {
      const auto treffer = m.next();
      const QString args = treffer.captured(2).simplified();
      bool zahl = false;
      const int thema = args.toInt(&zahl);
      if (const auto d = mitDatei.match(args); d.hasMatch())
        themen.insert({basis(d.captured(1)), d.captured(2).toInt()});
      else if (zahl && treffer.captured(1) == u"hilfeThema"_s)
        themen.insert({basis(programmHilfe), thema});
      else if (!weitergabe.contains(args) && !(treffer.captured(1) == u"seite"_s && args.isEmpty()))
        fremd << ort + u": "_s + treffer.captured(0);
    }
  }
  return themen;
}

}  // namespace

// A fresh installation has a German page for every help topic the program opens, copied into the program
// folder by the first start, and each help file's contents page links every page of its topics.
TEST_F(HilfeTest, EveryHelpTopicOfTheProgramHasAShippedPage) {
  QStringList fremd;
  const QSet<Thema> themen = programmThemen(fremd);
  EXPECT_TRUE(fremd.isEmpty()) << "help calls the scan cannot read:\n" << fremd.join(u'\n').toStdString();
  // The topics of the menus, messages and windows (the contents pages counted).
  ASSERT_GE(themen.size(), 30);
  ASSERT_TRUE(themen.contains({u"kartulon"_s, -1}));
  ASSERT_TRUE(themen.contains({u"kartulon"_s, 1001}));

  QDir(programmOrdner()).removeRecursively();
  Paths::ordnerEinrichten();
  QMap<QString, QString> inhalt;  // the contents page of each help file
  for (const auto& [datei, thema] : themen) {
    const QString seite = Help::suchen(datei + u".hlp"_s, thema);
    SCOPED_TRACE(Help::seitenName(datei, thema).toStdString());
    ASSERT_FALSE(seite.isEmpty());
    EXPECT_EQ(QFileInfo(seite).absolutePath(), programmOrdner());
    const QString html = QString::fromUtf8(dateiLesen(seite));
    EXPECT_TRUE(html.contains(u"<meta charset=\"utf-8\">"_s));
    EXPECT_TRUE(html.contains(u"<html lang=\"de\">"_s));
    if (thema < 0) inhalt.insert(datei, html);
  }
  for (const auto& [datei, thema] : themen) {
    if (thema < 0) continue;
    const QString name = QFileInfo(Help::suchen(datei + u".hlp"_s, thema)).fileName();
    EXPECT_TRUE(inhalt.value(datei).contains(u"href=\""_s + name + u'"'))
        << "the contents do not link " << name.toStdString();
  }
  // No page links a page that is not there.
  static const QRegularExpression verweis(uR"x(href="([^"#:]+\.html)")x"_s);
  for (const QString& seite : QDir(programmOrdner()).entryList({u"*.html"_s}, QDir::Files)) {
    const QString html = QString::fromUtf8(dateiLesen(programmOrdner() + u'/' + seite));
    for (auto m = verweis.globalMatch(html); m.hasNext();) {
      const QString ziel = m.next().captured(1);
      EXPECT_TRUE(QFileInfo::exists(programmOrdner() + u'/' + ziel))
          << seite.toStdString() << " links " << ziel.toStdString();
    }
  }
}

// In a program folder that a group shares, a colleague's link under a page's name is no page: its target (a
// file of the user's, shown in the browser by its path) is never handed to the desktop. The user's own link is.
TEST_F(HilfeTest, AColleaguesLinkIsNoHelpPage) {
  const KollegenOrdner geteilt(programmOrdner());
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString privat = dateiSchreiben(tempPfad(u"home/notizen.html"_s), "<html>privat</html>");
  struct Fall {
    const char* wer;
    uid_t besitzer;
    bool gezeigt;
  };
  const Fall faelle[] = {{"a colleague", Testbenutzer::kZweiter, false}, {"the user", Testbenutzer::kErster, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wer);
    QFile::remove(programmOrdner() + u"/Kartulon.html"_s);
    ASSERT_TRUE(KollegenOrdner::verknuepfen(privat, programmOrdner() + u"/Kartulon.html"_s, f.besitzer));
    hilfe().gezeigt.clear();
    dialoge().clear();
    HilfeZeigen(u"Kartulon.Hlp"_s, -1);
    if (f.gezeigt) {
      EXPECT_EQ(hilfe().gezeigt, QStringList{programmOrdner() + u"/Kartulon.html"_s});
      EXPECT_TRUE(dialoge().requests().isEmpty());
    } else {
      EXPECT_TRUE(hilfe().gezeigt.isEmpty());
      ASSERT_EQ(dialoge().requests().size(), 1);
      EXPECT_EQ(dialoge().requests()[0].text, u"Kann die Hilfe »kartulon.hlp« nicht finden."_s);
    }
  }
}

TEST_F(HilfeTest, AMissingHelpPageIsReportedWithTheFileNameInLowerCase) {
  HilfeZeigen(QStringLiteral("Werbung.HLP"), 1002);
  EXPECT_TRUE(hilfe().gezeigt.isEmpty());
  ASSERT_FALSE(toene().aufrufe().isEmpty());
  EXPECT_EQ(toene().aufrufe()[0].typ, 48);
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].text, QStringLiteral("Kann die Hilfe »werbung.hlp« nicht finden."));
  EXPECT_EQ(dialoge().requests()[0].style, vb::vbOKOnly + vb::vbExclamation);
  EXPECT_EQ(dialoge().requests()[0].title, QString());
}

TEST_F(HilfeTest, AnInstalledPageIsShown) {
  const QString seite = dateiSchreiben(programmOrdner() + "/Kartulon_1030.html", "<html/>");
  HilfeZeigen(QStringLiteral("Kartulon.Hlp"), 1030);
  EXPECT_EQ(hilfe().gezeigt, QStringList{seite});
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_TRUE(toene().aufrufe().isEmpty());
}

TEST_F(HilfeTest, WaitingProcessesEventsAndReallyWaits) {
  for (float s : {-5.0f, 0.0f}) {
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    QElapsedTimer t;
    t.start();
    Warten(s);
    EXPECT_TRUE(gelaufen) << s;
    EXPECT_LT(t.elapsed(), 100) << s;
  }
  int ticks = 0;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] { ++ticks; });
  takt.start(50);
  QElapsedTimer t;
  t.start();
  Warten(0.5f);
  EXPECT_GE(t.elapsed(), 490);
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_GE(ticks, 5);
}

TEST_F(HilfeTest, LockingAWindowAndUnlockingRestoresEachControl) {
  QWidget fenster;
  fenster.setObjectName("Fenster");
  auto knopf = [&](const char* name) {
    auto* b = new vb::CommandButton(&fenster);
    b->setObjectName(name);
    return b;
  };
  auto* a = knopf("befA");
  auto* b = knopf("befB");
  auto* vorherAus = knopf("befAus");
  vorherAus->setEnabled(false);  // read-only mode disabled it
  auto* frei = knopf("befFrei");
  frei->setProperty("Tag", QStringLiteral("NoDisable"));
  auto* fastFrei = knopf("befFastFrei");
  fastFrei->setProperty("Tag", QStringLiteral("nodisable"));  // the tag counts only as written
  auto* rahmen = new vb::Frame(&fenster);
  rahmen->setObjectName("Rahmen1");
  auto* drin = new vb::TextBox(rahmen);
  drin->setObjectName("txtDrin");
  auto* zeit = new vb::Timer(&fenster);
  zeit->setObjectName("Zeit1");
  auto* zeitAus = new vb::Timer(&fenster);
  zeitAus->setObjectName("Zeit2");
  zeitAus->setEnabled(false);
  auto* menu = new vb::MenuItem("mnuX", "X", &fenster);

  FormularSperren(&fenster, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{a, b, vorherAus, fastFrei, rahmen, drin})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(frei->isEnabled());
  EXPECT_FALSE(zeit->Enabled());
  EXPECT_FALSE(menu->Enabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  FormularSperren(&fenster, 0);  // locked twice, still the state from before the first lock
  FormularSperren(&fenster, -1);
  for (QWidget* w : std::initializer_list<QWidget*>{a, b, fastFrei, rahmen, drin, frei})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(vorherAus->isEnabled());
  EXPECT_TRUE(zeit->Enabled());
  EXPECT_FALSE(zeitAus->Enabled());
  EXPECT_TRUE(menu->Enabled());

  // Without a lock before, enabling enables.
  vorherAus->setEnabled(false);
  FormularSperren(&fenster, 1);
  EXPECT_TRUE(vorherAus->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
