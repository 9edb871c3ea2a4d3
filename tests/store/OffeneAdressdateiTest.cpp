// The open address file's own steps without a window: reading or creating the file, what a load keeps of
// it, and the save with its permission check, backup copy, header and note of the encoding.
#include "common/Ini.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Laufzeitfehler.h"
#include "store/DateiEinstellung.h"
#include "store/Datensatz.h"
#include "store/OffeneAdressdatei.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Oeffnungswache.h"
#include "support/kern/Speichergrenze.h"
#include "support/kern/TestUmgebung.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>

namespace {

const QByteArray kLeereZeile = QByteArray(23, '\t') + "\r\n";

class OffeneAdressdateiTest : public KartulonTest {
 protected:
  QString ordner() const { return programmOrdner() + QStringLiteral("/daten"); }
  QString ini() const { return programmOrdner() + QStringLiteral("/Kartulon.Ini"); }
  void SetUp() override {
    KartulonTest::SetUp();
    QDir().mkpath(ordner());
  }
  void TearDown() override {
    Dateirechte::ohneVorrecht(false);
    QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    KartulonTest::TearDown();
  }
  // An address file of a few hundred records, its lines and its second name (the save rewrites it in place).
  QStringList alteZeilen() const {
    QStringList zeilen;
    for (int i = 0; i < 300; ++i) zeilen << QStringLiteral("Meier %1\tHauptstr. %1\t%2\t").arg(i).arg(10000 + i);
    return zeilen;
  }
  QByteArray alteBytes() const {
    return "..Privat\r\n" + alteZeilen().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
  }
  QString mitZweitname(const QString& pfad) const {
    const QString zweit = ordner() + QStringLiteral("/zweitname.dat");
    EXPECT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(zweit).constData()), 0);
    return zweit;
  }
  Speicherauftrag auftrag(const QString& pfad, const QStringList& zeilen) const {
    Speicherauftrag a;
    a.pfad = pfad;
    a.name = QFileInfo(pfad).fileName();
    a.kopf = QStringLiteral("Privat");
    a.standardBeschreibung = QStringLiteral("Kunden");
    a.zeilen = zeilen;
    a.iniDatei = ini();
    a.abschnitt = QFileInfo(pfad).fileName();
    return a;
  }
};

TEST_F(OffeneAdressdateiTest, ReadingTakesTheFileCreatesAMissingOneAndNeverCreatesOverAnother) {
  const QString vorhanden = dateiSchreiben(ordner() + QStringLiteral("/kunden.dat"), "..A\r\nx\t\r\n");
  const QString fehlt = ordner() + QStringLiteral("/neu.dat");
  const QString ordnerName = ordner() + QStringLiteral("/ordner.dat");
  QDir().mkpath(ordnerName);
  const QString unterDatei = vorhanden + QStringLiteral("/kunden.dat");  // its parent is a file
  struct Fall {
    const char* name;
    QString pfad;
    QByteArray bytes;
    bool fehler;
    bool ordner;
    QByteArray danach;  // the file on disk afterwards ("-" for none)
  };
  const Fall faelle[] = {
      {"an existing file", vorhanden, "..A\r\nx\t\r\n", false, false, "..A\r\nx\t\r\n"},
      {"a missing file is created with one empty record", fehlt, kLeereZeile, false, false, kLeereZeile},
      {"a folder of that name", ordnerName, "", true, true, "-"},
      {"a path whose folder is a file", unterDatei, "", true, false, "-"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(f.pfad);
    EXPECT_EQ(lesung.fehler != 0, f.fehler) << lesung.fehler;
    EXPECT_EQ(lesung.ordner, f.ordner);
    // The load takes the bytes read (none after an error).
    OffeneAdressdatei datei;
    EXPECT_EQ(lesung.art.groesse(), f.bytes.size());
    EXPECT_EQ(datei.zerlegen(lesung, QStringLiteral("Kunden"), std::nullopt),
              AdressdateiZerlegen(f.bytes, QStringLiteral("Kunden")));
    if (f.danach == "-")
      EXPECT_FALSE(QFileInfo(f.pfad).isFile());
    else
      EXPECT_EQ(dateiLesen(f.pfad), f.danach);
  }
  EXPECT_TRUE(QDir(ordnerName).isEmpty());
}

TEST_F(OffeneAdressdateiTest, ALoadKeepsHowTheFileWasWrittenAndWhetherItWasReadWhole) {
  QByteArray voll = "..Viele\r\n";
  for (int i = 0; i <= kMaxDatensaetze; ++i) voll += "x\t" + QByteArray::number(i) + "\t\r\n";
  struct Fall {
    const char* name;
    QByteArray bytes;
    Codec::Kodierung kodierung;
    bool mitBom;
    bool unvollstaendig;
  };
  const Fall faelle[] = {
      {"Windows-1252", "..A\r\nK\xF6ln\t\r\n", Codec::Kodierung::Windows1252, false, false},
      {"UTF-8", "..A\r\nK\xC3\xB6ln\t\r\n", Codec::Kodierung::Utf8, false, false},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF..A\r\nK\xC3\xB6ln\t\r\n", Codec::Kodierung::Utf8, true, false},
      {"more records than the table holds", voll, Codec::Kodierung::Windows1252, false, true},
      {"a NUL byte", QByteArray("..A\r\nx\0y\t\r\n", 11), Codec::Kodierung::Windows1252, false, true},
  };
  OffeneAdressdatei datei;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // What the previous file left goes first, as before every load.
    datei.zuruecksetzen();
    EXPECT_EQ(datei.kodierung, Codec::Kodierung::Windows1252);
    EXPECT_FALSE(datei.mitBom);
    EXPECT_FALSE(datei.unvollstaendig);
    const AdressdateiInhalt inhalt = datei.zerlegen(f.bytes, QStringLiteral("Kunden"), std::nullopt);
    EXPECT_EQ(datei.kodierung, f.kodierung);
    EXPECT_EQ(datei.mitBom, f.mitBom);
    EXPECT_EQ(datei.unvollstaendig, f.unvollstaendig);
    EXPECT_EQ(inhalt.kodierung, f.kodierung);
  }
}

