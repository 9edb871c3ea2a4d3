/*
 * Tests three ways of taking data from an address list into the program's own lists. DomainListe
 * and DomainsUebernehmen build the e-mail domain pick list Liste14.txt, OrteUebernehmen adds town
 * names to the postcode catalogues, and VorwahlenUebernehmen adds area codes to them. The tests
 * also check the question and report texts. Each test writes its starting files into
 * programmOrdner(), runs a takeover on rows built with zeileAus, and compares the written files
 * byte for byte.
 */
#include "common/Global.h"
#include "common/Ini.h"
#include "datatools/Uebernahmen.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

class UebernahmenTest : public KartulonTest {
 protected:
  QString liste14() const { return programmOrdner() + QStringLiteral("/Liste14.txt"); }
  QString katalog(const char* name) const {
    return programmOrdner() + QStringLiteral("/Kataloge/") + QString::fromLatin1(name);
  }
  // The catalogue file as it is on the disk, after every waiting write.
  QByteArray katalogBytes(const char* name) {
    // Without this flush, a comparison could read the catalogue as it was before the run's
    // additions.
    IniSichern();
    return dateiLesen(katalog(name));
  }
  // The list is returned by unique_ptr so that a test can hold it for its whole run while passing
  // *b to the takeovers.
  static std::unique_ptr<Adressbestand> bestand(const QList<QString>& zeilen) {
    auto b = std::make_unique<Adressbestand>();
    b->setItems(zeilen);
    return b;
  }
  // The address goes into field 14, the field the pick-list tests feed; field 1 is filled as well.
  static QString mail(const char* adresse) { return zeileAus({{1, "X"}, {14, QString::fromUtf8(adresse)}}); }
};

TEST_F(UebernahmenTest, ADomainEntersThePickListFromItsThirdUse) {
  struct Fall {
    const char* was;
    QStringList alt;
    QStringList felder;
    QStringList neu;
  };
  const Fall faelle[] = {
      {"two uses are not enough", {}, {"a@zwei.de", "b@zwei.de"}, {}},
      {"the third adds it, lower-cased and trimmed", {}, {"a@drei.de", " B@DREI.DE ", "c@drei.de"}, {" @drei.de"}},
      {"old entries sorted before new ones, empty lines gone",
       {" @Zett.de", "", "@alpha.de  ", "   "},
       {"x@neu.de", "y@neu.de", "z@neu.de"},
       {" @alpha.de", " @zett.de", " @neu.de"}},
      {"an old entry counts three uses of its own", {"@alt.de"}, {"a@alt.de"}, {" @alt.de"}},
      {"the domain runs from the first @", {}, {"a@b@c.de", "x@b@c.de", "y@b@c.de"}, {" @b@c.de"}},
      {"implausible addresses count nothing",
       {},
       {"anna@example", "an na@x.de", "an@x.de", "-", "", "http://x@y.de", "b@x.de"},
       {}},
      {"the example domains are never written, not even from the old file",
       {"@example.com", "@example.org"},
       {"a@example.net", "b@example.net", "c@example.net", "d@example.co", "e@example.co", "f@example.co"},
       {" @example.co"}},  // compared as whole entries: a part of an excluded one is written
      {"new domains in the order of their first use",
       {},
       {"a@b.de", "a@a.de", "b@a.de", "c@b.de", "c@a.de", "d@b.de"},
       {" @b.de", " @a.de"}},
  };
  for (const Fall& f : faelle) {
    // On a failure, the trace names the case that failed.
    SCOPED_TRACE(f.was);
    EXPECT_EQ(DomainListe(f.alt, f.felder), f.neu);
  }
}

