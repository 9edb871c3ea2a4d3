// An operation that reads a file, changes it and writes it back walks its path once: a colleague who swaps the
// folder for another between the read and the write (a rename of the shared folders) changes nothing. What was
// read is written into the folder it was read in, and the other folder's file stays as it was.
#include "common/Ini.h"
#include "platform/vb/IniDatei.h"
#include "printing/Listenauswahl.h"
#include "printing/Masken.h"
#include "support/kern/Oeffnungswache.h"
#include "support/kern/TestUmgebung.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <optional>

class EinWegTest : public KartulonTest {};

TEST_F(EinWegTest, WhatWasReadIsWrittenInTheFolderItWasReadIn) {
  const QString satz = zeileAus({{9, QStringLiteral("A")}});
  struct Fall {
    const char* was;
    const char* name;
    QByteArray altA, altB;
    // Does the operation on the file at the path; calls wache() at the moment from which on the first open of the
    // file (the operation's read) is the moment the folders are swapped.
    std::function<void(const QString& pfad, const std::function<void()>& wache)> tun;
    QByteArray erwartet;  // the file read afterwards, in its own folder
  };
  const Fall faelle[] = {
      {"the settings engine's gathered write, after another program changed the file", "Einst.ini", "[S]\r\nalt=A\r\n",
       "[S]\r\nalt=B\r\n",
       [this](const QString& pfad, const std::function<void()>& wache) {
         const Profil::Stapel stapel;
         IniSchreiben(pfad, "S", "k", "neu");
         dateiSchreiben(pfad, "[S]\r\nalt=A2\r\n");
         wache();
       },
       "[S]\r\nalt=A2\r\nk=neu\r\n"},
      {"a mask saved over an old one, in its encoding", "Brief.Msk",
       "Stra\xc3\x9f"
       "e\r\n",
       "alt\r\n",
       [](const QString& pfad, const std::function<void()>& wache) {
         wache();
         EXPECT_EQ(MaskeSchreiben(pfad, QString::fromUtf16(u"Grüße\r\n")), 0);
       },
       "Gr\xc3\xbc\xc3\x9f"
       "e\r\n"},
      {"an extract added to", "Auszug.Dat", "..A\r\n", "..B\r\n",
       [&satz](const QString& pfad, const std::function<void()>& wache) {
         wache();
         EXPECT_EQ(AuszugSchreiben(pfad, QStringLiteral("Privat"), {satz}), 0);
       },
       QByteArray("..A\r\n") + QByteArray(9, '\t') + "A" + QByteArray(15, '\t') + "\r\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const QString a = tempPfad(QString::fromUtf8(f.name) + QStringLiteral("/Daten"));
    const QString b = tempPfad(QString::fromUtf8(f.name) + QStringLiteral("/Andere"));
    const QString pfad = dateiSchreiben(a + u'/' + QString::fromUtf8(f.name), f.altA);
    dateiSchreiben(b + u'/' + QString::fromUtf8(f.name), f.altB);
    bool getauscht = false;
    bool gehalten = true;
    std::optional<Oeffnungswache> wache;
    f.tun(pfad, [&] {
      wache.emplace(pfad, ::getpid(), [&](const QString&) {
        getauscht = ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                                RENAME_EXCHANGE) == 0;
        return false;
      });
      gehalten = wache->ok() && wache->haelt();
    });
    wache.reset();
    if (!gehalten) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
    ASSERT_TRUE(getauscht) << "the file was never opened";
    // The folder read from is under the other name now.
    EXPECT_EQ(dateiLesen(b + u'/' + QString::fromUtf8(f.name)), f.erwartet);
    EXPECT_EQ(dateiLesen(a + u'/' + QString::fromUtf8(f.name)), f.altB);
    EXPECT_EQ(QDir(a).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
  }
}