// The file on disk is read in pieces: a CR LF, a UTF-8 sequence and a byte-order mark split between two
// of them, and bytes that decide the encoding or make the file no text far from its start, load as the
// same bytes at once.
TEST_F(OffeneAdressdateiTest, AFileReadInPiecesLoadsAsItsBytesAtOnce) {
  QByteArray fuellung;
  for (int i = 0; fuellung.size() < 600 * 1024; ++i)
    fuellung += "Meier\tHauptstr. " + QByteArray::number(i % 1000 + 1000) + "\t12345\tBerlin\t\r\n";
  // The filler with einschub put in so that its byte at mitte lies at every power of two from 4 KB to
  // 512 KB, where the end of a piece read falls whatever its size.
  auto ueberGrenzen = [&](const QByteArray& einschub, qsizetype mitte) {
    QByteArray bytes;
    for (qsizetype grenze = 4096; grenze <= 512 * 1024; grenze *= 2) {
      bytes += fuellung.mid(bytes.size(), grenze - mitte - bytes.size());
      bytes += einschub;
    }
    return bytes + fuellung.left(5000);
  };
  struct Fall {
    const char* name;
    QByteArray bytes;
  };
  const Fall faelle[] = {
      {"CR LF across the pieces' end", ueberGrenzen("\r\n", 1)},
      {"CR, then LF as the next line", ueberGrenzen("\r\r\n", 1)},
      {"LF, then CR", ueberGrenzen("\n\r", 1)},
      {"a UTF-8 sequence across it", ueberGrenzen("\xC3\xBC\t\r\n", 1)},
      {"a 4-byte sequence across it", ueberGrenzen("\xF0\x9F\x98\x80\t\r\n", 2)},
      {"with a byte-order mark", "\xEF\xBB\xBF" + ueberGrenzen("\xE2\x82\xAC", 1)},
      {"Windows-1252 past the first piece", ueberGrenzen("\x80\xFC", 1)},
      {"a NUL byte at the end", fuellung + QByteArray(1, '\0')},
      {"a line longer than a piece", "..A\r\n" + QByteArray(600 * 1024, 'y') + "\t\r\nz\t"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/stuecke.dat"), f.bytes);
    for (const auto bekannt : {std::optional<Codec::Kodierung>(), std::optional(Codec::Kodierung::Windows1252),
                               std::optional(Codec::Kodierung::Utf8)}) {
      QStringList gemeldet, erwartetGemeldet;
      AdressdateiMeldungen m;
      m.beschreibungGesetzt = [&](const QString& b) { gemeldet << b; };
      m.datensatzGelesen = [&](int n) { gemeldet << QString::number(n); };
      AdressdateiMeldungen e;
      e.beschreibungGesetzt = [&](const QString& b) { erwartetGemeldet << b; };
      e.datensatzGelesen = [&](int n) { erwartetGemeldet << QString::number(n); };
      OffeneAdressdatei datei;
      AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
      ASSERT_EQ(lesung.fehler, 0);
      const AdressdateiInhalt inhalt = datei.zerlegen(lesung, QStringLiteral("Kunden"), bekannt, m);
      const AdressdateiInhalt erwartet = AdressdateiZerlegen(f.bytes, QStringLiteral("Kunden"), e, bekannt);
      EXPECT_EQ(lesung.fehler, 0);
      EXPECT_TRUE(inhalt == erwartet);
      EXPECT_EQ(inhalt.datensaetze.size(), erwartet.datensaetze.size());
      EXPECT_EQ(gemeldet, erwartetGemeldet);
      EXPECT_EQ(datei.kodierung, erwartet.kodierung);
      EXPECT_EQ(datei.mitBom, erwartet.mitBom);
      EXPECT_EQ(datei.unvollstaendig, erwartet.keinText || erwartet.abgeschnitten);
    }
  }
}

// Between the two readings another program may write the file in place: bytes appended are not part of
// this load, and a file cut short loads what is left but is worked on read-only, so that no keystroke
// saves a part over the whole.
TEST_F(OffeneAdressdateiTest, AFileChangedBetweenTheTwoReadingsIsNeverSavedAsAPart) {
  const QByteArray bytes = "..A\r\nMeier\tBerlin\t\r\nSchulz\tKiel\t\r\nKrause\tUlm\t\r\n";
  struct Fall {
    const char* name;
    qint64 danachGroesse;  // the file's size after the first reading
    QByteArray geladen;    // the bytes the load shows
    bool unvollstaendig;
  };
  const Fall faelle[] = {
      {"unchanged", bytes.size(), bytes, false},
      {"grown", bytes.size() + 12, bytes, false},
      {"cut short", 24, bytes.left(24), true},
      {"emptied", 0, QByteArray(), true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/geaendert.dat"), bytes);
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
    ASSERT_EQ(lesung.fehler, 0);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    if (f.danachGroesse > bytes.size()) {
      ASSERT_TRUE(datei.seek(bytes.size()));
      datei.write(QByteArray(f.danachGroesse - bytes.size(), 'z'));
    } else {
      ASSERT_TRUE(datei.resize(f.danachGroesse));
    }
    datei.close();
    OffeneAdressdatei offen;
    const AdressdateiInhalt inhalt = offen.zerlegen(lesung, QStringLiteral("Kunden"), std::nullopt);
    EXPECT_EQ(lesung.fehler, 0);
    EXPECT_EQ(inhalt.datensaetze, AdressdateiZerlegen(f.geladen, QStringLiteral("Kunden")).datensaetze);
    EXPECT_EQ(offen.unvollstaendig, f.unvollstaendig);
  }
}

TEST_F(OffeneAdressdateiTest, ASaveWritesHeaderAndRecordsAndLeavesNoBackup) {
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/kunden.dat"), "..Alt\r\nalt\t\r\n");
  const QString satz = zeileAus({{1, "Meier"}, {23, "1"}});
  struct Fall {
    const char* name;
    QString kopf;
    QByteArray erwarteteKopfzeile;
  };
  const Fall faelle[] = {
      {"the description", QStringLiteral("Privat"), "..Privat"},
      {"a header that already begins with ..", QStringLiteral("..Firma"), "..Firma"},
      {"^t becomes a TAB", QStringLiteral("Name^tVorname"), "..Name\tVorname"},
      {"no text: the base name", QString(), "..Kunden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    OffeneAdressdatei datei;
    Speicherauftrag a = auftrag(pfad, {satz});
    a.kopf = f.kopf;
    const Speicherergebnis ergebnis = datei.speichern(a);
    EXPECT_TRUE(ergebnis.gespeichert);
    EXPECT_EQ(ergebnis.nummer, 0);
    EXPECT_TRUE(datei.speicherFehler.isEmpty());
    EXPECT_EQ(dateiLesen(pfad), f.erwarteteKopfzeile + "\r\n" + satz.toLatin1() + "\r\n");
    EXPECT_FALSE(QFile::exists(ordner() + QStringLiteral("/kunden.BAK")));
    // A plain Windows-1252 file reads back as such: nothing is noted.
    EXPECT_EQ(IniLesen(ini(), QStringLiteral("kunden.dat"), QStringLiteral("Zeichensatz"), QString()), QString());
  }
}

// A colleague who exchanges the user's data folder with his own between her load and her save, or renames it
// away, gets nothing of hers: the save writes into the folder the file was loaded from or nowhere, and says why.
TEST_F(OffeneAdressdateiTest, ASaveWritesOnlyIntoTheFolderTheFileWasLoadedFrom) {
  const QString daten = programmOrdner() + QStringLiteral("/Daten");
  const QString seine = programmOrdner() + QStringLiteral("/BDaten");
  QDir().mkpath(daten);
  QDir().mkpath(seine);
  const QString pfad = dateiSchreiben(daten + QStringLiteral("/kunden.dat"), "..Alt\r\nalt\t\r\n");
  const auto tauschen = [&] {
    ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(daten).constData(), AT_FDCWD,
                          QFile::encodeName(seine).constData(), RENAME_EXCHANGE),
              0);
  };
  OffeneAdressdatei datei;
  AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
  datei.zerlegen(lesung, QStringLiteral("Kunden"), {});

  tauschen();
  Speicherergebnis ergebnis = datei.speichern(auftrag(pfad, {QStringLiteral("neu\t")}));
  EXPECT_FALSE(ergebnis.gespeichert);
  EXPECT_NE(ergebnis.nummer, 0);
  EXPECT_TRUE(ergebnis.grund.contains(QString::fromUtf16(u"»") + daten + QString::fromUtf16(u"«")))
      << qPrintable(ergebnis.grund);
  EXPECT_TRUE(ergebnis.grund.contains(QStringLiteral("nichts gespeichert"))) << qPrintable(ergebnis.grund);
  EXPECT_EQ(QDir(daten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  EXPECT_EQ(dateiLesen(seine + QStringLiteral("/kunden.dat")), "..Alt\r\nalt\t\r\n");

  // Renamed away, and another folder under the name in another case, which the path finds: no way around it.
  ASSERT_TRUE(QDir().rename(daten, programmOrdner() + QStringLiteral("/Leer")));
  const QString gross = programmOrdner() + QStringLiteral("/DATEN");
  QDir().mkpath(gross);
  ergebnis = datei.speichern(auftrag(gross + QStringLiteral("/kunden.dat"), {QStringLiteral("neu\t")}));
  EXPECT_FALSE(ergebnis.gespeichert);
  EXPECT_EQ(QDir(gross).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  QDir(gross).removeRecursively();
  ASSERT_TRUE(QDir().rename(programmOrdner() + QStringLiteral("/Leer"), daten));

  // Renamed away, with nothing under its name: nothing is made there either.
  ASSERT_TRUE(QDir().rename(daten, programmOrdner() + QStringLiteral("/Leer")));
  ergebnis = datei.speichern(auftrag(pfad, {QStringLiteral("neu\t")}));
  EXPECT_FALSE(ergebnis.gespeichert);
  EXPECT_FALSE(QFileInfo::exists(daten));
  ASSERT_TRUE(QDir().rename(programmOrdner() + QStringLiteral("/Leer"), daten));

  // The folder back under its name: the save goes on as ever.
  tauschen();
  ergebnis = datei.speichern(auftrag(pfad, {QStringLiteral("neu\t")}));
  EXPECT_TRUE(ergebnis.gespeichert) << qPrintable(ergebnis.grund);
  EXPECT_EQ(dateiLesen(pfad), "..Privat\r\nneu\t\r\n");
  EXPECT_EQ(QDir(seine).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A colleague who swaps the folders while the save looks at the file (its content read, as its time changed) wins
// nothing: the save writes into the folder it walked before the look, never where the path leads afterwards.
TEST_F(OffeneAdressdateiTest, AFolderSwappedWhileTheSaveLooksAtTheFileGetsNothingOfIt) {
  const QString daten = programmOrdner() + QStringLiteral("/Daten");
  const QString seine = programmOrdner() + QStringLiteral("/BDaten");
  const QByteArray seinInhalt = "..Seins\r\nseins\t\r\n";
  const QString pfad = dateiSchreiben(daten + QStringLiteral("/kunden.dat"), "..Alt\r\nalt\t\r\n");
  dateiSchreiben(seine + QStringLiteral("/kunden.dat"), seinInhalt);
  OffeneAdressdatei datei;
  AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
  datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
  // The same bytes under another time: the save reads them to tell.
  const timespec zeiten[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0), 0);
  bool getauscht = false;
  Oeffnungswache wache(pfad, ::getpid(), [&](const QString&) {
    getauscht = ::renameat2(AT_FDCWD, QFile::encodeName(daten).constData(), AT_FDCWD,
                            QFile::encodeName(seine).constData(), RENAME_EXCHANGE) == 0;
    return false;
  });
  if (!wache.ok() || !wache.haelt()) GTEST_SKIP() << "the save cannot be held in its open here (no fanotify)";
  const Speicherergebnis ergebnis = datei.speichern(auftrag(pfad, {QStringLiteral("neu\t")}));
  ASSERT_TRUE(getauscht) << "the save never opened the file";
  EXPECT_TRUE(ergebnis.gespeichert) << qPrintable(ergebnis.grund);
  // The folder loaded from is under the other name now; the colleague's under the path.
  EXPECT_EQ(dateiLesen(seine + QStringLiteral("/kunden.dat")), "..Privat\r\nneu\t\r\n");
  EXPECT_EQ(dateiLesen(daten + QStringLiteral("/kunden.dat")), seinInhalt);
  EXPECT_EQ(QDir(daten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("kunden.dat")});
}

// The encoding is noted only where the bytes alone would be read with another one.
TEST_F(OffeneAdressdateiTest, TheEncodingIsNotedWhereTheBytesWouldTellAnother) {
  const QString pfad = ordner() + QStringLiteral("/kunden.dat");
  struct Fall {
    const char* name;
    Codec::Kodierung kodierung;
    QString satz;
    QString vorher;  // the note before the save
    QString danach;
  };
  const Fall faelle[] = {
      {"UTF-8 with an umlaut", Codec::Kodierung::Utf8, QString::fromUtf8("K\xC3\xB6ln\t"), "", ""},
      {"UTF-8 without one any more", Codec::Kodierung::Utf8, QStringLiteral("Koeln\t"), "", "UTF-8"},
      {"Windows-1252 with an umlaut", Codec::Kodierung::Windows1252, QString::fromUtf8("K\xC3\xB6ln\t"), "", ""},
      {"Windows-1252 that reads as UTF-8", Codec::Kodierung::Windows1252, QString::fromUtf8("K\xC3\x83\xC2\xB6ln\t"),
       "", "Windows-1252"},
      {"a note that still holds stays", Codec::Kodierung::Utf8, QStringLiteral("Koeln\t"), "UTF-8", "UTF-8"},
      {"a wrong note is mended", Codec::Kodierung::Utf8, QStringLiteral("Koeln\t"), "Windows-1252", "UTF-8"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QFile::remove(ini());
    if (!f.vorher.isEmpty()) IniSchreiben(ini(), QStringLiteral("kunden.dat"), QStringLiteral("Zeichensatz"), f.vorher);
    OffeneAdressdatei datei;
    datei.kodierung = f.kodierung;
    ASSERT_TRUE(datei.speichern(auftrag(pfad, {f.satz})).gespeichert);
    EXPECT_EQ(IniLesen(ini(), QStringLiteral("kunden.dat"), QStringLiteral("Zeichensatz"), QString()), f.danach);
    // The file reads back as it was written.
    const AdressdateiInhalt inhalt =
        AdressdateiZerlegen(dateiLesen(pfad), QStringLiteral("Kunden"), {}, GespeicherteKodierung(f.danach));
    EXPECT_EQ(inhalt.datensaetze, QStringList{f.satz});
  }
}

TEST_F(OffeneAdressdateiTest, ASaveThatCannotReplaceTheFileLeavesItAndSaysWhy) {
  const QByteArray alt = "..Alt\r\nalt\t\r\n";
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/kunden.dat"), alt);
  enum class Art { OrdnerOhneSchreibrecht, OrdnerIstDatei };
  const std::pair<Art, const char*> faelle[] = {{Art::OrdnerOhneSchreibrecht, "a folder without write access"},
                                                {Art::OrdnerIstDatei, "the folder replaced by a file"}};
  for (const auto& [art, name] : faelle) {
    SCOPED_TRACE(name);
    QString ziel = pfad;
    if (art == Art::OrdnerOhneSchreibrecht) {
      Dateirechte::ohneVorrecht(true);
      ASSERT_TRUE(QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::ExeOwner));
    } else {
      ziel = dateiSchreiben(tempPfad(QStringLiteral("datei")), "x") + QStringLiteral("/kunden.dat");
    }
    OffeneAdressdatei datei;
    bool gefragt = false;
    Speicherauftrag a = auftrag(ziel, {QStringLiteral("neu\t")});
    a.name = QStringLiteral("Kunden.dat");
    a.ohneSicherungWeiter = [&] { return gefragt = true; };
    const Speicherergebnis ergebnis = datei.speichern(a);
    Dateirechte::ohneVorrecht(false);
    QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(ergebnis.gespeichert);
    EXPECT_NE(ergebnis.nummer, 0);
    EXPECT_FALSE(ergebnis.grund.isEmpty());
    EXPECT_FALSE(gefragt);  // the same cause is not reported twice, for the backup copy and for the file
    EXPECT_EQ(datei.speicherFehler,
              QString::fromUtf8("Die Adressdatei »Kunden.dat« konnte nicht gespeichert werden.\r\n") + ergebnis.grund);
    EXPECT_EQ(dateiLesen(pfad), alt);
    EXPECT_EQ(QDir(ordner()).entryList(QDir::Files), QStringList{QStringLiteral("kunden.dat")});
  }
}

// A file named *.BAK would be its own backup copy: the caller decides whether the save goes on without one.
TEST_F(OffeneAdressdateiTest, WithoutABackupCopyTheCallerDecides) {
  const QByteArray alt = "..Alt\r\nalt\t\r\n";
  struct Fall {
    const char* name;
    int frage;  // 0: no question, 1: go on, 2: stop
    bool gespeichert;
  };
  const Fall faelle[] = {
      {"no question: on without one", 0, true}, {"the caller goes on", 1, true}, {"the caller stops", 2, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/kunden.BAK"), alt);
    OffeneAdressdatei datei;
    datei.speicherFehler = QStringLiteral("vom letzten Mal");
    int gefragt = 0;
    Speicherauftrag a = auftrag(pfad, {QStringLiteral("neu\t")});
    if (f.frage != 0) a.ohneSicherungWeiter = [&, weiter = f.frage == 1] { return ++gefragt, weiter; };
    const Speicherergebnis ergebnis = datei.speichern(a);
    EXPECT_EQ(gefragt, f.frage != 0 ? 1 : 0);
    EXPECT_EQ(ergebnis.gespeichert, f.gespeichert);
    EXPECT_EQ(ergebnis.nummer, 0);
    EXPECT_EQ(ergebnis.grund, QString());
    EXPECT_EQ(dateiLesen(pfad), f.gespeichert ? QByteArray("..Privat\r\nneu\t\r\n") : alt);
    EXPECT_EQ(
        datei.speicherFehler,
        f.gespeichert ? QString() : QString::fromUtf8("Die Adressdatei »kunden.BAK« konnte nicht gespeichert werden."));
  }
}

// Files of many pieces: the bytes are those of the file built whole, in both encodings, and the note of
// the encoding looks at every piece (a byte that decides it may stand in the last one).
TEST_F(OffeneAdressdateiTest, AFileOfManyPiecesIsWrittenWholeAndItsEncodingNotedAsBefore) {
  const QString pfad = ordner() + QStringLiteral("/kunden.dat");
  // 1.2 MB: several pieces.
  QStringList ascii;
  for (int i = 0; i < 6000; ++i)
    ascii << QStringLiteral("Nachname %1\tVorname\tStrasse %1\t%2\t").arg(i).arg(QString(150, u'x'));
  QStringList amEndeUmlaut = ascii, amEndeUngueltig;
  amEndeUmlaut.last() += QString::fromUtf8("K\xC3\xB6ln\t");
  // Windows-1252 bytes that read as UTF-8 ("Ã¶" is C3 B6) in every piece but the last.
  for (const QString& z : ascii) amEndeUngueltig << z + QString::fromUtf8("\xC3\x83\xC2\xB6");
  amEndeUngueltig.last() += QString::fromUtf8("\xC3\xB6");
  struct Fall {
    const char* name;
    Codec::Kodierung kodierung;
    bool mitBom;
    QStringList saetze;
    QString danach;  // the note after the save
  };
  const Fall faelle[] = {
      {"Windows-1252, plain ASCII", Codec::Kodierung::Windows1252, false, ascii, ""},
      {"Windows-1252 that reads as UTF-8 up to its last piece", Codec::Kodierung::Windows1252, false, amEndeUngueltig,
       ""},
      {"UTF-8 whose only umlaut is in the last piece", Codec::Kodierung::Utf8, false, amEndeUmlaut, ""},
      {"UTF-8 without an umlaut", Codec::Kodierung::Utf8, false, ascii, "UTF-8"},
      {"UTF-8 with a byte-order mark", Codec::Kodierung::Utf8, true, ascii, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QFile::remove(ini());
    OffeneAdressdatei datei;
    datei.kodierung = f.kodierung;
    datei.mitBom = f.mitBom;
    ASSERT_TRUE(datei.speichern(auftrag(pfad, f.saetze)).gespeichert);
    const QByteArray bytes = dateiLesen(pfad);
    ASSERT_GT(bytes.size(), 1000000);
    EXPECT_TRUE(bytes == AdressdateiBauen(QStringLiteral("..Privat"), f.saetze, f.kodierung, f.mitBom));
    EXPECT_EQ(IniLesen(ini(), QStringLiteral("kunden.dat"), QStringLiteral("Zeichensatz"), QString()), f.danach);
    const AdressdateiInhalt inhalt =
        AdressdateiZerlegen(bytes, QStringLiteral("Kunden"), {}, GespeicherteKodierung(f.danach));
    EXPECT_TRUE(inhalt.datensaetze == f.saetze);
  }
}

// A write that fails in a later piece (here at the file size limit) leaves the old file and reports what
// the file written at once reports.
TEST_F(OffeneAdressdateiTest, AWriteThatFailsInALaterPieceLeavesTheOldFile) {
  const QByteArray alt = "..Alt\r\nalt\t\r\n";
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/kunden.dat"), alt);
  QStringList saetze;
  for (int i = 0; i < 4000; ++i) saetze << QStringLiteral("Nachname %1\t").arg(i) + QString(200, u'x');
  rlimit altesLimit{};
  getrlimit(RLIMIT_FSIZE, &altesLimit);
  auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit neu = altesLimit;
  neu.rlim_cur = 600000;  // within the third piece
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
  int systemFehler = 0;
  const int aufEinmal = DateiSicherSchreiben(pfad, AdressdateiBauen(QStringLiteral("..Privat"), saetze), &systemFehler);
  OffeneAdressdatei datei;
  const Speicherergebnis ergebnis = datei.speichern(auftrag(pfad, saetze));
  setrlimit(RLIMIT_FSIZE, &altesLimit);
  std::signal(SIGXFSZ, altesSignal);
  EXPECT_NE(aufEinmal, 0);
  EXPECT_FALSE(ergebnis.gespeichert);
  EXPECT_EQ(ergebnis.nummer, aufEinmal);
  EXPECT_EQ(ergebnis.grund, Dateirechte::systemGrund(systemFehler));
  EXPECT_FALSE(ergebnis.grund.isEmpty());
  EXPECT_EQ(dateiLesen(pfad), alt);
  QStringList reste = QDir(ordner()).entryList(QDir::Files);
  reste.removeAll(QStringLiteral("kunden.BAK"));
  EXPECT_EQ(reste, QStringList{QStringLiteral("kunden.dat")});
}

// A file that another program changed since the load (or the last save here) is written over only when
// the caller says so, and that program's version stays under a name of its own with the date and time,
// which the question names; without a caller to ask the save goes on and keeps it as well. No later save
// removes it, here or in a later run. A version of the same size whose modification time was set back (as
// `cp -p` or `rsync -t` leave it) is a change too. A file that is gone, unchanged, or saved here last asks
// nothing, and neither does a new inode or a new time over the bytes that were loaded.
TEST_F(OffeneAdressdateiTest, AFileAnotherProgramChangedIsWrittenOverOnlyWhenTheCallerSaysSo) {
  const QByteArray geladen = "..Privat\r\nalt\t\r\n";
  const QByteArray fremd = "..Fremd\r\nvon einem anderen Programm\t\r\n";
  const QByteArray gleichLang = "..Privat\r\nALT\t\r\n";
  const QByteArray neu = "..Privat\r\nneu\t\r\n";
  enum class Aenderung { Keine, Umbenannt, ImOrt, ZeitZurueck, Geloescht, NurInode, NurZeit };
  enum Antwort { NiemandDa, Ja, Nein };
  struct Fall {
    const char* name;
    Aenderung aenderung;
    Antwort antwort;
    bool gefragt;
    bool geschrieben;
  };
  const Fall faelle[] = {
      {"unchanged", Aenderung::Keine, Nein, false, true},
      {"replaced by a rename, Ja", Aenderung::Umbenannt, Ja, true, true},
      {"replaced by a rename, Nein", Aenderung::Umbenannt, Nein, true, false},
      {"rewritten in place, Ja", Aenderung::ImOrt, Ja, true, true},
      {"rewritten in place, Nein", Aenderung::ImOrt, Nein, true, false},
      {"rewritten in place, nobody to ask", Aenderung::ImOrt, NiemandDa, false, true},
      {"the same size with the time set back, Ja", Aenderung::ZeitZurueck, Ja, true, true},
      {"the same size with the time set back, Nein", Aenderung::ZeitZurueck, Nein, true, false},
      {"deleted", Aenderung::Geloescht, Nein, false, true},
      {"a new inode with the old size and time", Aenderung::NurInode, Nein, false, true},
      {"a new time over the same bytes", Aenderung::NurZeit, Nein, false, true},
  };
  const QString pfad = ordner() + QStringLiteral("/kunden.dat");
  const QString sicherung = ordner() + QStringLiteral("/kunden.BAK");
  const QString neben = ordner() + QStringLiteral("/neben.tmp");
  const QRegularExpression behaltenForm(QStringLiteral("^kunden_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.BAK$"));
  auto behalteneStaende = [&] { return QDir(ordner()).entryList({QStringLiteral("kunden_*")}, QDir::Files); };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const QString& alt : behalteneStaende()) QFile::remove(ordner() + u'/' + alt);
    dateiSchreiben(pfad, geladen);
    OffeneAdressdatei datei;
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
    datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
    ASSERT_FALSE(datei.vonAussenGeaendert(pfad));
    struct stat vorher {};
    ::stat(QFile::encodeName(pfad).constData(), &vorher);
    QByteArray anderer = fremd;
    switch (f.aenderung) {
      case Aenderung::Keine:
        break;
      case Aenderung::Umbenannt:
        dateiSchreiben(neben, fremd);
        ASSERT_EQ(::rename(QFile::encodeName(neben).constData(), QFile::encodeName(pfad).constData()), 0);
        break;
      case Aenderung::ImOrt: {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::ReadWrite));
        d.write(fremd);
        d.resize(fremd.size());
        break;
      }
      case Aenderung::ZeitZurueck: {
        anderer = gleichLang;
        dateiSchreiben(pfad, gleichLang);
        const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0), 0);
        break;
      }
      case Aenderung::Geloescht:
        QFile::remove(pfad);
        break;
      case Aenderung::NurInode: {
        dateiSchreiben(neben, geladen);
        const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(neben).constData(), zeiten, 0), 0);
        ASSERT_EQ(::rename(QFile::encodeName(neben).constData(), QFile::encodeName(pfad).constData()), 0);
        break;
      }
      case Aenderung::NurZeit: {
        const timespec zeiten[2] = {{vorher.st_mtim.tv_sec + 100, 0}, {vorher.st_mtim.tv_sec + 100, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0), 0);
        break;
      }
    }
    const bool geaendert =
        f.aenderung == Aenderung::Umbenannt || f.aenderung == Aenderung::ImOrt || f.aenderung == Aenderung::ZeitZurueck;
    EXPECT_EQ(datei.vonAussenGeaendert(pfad), geaendert);
    int gefragt = 0;
    QString genannt;
    Speicherauftrag a = auftrag(pfad, {QStringLiteral("neu\t")});
    if (f.antwort != NiemandDa)
      a.geaendertUeberschreiben = [&, ja = f.antwort == Ja](const QString& behalten) {
        genannt = behalten;
        return ++gefragt, ja;
      };
    const Speicherergebnis ergebnis = datei.speichern(a);
    EXPECT_EQ(gefragt, f.gefragt ? 1 : 0);
    EXPECT_EQ(ergebnis.gespeichert, f.geschrieben);
    EXPECT_EQ(ergebnis.nummer, 0);
    EXPECT_EQ(dateiLesen(pfad), f.geschrieben ? neu : anderer);
    // The other version stays under the name the question gave; the backup copy of the save goes.
    EXPECT_FALSE(QFileInfo::exists(sicherung));
    const QStringList behalten = behalteneStaende();
    if (geaendert && f.geschrieben) {
      ASSERT_EQ(behalten.size(), 1) << behalten.join(u' ').toStdString();
      EXPECT_TRUE(behaltenForm.match(behalten[0]).hasMatch()) << behalten[0].toStdString();
      if (f.gefragt) {
        EXPECT_EQ(genannt, behalten[0]);
      }
      EXPECT_EQ(dateiLesen(ordner() + u'/' + behalten[0]), anderer);
    } else {
      EXPECT_TRUE(behalten.isEmpty()) << behalten.join(u' ').toStdString();
    }
    EXPECT_EQ(
        datei.speicherFehler,
        f.geschrieben ? QString() : QString::fromUtf8("Die Adressdatei »kunden.dat« konnte nicht gespeichert werden."));

    // The next save asks again only while the other version is still what is on disk; the kept version
    // outlives every later save, of this run and of the next.
    gefragt = 0;
    a.geaendertUeberschreiben = [&](const QString&) { return ++gefragt, true; };
    a.zeilen = {QStringLiteral("noch neuer\t")};
    EXPECT_TRUE(datei.speichern(a).gespeichert);
    EXPECT_EQ(gefragt, f.geschrieben ? 0 : 1);
    EXPECT_EQ(dateiLesen(pfad), QByteArray("..Privat\r\nnoch neuer\t\r\n"));
    EXPECT_TRUE(datei.speichern(a).gespeichert);
    EXPECT_EQ(gefragt, f.geschrieben ? 0 : 1);
    OffeneAdressdatei spaeter;
    AdressdateiLesung wieder = OffeneAdressdatei::lesen(pfad);
    spaeter.zerlegen(wieder, QStringLiteral("Kunden"), {});
    a.zeilen = {QStringLiteral("im naechsten Lauf\t")};
    EXPECT_TRUE(spaeter.speichern(a).gespeichert);
    const QStringList danach = behalteneStaende();
    EXPECT_EQ(danach.size(), geaendert ? 1 : 0);
    for (const QString& b : danach) EXPECT_EQ(dateiLesen(ordner() + u'/' + b), anderer);
    EXPECT_FALSE(QFileInfo::exists(sicherung));
  }
}

