// The short-dial export: the export file and the short-dial list byte for byte, the list opened in the
// text editor, the settings the system leaves open, and a failed write.
#include "datatools/ExportHilfe.h"
#include "datatools/TkAnlage.h"

#include "common/Global.h"
#include "support/kern/Benutzerwechsel.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

class TkAnlageTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    dateiSchreiben(programmOrdner() + u"/CallByCall.ini"_s,
                   "[TeleNr]\r\n040=Hamburg\r\n[CallByCall]\r\nHamburg=01088\r\n");
    ini_ = programmOrdner() + u"/Export_Tk-Anlage.ini"_s;
    exportDatei_ = tempPfad(u"aus/tk.txt"_s);
    listeDatei_ = tempPfad(u"aus/liste.txt"_s);
    QDir().mkpath(tempPfad(u"aus"_s));
  }
  void einstellungen(const QByteArray& speicherUndRand, bool mitExport = true, bool mitListe = true) {
    QByteArray text = "[Allgemein]\r\nTk-Anlage=Haus\r\n[Export]\r\n";
    if (mitExport) text += "Datei=" + exportDatei_.toUtf8() + "\r\n";
    text += "DateiInclude=" + tempPfad(u"include.txt"_s).toUtf8() +
            "\r\nTextKopf=KOPF\r\nDatensatz=KW {Speicher};{Nummer};{Name}\r\nTextFuss=ENDE\r\n[InfoText]\r\n";
    if (mitListe) text += "Datei=" + listeDatei_.toUtf8() + "\r\n";
    text +=
        "TelInfo=Telefon\r\nFaxInfo=Telefax\r\nMobInfo=Mobil\r\nFusszeile1=Erste~Zweite\r\nFusszeile3=Fuss drei\r\n";
    dateiSchreiben(ini_, text + speicherUndRand);
  }
  // The question before an include file that only the user may read goes into an export that others may read.
  static QString privatFrage(const QString& include, const QString& exportDatei) {
    return u"Die Datei »"_s + include +
           u"« darf nur von Ihnen gelesen werden. Der Export übernimmt ihren Inhalt in die Datei »"_s + exportDatei +
           u"«, die auch andere Benutzer lesen dürfen.\r\n\r\nSoll trotzdem exportiert werden?"_s;
  }
  QString ini_, exportDatei_, listeDatei_;
};

}  // namespace

TEST_F(TkAnlageTest, ExportFileAndListByteForByte) {
  einstellungen("LinkerRand=2\r\n[Speicher]\r\nTelOffset=100\r\nMobOffset=150\r\nFaxOffset=200\r\n");
  dateiSchreiben(tempPfad(u"include.txt"_s), "INC1\r\n   \r\n\r\n\tTAB\r\n  INC2  \r\n");
  const QStringList zeilen = {
      zeileAus({{1, u"Meier"_s},
                {2, u"Hans"_s},
                {10, u"Dr."_s},
                {9, u"S5"_s},
                {7, u"040 12"_s},
                {8, u"040 13"_s},
                {12, u"0171 9"_s}}),
      zeileAus({{1, u"Weber"_s}, {9, u"Kundin Sommer"_s}, {7, u"0511 1"_s}}),  // no number after the S: slot 20
      zeileAus({{1, u"Leer"_s}, {9, u"S"_s}}),                                 // uses up slot 21
      zeileAus({{2, u"Eva"_s}, {9, u"s"_s}, {12, u"0160 5"_s}}),
      zeileAus({{1, u"Mustermann-Schulze"_s}, {2, u"Johannes"_s}, {9, u"S7"_s}, {7, u"030 1"_s}}),
      zeileAus({{1, u"Zweiter"_s}, {2, u"Platz"_s}, {9, u"S7"_s}, {7, u"030 2"_s}}),
      zeileAus({{1, u"Privat"_s}, {9, u"Privat"_s}, {7, u"030 3"_s}}),
  };
  const Exportergebnis e = TkAnlageExportieren(zeilen, ini_);
  EXPECT_EQ(e.stand, Exportstand::Geschrieben);
  EXPECT_EQ(dateiLesen(exportDatei_),
            "KOPF\r\n"
            "KW 105;0108804012;Meier, Hans (Dr.)\r\n"
            "KW 205;0108804013;Meier, Hans (Dr., Fax)\r\n"
            "KW 155;01719;Meier, Hans (Dr., Mobil)\r\n"
            "KW 120;05111;Weber,\r\n"
            "KW 172;01605;, Eva (Mobil)\r\n"
            "KW 107;0301;Mustermann-Schulze, Johan\r\n"
            "KW 107;0302;Zweiter, Platz\r\n"
            "INC1\r\n\tTAB\r\n  INC2  \r\n"
            "ENDE\r\n");
  EXPECT_EQ(dateiLesen(listeDatei_),
            "  HAUS-KURZWAHLLISTE vom 10.12.2026\r\n"
            "\r\n  Telefon\r\n\r\n"
            "   105 Meier, Hans (Dr.) [Hamburg]\r\n"
            "   107 Zweiter, Platz\r\n"
            "   120 Weber,\r\n"
            "\r\n  Mobil\r\n\r\n"
            "   155 Meier, Hans (Dr., Mobil)\r\n"
            "   172 , Eva (Mobil)\r\n"
            "\r\n  Telefax\r\n\r\n"
            "   205 Meier, Hans (Dr., Fax) [Hamburg]\r\n"
            "\r\n"
            "  Erste\r\nZweite\r\n"
            "   Fuss drei\r\n");
  ASSERT_EQ(shell().geoeffnet.size(), 1);
  EXPECT_EQ(shell().geoeffnet[0], QUrl::fromLocalFile(listeDatei_));
  EXPECT_TRUE(dialoge().requests().isEmpty());
}

