// The safe writer on a real network share (sshfs, tools/freigabe.sh): a file of one account rewritten in place
// by the other, who cannot give a new file to its owner. There a second name of a file has an inode number of its
// own, a rename cannot be told to keep a name that is there, there is no O_TMPFILE, and the locks of one mount do not
// reach the other.
#include "Anhalten.h"
#include "platform/datei/SicheresSchreiben.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Attrappen.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Freigabe.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/Warten.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

const QString kDatei = QStringLiteral("kunden.dat");

// Old and new bytes of different lengths.
QByteArray alteBytes() { return QByteArray("Alt\tAnna\r\n").repeated(3000); }
QByteArray neueBytes() { return QByteArray("Neu\tBernd und Anna\r\n").repeated(4000); }

// What the file holds, for a failure message.
std::string welche(const QByteArray& bytes) {
  if (bytes == alteBytes()) return "the old bytes";
  if (bytes == neueBytes()) return "the new bytes";
  return "a mixture of " + std::to_string(bytes.size()) + " bytes beginning \"" + bytes.left(20).toStdString() + "\"";
}

class SicheresSchreibenAufFreigabeTest : public FreigabeTest {
 protected:
  // The file as the account made it through its mount: the group's to write, as the program shares it.
  void dateiVon(const Freigabe::Konto& konto) {
    AlsKonto als(freigabe(), konto);
    ASSERT_EQ(DateiSicherSchreiben(freigabe().ueber(konto, kDatei), alteBytes()), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(freigabe().aufServer(kDatei)).constData(), &st), 0);
    ASSERT_EQ(st.st_uid, konto.uid) << "the server gave the file another owner";
    ASSERT_NE(st.st_mode & S_IWGRP, 0u) << "a file the program made on the share is not the group's to write (mode "
                                        << std::oct << (st.st_mode & 07777) << ")";
  }
};

// B saves A's file: it is rewritten in place behind its journal, which goes when the save is done. Neither
// account's next open finds a journal to put back: both read B's save.
TEST_F(SicheresSchreibenAufFreigabeTest, AColleaguesSaveInPlaceStaysSaved) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  ASSERT_NO_FATAL_FAILURE(dateiVon(a));
  {
    AlsKonto als(freigabe(), b);
    SichererSchreiber schreiber(freigabe().ueber(b, kDatei));
    ASSERT_TRUE(schreiber.imOrt()) << "B may not give a new file to A: the file must be rewritten where it stands";
    const QByteArray neu = neueBytes();
    ASSERT_TRUE(schreiber.schreiben(neu));
    ASSERT_EQ(schreiber.abschliessen(), 0);
  }
  EXPECT_EQ(freigabe().reste({kDatei}).join(u' ').toStdString(), "")
      << "the save reported done and left this beside the file";
  for (const Freigabe::Konto* konto : {&b, &a}) {
    SCOPED_TRACE(("the next open through the mount of " + konto->name).toStdString());
    AlsKonto als(freigabe(), *konto);
    const Journalfund fund = JournalEinspielen(freigabe().ueber(*konto, kDatei));
    EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::keiner))
        << "it found a journal: " << qPrintable(fund.journal);
    EXPECT_TRUE(freigabe().serverLesen(kDatei) == neueBytes())
        << "the file holds " << welche(freigabe().serverLesen(kDatei)) << " after B's finished save";
  }
}

// The journal's time on the server's own disk, in seconds, and set back that many seconds.
qint64 serverZeit(const QString& pfad) {
  struct stat st {};
  return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mtim.tv_sec : 0;
}
void zuruecksetzen(const QString& pfad, qint64 sekunden) { ASSERT_TRUE(DateiAltern(pfad, sekunden)); }

// A's save in place is at work, and no reservation keeps B off (A's lock does not reach B's mount): B's start leaves
// A's journal be and reads the old bytes from it, as A's save renews the journal's time on the server while it works
// (set back there by hand, it comes forward again). A's save ends as done, and B's next open reads it.
TEST_F(SicheresSchreibenAufFreigabeTest, AStartDuringASaveInPlaceLeavesItsJournalBe) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  ASSERT_NO_FATAL_FAILURE(dateiVon(b));
  journalzeiten().erneuernMs = 50;
  const QByteArray neu = neueBytes();
  const qsizetype haelfte = neu.size() / 2;
  const auto startVonB = [&] {
    AlsKonto kollege(freigabe(), b);
    return JournalEinspielen(freigabe().ueber(b, kDatei));
  };
  AlsKonto als(freigabe(), a);
  SichererSchreiber schreiber(freigabe().ueber(a, kDatei));
  ASSERT_TRUE(schreiber.imOrt()) << "A may not give a new file to B: the file must be rewritten where it stands";
  ASSERT_TRUE(schreiber.schreiben(QByteArrayView(neu).first(haelfte)));
  const QString journal = freigabe().aufServer(JournalName(kDatei));
  const QByteArray gemacht = freigabe().serverLesen(JournalName(kDatei));
  Journalfund fund = startVonB();
  EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::anderswo))
      << "B's start did not leave A's journal be";
  EXPECT_EQ(fund.laenge, alteBytes().size());
  EXPECT_TRUE(freigabe().serverLesen(JournalName(kDatei)) == gemacht) << "B's start changed A's journal";

  // Set back as if it stood still for a while, well inside the lease.
  ASSERT_NO_FATAL_FAILURE(zuruecksetzen(journal, 120));
  WartenBis([&] { return std::time(nullptr) - serverZeit(journal) <= 60; }, 60000, 20);
  EXPECT_LE(std::time(nullptr) - serverZeit(journal), 60) << "A's save did not renew its journal on the server";
  fund = startVonB();
  EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::anderswo))
      << "B's start after the renewal did not leave A's journal be";

  ASSERT_TRUE(schreiber.schreiben(QByteArrayView(neu).sliced(haelfte)));
  EXPECT_EQ(schreiber.abschliessen(), 0) << "A's save failed";
  EXPECT_TRUE(freigabe().serverLesen(kDatei) == neu) << "the file holds " << welche(freigabe().serverLesen(kDatei));
  fund = startVonB();
  EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::keiner));
  EXPECT_EQ(freigabe().reste({kDatei}).join(u' ').toStdString(), "");
}