// A network share's client may serve the size and times from its cache: another machine's version behind
// the attributes as loaded is seen by its content, and a time that the client set later over the same
// bytes (an upload) asks nothing.
TEST_F(OffeneAdressdateiTest, OnAShareTheContentTellsWhetherAnotherProgramChangedTheFile) {
  const QByteArray geladen = "..Privat\r\nalt\t\r\n";
  const QString pfad = ordner() + QStringLiteral("/kunden.dat");
  struct Fall {
    const char* name;
    QByteArray aufDemServer;  // the file's bytes now
    bool spaetereZeit;        // the client shows a later time than at the load
    bool gefragt;
  };
  const Fall faelle[] = {
      {"another machine's version of the same size, the old attributes from the cache", "..Privat\r\nALT\t\r\n", false,
       true},
      {"another machine's longer version, the old attributes from the cache", "..Privat\r\nviel mehr\t\r\n", false,
       true},
      {"the same bytes, a later time from the client's upload", geladen, true, false},
      {"nothing changed", geladen, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dateiSchreiben(pfad, geladen);
    OffeneAdressdatei datei;
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
    datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
    Dateistand gezeigt = lesung.stand;
    if (f.spaetereZeit) gezeigt.sekunden += 20, gezeigt.geaendertSekunden += 20;
    datei.blick.stand = [&](const Ordnertor::Ort&) { return gezeigt; };
    datei.blick.zwischengespeichert = [](const Ordnertor::Ort&) { return true; };
    dateiSchreiben(pfad, f.aufDemServer);
    int gefragt = 0;
    Speicherauftrag a = auftrag(pfad, {QStringLiteral("neu\t")});
    a.geaendertUeberschreiben = [&](const QString&) { return ++gefragt, false; };
    datei.speichern(a);
    EXPECT_EQ(gefragt, f.gefragt ? 1 : 0);
    EXPECT_EQ(dateiLesen(pfad), f.gefragt ? f.aufDemServer : QByteArray("..Privat\r\nneu\t\r\n"));
  }
}

// The program's own steps never make the next save ask: its own save, and its own restore of the old bytes
// after a write in place that failed (here at the file size limit; the file has a second name).
TEST_F(OffeneAdressdateiTest, TheProgramsOwnRestoreAfterAFailedWriteAsksNothing) {
  const QByteArray alt = "..Alt\r\nalt\t\r\n";
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/kunden.dat"), alt);
  ASSERT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(ordner() + "/zweiter.dat").constData()), 0);
  // Loaded long ago: the restore's time is another one.
  const timespec frueher[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), frueher, 0), 0);
  OffeneAdressdatei datei;
  AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
  datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
  QStringList saetze;
  for (int i = 0; i < 4000; ++i) saetze << QStringLiteral("Nachname %1\t").arg(i) + QString(200, u'x');
  int gefragt = 0;
  Speicherauftrag a = auftrag(pfad, saetze);
  a.geaendertUeberschreiben = [&](const QString&) { return ++gefragt, false; };
  rlimit altesLimit{};
  getrlimit(RLIMIT_FSIZE, &altesLimit);
  auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit grenze = altesLimit;
  grenze.rlim_cur = 600000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
  const Speicherergebnis ergebnis = datei.speichern(a);
  setrlimit(RLIMIT_FSIZE, &altesLimit);
  std::signal(SIGXFSZ, altesSignal);
  ASSERT_FALSE(ergebnis.gespeichert);
  ASSERT_EQ(dateiLesen(pfad), alt);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
  ASSERT_NE(st.st_mtim.tv_sec, frueher[1].tv_sec) << "the restore left the time as it was";
  EXPECT_TRUE(datei.speichern(a).gespeichert);
  EXPECT_EQ(gefragt, 0);
  EXPECT_EQ(dateiLesen(pfad).size(), AdressdateiBauen(QStringLiteral("..Privat"), saetze).size());
  // And its own save, made as a rename or in place, asks nothing the time after.
  a.zeilen = {QStringLiteral("kurz\t")};
  EXPECT_TRUE(datei.speichern(a).gespeichert);
  EXPECT_TRUE(datei.speichern(a).gespeichert);
  EXPECT_EQ(gefragt, 0);
}

