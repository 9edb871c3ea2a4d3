// The list print's selection by name and filter, its count text and masks, and the extract file's bytes.
#include "platform/datei/Dateirechte.h"
#include "printing/Listenauswahl.h"
#include "printing/Masken.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// Flattens the inclusive runs into single row numbers so a selection can be compared as a plain
// list; for example the runs {0,1} and {3,4} give 0, 1, 3, 4.
QList<int> zeilenDer(const Zeilenbereiche& bereiche) {
  QList<int> zeilen;
  for (const Zeilenbereich& b : bereiche)
    for (int i = b.von; i <= b.bis; ++i) zeilen << i;
  return zeilen;
}

}  // namespace

TEST(Neuwahl, NameRuleWithItsCaseFilterRuleInAnyCaseAndBothTogether) {
  // Each row is a line of TAB-separated fields built by zeileAus, with text placed at the given
  // field numbers; the name rule is matched against field 9 only.
  const QStringList zeilen = {
      zeileAus({{0, u"Herr"_s}, {9, u"Müller"_s}, {6, u"Hamburg"_s}}),
      zeileAus({{0, u"Frau"_s}, {9, u"müller"_s}, {6, u"HAMBURG"_s}}),
      zeileAus({{0, u"Herr"_s}, {9, u"Müllermann"_s}, {6, u"Bremen"_s}}),
      zeileAus({{0, u"Firma"_s}, {6, u"Hamburg"_s}, {12, u"Müller"_s}}),  // Müller, but not in field 9
      zeileAus({{0, u"Herr"_s}, {9, u"Schmidt"_s}, {20, u"hamBurger Str."_s}}),
  };
  struct Fall {
    QString name, filter;
    QList<int> gewaehlt;
  };
  // The cases show that blanks around the name and the filter are ignored, that the name matches
  // case-sensitively as part of field 9 (so "Müller" also picks "Müllermann" and "üller" works),
  // and that the filter matches in any case anywhere in the line, so row 4 is picked by
  // "hamBurger" in field 20.
  const Fall faelle[] = {
      {u""_s, u""_s, {0, 1, 2, 3, 4}},
      {u"  "_s, u"   "_s, {0, 1, 2, 3, 4}},
      {u"Müller"_s, u""_s, {0, 2}},
      {u"  Müller "_s, u""_s, {0, 2}},
      {u"müller"_s, u""_s, {1}},
      {u"Meier"_s, u""_s, {}},
      {u""_s, u"HAMBURG"_s, {0, 1, 3, 4}},
      {u""_s, u" hamburg "_s, {0, 1, 3, 4}},
      // The filter meets the TABs between the fields too.
      {u""_s, u"Herr\t"_s, {0, 2, 4}},
      {u"Müller"_s, u"hamburg"_s, {0}},
      {u"üller"_s, u"BREMEN"_s, {2}},
      {u"Schmidt"_s, u"bremen"_s, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE((f.name + u" / "_s + f.filter).toStdString());
    EXPECT_EQ(zeilenDer(NeuwahlBereiche(zeilen, f.name, f.filter)), f.gewaehlt);
  }
  // Neighbouring lines form one run.
  EXPECT_EQ(NeuwahlBereiche(zeilen, {}, u"hamburg"_s), (Zeilenbereiche{{0, 1}, {3, 4}}));
  // An empty list of lines gives no runs.
  EXPECT_TRUE(NeuwahlBereiche({}, u"x"_s, {}).isEmpty());
}

// With five lines the progress callback gets 0, 25, 50, 75 and 100, one per line; a thousand lines
// still give each percentage from 0 to 100 exactly once, 101 calls in all.
TEST(Neuwahl, ReportsEachPercentageOnceAndNothingForASingleLine) {
  const QString z = zeileAus({{9, u"A"_s}});
  QList<int> prozente;
  NeuwahlBereiche({z, z, z, z, z}, {}, {}, [&](int p) { prozente << p; });
  EXPECT_EQ(prozente, (QList<int>{0, 25, 50, 75, 100}));
  prozente.clear();
  NeuwahlBereiche(QStringList(1000, z), {}, {}, [&](int p) { prozente << p; });
  EXPECT_EQ(prozente.size(), 101);
  prozente.clear();
  NeuwahlBereiche({z}, {}, {}, [&](int p) { prozente << p; });
  EXPECT_TRUE(prozente.isEmpty());
}

// 32000 must appear with no separator between its digits.
TEST(Neuwahl, CountTextHasNoThousandsSeparator) {
  EXPECT_EQ(AuswahlZaehltext(0, 0), u"0 von 0 Kartulon sind zum Drucken ausgewählt"_s);
  EXPECT_EQ(AuswahlZaehltext(1, 32000), u"1 von 32000 Kartulon sind zum Drucken ausgewählt"_s);
}

class ListenMaskenTest : public KartulonTest {};

// Only regular files ending in .msk in any case count, listed without the extension and sorted
// ignoring case; "adressen" before "b" before "Liste_Standard" shows the order is not by character
// code. The text file, the .bak file, the nameless ".msk" and the folder named ordner.msk are all
// left out.
TEST_F(ListenMaskenTest, MaskFilesInAnyCaseSortedAndTheStoredOneFoundIgnoringCase) {
  const QString ordner = tempPfad(u"masken"_s);
  QDir().mkpath(ordner);
  for (const char* name : {"b.MSK", "Liste_Standard.Msk", "adressen.msk", "notiz.txt", "alt.msk.bak", ".msk"})
    dateiSchreiben(ordner + u'/' + QString::fromLatin1(name), "x");
  QDir().mkpath(ordner + u"/ordner.msk"_s);
  const QStringList namen = MaskenNamen(ordner);
  EXPECT_EQ(namen, (QStringList{u"adressen"_s, u"b"_s, u"Liste_Standard"_s}));
  EXPECT_TRUE(MaskenNamen(ordner + u"/fehlt"_s).isEmpty());

  struct Fall {
    QString gespeichert;
    int index;
  };
  // A stored name is found ignoring case; an unknown or empty name falls back to entry 0, and only
  // an empty list gives -1.
  for (const Fall& f : {Fall{u"liste_standard"_s, 2}, Fall{u"B"_s, 1}, Fall{u"weg"_s, 0}, Fall{u""_s, 0}}) {
    SCOPED_TRACE(f.gespeichert.toStdString());
    EXPECT_EQ(GespeicherteMaskeFinden(namen, f.gespeichert), f.index);
  }
  EXPECT_EQ(GespeicherteMaskeFinden({}, u"Liste_Standard"_s), -1);

  // Only a final .msk extension, in any case, is stripped from the name to store.
  for (const auto& [eintrag, gespeichert] : {std::pair{u"Brief"_s, u"Brief"_s}, std::pair{u"Brief.MSK"_s, u"Brief"_s},
                                             std::pair{u"Brief.msk.txt"_s, u"Brief.msk.txt"_s}})
    EXPECT_EQ(MaskeZumSpeichern(eintrag), gespeichert);
}

TEST(Auszug, NewFileExistingFileAndItsEncodingByteForByte) {
  const QStringList zeilen = {zeileAus({{9, u"Müller"_s}}), zeileAus({{9, u"Zwei°°Zeilen"_s}})};
  // Field 9 of 25: nine TABs before the text and fifteen after it, with ü and ° as single
  // Windows-1252 bytes.
  const QByteArray z0 = QByteArray(9, '\t') + "M\xfcller" + QByteArray(15, '\t');
  const QByteArray z1 = QByteArray(9, '\t') + "Zwei\xb0\xb0Zeilen" + QByteArray(15, '\t');
  struct Fall {
    const char* name;
    std::optional<QByteArray> bisher;
    QByteArray erwartet;
  };
  // A new file starts with a header line naming the source; an existing file gets no header, a
  // missing final line end is added first, and a lone CR already ends the old text, so nothing is
  // inserted after it.
  const Fall faelle[] = {
      {"new", std::nullopt, "..Auszug aus Privat \xfc\r\n" + z0 + "\r\n" + z1 + "\r\n"},
      {"ended", QByteArray("..Alt\r\na\t\r\n"), "..Alt\r\na\t\r\n" + z0 + "\r\n" + z1 + "\r\n"},
      {"no line end", QByteArray("..Alt\r\na\t"), "..Alt\r\na\t\r\n" + z0 + "\r\n" + z1 + "\r\n"},
      {"lone CR", QByteArray("..Alt\r"), "..Alt\r" + z0 + "\r\n" + z1 + "\r\n"},
      {"empty", QByteArray(), z0 + "\r\n" + z1 + "\r\n"},
      // A UTF-8 file stays UTF-8, its byte-order mark included.
      {"utf-8", QByteArray("\xEF\xBB\xBF..\xC3\xA4\r\n"),
       "\xEF\xBB\xBF..\xC3\xA4\r\n" + QByteArray(9, '\t') + "M\xC3\xBCller" + QByteArray(15, '\t') + "\r\n" +
           QByteArray(9, '\t') + "Zwei\xC2\xB0\xC2\xB0Zeilen" + QByteArray(15, '\t') + "\r\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(AuszugBauen(f.bisher, u"Privat ü"_s, zeilen), f.erwartet);
  }
}

// Turns ohneVorrecht off again after each test, so a test that switched it on cannot carry it into
// the next one.
class AuszugDateiTest : public KartulonTest {
 protected:
  void TearDown() override {
    Dateirechte::ohneVorrecht(false);
    KartulonTest::TearDown();
  }
};

// A shared folder: a colleague's link under the extract's name (to a private file of the user's) is no file to
// add to. Nothing of its target is read into the new extract, which takes the link's place; the mask reader
// reads nothing through such a link either.
TEST_F(AuszugDateiTest, AColleaguesLinkIsNoFileToAddToOrRead) {
  const QString ordner = tempPfad(u"geteilt"_s);
  const KollegenOrdner geteilt(ordner);
  // The test needs a second user to own the links; where that cannot be set up it is skipped
  // rather than failed.
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString geheim = dateiSchreiben(tempPfad(u"home/geheim.txt"_s), "GEHEIM\r\n");
  for (const QString& name : {u"Auszug.Dat"_s, u"Brief.Msk"_s})
    ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, ordner + u'/' + name));
  EXPECT_EQ(AuszugSchreiben(ordner + u"/Auszug.Dat"_s, u"Privat"_s, {zeileAus({{9, u"A"_s}})}), 0);
  // The link itself is replaced by a regular file that holds only the new extract, built as for a
  // file that did not exist.
  EXPECT_FALSE(QFileInfo(ordner + u"/Auszug.Dat"_s).isSymLink());
  EXPECT_EQ(dateiLesen(ordner + u"/Auszug.Dat"_s), AuszugBauen(std::nullopt, u"Privat"_s, {zeileAus({{9, u"A"_s}})}));
  QString text = u"unverändert"_s, grund;
  // The read fails, and the text passed in keeps its old value.
  EXPECT_NE(MaskeLesen(ordner + u"/Brief.Msk"_s, text, &grund), 0);
  EXPECT_EQ(text, u"unverändert"_s);
  // The editor's message names the link and whose it is.
  EXPECT_TRUE(grund.startsWith(u"Die Verknüpfung »"_s + ordner + u"/Brief.Msk« gehört dem Benutzer Nr. "_s +
                               QString::number(Testbenutzer::kZweiter) + u';'))
      << grund.toStdString();
  EXPECT_EQ(dateiLesen(geheim), "GEHEIM\r\n");
}

