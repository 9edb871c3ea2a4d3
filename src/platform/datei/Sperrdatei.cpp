#include "platform/datei/Sperrdatei.h"

#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Lesegrenze.h"

#include <fcntl.h>
#include <unistd.h>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

using Uhr = std::chrono::steady_clock;

// A sign is 32 hexadecimal digits and a line end: more is none of this program's.
constexpr qint64 kZeichenHoechstens = 64;

QByteArray neuesZeichen() {
  quint32 zufall[4];
  QRandomGenerator::system()->fillRange(zufall);
  return QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex() + '\n';
}

// What stands under the lock's name as a waiting copy sees it, to tell one lock from the next: its bytes, or what
// keeps them from being read (a link, a folder, a file the user may not read). da false where nothing stands there;
// datei, where given, gets the file that was read (to remove that one only, never one another made under the name
// since).
QByteArray stand(const Ordnertor::Ort& ort, bool& da, struct stat* datei = nullptr) {
  da = true;
  const Ordnertor::Offen offen = Ordnertor::oeffnen(ort);
  if (datei) *datei = offen.stand;
  if (!offen.da()) {
    if (offen.fehler == ENOENT) da = Ordnertor::belegt(ort);
    return "fehler " + QByteArray::number(offen.fehler);
  }
  QByteArray bytes;
  if (Lesegrenze::lesenBis(offen.fd, bytes, kZeichenHoechstens) != Lesegrenze::Gelesen::ganz)
    return "unlesbar " + QByteArray::number(errno);
  return "zeichen " + bytes;
}

}  // namespace

Sperrzeiten& sperrzeiten() {
  static Sperrzeiten z;
  return z;
}

QByteArray Sperrdatei::name(const QByteArray& dateiname) { return Ordnertor::passenderName(dateiname, ".sperre"); }

Sperrdatei::Sperrdatei(const QString& datei) {
  // Beside the name in its folder, wherever a link under the name leads: every copy finds it there.
  const Ordnertor::Ort dort = Ordnertor::finden(datei, Ordnertor::Letzter::alsName);
  if (!dort.erreicht()) return;
  ort_ = dort.nebenan(name(dort.name));
  nehmen();
}

void Sperrdatei::nehmen() {
  // Measured by a clock that does not count this computer's sleep: a waiting copy that slept has not waited.
  const Uhr::time_point beginn = Uhr::now();
  const auto verwaist = std::chrono::milliseconds(sperrzeiten().verwaistMs);
  const auto hoechstens = std::chrono::milliseconds(sperrzeiten().hoechstensMs);
  const QByteArray zeichen = neuesZeichen();
  QByteArray gesehen;  // the lock that stands, as last seen, and since when it looks so
  Uhr::time_point seit = beginn;
  auto pause = std::chrono::milliseconds(2);
  bool eben = false;  // the last look found nothing under the name
  for (;;) {
    Ordnertor::Deskriptor fd(
        Ordnertor::anlegen(ort_.ordner, ort_.name, O_WRONLY | O_CLOEXEC, Ordnertor::Rechte::geteilt));
    if (fd >= 0) {
      seit_ = SchreiberUhrMs();
      // Closed before anything else: on a FUSE share a file removed while open stays under a hidden name.
      const bool geschrieben = GanzSchreiben(fd, zeichen, 0) == 0;
      if (::close(fd.abgeben()) == 0 && geschrieben) {
        zeichen_ = zeichen;
      } else {
        // A lock without its sign is nobody's to remove later: it goes at once, and the change goes on without.
        Ordnertor::entfernen(ort_.ordner, ort_.name);
      }
      return;
    }
    // No lock to be had here at all: the change goes on without one. A share's server may refuse a name that another
    // computer made a moment ago with a code of its own (sftp's one code for every failure, which sshfs gives as
    // EPERM): where a name stands there now, it is another's lock.
    if (errno != EEXIST && !Ordnertor::belegt(ort_)) return;
    const Uhr::time_point jetzt = Uhr::now();
    if (jetzt - beginn >= hoechstens) return;
    bool da = false;
    const QByteArray s = stand(ort_, da);
    // Gone since the try: at once again (once; a name that is taken and yet shows nothing is waited on).
    if (!da && !eben) {
      eben = true;
      continue;
    }
    eben = !da;
    if (s != gesehen) {
      gesehen = s;
      seit = jetzt;
    } else if (jetzt - seit >= verwaist) {
      // Unchanged all this while: its maker was killed while it held it. Removed only while it is still that one.
      // Where a lock file was read, that one only, never a lock another made under the name since; what is no file
      // of this program's (a link, one not to be opened) by its name.
      struct stat datei {};
      if (stand(ort_, da, &datei) == gesehen) {
        if (datei.st_ino != 0)
          Ordnertor::entfernenWennGleich(ort_.ordner, ort_.name, datei.st_dev, datei.st_ino);
        else
          Ordnertor::entfernen(ort_.ordner, ort_.name);
      }
      gesehen.clear();
      continue;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

Sperrdatei::Frische Sperrdatei::frischHalten() {
  if (zeichen_.isEmpty()) return Frische::ohne;
  const qint64 jetzt = SchreiberUhrMs();
  if (jetzt - seit_ < sperrzeiten().verwaistMs / 3) return Frische::gilt;
  // Renewed with a new sign where it is still this one's (a waiting copy sees it change), through the file whose sign
  // was read, never another's under the name by then; and looked at again by its name.
  {
    const Ordnertor::Offen offen = Ordnertor::oeffnen(ort_, Ordnertor::Art::datei, O_RDWR);
    QByteArray bytes;
    if (offen.da() && Lesegrenze::lesenBis(offen.fd, bytes, kZeichenHoechstens) == Lesegrenze::Gelesen::ganz &&
        bytes == zeichen_) {
      const QByteArray neu = neuesZeichen();
      bool da = false;
      if (GanzSchreiben(offen.fd, neu, 0) == 0) {
        // Written, the lock bears the new sign whatever the look after it says: the holder knows it by that.
        zeichen_ = neu;
        const QByteArray gelesen = stand(ort_, da);
        if (gelesen == "zeichen " + neu) {
          seit_ = jetzt;
          return Frische::gilt;
        }
        // Not to be looked at now: not sure to be this one's, nor another's; the change goes on without, and the
        // lock goes at the end where it is still this one's.
        if (!gelesen.startsWith("zeichen ")) return Frische::ohne;
      }
    }
  }
  // Taken for a killed program's meanwhile: taken anew.
  zeichen_.clear();
  nehmen();
  return gehalten() ? Frische::neuGenommen : Frische::ohne;
}

Sperrdatei::~Sperrdatei() {
  if (zeichen_.isEmpty()) return;
  // A copy that waited longer than a lock may stand took this one for a killed program's and holds its own now.
  bool da = false;
  struct stat datei {};
  if (stand(ort_, da, &datei) == "zeichen " + zeichen_)
    Ordnertor::entfernenWennGleich(ort_.ordner, ort_.name, datei.st_dev, datei.st_ino);
}