// The shared folder: a member of the group saves the owner's address file. It stays the owner's, in its
// group and mode, and the owner can still read and write it. Where another program deleted it after the
// load, the colleague's save makes it again in the group and with the group's rights it had.
TEST_F(OffeneAdressdateiTest, AColleaguesSaveLeavesTheFileToItsOwner) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const QString geteilt = tempPfad("geteilt");
  ASSERT_TRUE(GeteilterOrdner(geteilt));
  const QString pfad = geteilt + "/kunden.dat";
  for (const bool geloescht : {false, true}) {
    SCOPED_TRACE(geloescht ? "deleted after the load" : "there");
    dateiSchreiben(pfad, "..Privat\r\nalt\t\r\n");
    ASSERT_TRUE(Zuteilen(pfad, kErster, kGruppe, 0660));
    Speicherergebnis ergebnis;
    {
      AlsBenutzer kollege(kZweiter, true);
      ASSERT_TRUE(kollege.ok());
      OffeneAdressdatei datei;
      AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
      datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
      if (geloescht) {
        ASSERT_TRUE(QFile::remove(pfad));
      }
      ergebnis = datei.speichern(auftrag(pfad, {QStringLiteral("neu\t")}));
    }
    EXPECT_TRUE(ergebnis.gespeichert) << ergebnis.grund.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, geloescht ? kZweiter : kErster);
    EXPECT_EQ(st.st_gid, kGruppe);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(dateiLesen(pfad), QByteArray("..Privat\r\nneu\t\r\n"));
    EXPECT_EQ(QDir(geteilt).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kunden.dat")});
    // The owner of the folder reaches the file as its owner, or as a member of its group.
    AlsBenutzer besitzer(kErster, geloescht);
    EXPECT_EQ(::access(QFile::encodeName(pfad).constData(), R_OK | W_OK), 0);
  }
}

