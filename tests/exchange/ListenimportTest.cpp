/*
 * Tests of the list import, each building its input, calling one import function and comparing the
 * result. The areas covered are cutting a text line into columns by a separator chosen from typed
 * text, reading a file's lines across line ends and encodings, and reading a file whose in-place
 * save was killed. Further tests map columns to record fields and append records to an address
 * store with index numbers and dates. Index tests write the counter into Kartulon.Ini first, and
 * the expected indexes follow from the value set there.
 */
#include "common/Global.h"
#include "common/Ini.h"
#include "exchange/Listenimport.h"
#include "store/Index.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/TestUmgebung.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

class ListenimportTest : public KartulonTest {
 protected:
  // Copies the first n columns into one list so that a whole row compares in a single EXPECT; n
  // comes from the case's expected list.
  static QStringList spalten(const Importspalten& s, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << s[i];
    return l;
  }
};

TEST_F(ListenimportTest, CutsALineWithTheSeparatorAndTheOptions) {
  struct Fall {
    const char* name;
    QString zeile;
    QString trennText;
    bool dos;
    bool trim;
    QStringList erwartet;  // the first columns; every later one must be empty
  };
  // sechzehn holds "1" to "15", and lang is "1;2;…;17", so the case using them shows that columns
  // 16 and 17 are dropped.
  QStringList sechzehn;
  QString lang;
  for (int i = 1; i <= 17; ++i) lang += QString::number(i) + (i < 17 ? u";"_s : QString());
  for (int i = 1; i <= 15; ++i) sechzehn << QString::number(i);
  // "{tab}" is not a recognised word, so its first character '{' becomes the separator. ", " uses
  // the comma alone. With dos, characters left by a DOS code page become letters, e.g. U+0081
  // becomes ü; this happens before trim, as the last case shows.
  const Fall faelle[] = {
      {"tab", "a\tb;c\td", "{Tab}", false, false, {"a", "b;c", "d"}},
      {"tab in lower case is its brace", "x{y\tz", "{tab}", false, false, {"x", "y\tz"}},
      {"line feed", "a\nb;c", "{LF}", false, false, {"a", "b;c"}},
      {"semicolon",
       "Meier;Hans;Hauptstr. 5;12345;Berlin",
       ";",
       false,
       false,
       {"Meier", "Hans", "Hauptstr. 5", "12345", "Berlin"}},
      {"comma and blank: the comma only", "a, b,c", ", ", false, false, {"a", " b", "c"}},
      {"empty separator is a semicolon", "a;b,c", "", false, false, {"a", "b,c"}},
      {"two separators: an empty column", "a;;b", ";", false, false, {"a", "", "b"}},
      {"a separator at the end adds nothing", "a;b;", ";", false, false, {"a", "b"}},
      {"no separator: one column", "a b c", ";", false, false, {"a b c"}},
      {"empty line", "", ";", false, false, {}},
      {"quotes mean nothing", "\"a;b\";c", ";", false, false, {"\"a", "b\"", "c"}},
      {"after the fifteenth nothing", lang, ";", false, false, sechzehn},
      {"trim", " a ; b ;  ", ";", false, true, {"a", "b"}},
      {"no trim", " a ; b ", ";", false, false, {" a ", " b "}},
      {"a TAB inside a column", "a\tb;c", ";", false, false, {"a\tb", "c"}},
      {"DOS letters",
       QString::fromUtf16(u"M\u0081ller;Stra\u00E1e;\u201Ergern;\u0152"),
       ";",
       true,
       false,
       {u"Müller"_s, u"Straße"_s, u"ärgern"_s, u"Œ"_s}},
      {"DOS off", QString::fromUtf16(u"M\u0081ller"), ";", false, false, {QString::fromUtf16(u"M\u0081ller")}},
      {"DOS then trim", QString::fromUtf16(u" \u0081 ;x"), ";", true, true, {u"ü"_s, "x"}},
  };
  for (const Fall& f : faelle) {
    // The separator text goes through ImportTrennzeichen first, just as a caller turns the typed
    // text into one character.
    const Importspalten s = ImportZeileZerlegen(f.zeile, ImportTrennzeichen(f.trennText), f.dos, f.trim);
    const int n = static_cast<int>(f.erwartet.size());
    EXPECT_EQ(spalten(s, n), f.erwartet) << f.name;
    // Every column past the expected ones must be a null string, so a row always has
    // kImportSpalten slots whatever the line held.
    for (int i = n; i < kImportSpalten; ++i) EXPECT_EQ(s[i], QString()) << f.name << " column " << i + 1;
  }
}