TEST_F(UebernahmenTest, ThePickListIsWrittenWholeInItsOwnEncoding) {
  // Three rows share neu.de and reach the third use; anna@example counts nothing but still gets
  // its progress call.
  const auto b = bestand({mail("a@neu.de"), mail("b@neu.de"), mail("c@neu.de"), mail("anna@example")});
  struct Fall {
    const char* was;
    std::optional<QByteArray> vorher;  // none: no file
    QByteArray nachher;
  };
  const Fall faelle[] = {
      {"a missing file is created", std::nullopt, " @neu.de\r\n"},
      {"Windows-1252 stays",
       QByteArray("@stra\xdf"
                  "e.de\n@Ab.de"),
       " @ab.de\r\n @stra\xdf"
       "e.de\r\n @neu.de\r\n"},
      {"UTF-8 stays",
       QByteArray("@stra\xc3\x9f"
                  "e.de\r\n"),
       " @stra\xc3\x9f"
       "e.de\r\n @neu.de\r\n"},
      {"an empty file", QByteArray(), " @neu.de\r\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Removing the file first gives each case only the starting state it writes, so the nullopt
    // case really starts with no file.
    QFile::remove(liste14());
    if (f.vorher) dateiSchreiben(liste14(), *f.vorher);
    QList<int> gesehen;
    // A result of 0 means the list was written; the callback receives the index of each row.
    EXPECT_EQ(DomainsUebernehmen(*b, [&](int k) { gesehen << k; }), 0);
    // One call per row, in row order, including the row whose address counts nothing.
    EXPECT_EQ(gesehen, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(dateiLesen(liste14()), f.nachher);
  }
}

TEST_F(UebernahmenTest, MoreThanNinetyNineEntriesAreAllKept) {
  // This builds 150 old entries, d100 to d249, all of which are expected back with a leading
  // blank, followed by the new domain.
  QByteArray alt;
  QByteArray erwartet;
  for (int i = 100; i < 250; ++i) {
    alt += "@d" + QByteArray::number(i) + ".de\r\n";
    erwartet += " @d" + QByteArray::number(i) + ".de\r\n";
  }
  dateiSchreiben(liste14(), alt);
  EXPECT_EQ(DomainsUebernehmen(*bestand({mail("x@zz.de"), mail("y@zz.de"), mail("z@zz.de")})), 0);
  EXPECT_EQ(dateiLesen(liste14()), erwartet + " @zz.de\r\n");
}

TEST_F(UebernahmenTest, AnUnreadablePickListIsNotRewritten) {
  QDir().mkpath(liste14());  // a folder where the file should be: it cannot be read as a file
  // A non-zero result reports the failed read, and the folder is left as it was.
  EXPECT_NE(DomainsUebernehmen(*bestand({mail("a@b.de")})), 0);
  EXPECT_TRUE(QFileInfo(liste14()).isDir());
}

// A program folder that a group shares: a colleague's link at the pick list (to a private file of the user's)
// is no list. Nothing of its target is taken into the new list, which takes the link's place.
TEST_F(UebernahmenTest, AColleaguesLinkAtThePickListGivesItNothing) {
  const KollegenOrdner geteilt(programmOrdner());
  // The test is skipped where another user's link cannot be made.
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  // The file stands outside the program folder; the last check shows that its contents stay as
  // they were.
  const QString geheim = dateiSchreiben(tempPfad(QStringLiteral("home/geheim.txt")), " @geheim.de\r\n");
  ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, liste14()));
  EXPECT_EQ(DomainsUebernehmen(*bestand({mail("x@zz.de"), mail("y@zz.de"), mail("z@zz.de")})), 0);
  // The link is replaced by an ordinary file holding only the new list.
  EXPECT_FALSE(QFileInfo(liste14()).isSymLink());
  EXPECT_EQ(dateiLesen(liste14()), " @zz.de\r\n");
  EXPECT_EQ(dateiLesen(geheim), " @geheim.de\r\n");
}