// A save in place killed while it wrote leaves a mixture of the old and the new bytes. The next open puts
// the old bytes back into the file (the same file: its second name sees them), says so, and reads them whole;
// the old backup copy is still there. The same for an open that adds the file's records or imports them.
TEST_F(OffeneAdressdateiTest, AnOpenAfterASaveKilledInPlaceReadsTheOldStateWhole) {
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/kunden.dat"), alteBytes());
  const QString zweit = mitZweitname(pfad);
  const QString sicherung = dateiSchreiben(ordner() + QStringLiteral("/kunden.BAK"), "eine alte Sicherung");
  struct stat vorher {};
  ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &vorher), 0);
  for (const bool ganzLesen : {false, true}) {
    SCOPED_TRACE(ganzLesen ? "read at once" : "loaded");
    ASSERT_TRUE(ImOrtAbgebrochen(pfad, "..Privat\r\n" + QByteArray(700, 'X'), sicherung));
    ASSERT_NE(dateiLesen(pfad), alteBytes());
    if (ganzLesen) {
      const Adressdateibytes gelesen = AdressdateiBytesLesen(pfad);
      EXPECT_EQ(gelesen.fehler, 0);
      EXPECT_EQ(gelesen.bytes, alteBytes());
      EXPECT_EQ(gelesen.journal.art, Journalfund::Art::eingespielt);
    } else {
      OffeneAdressdatei datei;
      AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
      const AdressdateiInhalt inhalt = datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
      EXPECT_EQ(inhalt.datensaetze, alteZeilen());
      EXPECT_FALSE(datei.unvollstaendig);
      EXPECT_EQ(lesung.journal.art, Journalfund::Art::eingespielt);
      EXPECT_EQ(JournalMeldung(lesung.journal, QStringLiteral("kunden.dat")),
                QString::fromUtf8("Das letzte Speichern der Adressdatei »kunden.dat« wurde unterbrochen. Der "
                                  "vorherige Stand wurde wiederhergestellt."));
    }
    EXPECT_EQ(dateiLesen(pfad), alteBytes());
    EXPECT_EQ(dateiLesen(zweit), alteBytes());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    EXPECT_EQ(st.st_ino, vorher.st_ino);
    EXPECT_EQ(dateiLesen(sicherung), "eine alte Sicherung");
    EXPECT_EQ(
        QDir(ordner()).entryList(QDir::Files),
        (QStringList{QStringLiteral("kunden.BAK"), QStringLiteral("kunden.dat"), QStringLiteral("zweitname.dat")}));
  }
  // Nothing left to put back: the next open says nothing.
  EXPECT_EQ(OffeneAdressdatei::lesen(pfad).journal.art, Journalfund::Art::keiner);
}

