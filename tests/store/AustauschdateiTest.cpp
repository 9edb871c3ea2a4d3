// The exchange file that each record export writes for letter templates and other programs, in a program folder
// that a group shares.
#include "common/Austauschdatei.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "platform/vb/IniDatei.h"
#include "store/DatensatzExport.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace Qt::Literals::StringLiterals;

extern "C" void SchreibstoerungSetzen(const char* art, const char* pfad);
extern "C" void SchreibstoerungNachOrdnersync(const char* pfad, void (*schritt)());

class AustauschdateiTest : public KartulonTest {
 protected:
  // The messages about the exchange file.
  QList<ScriptedDialogs::Request> meldungen() {
    QList<ScriptedDialogs::Request> m;
    for (const auto& r : dialoge().requests())
      if (r.title == u"Kartulon Austauschdatei"_s) m << r;
    return m;
  }
};

// A folder of root's with the sticky bit, which the group may write: a colleague's link at X-Letzte.txt (here to a
// file of the user's) may be neither followed nor replaced. Nothing goes through it, and that the exchange file
// could not be written is said once per run, naming the file and the link, as the reservation says its own.
TEST_F(AustauschdateiTest, AColleaguesLinkThatCannotBeReplacedIsSaidOnce) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const FuerAlleLesbar durchgang(tempPfad(QString()));
  const QString tausch = programmOrdner() + u"/X-Letzte.txt"_s;
  IniSchreiben(QString(), QString(), u"Adr_IniSpeichern_In"_s, tausch);
  IniSichern();
  const QString zedured = windowsOrdner() + u"/Zedured.ini"_s;
  ASSERT_TRUE(Zuteilen(windowsOrdner(), kErster, kGruppe, 0700));
  ASSERT_TRUE(Zuteilen(zedured, kErster, kGruppe, 0600));
  const QString privat = dateiSchreiben(tempPfad(u"home/notizen.txt"_s), "geheim");
  ASSERT_TRUE(Zuteilen(tempPfad(u"home"_s), kErster, kErster, 0700));
  ASSERT_TRUE(Zuteilen(privat, kErster, kErster, 0600));
  ASSERT_TRUE(Zuteilen(programmOrdner(), 0, kGruppe, 01775));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(privat, tausch, kZweiter));

  DatensatzAusgabe ausgabe;
  ausgabe.felder[1] = u"Muster"_s;
  {
    AlsBenutzer ich(kErster, true);
    ASSERT_TRUE(ich.ok());
    DatensatzExportieren(ausgabe);
    DatensatzExportieren(ausgabe);
  }
  EXPECT_EQ(dateiLesen(privat), "geheim");
  EXPECT_EQ(QFileInfo(tausch).symLinkTarget(), privat);
  ASSERT_EQ(meldungen().size(), 1) << dialoge().requests().size();
  const QString text = meldungen()[0].text;
  const QString kopf = u"Die Austauschdatei »"_s + tausch + u"« konnte nicht geschrieben werden. "_s;
  ASSERT_TRUE(text.startsWith(kopf)) << text.toStdString();
  // The cause names the link.
  EXPECT_TRUE(text.mid(kopf.size()).contains(u"»"_s + tausch + u"«"_s)) << text.toStdString();
  EXPECT_EQ(meldungen()[0].style, vb::vbOKOnly | vb::vbExclamation);
}

namespace {
QString kollegenDatei;
// A colleague's start at that moment: it removes the exchange file and writes its marker into a new one.
void kollegeStartet() {
  QFile::remove(kollegenDatei);
  QFile f(kollegenDatei);
  if (f.open(QIODevice::WriteOnly)) f.write("[ZuletztNr]\r\n99=ja\r\n");
}
}  // namespace