// A's save killed half-way. On another computer: B's start leaves its journal be while it is young (a save at work
// would renew it), even unrenewed for nearly the whole lease, and puts it back once it stood unrenewed for the lease by
// the server's clock. On B's own computer, whose process table tells that A's process is gone: at once.
TEST_F(SicheresSchreibenAufFreigabeTest, AKilledSavesJournalIsPutBackAtOnceHereAndElsewhereAfterTheLease) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  for (const bool dort : {true, false}) {
    SCOPED_TRACE(dort ? "killed on another computer" : "killed on this computer");
    ASSERT_NO_FATAL_FAILURE(dateiVon(b));
    {
      AlsKonto als(freigabe(), a);
      ASSERT_TRUE(ImOrtAbgebrochen(freigabe().ueber(a, kDatei), "halb neu", {},
                                   dort ? std::optional<Rechner>(AndererRechner()) : std::nullopt));
    }
    const QByteArray gemischt = freigabe().serverLesen(kDatei);
    ASSERT_FALSE(gemischt == alteBytes());
    AlsKonto als(freigabe(), b);
    Journalfund fund = JournalEinspielen(freigabe().ueber(b, kDatei));
    if (dort) {
      EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::anderswo))
          << "B's start put back a journal of a moment ago";
      EXPECT_EQ(fund.rechner, AndererRechner().name);
      EXPECT_TRUE(freigabe().serverLesen(kDatei) == gemischt);
      ASSERT_NO_FATAL_FAILURE(zuruecksetzen(freigabe().aufServer(JournalName(kDatei)), journalzeiten().verwaistS - 5));
      fund = JournalEinspielen(freigabe().ueber(b, kDatei));
      EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::anderswo))
          << "B's start put back a journal unrenewed for less than the lease";
      ASSERT_NO_FATAL_FAILURE(zuruecksetzen(freigabe().aufServer(JournalName(kDatei)), journalzeiten().verwaistS + 5));
      fund = JournalEinspielen(freigabe().ueber(b, kDatei));
    }
    EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::eingespielt))
        << "B's start did not put back the journal";
    EXPECT_TRUE(freigabe().serverLesen(kDatei) == alteBytes())
        << "the file holds " << welche(freigabe().serverLesen(kDatei));
    EXPECT_EQ(freigabe().reste({kDatei}).join(u' ').toStdString(), "");
  }
}