// While the journal of a killed save stands, a save writes nothing (in place or by a rename, which would
// leave the journal to undo it later) and says why; the journal keeps the old state for the next open.
// A journal that no writer holds any more is put back before the save compares and writes (its own restore
// that a full share would not sync, a colleague's killed save): the edits are saved without opening the file
// anew. A journal a writer still holds keeps every save off the file; a cut one is kept aside and named.
TEST_F(OffeneAdressdateiTest, ASavePutsBackAJournalNoWriterHoldsAndWritesOnlyThen) {
  const QStringList neu = {QStringLiteral("neu\t")};
  const QByteArray neueBytes = "..Privat\r\nneu\t\r\n";
  for (const bool imOrt : {true, false}) {
    SCOPED_TRACE(imOrt ? "in place" : "by a rename");
    const QString pfad =
        dateiSchreiben(ordner() + (imOrt ? QStringLiteral("/a.dat") : QStringLiteral("/b.dat")), alteBytes());
    const QString zweit = mitZweitname(pfad);
    ASSERT_TRUE(ImOrtAbgebrochen(pfad, "..Privat\r\n" + QByteArray(700, 'X')));
    const QByteArray gemischt = dateiLesen(pfad);
    ASSERT_NE(gemischt, alteBytes());
    if (imOrt) {
      // A writer still at work: nothing is written, and the message names the journal.
      QFile gehalten(pfad);
      ASSERT_TRUE(gehalten.open(QIODevice::ReadOnly));
      ASSERT_EQ(::flock(gehalten.handle(), LOCK_EX), 0);
      OffeneAdressdatei datei;
      const Speicherergebnis ergebnis = datei.speichern(auftrag(pfad, neu));
      EXPECT_FALSE(ergebnis.gespeichert);
      EXPECT_TRUE(ergebnis.grund.contains(QString::fromUtf8("»") + pfad + QStringLiteral("-journal")))
          << ergebnis.grund.toStdString();
      EXPECT_EQ(dateiLesen(pfad), gemischt);
    }
    if (!imOrt) QFile::remove(zweit);
    OffeneAdressdatei datei;
    const Speicherergebnis ergebnis = datei.speichern(auftrag(pfad, neu));
    EXPECT_TRUE(ergebnis.gespeichert) << ergebnis.grund.toStdString();
    EXPECT_EQ(ergebnis.journal.art, Journalfund::Art::eingespielt);
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral("-journal")));
    EXPECT_EQ(dateiLesen(pfad), neueBytes);
    if (imOrt) QFile::remove(zweit);
  }
  // A cut journal is not used: kept aside under a name the message gives, and the save goes on.
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/c.dat"), alteBytes());
  dateiSchreiben(pfad + QStringLiteral("-journal"), QByteArray(100, 'J'));
  OffeneAdressdatei datei;
  const Speicherergebnis ergebnis = datei.speichern(auftrag(pfad, neu));
  EXPECT_TRUE(ergebnis.gespeichert) << ergebnis.grund.toStdString();
  ASSERT_EQ(ergebnis.journal.art, Journalfund::Art::beiseite);
  EXPECT_EQ(dateiLesen(ergebnis.journal.journal), QByteArray(100, 'J'));
  EXPECT_TRUE(JournalMeldung(ergebnis.journal, QStringLiteral("c.dat")).contains(ergebnis.journal.journal));
  EXPECT_EQ(dateiLesen(pfad), neueBytes);
}

