/*
 * Mask files and their font keys: MaskenIni locates the settings file, MaskenSchluessel turns a
 * mask's file name into the key used to read and write its font, MaskeLesen and MaskeSchreiben
 * move a mask between disk and text with its line ends and encoding, and MaskenPositionText builds
 * the editor's caret panel.
 */
#include "printing/Masken.h"

#include "common/Fehler.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Dezu.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Paths.h"

#include <QFile>
#include <cerrno>

namespace {
const QString kSektion = QStringLiteral("MaskenFonts");
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString MaskenIni() { return Paths::aufloesen(Paths::verbinden(MaskenOrdner, QStringLiteral("Masken.Ini"))); }

QString MaskenSchluessel(const QString& pfad) {
  // Letter by letter, as the settings compare keys: "ß" stays "ß" (a "SS" would name another key).
  QString schluessel = DateiTeil(pfad, 1);
  for (QChar& c : schluessel) c = c.toUpper();
  return schluessel;
}

QString MaskenSchriftLesen(const QString& pfad, const QString& standard) {
  return IniLesen(MaskenIni(), kSektion, MaskenSchluessel(pfad), standard);
}

void MaskenSchriftSchreiben(const QString& pfad, const QString& beschreibung) {
  IniSchreiben(MaskenIni(), kSektion, MaskenSchluessel(pfad), beschreibung);
}

int MaskeLesen(const QString& pfad, QString& text, QString* grund) {
  QFile f;
  if (!Ordnertor::lesenOeffnen(f, pfad)) {
    // errno is taken right after the failed open.
    if (grund) *grund = Dateirechte::lesenGrund(pfad, errno);
    return FehlerNummer(f);
  }
  QByteArray bytes;
  switch (Lesegrenze::lesen(f, bytes)) {
    case Lesegrenze::Gelesen::ganz:
      break;
    case Lesegrenze::Gelesen::zuGross:
      if (grund) *grund = Lesegrenze::zuGrossText(pfad);
      // A too-big mask and a failed read both return the number for QFileDevice::ReadError; only
      // grund tells them apart.
      return FehlerNummer(QFileDevice::ReadError);
    case Lesegrenze::Gelesen::fehler:
      if (grund) *grund = Dateirechte::lesenGrund(pfad, errno != 0 ? errno : EIO);
      return FehlerNummer(QFileDevice::ReadError);
  }
  QString gelesen;
  for (const QString& zeile : Codec::zeilenTrennen(Codec::dekodieren(bytes))) gelesen += zeile + kCrLf;
  // text is assigned only here, so every failure above leaves the caller's text untouched.
  text = gelesen;
  return 0;
}

int MaskeSchreiben(const QString& pfad, const QString& text) {
  // Windows-1252 stays when there is no old file or it could not be read whole.
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  // Walked once: the mask keeps the encoding of the file it replaces in the folder reached, and is written there.
  Ordnertor::Ort ort = Ordnertor::finden(pfad);
  QFile alt;
  QByteArray bytes;
  // One too big to be a mask is replaced as one that cannot be read.
  if (Ordnertor::lesenOeffnen(alt, ort) && Lesegrenze::lesen(alt, bytes) == Lesegrenze::Gelesen::ganz)
    kodierung = Codec::erkennen(bytes);
  // The old file is closed before DateiSicherSchreiben replaces it.
  alt.close();
  return DateiSicherSchreiben(std::move(ort), Codec::kodieren(text, kodierung));
}

MaskenPosition MaskenPositionText(const QString& text, int selStart) {
  const qsizetype laenge = text.size();
  if (laenge == 0) return {QStringLiteral("keine Eingaben"), QStringLiteral("keine Eingaben")};
  // p counts from 1; the line is 1 plus the CR LFs in the first p characters: for "ab\r\ncd" and
  // selStart 4, p is 5, left(5) holds one CR LF, so n is 2.
  const int p = selStart + 1;
  const int n = 1 + InCount(text.left(p), kCrLf);
  return {QStringLiteral(" %1 Zeile  %2 / %3 Zeichen ").arg(n).arg(p).arg(laenge),
          QStringLiteral("%1. Absatz   %2 / %3 Zeichen").arg(n).arg(p).arg(laenge)};
}
