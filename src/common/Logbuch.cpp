#include "common/Logbuch.h"

#include "platform/vb/Codec.h"
#include "platform/vb/Ordnertor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>

bool LogAnhaengen(const QString& pfad, const QString& text) {
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  // In a shared folder a colleague's link under the log's name is no log: it is neither read nor written.
  QFile datei;
  struct stat st {};
  if (Ordnertor::status(pfad, st) == 0 && S_ISREG(st.st_mode)) {
    if (!Ordnertor::lesenOeffnen(datei, pfad)) return false;
    kodierung = Codec::erkennen(datei.readAll());
    datei.close();
  }
  const QByteArray bytes = Codec::kodieren(text, kodierung);
  if (!Ordnertor::schreibenOeffnen(datei, pfad, O_WRONLY | O_APPEND)) return false;
  const bool ok = datei.write(bytes) == bytes.size() && datei.flush();
  datei.close();
  return ok;
}
