#include "common/GeteilterOrdner.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/Lesegrenze.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

uid_t EigenerBenutzer() { return Ordnertor::benutzer(); }

bool Einmalgelesen::gleicheDatei() const {
  struct stat st {};
  return offen && ::fstatat(ordner->fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == geraet &&
         st.st_ino == inode;
}

bool Einmalgelesen::entfernen() const {
  return offen && Ordnertor::entfernenWennGleich(*ordner, name, geraet, inode) == 0;
}

namespace {

// Opens the place, judges the open file and reads it whole where `lesen` agrees; `ordner` is the folder the result
// keeps (none: the place's own).
Einmalgelesen einmalLesen(Ordnertor::Ort ort, std::shared_ptr<const Ordnertor::Ordner> ordner,
                          const std::function<bool(const Einmalgelesen&)>& lesen) {
  Einmalgelesen d;
  d.wirklich = ort.pfad;
  const Ordnertor::Offen datei = Ordnertor::oeffnen(ort);
  if (!datei.da()) return d;
  const struct stat& st = datei.stand;
  d.offen = true;
  d.besitzer = st.st_uid;
  d.modus = st.st_mode;
  d.geraet = st.st_dev;
  d.inode = st.st_ino;
  d.groesse = static_cast<qint64>(st.st_size);
  d.geaendertMs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  d.verweise = st.st_nlink;
  d.vertrauenswuerdig = Ordnertor::steuern(st, ort.ordner.stand);
  d.name = ort.name;
  d.ordner = ordner ? std::move(ordner) : std::make_shared<const Ordnertor::Ordner>(std::move(ort.ordner));
  // A file bigger than any of these (a configuration, a mail, a settings file) is not read, and named once.
  if (!lesen || lesen(d)) d.gelesen = Lesegrenze::lesen(datei.fd, d.inhalt, d.wirklich) == Lesegrenze::Gelesen::ganz;
  return d;
}

}  // namespace

Einmalgelesen DateiEinmalLesen(const QString& pfad, const std::function<bool(const Einmalgelesen&)>& lesen,
                               Verknuepfung verknuepfung) {
  // Walked once: what is judged (the file and the folder it lies in) is what is read. A link under the name
  // is no file where it is to be avoided, and one of another's in an open folder never is.
  return einmalLesen(Ordnertor::finden(pfad, verknuepfung == Verknuepfung::Folgen ? Ordnertor::Letzter::folgen
                                                                                  : Ordnertor::Letzter::alsName),
                     nullptr, lesen);
}

Einmalgelesen DateiEinmalLesen(const std::shared_ptr<const Ordnertor::Ordner>& ordner, const QByteArray& name,
                               const std::function<bool(const Einmalgelesen&)>& lesen) {
  if (!ordner) return {};
  return einmalLesen(Ordnertor::in(*ordner, name), ordner, lesen);
}