// A negative margin counts as none; a memory place beyond 999 + TelOffset lengthens the list.
TEST_F(TkAnlageTest, NegativeMarginAndPlacesBeyondTheListsEnd) {
  einstellungen("LinkerRand=-2\r\n[Speicher]\r\nTelOffset=-800\r\n");
  const Exportergebnis e =
      TkAnlageExportieren({zeileAus({{1, u"Ohne"_s}, {2, u"Platz"_s}, {9, u"S"_s}, {7, u"1"_s}, {8, u"2"_s}})}, ini_);
  EXPECT_EQ(e.stand, Exportstand::Geschrieben);
  EXPECT_EQ(dateiLesen(exportDatei_), "KOPF\r\nKW 120;1;Ohne, Platz\r\nKW 220;2;Ohne, Platz (Fax)\r\nENDE\r\n");
  EXPECT_EQ(dateiLesen(listeDatei_),
            "HAUS-KURZWAHLLISTE vom 10.12.2026\r\n"
            "\r\nTelefax\r\n\r\n\r\nMobil\r\n\r\n"  // FaxOffset and MobOffset read as 0
            " 120 Ohne, Platz\r\n"
            " 220 Ohne, Platz (Fax)\r\n"
            "\r\nErste\r\nZweite\r\n Fuss drei\r\n");
}