// A write of the exchange file that did not take names the cause that the file and its folder do not show: the
// system's error of the write (at the close, where the writes are gathered, and at the start, whose marker is written
// on its own), the other save at the file, or another program's write right after this one's.
TEST_F(AustauschdateiTest, AFailedWriteNamesTheCause) {
  using namespace Testbenutzer;
  const QString tausch = programmOrdner() + u"/X-Letzte.txt"_s;
  IniSchreiben(QString(), QString(), u"Adr_IniSpeichern_In"_s, tausch);
  IniSichern();
  struct Fall {
    const char* was;
    bool amStart;      // else at the close
    bool alsKollegen;  // the folder shared with a colleague, and the write the first test user's
    std::function<void()> vorher;
    QString grund;
  };
  const QByteArray pfad = QFile::encodeName(tausch);
  const Fall faelle[] = {
      {"a full disk at the close", false, false, [&] { SchreibstoerungSetzen("sync", pfad.constData()); },
       u"Kein Speicherplatz mehr auf dem Datenträger."_s},
      {"a full disk at the start", true, false,
       [&] {
         QFile::remove(tausch);  // as the start does before it writes the marker
         SchreibstoerungSetzen("sync", pfad.constData());
       },
       u"Kein Speicherplatz mehr auf dem Datenträger."_s},
      {"a colleague's start right after the write", false, false,
       [&] {
         kollegenDatei = tausch;
         SchreibstoerungNachOrdnersync(pfad.constData(), kollegeStartet);
       },
       u"Ein anderes Programm hat sie zur selben Zeit geschrieben, etwa Kartulon eines Kollegen."_s},
      // The colleague's file, which the user rewrites in place behind a journal, and under the journal's name a file of
      // his that she may neither read nor put aside (a folder with the sticky bit).
      {"a colleague's file under the journal's name", false, true,
       [&] {
         ASSERT_TRUE(Zuteilen(tausch, kZweiter, kGruppe, 0660));
         ASSERT_TRUE(Zuteilen(dateiSchreiben(tausch + u"-journal"_s, "kein Journal"), kZweiter, kGruppe, 0600));
       },
       u"Unter dem Namen des Journals liegt »"_s + tausch +
           u"-journal«, das kein vollständiges Journal eines Speicherns ist und nicht beiseitegelegt werden kann."_s},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    struct OhneStoerung {
      ~OhneStoerung() { SchreibstoerungSetzen(nullptr, nullptr); }
    } ohneStoerung;
    const QString grund = nichtMoeglich();
    if (f.alsKollegen && !grund.isEmpty()) {
      std::printf("skipped: %s\n", qPrintable(grund));
      continue;
    }
    // As after a start: the file holds the marker alone.
    QFile::remove(tausch + u"-journal"_s);
    dateiSchreiben(tausch, "[ZuletztNr]\r\n99=ja\r\n");
    std::optional<FuerAlleLesbar> durchgang;
    if (f.alsKollegen) {
      durchgang.emplace(tempPfad(QString()));
      ASSERT_TRUE(Zuteilen(windowsOrdner(), kErster, kGruppe, 0700));
      ASSERT_TRUE(Zuteilen(windowsOrdner() + u"/Zedured.ini"_s, kErster, kGruppe, 0600));
      ASSERT_TRUE(Zuteilen(programmOrdner(), 0, kGruppe, 01775));
    }
    dialoge().clear();
    AustauschFehlerGemeldet = false;
    Profil::verwerfen();
    ASSERT_NO_FATAL_FAILURE(f.vorher());
    DatensatzAusgabe ausgabe;
    for (int i = 0; i < 24; ++i) ausgabe.bezeichnungen[i] = u"Feld %1"_s.arg(i);
    ausgabe.felder[1] = u"Muster"_s;
    {
      std::optional<AlsBenutzer> ich;
      if (f.alsKollegen) {
        ich.emplace(kErster, true);
        ASSERT_TRUE(ich->ok());
      }
      if (f.amStart) {
        const QString marke = IniSchreiben(tausch, u"ZuletztNr"_s, u"99"_s, u"ja"_s);
        AustauschdateiPruefen(tausch, u"ZuletztNr"_s, u"99"_s, marke);
      } else {
        // The close gathers what it writes, and writes each file once.
        const Profil::Stapel stapel;
        DatensatzExportieren(ausgabe);
      }
    }
    ASSERT_EQ(meldungen().size(), 1) << dialoge().requests().size();
    EXPECT_EQ(meldungen()[0].text,
              u"Die Austauschdatei »"_s + tausch + u"« konnte nicht geschrieben werden. "_s + f.grund +
                  u"\r\n\r\nBriefvorlagen und andere Programme, die die zuletzt gezeigte Adresse daraus lesen, "
                  u"erhalten sie deshalb nicht."_s);
    EXPECT_EQ(meldungen()[0].style, vb::vbOKOnly | vb::vbExclamation);
    if (f.alsKollegen) {
      ASSERT_TRUE(Zuteilen(programmOrdner(), 0, 0, 0755));
      ASSERT_TRUE(Zuteilen(windowsOrdner(), 0, 0, 0755));
      ASSERT_TRUE(Zuteilen(windowsOrdner() + u"/Zedured.ini"_s, 0, 0, 0644));
    }
  }
}
