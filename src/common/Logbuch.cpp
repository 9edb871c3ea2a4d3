#include "common/Logbuch.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/Codec.h"

#include <fcntl.h>
#include <QFile>
#include <cerrno>

bool LogAnhaengen(const QString& pfad, const QString& text) {
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  // In a shared folder a colleague's link under the log's name is no log: it is neither read nor written.
  QFile datei;
  if (Ordnertor::lesenOeffnen(datei, pfad)) {
    kodierung = Codec::erkennen(datei.readAll());
    datei.close();
  } else if (errno != ENOENT) {
    return false;
  }
  const QByteArray bytes = Codec::kodieren(text, kodierung);
  if (!Ordnertor::schreibenOeffnen(datei, pfad, O_WRONLY | O_APPEND)) return false;
  const bool ok = datei.write(bytes) == bytes.size() && datei.flush();
  datei.close();
  return ok;
}