TEST_F(TkAnlageTest, MissingFileKeysOpenAddressFileAndTargetsItMayNotWriteAreRefused) {
  const QStringList zeilen = {zeileAus({{1, u"Meier"_s}, {9, u"S1"_s}, {7, u"1"_s}})};
  const QString fehlt = u"In der Datei »"_s + ini_ + u"« fehlt der Eintrag "_s;
  einstellungen({}, false, true);
  Exportergebnis e = TkAnlageExportieren(zeilen, ini_);
  EXPECT_EQ(e.stand, Exportstand::Abgewiesen);
  EXPECT_EQ(e.meldung, fehlt + u"[Export] Datei."_s);
  einstellungen({}, true, false);
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).meldung, fehlt + u"[InfoText] Datei."_s);
  EXPECT_FALSE(QFile::exists(exportDatei_));
  EXPECT_FALSE(QFile::exists(listeDatei_));

  einstellungen({});
  AktuelleDatei = listeDatei_;
  dateiSchreiben(listeDatei_, "..Adressen\r\n");
  e = TkAnlageExportieren(zeilen, ini_);
  EXPECT_EQ(e.stand, Exportstand::Abgewiesen);
  EXPECT_EQ(e.meldung, u"»"_s + listeDatei_ +
                           u"« ist die geöffnete Adressdatei und kann nicht als Exportdatei verwendet werden."_s);
  EXPECT_FALSE(QFile::exists(exportDatei_));
  EXPECT_EQ(dateiLesen(listeDatei_), "..Adressen\r\n");

  // A target this user may not replace is refused naming the ini, its entry, the file and the reason, before
  // anything is asked; neither file is written.
  AktuelleDatei.clear();
  const QString gesperrt = tempPfad(u"gesperrt"_s);
  const QString alteListe = listeDatei_, alterExport = exportDatei_;
  struct Fall {
    const char* was;
    QString exportDatei, listeDatei;
    const char* eintrag;
    QString datei, grund;
  };
  const Fall faelle[] = {
      {"a list in a folder that may not be changed", alterExport, gesperrt + u"/liste.txt"_s, "[InfoText] Datei",
       gesperrt + u"/liste.txt"_s, u"Sie haben keine Schreibrechte für den Ordner »"_s + gesperrt + u"«."_s},
      {"an export file that may not be changed", gesperrt + u"/tk.txt"_s, alteListe, "[Export] Datei",
       gesperrt + u"/tk.txt"_s, u"Sie haben keine Schreibrechte für den Ordner »"_s + gesperrt + u"«."_s},
      {"a list file without write rights", alterExport, tempPfad(u"aus/nurlesen.txt"_s), "[InfoText] Datei",
       tempPfad(u"aus/nurlesen.txt"_s),
       u"Sie haben keine Schreibrechte für die Datei »"_s + tempPfad(u"aus/nurlesen.txt"_s) + u"«."_s},
  };
  dateiSchreiben(gesperrt + u"/liste.txt"_s, "alt");
  dateiSchreiben(gesperrt + u"/tk.txt"_s, "alt");
  sperren(gesperrt);
  dateiSchreiben(tempPfad(u"aus/nurlesen.txt"_s), "alt");
  QFile::setPermissions(tempPfad(u"aus/nurlesen.txt"_s), QFileDevice::ReadOwner);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    QFile::remove(alterExport);
    QFile::remove(alteListe);
    dialoge().clear();
    exportDatei_ = f.exportDatei;
    listeDatei_ = f.listeDatei;
    einstellungen({});
    e = TkAnlageExportieren(zeilen, ini_);
    EXPECT_EQ(e.stand, Exportstand::Abgewiesen);
    EXPECT_EQ(e.meldung, u"In der Datei »"_s + ini_ + u"«, Eintrag "_s + QString::fromLatin1(f.eintrag) +
                             u": Die Datei »"_s + f.datei + u"« kann nicht geschrieben werden. "_s + f.grund);
    EXPECT_EQ(e.titel, u"Export des Tk-Anlagen-Kurzwahlspeichers"_s);
    EXPECT_TRUE(dialoge().requests().isEmpty());
    EXPECT_FALSE(QFile::exists(alterExport));
    EXPECT_FALSE(QFile::exists(alteListe));
    EXPECT_EQ(dateiLesen(f.datei), "alt");
    EXPECT_TRUE(shell().geoeffnet.isEmpty());
  }
}