// A colleague who may read the file but not write it sees the old state from the journal, read-only, and
// leaves file and journal for the next user who may write it; that one's open puts the old bytes back.
TEST_F(OffeneAdressdateiTest, WithoutWriteAccessTheOldStateIsReadFromTheJournalAndTheFileWaits) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  ASSERT_EQ(::chmod(QFile::encodeName(tempPfad("")).constData(), 0755), 0);
  const QString geteilt = tempPfad("geteilt");
  ASSERT_TRUE(QDir().mkpath(geteilt));
  ASSERT_TRUE(Zuteilen(geteilt, kErster, kGruppe, 0775));
  const QString pfad = dateiSchreiben(geteilt + "/kunden.dat", alteBytes());
  ASSERT_TRUE(Zuteilen(pfad, kErster, kGruppe, 0640));
  ASSERT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(geteilt + "/zweit.dat").constData()), 0);
  ASSERT_TRUE(ImOrtAbgebrochen(pfad, "..Privat\r\n" + QByteArray(700, 'X')));
  const QByteArray gemischt = dateiLesen(pfad);
  {
    AlsBenutzer kollege(kZweiter, true);
    ASSERT_TRUE(kollege.ok());
    OffeneAdressdatei datei;
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
    EXPECT_EQ(lesung.fehler, 0);
    const AdressdateiInhalt inhalt = datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
    EXPECT_EQ(inhalt.datensaetze, alteZeilen());
    EXPECT_TRUE(datei.unvollstaendig);  // worked on read-only
    EXPECT_EQ(lesung.journal.art, Journalfund::Art::nurLesen);
    // It says what happened: the old state is read from the journal, not put back.
    const QString meldung = JournalMeldung(lesung.journal, QStringLiteral("kunden.dat"));
    EXPECT_TRUE(
        meldung.startsWith(QString::fromUtf8("Das letzte Speichern der Adressdatei »kunden.dat« wurde "
                                             "unterbrochen. Ihr vorheriger Stand steht im Journal")))
        << qPrintable(meldung);
    EXPECT_FALSE(meldung.contains(QStringLiteral("wiederhergestellt"))) << qPrintable(meldung);
  }
  EXPECT_EQ(dateiLesen(pfad), gemischt);
  {
    AlsBenutzer besitzer(kErster, true);
    ASSERT_TRUE(besitzer.ok());
    EXPECT_EQ(OffeneAdressdatei::lesen(pfad).journal.art, Journalfund::Art::eingespielt);
  }
  EXPECT_EQ(dateiLesen(pfad), alteBytes());
  EXPECT_EQ(QDir(geteilt).entryList(QDir::Files),
            (QStringList{QStringLiteral("kunden.dat"), QStringLiteral("zweit.dat")}));
}