TEST_F(UebernahmenTest, TownsAreAddedToTheCatalogueOfTheirPostcode) {
  dateiSchreiben(katalog("D-PLZ_Ort_1.txt"), "; Orte\r\n[PLZ]\r\n12345=Bergheim\r\n12346=Musterstadt\r\n");
  // A postcode without a prefix is filed under this standard prefix. The file's number is the
  // postcode's first digit: 12346 goes to D-PLZ_Ort_1.txt, and A-1010 goes to A-PLZ_Ort_1.txt
  // under the key 1010.
  KatalogStdLand = QStringLiteral("D-");
  const auto b = bestand({
      zeileAus({{4, "12345"}, {5, "Berg"}}),         // inside a longer stored name: not again
      zeileAus({{4, "12346"}, {5, "MUSTERSTADT"}}),  // stored in another case: not again
      zeileAus({{4, " 12346 "}, {5, " Neudorf "}}),  // added after the stored town, both trimmed
      zeileAus({{4, "12346"}, {5, "Neudorf"}}),      // just added
      zeileAus({{4, "12347"}, {5, "X"}}),            // a one-letter town
      zeileAus({{4, ""}, {5, "Ohnepost"}}),          // no postcode
      zeileAus({{4, "   "}, {5, "Blankpost"}}),      // blanks only: no key to file under
      zeileAus({{4, "A-1010"}, {5, "Wien"}}),        // the catalogue of its own prefix
      zeileAus({{4, "50667"}, {5, "Köln"}}),         // a new file
      zeileAus({{4, "50667"}, {5, "Porz"}}),
  });
  QList<int> gemeldet;
  // The four additions are Neudorf, Wien, Köln and Porz. The callback receives the running count 1
  // to 4, and the result is the total.
  EXPECT_EQ(OrteUebernehmen(*b, {}, [&](int n) { gemeldet << n; }), 4);
  EXPECT_EQ(gemeldet, QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(katalogBytes("D-PLZ_Ort_1.txt"),
            QByteArray("; Orte\r\n[PLZ]\r\n12345=Bergheim\r\n12346=Musterstadt, Neudorf\r\n"));
  EXPECT_EQ(katalogBytes("A-PLZ_Ort_1.txt"), QByteArray("[PLZ]\r\n1010=Wien\r\n"));
  // A new catalogue stores Köln in Windows-1252.
  EXPECT_EQ(katalogBytes("D-PLZ_Ort_5.txt"), QByteArray("[PLZ]\r\n50667=K\xf6ln, Porz\r\n"));
  // Rows that were skipped create no file.
  EXPECT_EQ(QDir(programmOrdner() + QStringLiteral("/Kataloge")).entryList(QDir::Files),
            QStringList({"A-PLZ_Ort_1.txt", "D-PLZ_Ort_1.txt", "D-PLZ_Ort_5.txt"}));
  // A second run finds everything stored.
  EXPECT_EQ(OrteUebernehmen(*b), 0);
}

// The area code is the part of fields 7, 8 and 13 before '/', '-' or a blank. For 12345, the code
// 0301 is already stored, so 0302 and 0303 are added; 0221 is added once. That makes three in all.
TEST_F(UebernahmenTest, AreaCodesOfTelefonTelefaxAndDatentelefonInThisOrder) {
  dateiSchreiben(katalog("D-PLZ_Vorwahl_1.txt"), "[PLZ]\r\n12345=0301\r\n");
  const auto b = bestand({
      zeileAus({{4, "12345"}, {5, "Berlin"}, {7, "0301/123"}, {8, "0302-44"}, {13, "0303 (5)"}, {12, "0171/1"}}),
      zeileAus({{4, "50667"}, {5, "Köln"}, {7, "0221/1"}, {8, "0221/2"}}),  // the same code once
      zeileAus({{4, "D-50667"}, {5, "Köln"}, {7, "02203/1"}}),              // reads as 0: skipped
      zeileAus({{4, "50668"}, {5, "K"}, {7, "02203/1"}}),                   // a one-letter town
      zeileAus({{4, "50669"}, {5, "Köln"}, {12, "0172/1"}}),                // Mobiltelefon gives none
  });
  QList<int> gemeldet;
  // The callback receives the running count of added codes.
  EXPECT_EQ(VorwahlenUebernehmen(*b, {}, [&](int n) { gemeldet << n; }), 3);
  EXPECT_EQ(gemeldet, QList<int>({1, 2, 3}));
  EXPECT_EQ(katalogBytes("D-PLZ_Vorwahl_1.txt"), QByteArray("[PLZ]\r\n12345=0301, 0302, 0303\r\n"));
  EXPECT_EQ(katalogBytes("D-PLZ_Vorwahl_5.txt"), QByteArray("[PLZ]\r\n50667=0221\r\n"));
}

TEST_F(UebernahmenTest, QuestionsAndReports) {
  // The catalogue prefix passed in is quoted at the end of the question.
  EXPECT_EQ(OrteFrage(QStringLiteral("A-")),
            QStringLiteral("Sollen jetzt neue Ortsnamen in den Katalog übernommen werden.~~Der zur Zeit gewählte "
                           "Standard-Katalog ist »A-«."));
  EXPECT_EQ(VorwahlenFrage(QStringLiteral("D-")),
            QStringLiteral("Sollen jetzt neue Vorwahlen in den Katalog übernommen werden.~~Der zur Zeit gewählte "
                           "Standard-Katalog ist »D-«."));
  // For towns the verb agrees with the count ("wurde" at 1); for area codes it stays plural.
  const std::pair<int, const char*> orte[] = {{0, "Keine PLZ-Ortsnamen wurden übernommen."},
                                              {1, "1 PLZ-Ortsnamen wurde übernommen."},
                                              {2, "2 PLZ-Ortsnamen wurden übernommen."}};
  for (const auto& [n, text] : orte) EXPECT_EQ(OrteBericht(n), QString::fromUtf8(text));
  const std::pair<int, const char*> vorwahlen[] = {{0, "Keine PLZ-Vorwahlen wurden übernommen."},
                                                   {1, "1 PLZ-Vorwahlen wurden übernommen."}};
  for (const auto& [n, text] : vorwahlen) EXPECT_EQ(VorwahlenBericht(n), QString::fromUtf8(text));
}
