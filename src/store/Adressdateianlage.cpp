#include "store/Adressdateianlage.h"

#include "platform/datei/SicheresSchreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <cerrno>

int LeereZeileAnhaengen(const Ordnertor::Ort& ort, bool journalZurueckschreiben) {
  // A rewrite in place killed half-way: the file's old state first. Where its old bytes are to stay in the
  // journal (this user may not write the file, or another's save may still run), nothing is appended to it.
  if (JournalEinspielen(ort, Ordnertor::Art::datei, journalZurueckschreiben).ausJournal()) return EBUSY;
  if (!journalZurueckschreiben && Ordnertor::belegt(ort.nebenan(JournalName(ort.name)))) return EBUSY;
  for (int versuch = 0; versuch < 5; ++versuch) {
    Ordnertor::Offen offen = Ordnertor::oeffnen(ort, Ordnertor::Art::datei, O_RDWR);
    Ordnertor::Deskriptor fd = std::move(offen.fd);
    if (fd < 0) {
      if (offen.fehler != ENOENT || !ort.frei()) return offen.fehler;
      fd = Ordnertor::Deskriptor(Ordnertor::neuAnlegen(ort, O_RDWR));
      if (fd < 0 && errno == EEXIST) continue;  // made meanwhile: appended to as it is
      if (fd < 0) return errno;
    }
    if (!SchreibSperre(fd)) return EWOULDBLOCK;
    struct stat st {
    }, jetzt{};
    if (::fstat(fd, &st) != 0) return errno;
    // Another file under the name since it was opened (a save renamed its new file over it): that one.
    if (ort.stand(jetzt) != 0 || jetzt.st_dev != st.st_dev || jetzt.st_ino != st.st_ino) continue;
    QByteArray zeile = QByteArray(23, '\t') + "\r\n";
    if (st.st_size > 0) {
      char letztes = 0;
      if (const int e = GanzLesen(fd, &letztes, 1, st.st_size - 1)) return e;
      if (letztes != '\n' && letztes != '\r') zeile.prepend("\r\n");
    }
    if (const int e = GanzSchreiben(fd, zeile, st.st_size)) return e;
    if (::fsync(fd) != 0) return errno;
    if (::close(fd.abgeben()) != 0) return errno;
    return 0;
  }
  return EAGAIN;
}