TEST_F(AuszugDateiTest, AFolderThatRefusesLeavesTheOldFileAndSaysWhy) {
  const QString ordner = tempPfad(u"gesperrt"_s);
  QDir().mkpath(ordner);
  const QString pfad = dateiSchreiben(ordner + u"/Auszug.Dat"_s, "..Alt\r\n");
  // A writable folder first shows the ordinary append, without a header.
  EXPECT_EQ(AuszugSchreiben(pfad, u"Privat"_s, {zeileAus({{9, u"A"_s}})}), 0);
  EXPECT_EQ(dateiLesen(pfad), QByteArray("..Alt\r\n") + QByteArray(9, '\t') + "A" + QByteArray(15, '\t') + "\r\n");

  Dateirechte::ohneVorrecht(true);
  // The folder loses its write permission, so the file can no longer be replaced in it.
  QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
  const QByteArray vorher = dateiLesen(pfad);
  QString grund;
  EXPECT_NE(AuszugSchreiben(pfad, u"Privat"_s, {zeileAus({{9, u"B"_s}})}, &grund), 0);
  EXPECT_TRUE(grund.contains(ordner)) << grund.toStdString();
  // Write access comes back before the checks, which do not stop the test, so the folder is never
  // left read-only.
  QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(dateiLesen(pfad), vorher);
  // The failed write leaves no other file behind in the folder.
  EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{u"Auszug.Dat"_s});
}