// A's save in place, its whole process stopped right after a look at its journal (before a piece, before the cut)
// while B starts on another computer. Stopped for half a minute, B leaves the journal be and A's save ends whole;
// stopped past the lease, B puts the old bytes back and saves a longer file, and A, going on, writes nothing into it.
TEST_F(SicheresSchreibenAufFreigabeTest, AFrozenSaveIsNotOvertakenWithinTheLeaseAndWritesNothingAfterIt) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  const qint64 frist = journalzeiten().verwaistS;
  const QByteArray seins = QByteArray("Bernds Stand\r\n").repeated(30000);
  using Wann = AngehaltenerSchreiber::Wann;
  struct Fall {
    const char* name;
    Wann wann;
    qint64 stillstand;
    bool ueberholt;
  };
  const Fall faelle[] = {
      {"half a minute before a piece", Wann::vorStueck, 32, false},
      {"past the lease before a piece", Wann::vorStueck, frist + 5, true},
      {"past the lease before the cut", Wann::vorSchnitt, frist + 5, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_NO_FATAL_FAILURE(dateiVon(b));
    sysInfo().rechnerWerte = FesteSysInfo().rechnerWerte;
    std::unique_ptr<AngehaltenerSchreiber> schreiber;
    {
      AlsKonto als(freigabe(), a);
      schreiber = std::make_unique<AngehaltenerSchreiber>(freigabe().ueber(a, kDatei), neueBytes(), f.wann);
    }
    ASSERT_TRUE(schreiber->angehalten()) << schreiber->fehler().toStdString();
    const QByteArray halb = freigabe().serverLesen(kDatei);
    ASSERT_NO_FATAL_FAILURE(zuruecksetzen(freigabe().aufServer(JournalName(kDatei)), f.stillstand));
    sysInfo().rechnerWerte = AndererRechner();
    {
      AlsKonto als(freigabe(), b);
      const Journalfund fund = JournalEinspielen(freigabe().ueber(b, kDatei));
      EXPECT_EQ(static_cast<int>(fund.art),
                static_cast<int>(f.ueberholt ? Journalfund::Art::eingespielt : Journalfund::Art::anderswo));
      if (f.ueberholt) {
        SichererSchreiber kollege(freigabe().ueber(b, kDatei));
        ASSERT_TRUE(kollege.schreiben(seins));
        ASSERT_EQ(kollege.abschliessen(), 0) << "B's save failed";
      } else {
        EXPECT_TRUE(freigabe().serverLesen(kDatei) == halb) << "B's start changed the file";
      }
    }
    const std::optional<AngehaltenerSchreiber::Ende> ende = schreiber->weiter(f.stillstand);
    ASSERT_TRUE(ende.has_value()) << "A's writer did not end as it should";
    EXPECT_EQ(ende->gespeichert, !f.ueberholt);
    const QByteArray jetzt = freigabe().serverLesen(kDatei);
    EXPECT_TRUE(jetzt == (f.ueberholt ? seins : neueBytes()))
        << "the file holds " << (jetzt == seins ? std::string("B's save") : welche(jetzt));
    EXPECT_EQ(freigabe().reste({kDatei}).join(u' ').toStdString(), "");
    sysInfo().rechnerWerte = FesteSysInfo().rechnerWerte;
  }
}

// A's save whose journal stood still (A's program frozen for half a minute, say: here its renewal held off, and its
// last look at the journal as long ago as after such a pause) is taken for a killed one by B's start, which puts the
// old bytes back. A's writer, going on afterwards, writes nothing more into the file and does not report the save as
// done.
TEST_F(SicheresSchreibenAufFreigabeTest, ASaveWhoseJournalAColleaguePutBackIsNoSave) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  ASSERT_NO_FATAL_FAILURE(dateiVon(b));
  journalzeiten().erneuernMs = 3600 * 1000;
  journalzeiten().blickAbstandMs = 0;
  const QByteArray neu = neueBytes();
  const qsizetype haelfte = neu.size() / 2;
  {
    AlsKonto als(freigabe(), a);
    SichererSchreiber schreiber(freigabe().ueber(a, kDatei));
    ASSERT_TRUE(schreiber.imOrt()) << "A may not give a new file to B: the file must be rewritten where it stands";
    ASSERT_TRUE(schreiber.schreiben(QByteArrayView(neu).first(haelfte)));
    ASSERT_NO_FATAL_FAILURE(zuruecksetzen(freigabe().aufServer(JournalName(kDatei)), 3600));
    Journalfund fund;
    {
      AlsKonto kollege(freigabe(), b);
      fund = JournalEinspielen(freigabe().ueber(b, kDatei));
    }
    ASSERT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::eingespielt))
        << "B's open did not put A's stale journal back: nothing to test";
    schreiber.schreiben(QByteArrayView(neu).sliced(haelfte));
    EXPECT_NE(schreiber.abschliessen(), 0) << "A's save reported done after B put the old bytes back; the file holds "
                                           << welche(freigabe().serverLesen(kDatei));
  }
  EXPECT_TRUE(freigabe().serverLesen(kDatei) == alteBytes())
      << "A's writer wrote on after B put the old bytes back: the file holds "
      << welche(freigabe().serverLesen(kDatei));
}

}  // namespace

namespace {

// A folder the program makes on the share (its catalogues', a new data folder) is the group's to write, as in a
// group's folder on the local disk, although the server's sftp takes the group's write right by its own umask.
TEST_F(SicheresSchreibenAufFreigabeTest, AFolderTheProgramMakesIsTheGroupsToWrite) {
  const Freigabe::Konto& a = freigabe().a();
  AlsKonto als(freigabe(), a);
  const mode_t vorher = ::umask(002);
  int e = -1;
  {
    AlsBenutzer wer(a.uid, false, true);
    ASSERT_TRUE(wer.ok());
    e = Ordnertor::ordnerAnlegen(freigabe().ueber(a, QStringLiteral("Kataloge/Neu")));
  }
  ::umask(vorher);
  ASSERT_EQ(e, 0) << std::strerror(e);
  for (const QString& ordner : {QStringLiteral("Kataloge"), QStringLiteral("Kataloge/Neu")}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(freigabe().aufServer(ordner)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0770, 0770u) << ordner.toStdString() << " has mode " << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(st.st_gid, freigabe().gruppe()) << ordner.toStdString();
  }
}

}  // namespace