// Only the exact words "{Tab}" and "{LF}" are recognised; any other text gives its first
// character, and an empty text gives ';'.
TEST_F(ListenimportTest, TheSeparatorOfATypedText) {
  EXPECT_EQ(ImportTrennzeichen("{Tab}"), QChar(u'\t'));
  EXPECT_EQ(ImportTrennzeichen("{LF}"), QChar(u'\n'));
  // The words are case-sensitive: "{lf}" yields its first character '{'.
  EXPECT_EQ(ImportTrennzeichen("{lf}"), QChar(u'{'));
  EXPECT_EQ(ImportTrennzeichen(""), QChar(u';'));
  EXPECT_EQ(ImportTrennzeichen("|x"), QChar(u'|'));
}

// CR LF, LF and a lone CR each end a line. An empty line is kept and a missing final line end
// still yields the last line. Bytes that are not UTF-8 are read as Windows-1252 (0x80 becomes €),
// while 0x81 passes through as U+0081 for the later DOS mapping.
TEST_F(ListenimportTest, ReadsTheFilesLines) {
  struct Fall {
    const char* name;
    QByteArray bytes;
    QStringList zeilen;
  };
  const Fall faelle[] = {
      {"CR LF", "a;1\r\nb;2\r\n", {"a;1", "b;2"}},
      {"LF", "a;1\nb;2\n", {"a;1", "b;2"}},
      {"CR", "a;1\rb;2\r", {"a;1", "b;2"}},
      {"empty line counts", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"no final line end", "a\r\nb", {"a", "b"}},
      {"Windows-1252", "M\xFCller;\x80\r\n", {u"Müller;€"_s}},
      {"DOS byte read unchanged", "M\x81ller\r\n", {QString::fromUtf16(u"M\u0081ller")}},
      {"UTF-8", "M\xC3\xBCller;\xE2\x82\xAC\n", {u"Müller;€"_s}},
      {"empty file", "", {}},
  };
  // Each case rewrites the same temporary file.
  for (const Fall& f : faelle)
    EXPECT_EQ(ImportDateiLesen(dateiSchreiben(tempPfad("liste.txt"), f.bytes)), f.zeilen) << f.name;
  // A file that is not there reads as an empty list rather than failing.
  EXPECT_EQ(ImportDateiLesen(tempPfad("fehlt.txt")), QStringList());
}

// An address file whose save was killed while it rewrote the file in place is imported as it was before,
// and the caller is told so. While another user holds its reservation (his save may still run on another
// machine), the old state is read from the journal, and file and journal stay as they are.
TEST_F(ListenimportTest, AFileWhoseSaveWasKilledInPlaceIsImportedAsItWas) {
  const QString pfad = dateiSchreiben(tempPfad("liste.dat"), "..Liste\r\na;1\r\nb;2\r\n");
  // Gives the file a second directory entry before the killed save is simulated on it.
  ASSERT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(tempPfad("zweit.dat")).constData()), 0);
  // Simulates a save killed after writing "..Liste\r\nXXXX" over the file in place; the journal
  // beside it is checked below.
  ASSERT_TRUE(ImOrtAbgebrochen(pfad, "..Liste\r\nXXXX"));
  // Kept so the test can prove that a read during the reservation leaves these mixed bytes
  // untouched.
  const QByteArray gemischt = dateiLesen(pfad);
  const QString ini = programmOrdner() + u"/ZurIrada.ini"_s;
  // The current user is Maier, while ZurIrada.ini names Weber as holding Liste.Dat since the
  // standard time, so the reservation belongs to someone else.
  IniSchreiben(QString(), u"Allgemein"_s, u"User"_s, u"Maier"_s);
  IniSchreiben(ini, u"UserJetzt_Liste.Dat"_s, u"User"_s, u"Weber"_s);
  IniSchreiben(ini, u"UserJetzt_Liste.Dat"_s, u"Seit"_s, standardZeit().toString(u"dd.MM.yyyy hh:mm:ss"_s));
  QString meldung;
  // The old three lines come from the journal even though the file on disk holds the mixed bytes.
  EXPECT_EQ(ImportDateiLesen(pfad, &meldung), (QStringList{"..Liste", "a;1", "b;2"}));
  EXPECT_TRUE(meldung.contains(u"»"_s + pfad + u"« wird gerade auf einem anderen Rechner gespeichert"_s))
      << meldung.toStdString();
  EXPECT_EQ(dateiLesen(pfad), gemischt);
  EXPECT_TRUE(QFile::exists(pfad + u"-journal"_s));
  // Released: put back.
  IniSchreiben(ini, u"UserJetzt_Liste.Dat"_s, u"User"_s, QString());
  // With the User entry cleared, the reservation is released, so this read writes the old state
  // back into the file and removes the journal.
  EXPECT_EQ(ImportDateiLesen(pfad, &meldung), (QStringList{"..Liste", "a;1", "b;2"}));
  EXPECT_TRUE(meldung.contains(u"»"_s + pfad + u"« wurde unterbrochen"_s)) << meldung.toStdString();
  EXPECT_EQ(dateiLesen(pfad), "..Liste\r\na;1\r\nb;2\r\n");
  EXPECT_FALSE(QFile::exists(pfad + u"-journal"_s));
}

