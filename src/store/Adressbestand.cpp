#include "store/Adressbestand.h"

#include "common/Global.h"
#include "platform/vb/Codec.h"

#include <QStringDecoder>
#include <utility>

Anfuegeergebnis ZeilenAnfuegen(Adressbestand& bestand, const QByteArray& bytes) {
  // Line by line, each decoded as the whole text would be (a CR or LF byte is never part of another
  // character): no list of all the file's lines is made, and the lines past the table's end cost nothing.
  const bool utf8 = Codec::erkennen(bytes) == Codec::Kodierung::Utf8;
  QByteArrayView text(bytes);
  // A byte-order mark begins the text, not its first line; one at a later line's start is a character.
  if (utf8 && text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  QStringDecoder dekoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  Anfuegeergebnis ergebnis;
  QStringList tabelle = bestand.Zeilen();
  const qsizetype vorher = tabelle.size();
  const char* b = text.data();
  const qsizetype n = text.size();
  bool ersteZeile = true;
  for (qsizetype pos = 0; pos < n;) {
    qsizetype ende = pos;
    while (ende < n && b[ende] != '\r' && b[ende] != '\n') ++ende;
    QString zeile = utf8 ? dekoder.decode(text.sliced(pos, ende - pos))
                         : Codec::aus1252(QByteArray::fromRawData(b + pos, ende - pos));
    pos = ende + (ende + 1 < n && b[ende] == '\r' && b[ende + 1] == '\n' ? 2 : 1);
    // Only a header line is skipped; a file without one starts with a record.
    if (std::exchange(ersteZeile, false) && zeile.startsWith(QStringLiteral("..")) && !zeile.contains(u'\t')) continue;
    // Semicolon-separated lines become record lines; a record line keeps the ";" of its texts.
    if (!zeile.contains(u'\t')) zeile.replace(u';', Feldtrenner);
    if (zeile.startsWith(Feldtrenner)) zeile.prepend(u' ');
    if (!zeile.isEmpty() && tabelle.size() < kMaxDatensaetze) tabelle.append(zeile);
    if (tabelle.size() >= kMaxDatensaetze) {
      ergebnis.voll = true;
      break;
    }
  }
  ergebnis.angefuegt = static_cast<int>(tabelle.size() - vorher);
  if (ergebnis.angefuegt > 0) bestand.setItems(std::move(tabelle));
  return ergebnis;
}