// The names in the ini are read as typed names: a relative one lies in the program folder, beside the ini, not in
// the folder the program was started from; one the check of typed names refuses (a character names may not hold,
// a folder that is missing for a file to be written) is refused naming the ini and its entry, and nothing is
// written.
TEST_F(TkAnlageTest, RelativeNamesLieInTheProgramFolderAndPassTheCheckOfTypedNames) {
  const QString o = programmOrdner(), start = tempPfad(u"start"_s);
  QDir().mkpath(start);
  struct Startordner {
    QString vorher = QDir::currentPath();
    explicit Startordner(const QString& ordner) { QDir::setCurrent(ordner); }
    ~Startordner() { QDir::setCurrent(vorher); }
  } startordner(start);
  const QStringList zeilen = {zeileAus({{1, u"Meier"_s}, {9, u"S12"_s}, {7, u"040 12"_s}})};
  const auto ini = [&](const QByteArray& exportDatei, const QByteArray& include, const QByteArray& liste) {
    dateiSchreiben(ini_, "[Allgemein]\r\nTk-Anlage=Haus\r\n[Export]\r\nDatei=" + exportDatei +
                             "\r\nDateiInclude=" + include +
                             "\r\nTextKopf=KOPF\r\nDatensatz=KW {Speicher};{Nummer}\r\nTextFuss=ENDE\r\n"
                             "[InfoText]\r\nDatei=" +
                             liste + "\r\n");
  };
  dateiSchreiben(o + u"/Tk-Include.txt"_s, "AUS DEM PROGRAMMORDNER\r\n");
  dateiSchreiben(start + u"/Tk-Include.txt"_s, "AUS DEM STARTORDNER\r\n");
  QDir().mkpath(o + u"/tk"_s);
  ini("tk\\Export.txt", "Tk-Include.txt", "Liste.txt");
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Geschrieben);
  EXPECT_EQ(dateiLesen(o + u"/tk/Export.txt"_s), "KOPF\r\nKW 112;0108804012\r\nAUS DEM PROGRAMMORDNER\r\nENDE\r\n");
  EXPECT_TRUE(dateiLesen(o + u"/Liste.txt"_s).contains("HAUS-KURZWAHLLISTE"));
  ASSERT_EQ(shell().geoeffnet.size(), 1);
  EXPECT_EQ(shell().geoeffnet[0], QUrl::fromLocalFile(o + u"/Liste.txt"_s));
  EXPECT_EQ(QDir(start).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"Tk-Include.txt"_s});

  // The open address file named relatively is refused as well.
  AktuelleDatei = dateiSchreiben(o + u"/kunden.dat"_s, "..Adressen\r\n");
  ini("Export2.txt", "", "kunden.dat");
  Exportergebnis e = TkAnlageExportieren(zeilen, ini_);
  EXPECT_EQ(e.stand, Exportstand::Abgewiesen);
  EXPECT_EQ(e.meldung, u"»"_s + AktuelleDatei +
                           u"« ist die geöffnete Adressdatei und kann nicht als Exportdatei verwendet werden."_s);
  AktuelleDatei.clear();

  struct Fall {
    const char* was;
    QByteArray exportDatei, include, liste;
    QString meldung;
  };
  const Fall faelle[] = {
      {"a character names may not hold", "Export|2.txt", "", "Liste2.txt",
       u"In der Datei »"_s + ini_ +
           u"«, Eintrag [Export] Datei: »Export|2.txt« ist kein gültiger Name: Die Zeichen * ? \" < > | und "
           u"Steuerzeichen dürfen in Datei- und Ordnernamen nicht vorkommen."_s},
      {"a list in a folder that is missing", "Export2.txt", "", "fehlt/Liste2.txt",
       u"In der Datei »"_s + ini_ + u"«, Eintrag [InfoText] Datei: Der Ordner »"_s + o +
           u"/fehlt« ist nicht vorhanden: »fehlt/Liste2.txt« kann dort nicht angelegt werden."_s},
      {"an include file with a character names may not hold", "Export2.txt", "Tk*.txt", "Liste2.txt",
       u"In der Datei »"_s + ini_ +
           u"«, Eintrag [Export] DateiInclude: »Tk*.txt« ist kein gültiger Name: Die Zeichen * ? \" < > | und "
           u"Steuerzeichen dürfen in Datei- und Ordnernamen nicht vorkommen."_s},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    ini(f.exportDatei, f.include, f.liste);
    e = TkAnlageExportieren(zeilen, ini_);
    EXPECT_EQ(e.stand, Exportstand::Abgewiesen);
    EXPECT_EQ(e.meldung, f.meldung);
    EXPECT_EQ(e.titel, u"Export des Tk-Anlagen-Kurzwahlspeichers"_s);
    EXPECT_FALSE(QFile::exists(o + u"/Export2.txt"_s));
    EXPECT_FALSE(QFile::exists(o + u"/Liste2.txt"_s));
  }
  EXPECT_TRUE(dialoge().requests().isEmpty());
}