// Tabs inside a field become blanks so they cannot split the record line. Letters such as ı, Ł and
// Ć are reduced to I, L and C.
TEST_F(ListenimportTest, TheRecordLine) {
  Felder f;
  f[1] = "Meier";
  f[3] = "Haupt\tstr. 5";
  f[2] = u"Yılmaz Łukasz"_s;
  f[5] = u"Ćwik"_s;
  f[23] = "7";
  const QString zeile = ImportZeile(f);
  EXPECT_EQ(zeile, zeileAus({{1, "Meier"}, {2, "Yilmaz Lukasz"}, {3, "Haupt str. 5"}, {5, "Cwik"}, {23, "7"}}));
  EXPECT_TRUE(zeile.startsWith(u"\tMeier\t"));
  // The line has 24 tabs however few fields are filled; field 0 is empty here, so the line starts
  // with a tab.
  EXPECT_EQ(zeile.count(u'\t'), 24);
}

TEST_F(ListenimportTest, ColumnsToFields) {
  Importspalten s;
  for (int i = 0; i < kImportSpalten; ++i) s[i] = QString::number(i + 1);
  // The standard mapping sends column i to field number i+1, i.e. field index i; the fields past
  // kImportSpalten stay empty.
  Importzuordnung z = ImportStandardZuordnung();
  Felder f = ImportFelder(s, z);
  for (int i = 0; i < kImportSpalten; ++i) EXPECT_EQ(f[i], QString::number(i + 1));
  for (int i = kImportSpalten; i < kFeldAnzahl; ++i) EXPECT_EQ(f[i], QString());
  // Mapping values are 1-based field numbers and 0 drops the column. z[4]=2 puts column 5 ("5")
  // into field index 1, overwriting column 2's "2". z[14]=24 puts "15" into index 23, and field
  // index 4 is left empty.
  z[0] = 0;    // unused: dropped, nothing shifts
  z[4] = 2;    // two columns on Nachname: the later one wins
  z[14] = 24;  // the index
  f = ImportFelder(s, z);
  EXPECT_EQ(f[0], QString());
  EXPECT_EQ(f[1], "5");
  EXPECT_EQ(f[2], "3");
  EXPECT_EQ(f[4], QString());
  EXPECT_EQ(f[23], "15");
}

