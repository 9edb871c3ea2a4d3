#include "common/Logbuch.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Lesegrenze.h"

#include <fcntl.h>
#include <QFile>
#include <cerrno>

bool LogAnhaengen(const QString& pfad, const QString& text, QString* grund) {
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  // In a shared folder a colleague's link under the log's name is no log: it is neither read nor written.
  QFile datei;
  if (Ordnertor::lesenOeffnen(datei, pfad)) {
    QByteArray bytes;
    const Lesegrenze::Gelesen gelesen = Lesegrenze::lesen(datei, bytes, grund ? QString() : pfad);
    datei.close();
    if (gelesen == Lesegrenze::Gelesen::zuGross && grund) *grund = Lesegrenze::zuGrossText(pfad);
    if (gelesen != Lesegrenze::Gelesen::ganz) return false;
    kodierung = Codec::erkennen(bytes);
  } else if (errno != ENOENT) {
    return false;
  }
  const QByteArray bytes = Codec::kodieren(text, kodierung);
  if (!Ordnertor::schreibenOeffnen(datei, pfad, O_WRONLY | O_APPEND)) return false;
  const bool ok = datei.write(bytes) == bytes.size() && datei.flush();
  datei.close();
  return ok;
}
