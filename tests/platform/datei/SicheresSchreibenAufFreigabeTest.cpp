// The safe writer on a real network share (sshfs, tools/freigabe.sh): a file of one account rewritten in place
// by the other, who cannot give a new file to its owner. There a second name of a file has an inode number of its
// own, a rename cannot be told to keep a name that is there, there is no O_TMPFILE, and the locks of one mount do not
// reach the other.
#include "platform/datei/SicheresSchreiben.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Freigabe.h"

#include <sys/stat.h>
#include <QFile>
#include <cstring>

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

// Nothing tells A's save in place from a killed one when B opens the file meanwhile (no reservation, and A's lock
// does not reach B's mount): B puts the journal's old bytes back. A's writer, going on afterwards, must not report
// the save as done, as the file is no longer what it wrote.
TEST_F(SicheresSchreibenAufFreigabeTest, ASaveWhoseJournalAColleaguePutBackIsNoSave) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  ASSERT_NO_FATAL_FAILURE(dateiVon(b));
  const QByteArray neu = neueBytes();
  const qsizetype haelfte = neu.size() / 2;
  {
    AlsKonto als(freigabe(), a);
    SichererSchreiber schreiber(freigabe().ueber(a, kDatei));
    ASSERT_TRUE(schreiber.imOrt()) << "A may not give a new file to B: the file must be rewritten where it stands";
    ASSERT_TRUE(schreiber.schreiben(QByteArrayView(neu).first(haelfte)));
    Journalfund fund;
    {
      AlsKonto kollege(freigabe(), b);
      fund = JournalEinspielen(freigabe().ueber(b, kDatei));
    }
    ASSERT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::eingespielt))
        << "B's open did not put A's journal back: nothing to test";
    schreiber.schreiben(QByteArrayView(neu).sliced(haelfte));
    EXPECT_NE(schreiber.abschliessen(), 0) << "A's save reported done after B put the old bytes back; the file holds "
                                           << welche(freigabe().serverLesen(kDatei));
  }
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