// An ini in the program folder that a colleague may have written (a shared folder) names the files the
// export would write and read, and asks, "Nein" first: "Nein" writes nothing, and the include file is
// read only after "Ja". The user's or root's ini that nobody else may write asks nothing.
TEST_F(TkAnlageTest, AnIniOthersMayHaveWrittenAsksBeforeItWritesOrReads) {
  const QStringList zeilen = {zeileAus({{1, u"Meier"_s}, {9, u"S12"_s}, {7, u"040 12"_s}})};
  const QString include = tempPfad(u"include.txt"_s);
  dateiSchreiben(include, "GEHEIM\r\n");
  einstellungen({});
  dateiSchreiben(exportDatei_, "alt");
  const QString frage = u"Die Datei »"_s + ini_ +
                        u"« gehört einem anderen Benutzer oder darf von anderen Benutzern geändert werden.\r\n\r\n"
                        u"Der Export schreibt in die Dateien »"_s +
                        exportDatei_ + u"« und »"_s + listeDatei_ + u"« und übernimmt den Inhalt der Datei »"_s +
                        include + u"«.\r\n\r\nSoll trotzdem exportiert werden?"_s;
  struct Fall {
    const char* was;
    uid_t besitzer;
    mode_t modus;
  };
  for (const Fall& f : {Fall{"a colleague's", 12345, 0644}, Fall{"writable by the group", 0, 0664},
                        Fall{"writable by all", ::geteuid(), 0666}}) {
    SCOPED_TRACE(f.was);
    if (!Zuteilen(ini_, f.besitzer, f.besitzer, f.modus)) GTEST_SKIP() << "the ini cannot be given away here";
    dialoge().clear();
    dialoge().answer(vb::vbNo);
    EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Abgebrochen);
    ASSERT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(dialoge().requests()[0].text, frage);
    EXPECT_EQ(dialoge().requests()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    EXPECT_EQ(dialoge().requests()[0].title, u"Export des Tk-Anlagen-Kurzwahlspeichers"_s);
    EXPECT_EQ(dateiLesen(exportDatei_), "alt");
    EXPECT_FALSE(QFile::exists(listeDatei_));
    EXPECT_TRUE(shell().geoeffnet.isEmpty());
  }

  // "Ja": the include file as it stands after the answer.
  dialoge().clear();
  dialoge().answer(vb::vbYes);
  dialoge().onRequest = [&](const ScriptedDialogs::Request&) { dateiSchreiben(include, "NACH DER FRAGE\r\n"); };
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Geschrieben);
  EXPECT_TRUE(dateiLesen(exportDatei_).contains("NACH DER FRAGE"));
  EXPECT_FALSE(dateiLesen(exportDatei_).contains("GEHEIM"));

  // Another file put under the include file's name while the question waits is not what is read: the file that
  // was asked about is.
  const QString anders = dateiSchreiben(tempPfad(u"anders.txt"_s), "UNTERGESCHOBEN\r\n");
  dialoge().clear();
  dialoge().answer(vb::vbYes);
  dialoge().onRequest = [&](const ScriptedDialogs::Request&) {
    ASSERT_EQ(::rename(QFile::encodeName(anders).constData(), QFile::encodeName(include).constData()), 0);
  };
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Geschrieben);
  EXPECT_EQ(dateiLesen(include), "UNTERGESCHOBEN\r\n");
  EXPECT_TRUE(dateiLesen(exportDatei_).contains("NACH DER FRAGE"));
  EXPECT_FALSE(dateiLesen(exportDatei_).contains("UNTERGESCHOBEN"));

  dialoge().onRequest = nullptr;
  dialoge().clear();
  for (const uid_t besitzer : {uid_t{0}, ::geteuid()}) {
    ASSERT_TRUE(Zuteilen(ini_, besitzer, besitzer, 0644));
    QFile::remove(listeDatei_);
    EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Geschrieben);
    EXPECT_TRUE(QFile::exists(listeDatei_));
  }
  EXPECT_TRUE(dialoge().requests().isEmpty());
}