// A colleague's file of twenty gigabytes (sparse: it takes no disk), of holes only, after a few records, or after
// a line far longer than a record: the load reads no further than the line that is too long, takes the records
// before it, and the file is no address file (worked on read-only); the merge's reading takes none of it and says
// why. Both within a little memory, and the file stays as it is.
TEST_F(OffeneAdressdateiTest, AHugeFileIsReadOnlyAsFarAsALoadNeedsWithinLittleMemory) {
  const QString pfad = ordner() + QStringLiteral("/riesig.dat");
  constexpr qint64 kGroesse = 20LL * 1024 * 1024 * 1024;
  struct Fall {
    const char* name;
    QByteArray anfang;
    QStringList datensaetze;
  };
  const Fall faelle[] = {
      {"holes only", {}, {}},
      {"two records, then holes", "..Riesig\r\nMeier\t\r\nWeber\t\r\n", {"Meier\t", "Weber\t"}},
      {"a record, then a line of a megabyte", "..Riesig\r\nMeier\t\r\n" + QByteArray(1 << 20, 'x'), {"Meier\t"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dateiSchreiben(pfad, f.anfang);
    ASSERT_TRUE(QFile::resize(pfad, kGroesse));
    auto laden = [&](OffeneAdressdatei& datei, AdressdateiLesung& lesung) {
      lesung = OffeneAdressdatei::lesen(pfad);
      return datei.zerlegen(lesung, QStringLiteral("Riesig"), {});
    };
    EXPECT_TRUE(mitWenigSpeicher(64 << 20, [&] {
      OffeneAdressdatei datei;
      AdressdateiLesung lesung;
      const AdressdateiInhalt inhalt = laden(datei, lesung);
      const Adressdateibytes bytes = AdressdateiBytesLesen(pfad);
      return lesung.fehler == 0 && inhalt.datensaetze == f.datensaetze && bytes.fehler != 0;
    }));
    OffeneAdressdatei datei;
    AdressdateiLesung lesung;
    const AdressdateiInhalt inhalt = laden(datei, lesung);
    EXPECT_EQ(lesung.fehler, 0);
    EXPECT_EQ(inhalt.datensaetze, f.datensaetze);
    EXPECT_TRUE(inhalt.keinText);
    EXPECT_FALSE(inhalt.abgeschnitten);
    EXPECT_TRUE(datei.unvollstaendig);
    const Adressdateibytes bytes = AdressdateiBytesLesen(pfad);
    EXPECT_EQ(bytes.fehler, vb::ErrDateiformat);
    EXPECT_EQ(bytes.systemFehler, EFBIG);
    EXPECT_TRUE(bytes.bytes.isEmpty());
    EXPECT_EQ(QFileInfo(pfad).size(), kGroesse);
    QFile gelesen(pfad);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.read(f.anfang.size() + 1), f.anfang + QByteArray(1, '\0'));
  }
  QFile::remove(pfad);
}

// The merge's reading stops where a load stops: past the record one too many the file is not read, and what it
// gives splits into the lines that the whole file's would begin with.
TEST_F(OffeneAdressdateiTest, TheMergesReadingStopsWhereALoadStops) {
  QByteArray datei = "..Viele\r\n";
  for (int i = 0; i < kMaxDatensaetze + 5; ++i) datei += "Neu;" + QByteArray::number(i) + "\r\n";
  const qsizetype bis = datei.indexOf("Neu;32000\r\n") + 11;
  const QString pfad = dateiSchreiben(ordner() + QStringLiteral("/viele.dat"), datei);
  const Adressdateibytes bytes = AdressdateiBytesLesen(pfad);
  EXPECT_EQ(bytes.fehler, 0);
  EXPECT_EQ(bytes.bytes, datei.first(bis));
}

// Another program's version is kept under a name with the date and time, which a colleague can foresee: where he
// took the next hundred such names first, random letters follow the time, the question names that file, and
// after Ja it holds the version; his files stay his. A name taken between the question and the write is never
// written over: the save stops, and its reason names the file that could not be made.
TEST_F(OffeneAdressdateiTest, AnotherProgramsVersionIsKeptUnderANameNobodyTookFirst) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const QString geteilt = tempPfad("geteilt");
  ASSERT_TRUE(GeteilterOrdner(geteilt));
  const QString pfad = geteilt + "/kunden.dat";
  const QString zeit = Clock::now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  QStringList seine;
  for (int n = 1; n <= 100; ++n)
    seine << QStringLiteral("kunden_") + zeit + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) +
                 QStringLiteral(".BAK");
  {
    AlsBenutzer kollege(kZweiter, true);
    ASSERT_TRUE(kollege.ok());
    for (const QString& name : seine) dateiSchreiben(geteilt + u'/' + name, "vom Kollegen");
  }
  const QRegularExpression zufallsName(QStringLiteral("^kunden_") + zeit + QStringLiteral("_[A-Za-z0-9]{6}\\.BAK$"));
  const QByteArray fremd = "..Fremd\r\nvon einem anderen Programm\t\r\n";
  for (const bool dazwischen : {false, true}) {
    SCOPED_TRACE(dazwischen ? "the name taken after the question" : "Ja");
    dateiSchreiben(pfad, "..Privat\r\nalt\t\r\n");
    OffeneAdressdatei datei;
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(pfad);
    datei.zerlegen(lesung, QStringLiteral("Kunden"), {});
    dateiSchreiben(pfad, fremd);
    QString genannt;
    Speicherauftrag a = auftrag(pfad, {QStringLiteral("neu\t")});
    a.geaendertUeberschreiben = [&](const QString& behalten) {
      genannt = behalten;
      if (dazwischen) {
        AlsBenutzer kollege(kZweiter, true);
        dateiSchreiben(geteilt + u'/' + behalten, "vom Kollegen");
      }
      return true;
    };
    const Speicherergebnis ergebnis = datei.speichern(a);
    EXPECT_TRUE(zufallsName.match(genannt).hasMatch()) << genannt.toStdString();
    for (const QString& name : seine) EXPECT_EQ(dateiLesen(geteilt + u'/' + name), "vom Kollegen");
    if (!dazwischen) {
      EXPECT_TRUE(ergebnis.gespeichert) << ergebnis.grund.toStdString();
      EXPECT_EQ(dateiLesen(geteilt + u'/' + genannt), fremd);
      EXPECT_EQ(dateiLesen(pfad), "..Privat\r\nneu\t\r\n");
    } else {
      EXPECT_FALSE(ergebnis.gespeichert);
      EXPECT_EQ(dateiLesen(geteilt + u'/' + genannt), "vom Kollegen");
      EXPECT_EQ(dateiLesen(pfad), fremd);
      EXPECT_EQ(ergebnis.grund, QString::fromUtf8("Der geänderte Stand der Adressdatei konnte nicht als »") + genannt +
                                    QString::fromUtf8("« gesichert werden. Unter diesem Namen steht inzwischen eine "
                                                      "andere Datei. Es wurde nichts überschrieben."));
    }
    EXPECT_EQ(QDir(geteilt).entryList({QStringLiteral("kunden_*")}, QDir::Files).size(), 101);
    for (const QString& name : QDir(geteilt).entryList({QStringLiteral("kunden_*")}, QDir::Files))
      if (!seine.contains(name)) QFile::remove(geteilt + u'/' + name);
  }
}

}  // namespace

// The message for a journal whose save may still run where the file's lock does not reach says what is known: on which
// computer (or by which process of this one) it is written, how long ago it was renewed, and from when on a start puts
// it back; never that its journal "is being renewed", which the start cannot know.
TEST_F(OffeneAdressdateiTest, TheMessageForASaveElsewhereSaysWhatIsKnown) {
  Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(14, 0, 0)));
  struct Fall {
    const char* name;
    bool hier;
    QString rechner;
    qint64 alter, rest;
    QStringList steht;
  };
  const Fall faelle[] = {
      {"another computer",
       false,
       QStringLiteral("buero-2"),
       12,
       588,
       {QString::fromUtf8("auf dem Rechner »buero-2« gespeichert, oder ihr Speichern dort wurde unterbrochen"),
        QStringLiteral("vor 12 Sekunden"), QStringLiteral("ab etwa 14:10 Uhr")}},
      {"a journal that names no computer",
       false,
       QString(),
       300,
       300,
       {QStringLiteral("einer älteren Version"), QStringLiteral("vor 5 Minuten"), QStringLiteral("ab etwa 14:05 Uhr")}},
      {"a process of this computer",
       true,
       QStringLiteral("buero-1"),
       3,
       597,
       {QStringLiteral("auf diesem Rechner gespeichert (Prozess 4711)"), QStringLiteral("vor 3 Sekunden"),
        QStringLiteral("Endet jenes Programm"), QStringLiteral("ab etwa 14:10 Uhr")}},
      {"an age that cannot be told",
       false,
       QStringLiteral("buero-2"),
       -1,
       -1,
       {QStringLiteral("lässt sich nicht feststellen")}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Journalfund fund;
    fund.art = Journalfund::Art::anderswo;
    fund.erneuert = true;
    fund.journal = QStringLiteral("/daten/kunden.dat-journal");
    fund.hier = f.hier;
    fund.prozess = f.hier ? 4711 : 0;
    fund.rechner = f.rechner;
    fund.alterS = f.alter;
    fund.restS = f.rest;
    const QString meldung = JournalMeldung(fund, QStringLiteral("kunden.dat"));
    for (const QString& teil : f.steht) {
      EXPECT_TRUE(meldung.contains(teil)) << qPrintable(meldung);
    }
    EXPECT_EQ(meldung.contains(QStringLiteral("ab etwa")), f.rest >= 0) << qPrintable(meldung);
    EXPECT_FALSE(meldung.contains(QStringLiteral("laufend erneuert"))) << qPrintable(meldung);
    EXPECT_TRUE(meldung.contains(fund.journal)) << qPrintable(meldung);
  }
}