TEST_F(ListenimportTest, IndexesAreReservedOnceAndInOrder) {
  IniDatei = programmOrdner() + "/Kartulon.Ini";
  // The counter starts at 40, so lines needing a new index get 40, 41, 42 and 43 in order.
  IniSchreiben(IniDatei, "Allgemein", "AdressIndex", "40");
  Adressbestand bestand;
  Importoptionen o;
  o.trennText = ";";
  o.zuordnung = ImportStandardZuordnung();
  o.zuordnung[2] = 24;  // column 3 is the index
  // An empty column, "0", "abc" and "-3" all get a new number, "17" is kept, and " 9x" is kept
  // exactly as written, blank included.
  const QStringList zeilen = {"A;a;", "B;b;0", "C;c;abc", "D;d;-3", "E;e;17", "F;f; 9x"};
  QList<std::pair<int, int>> meldungen;
  // The callback receives pairs of numbers; the last one reported is (5, 5), for the sixth line.
  const Importergebnis e = ListeImportieren(bestand, zeilen, o, [&](int i, int m) { meldungen.append({i, m}); });
  EXPECT_EQ(e.zeilen, 6);
  EXPECT_EQ(e.angefuegt, 6);
  ASSERT_EQ(bestand.Anzahl(), 6);
  const QStringList index = {"40", "41", "42", "43", "17", " 9x"};
  for (int i = 0; i < 6; ++i) {
    const Felder f = FelderAusZeile(bestand.Zeile(i));
    EXPECT_EQ(f[23], index[i]) << i;
    // Both date fields, created and changed, are filled with the standard date for every imported
    // record.
    EXPECT_EQ(f[15], "10.12.2026");
    EXPECT_EQ(f[16], "10.12.2026");
  }
  EXPECT_EQ(NeuerIndex(1) - 1, 44);  // the next record gets the number after them
  EXPECT_EQ(meldungen.back(), std::make_pair(5, 5));
  EXPECT_GE(meldungen.size(), 6);
}

TEST_F(ListenimportTest, NearTheCountersEndTheIndexStartsAgain) {
  IniDatei = programmOrdner() + "/Kartulon.Ini";
  // Two below the counter's end: the first record gets 999999998, then the counter wraps to 0 and
  // 1, and the next number handed out is 2.
  IniSchreiben(IniDatei, "Allgemein", "AdressIndex", "999999998");
  Adressbestand bestand;
  Importoptionen o;
  o.trennText = ";";
  ListeImportieren(bestand, {"a", "b", "c"}, o);
  ASSERT_EQ(bestand.Anzahl(), 3);
  // Line by line, as new records get them where the counter starts again.
  EXPECT_EQ(FelderAusZeile(bestand.Zeile(0))[23], "999999998");
  EXPECT_EQ(FelderAusZeile(bestand.Zeile(1))[23], "0");
  EXPECT_EQ(FelderAusZeile(bestand.Zeile(2))[23], "1");
  EXPECT_EQ(NeuerIndex(0), 2);
}

TEST_F(ListenimportTest, DatesFromTheFileStay) {
  Adressbestand bestand;
  Importoptionen o;
  o.trennText = ";";
  // Mapping values 16 and 17 are field indexes 15 and 16, the created and changed dates.
  o.zuordnung[0] = 16;  // erstellt am
  o.zuordnung[1] = 17;  // geändert am
  ListeImportieren(bestand, {"01.02.2003;", ";04.05.2006"}, o);
  ASSERT_EQ(bestand.Anzahl(), 2);
  const Felder a = FelderAusZeile(bestand.Zeile(0));
  const Felder b = FelderAusZeile(bestand.Zeile(1));
  // A date present in the file is kept, and only an empty one is filled with the standard date.
  EXPECT_EQ(a[15], "01.02.2003");
  EXPECT_EQ(a[16], "10.12.2026");
  EXPECT_EQ(b[15], "10.12.2026");
  EXPECT_EQ(b[16], "04.05.2006");
}

TEST_F(ListenimportTest, OnlyAsManyAsTheTableHoldsTheFirstOnes) {
  Adressbestand bestand;
  QStringList voll;
  // Filling the table two short of kMaxDatensaetze leaves room for "a" and "b" only.
  for (int i = 0; i < kMaxDatensaetze - 2; ++i) voll << "x\t";
  bestand.setItems(voll);
  Importoptionen o;
  o.trennText = ";";
  // zeilen counts every line read, angefuegt only the records appended; "c" is dropped and the
  // first lines win.
  const Importergebnis e = ListeImportieren(bestand, {"a", "b", "c"}, o);
  EXPECT_EQ(e.zeilen, 3);
  EXPECT_EQ(e.angefuegt, 2);
  EXPECT_EQ(bestand.Anzahl(), kMaxDatensaetze);
  EXPECT_TRUE(bestand.Zeile(kMaxDatensaetze - 1).startsWith(u"b\t"));
  // A full table appends nothing.
  EXPECT_EQ(ListeImportieren(bestand, {"d"}, o).angefuegt, 0);
}