// A program folder that a group shares, with the user's ini there naming an include file and a list beside it.
// A colleague's link at the include file (to a private file of the user's) is no file: nothing of it reaches the
// export; his link at the list (to the user's .profile) is replaced itself, never written through. An ini or
// include file there that is not root's asks first (a colleague may have renamed a file of the user's to its
// name), naming where the files really lie, not the names of the user's own links.
TEST_F(TkAnlageTest, InASharedFolderNoLinkOfAColleaguesIsFollowedAndTheQuestionNamesTheRealFiles) {
  const QString o = programmOrdner(), home = tempPfad(u"home"_s);
  const KollegenOrdner geteilt(o);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString geheim = dateiSchreiben(home + u"/geheim.txt"_s, "GEHEIM\r\n");
  const QString profil = dateiSchreiben(home + u"/.profile"_s, "PATH=/usr/bin\n");
  const QString exportDatei = o + u"/TkExport.txt"_s, include = o + u"/TkInclude.txt"_s, liste = o + u"/TkListe.txt"_s;
  dateiSchreiben(ini_, "[Allgemein]\r\nTk-Anlage=Haus\r\n[Export]\r\nDatei=" + exportDatei.toUtf8() +
                           "\r\nDateiInclude=" + include.toUtf8() +
                           "\r\nTextKopf=KOPF\r\nDatensatz=KW {Speicher};{Nummer};{Name}\r\nTextFuss=ENDE\r\n"
                           "[InfoText]\r\nDatei=" +
                           liste.toUtf8() + "\r\n");
  ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, include));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(profil, liste));
  const QStringList zeilen = {zeileAus({{1, u"Meier"_s}, {9, u"S12"_s}, {7, u"040 12"_s}})};

  // Root's ini: no question; the include file is none.
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Geschrieben);
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_EQ(dateiLesen(exportDatei), "KOPF\r\nKW 112;0108804012;Meier,\r\nENDE\r\n");
  EXPECT_FALSE(QFileInfo(liste).isSymLink());
  EXPECT_TRUE(dateiLesen(liste).contains("HAUS-KURZWAHLLISTE"));
  EXPECT_EQ(dateiLesen(profil), "PATH=/usr/bin\n");
  EXPECT_EQ(dateiLesen(geheim), "GEHEIM\r\n");

  // A private file of the user's own as the include file there (a colleague may have renamed it to that name):
  // asked, saying that only the user may read it; "Nein" writes nothing.
  ASSERT_TRUE(QFile::remove(include));
  ASSERT_TRUE(Zuteilen(dateiSchreiben(include, "EIGEN\r\n"), Testbenutzer::kErster, Testbenutzer::kErster, 0600));
  dialoge().answer(vb::vbNo);
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Abgebrochen);
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].text, privatFrage(include, exportDatei));
  EXPECT_EQ(dateiLesen(exportDatei), "KOPF\r\nKW 112;0108804012;Meier,\r\nENDE\r\n");

  // The ini the user's own too; the list and the include file the user's own links to his files elsewhere.
  ASSERT_TRUE(Zuteilen(ini_, Testbenutzer::kErster, Testbenutzer::kErster, 0644));
  for (const QString& p : {include, liste}) ASSERT_TRUE(QFile::remove(p));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(home + u"/liste.txt"_s, liste, Testbenutzer::kErster));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(home + u"/include.txt"_s, include, Testbenutzer::kErster));
  dialoge().clear();
  dialoge().answer(vb::vbNo);
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Abgebrochen);
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].text,
            u"Die Datei »"_s + ini_ +
                u"« gehört einem anderen Benutzer oder darf von anderen Benutzern geändert werden.\r\n\r\n"
                u"Der Export schreibt in die Dateien »"_s +
                exportDatei + u"« und »"_s + home + u"/liste.txt« und übernimmt den Inhalt der Datei »"_s + home +
                u"/include.txt«.\r\n\r\nSoll trotzdem exportiert werden?"_s);
}

// An include file that only the user may read goes into an export that others may read only after a question that
// says so, "Nein" the default; into a private export, or from a file the group may read, without one.
TEST_F(TkAnlageTest, AnIncludeOnlyTheUserMayReadGoesIntoAnExportOthersMayReadOnlyAfterAQuestion) {
  const QStringList zeilen = {zeileAus({{1, u"Meier"_s}, {9, u"S12"_s}, {7, u"040 12"_s}})};
  const QString include = dateiSchreiben(tempPfad(u"include.txt"_s), "GEHEIM\r\n");
  einstellungen({});
  ASSERT_TRUE(QFile::setPermissions(ini_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
  const auto rechte = [](const QString& pfad, mode_t modus) {
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), modus), 0);
  };
  rechte(include, 0600);
  rechte(dateiSchreiben(exportDatei_, "alt"), 0644);
  dialoge().answer(vb::vbNo);
  EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Abgebrochen);
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].text, privatFrage(include, exportDatei_));
  EXPECT_EQ(dialoge().requests()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
  EXPECT_EQ(dateiLesen(exportDatei_), "alt");
  EXPECT_FALSE(QFile::exists(listeDatei_));

  for (const auto& [exportModus, includeModus] : {std::pair{0600, 0600}, std::pair{0644, 0640}}) {
    SCOPED_TRACE(exportModus);
    dialoge().clear();
    rechte(exportDatei_, exportModus);
    rechte(include, includeModus);
    EXPECT_EQ(TkAnlageExportieren(zeilen, ini_).stand, Exportstand::Geschrieben);
    EXPECT_TRUE(dialoge().requests().isEmpty());
    EXPECT_TRUE(dateiLesen(exportDatei_).contains("GEHEIM"));
  }
}
