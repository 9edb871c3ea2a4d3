// The direct debit's core: the debtor's name, the collection file's lines written and read back.
#include "bankforms/Lastschrift.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <gtest/gtest.h>
#include <QDir>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each case ends with the name it expects: the first name is left out when empty, and the Zusatz
// follows in parentheses.
TEST(LastschriftTest, TheDebtorNameJoinsFirstNameSurnameAndZusatz) {
  struct Fall {
    QString vorname, nachname, zusatz, name;
  };
  const Fall faelle[] = {
      {u"Anna"_s, u"Berg"_s, {}, u"Anna Berg"_s},
      {u"Anna"_s, u"Berg"_s, u"Praxis"_s, u"Anna Berg (Praxis)"_s},
      {{}, u"Berg"_s, {}, u"Berg"_s},
      {{}, u"Berg"_s, u"Praxis"_s, u"Berg (Praxis)"_s},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Lastschrift::Schuldnername(f.vorname, f.nachname, f.zusatz), f.name);
}

// Fills all ten values in the order SammelZeile writes them after its tag. With the tag, that
// makes the line's eleven parts.
Lastschriftdaten beispiel() {
  Lastschriftdaten d;
  d.absName = u"Anna Meier"_s;
  d.absKontoNr = u"1234567890"_s;
  d.absBlz = u"37050198"_s;
  d.absBank = u"Sparkasse"_s;
  d.waehrung = u"EUR"_s;
  d.betrag = u"12,50"_s;
  d.verwendung1 = u"Rechnung 12"_s;
  d.verwendung2 = u"Lastschrift Kunde 7"_s;
  d.empName = u"Hans Maier"_s;
  d.empKontoNr = u"4711"_s;
  return d;
}

TEST(LastschriftTest, AFiledDebitIsOneLineOfElevenParts) {
  // An empty record still writes every part: each value is marked by a leading "-", and the line
  // ends with TAB, CR and LF.
  EXPECT_EQ(Lastschrift::SammelZeile({}), u"Kartulon Lastschrift\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t\r\n"_s);
  EXPECT_EQ(Lastschrift::SammelZeile(beispiel()),
            u"Kartulon Lastschrift\t-Anna Meier\t-1234567890\t-37050198\t-Sparkasse\t-EUR\t-12,50\t"
            "-Rechnung 12\t-Lastschrift Kunde 7\t-Hans Maier\t-4711\t\r\n"_s);
  // A TAB or a line break inside a value would split the debit: it is written as a blank.
  Lastschriftdaten d = beispiel();
  // Each TAB, CR or LF becomes one blank, so "\r\n" gives the two blanks in "Rechnung  12".
  d.empName = u"Hans\tMaier"_s;
  d.verwendung1 = u"Rechnung\r\n12"_s;
  const QString zeile = Lastschrift::SammelZeile(d);
  EXPECT_TRUE(zeile.contains(u"\t-Hans Maier\t"_s));
  EXPECT_TRUE(zeile.contains(u"\t-Rechnung  12\t"_s));
  // chopped(2) removes the trailing CR LF, because SammelZeileLesen takes a line without its
  // break.
  const auto zurueck = Lastschrift::SammelZeileLesen(zeile.chopped(2));
  ASSERT_TRUE(zurueck);
  EXPECT_EQ(zurueck->empName, u"Hans Maier"_s);
  EXPECT_EQ(zurueck->empKontoNr, u"4711"_s);
}

TEST(LastschriftTest, ALineReadBack) {
  const QString tag = u"Kartulon Lastschrift"_s;
  struct Fall {
    const char* name;
    QString zeile;
    bool gilt;
    QString absName, betrag, empKontoNr;
  };
  // In the hand-edited case, "X1" becomes "1" and " 7,00" becomes "7,00". Of the twelve values
  // given there, the tenth, "d", is read as empKontoNr, so the parts after it are not read. The
  // short case has only nine values. In the wrong-case line, mid(20) cuts off the 20-character
  // tag, so the tag is compared with its case.
  const Fall faelle[] = {
      {"as filed", Lastschrift::SammelZeile(beispiel()).chopped(2), true, u"Anna Meier"_s, u"12,50"_s, u"4711"_s},
      {"all empty", Lastschrift::SammelZeile({}).chopped(2), true, {}, {}, {}},
      {"hand-edited: blanks trimmed, a first character other than - dropped",
       tag + u"\t-  Anna Meier \tX1\t-2\t-3\t-EUR\t 7,00\t-a\t-b\t-c\t-d  \t-e\t-f"_s, true, u"Anna Meier"_s, u"7,00"_s,
       u"d"_s},
      {"empty parts dropped: a double TAB counts once", tag + u"\t\t-A\t-1\t-2\t-3\t-EUR\t-5\t-a\t-b\t-c\t-d\t"_s, true,
       u"A"_s, u"5"_s, u"d"_s},
      {"short", tag + u"\t-A\t-1\t-2\t-3\t-EUR\t-5\t-a\t-b\t-c\t"_s, false, {}, {}, {}},
      {"wrong case",
       u"Kartulon lastschrift"_s + Lastschrift::SammelZeile(beispiel()).mid(20).chopped(2),
       false,
       {},
       {},
       {}},
      {"empty line", QString(), false, {}, {}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto d = Lastschrift::SammelZeileLesen(f.zeile);
    // ASSERT stops a case that was wrongly accepted or refused before its fields are compared.
    ASSERT_EQ(d.has_value(), f.gilt);
    if (!d) continue;
    EXPECT_EQ(d->absName, f.absName);
    EXPECT_EQ(d->betrag, f.betrag);
    EXPECT_EQ(d->empKontoNr, f.empKontoNr);
  }
}

class SammeldateiTest : public KartulonTest {};

// The collection file in a data folder that a group shares: a colleague's link under its name is not written
// through, whether it leads to a file of the user's or nowhere; the write stops with ELOOP.
TEST_F(SammeldateiTest, NoDebitIsFiledThroughAColleaguesLink) {
  // The group-shared folder holds links planted by another user, so the test skips where such
  // links cannot be made.
  const QString ordner = tempPfad(u"geteilt"_s);
  const KollegenOrdner geteilt(ordner);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString profil = dateiSchreiben(tempPfad(u"home/.profile"_s), "PATH=/usr/bin\n");
  // One link leads to an existing file in home; the other leads to a path that does not exist yet.
  ASSERT_TRUE(KollegenOrdner::verknuepfen(profil, ordner + u"/Lastschrift.txt"_s));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(tempPfad(u"home/.bash_login"_s), ordner + u"/Neu.txt"_s));
  for (const QString& name : {u"Lastschrift.txt"_s, u"Neu.txt"_s}) {
    // errno is cleared so that the check below sees only what this SammelAnhaengen call set.
    errno = 0;
    EXPECT_FALSE(Lastschrift::SammelAnhaengen(ordner + u'/' + name, u"; Meier\r\n"_s)) << name.toStdString();
    EXPECT_EQ(errno, ELOOP);
  }
  // Neither link was followed: the profile is unchanged and no .bash_login was created.
  EXPECT_EQ(dateiLesen(profil), "PATH=/usr/bin\n");
  EXPECT_EQ(QDir(tempPfad(u"home"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u".profile"_s});
}

}  // namespace
