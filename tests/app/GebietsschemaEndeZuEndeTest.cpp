// The real program where the machine's locale is not German: its file dialog shows sizes and dates as
// German as everything else the program shows.
#include "EndeZuEnde.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

TEST_F(EndeZuEndeTest, TheFileDialogShowsGermanSizesAndDatesUnderAnotherLocale) {
  einstellungenSchreiben();
  dateiSchreiben(programmOrdner() + u"/kartulon.dat"_s,
                 "..Kunden\r\n" + zeileAus({{1, "Meier"}, {2, "Anna"}, {23, "1"}}).toLatin1() + "\r\n");
  // A text file of 70 bytes, last changed on 3 May 2024 at 14:07:09, beside the file the dialog proposes.
  const QString brief = dateiSchreiben(programmOrdner() + u"/Brief.txt"_s, QByteArray(70, 'x'));
  {
    QFile f(brief);
    // ReadWrite is opened because setFileTime works only on an open file; both the open and
    // setting the time must succeed, or the dates checked below would not be known.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) &&
                f.setFileTime(QDateTime(QDate(2024, 5, 3), QTime(14, 7, 9)), QFileDevice::FileModificationTime));
  }
  // One locale setting to try: a label for the trace and the variables set on top of the test's
  // environment.
  struct Fall {
    const char* wie;
    QList<std::pair<QString, QString>> umgebung;
  };
  const Fall faelle[] = {
      {"LANG=C.UTF-8, English asked for", {{u"LANG"_s, u"C.UTF-8"_s}, {u"LANGUAGE"_s, u"en_US:en"_s}}},
      {"LC_ALL=C", {{u"LANG"_s, u"en_US.UTF-8"_s}, {u"LC_ALL"_s, u"C"_s}}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.wie);
    const QString liste = tempPfad(u"liste.txt"_s);
    // Each case gets a fresh list, so a line from the previous case's run cannot satisfy the wait
    // below.
    QFile::remove(liste);
    QProcessEnvironment env = umgebung();
    // These variables are cleared first, so only the case's own variables decide the locale the
    // program sees.
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"})
      env.remove(QString::fromLatin1(name));
    for (const auto& [name, wert] : fall.umgebung) env.insert(name, wert);
    env.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(KARTULON_PLUGINS));
    // The generic plugin named here writes the dialog's rows into the list file, one per line,
    // with columns joined by " | ".
    env.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"kartulondateiliste:"_s + liste);
    QProcess kartulon;
    kartulon.setProcessEnvironment(env);
    kartulon.start(QStringLiteral(KARTULON_BINARY), {});
    ASSERT_TRUE(kartulon.waitForStarted());
    const Aufraeumen aufraeumen{kartulon};
    const QString haupt = fensterWarten(kartulon, u"Kunden"_s);
    ASSERT_FALSE(haupt.isEmpty()) << kartulon.readAllStandardError().toStdString();

    // "Adresse", "Exportieren", "Seriendruck-Datei erstellen...": a save dialog in the program folder.
    tastenAn(haupt, {u"alt+a"_s, u"e"_s, u"s"_s});
    const QString dialog = fensterWarten(kartulon, u"Seriendruck-Datei erstellen"_s);
    ASSERT_FALSE(dialog.isEmpty()) << fensterListe(kartulon).toStdString();
    QString zeile;
    // The wait's result is not checked; on a timeout `zeile` stays empty and the column count
    // below fails with the whole list shown.
    WartenBis(
        [&] {
          const QStringList zeilen = QString::fromUtf8(dateiLesen(liste)).split(u'\n');
          // If several rows name Brief.txt, the last one read is kept.
          for (const QString& z : zeilen)
            if (z.startsWith(u"Brief.txt | "_s)) zeile = z;
          return !zeile.isEmpty();
        },
        15000, 100);
    const QStringList spalten = zeile.split(u" | "_s);
    ASSERT_EQ(spalten.size(), 4) << zeile.toStdString() << "\nthe list: " << dateiLesen(liste).toStdString();
    EXPECT_EQ(spalten[1].toStdString(), "70 Bytes");
    // The fourth column shows day.month.two-digit-year and hours:minutes without seconds, so 3 May
    // 2024 14:07:09 is written as "03.05.24 14:07".
    EXPECT_EQ(spalten[3].toStdString(), "03.05.24 14:07");

    tastenAn(dialog, {u"Escape"_s});
    ASSERT_TRUE(fensterZu(u"Seriendruck-Datei erstellen"_s)) << "Esc left the file dialog open";
    ASSERT_TRUE(fensterSchliessen(kartulon, haupt));
    ASSERT_TRUE(kartulon.waitForFinished(30000)) << fensterListe(kartulon).toStdString();
  }
}
