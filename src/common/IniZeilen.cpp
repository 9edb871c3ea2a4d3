/*
 * Reads a settings file's lines in one pass and lists its section headers, or the keys of one
 * section, leaving out lines that hold "kennwort" or "stat_" in any case. Each lister reads the
 * file anew through zeilen; a file that cannot be read gives nullopt or an empty list.
 */
#include "common/IniZeilen.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Lesegrenze.h"

#include <QFile>

namespace {

// nullopt when the file cannot be opened or was not read whole, so callers never work on part of a
// file.
std::optional<QStringList> zeilen(const QString& pfad) {
  QFile f;
  if (!Ordnertor::lesenOeffnen(f, pfad)) return std::nullopt;
  QByteArray bytes;
  if (Lesegrenze::lesen(f, bytes, pfad) != Lesegrenze::Gelesen::ganz) return std::nullopt;
  return Codec::zeilenTrennen(Codec::dekodieren(bytes));
}

}  // namespace

std::optional<QString> IniAbschnittsName(const QString& zeile) {
  if (!zeile.startsWith(u'[')) return std::nullopt;
  const qsizetype zu = zeile.indexOf(u']');
  // The first "]" must be the last character: "[a]b]" is no header, and "[]" gives an empty name.
  if (zu < 0 || zu != zeile.size() - 1) return std::nullopt;
  return zeile.mid(1, zu - 1);
}

bool IniZeileVerborgen(const QString& zeile) {
  const QString klein = zeile.toLower();
  return klein.contains(QStringLiteral("kennwort")) || klein.contains(QStringLiteral("stat_"));
}

std::optional<QStringList> IniAbschnitte(const QString& pfad) {
  const auto z = zeilen(pfad);
  if (!z) return std::nullopt;
  QStringList namen;
  for (const QString& zeile : *z)
    if (const auto name = IniAbschnittsName(zeile)) namen.append(*name);
  return namen;
}

QStringList IniSchluesselListe(const QString& pfad, const QString& abschnitt) {
  QStringList schluessel;
  const auto z = zeilen(pfad);
  if (!z) return schluessel;
  bool drin = false;  // lines before the first header belong to no section
  for (const QString& zeile : *z) {
    if (const auto name = IniAbschnittsName(zeile)) {
      drin = name->compare(abschnitt, Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype gleich = zeile.indexOf(u'=');
    // The key is the untrimmed text before the first "="; a hidden line is skipped even inside the
    // wanted section.
    if (drin && gleich >= 0 && !IniZeileVerborgen(zeile)) schluessel.append(zeile.left(gleich));
  }
  return schluessel;
}
