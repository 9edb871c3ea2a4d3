#include "platform/vb/Lesegrenze.h"

#include "platform/dienste/Dialogs.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>

namespace Lesegrenze {
namespace {

QMutex& sperre() {
  static QMutex m;
  return m;
}

QSet<QString>& genannt() {
  static QSet<QString> s;
  return s;
}

Gelesen lesenMitGrenze(int fd, QByteArray& bytes, const QString& melden, qint64 hoechstens) {
  bytes.clear();
  const auto zuGross = [&] {
    bytes.clear();
    bytes.squeeze();
    if (!melden.isEmpty()) zuGrossMelden(melden);
    errno = EFBIG;
    return Gelesen::zuGross;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Gelesen::fehler;
  const off_t stelle = ::lseek(fd, 0, SEEK_CUR);
  // The size says at once what a plain file holds (a sparse one as well); it is a hint only, as the file may
  // grow while it is read: the loop stops one byte past the limit.
  if (S_ISREG(st.st_mode) && st.st_size - std::max<off_t>(stelle, 0) > hoechstens) return zuGross();
  bytes.resize(static_cast<qsizetype>(std::clamp<qint64>(st.st_size + 1, 4096, hoechstens + 1)));
  qsizetype gelesen = 0;
  for (;;) {
    if (gelesen == bytes.size()) {
      if (gelesen > hoechstens) return zuGross();
      bytes.resize(static_cast<qsizetype>(std::min<qint64>(qint64{bytes.size()} * 2, hoechstens + 1)));
    }
    const ssize_t n = ::read(fd, bytes.data() + gelesen, static_cast<size_t>(bytes.size() - gelesen));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      bytes.clear();
      errno = e;
      return Gelesen::fehler;
    }
    if (n == 0) break;
    gelesen += n;
  }
  if (gelesen > hoechstens) return zuGross();
  bytes.resize(gelesen);
  return Gelesen::ganz;
}

}  // namespace

Gelesen lesen(int fd, QByteArray& bytes, const QString& melden) {
  return lesenMitGrenze(fd, bytes, melden, kHoechstens);
}

Gelesen lesenBis(int fd, QByteArray& bytes, qint64 hoechstens) { return lesenMitGrenze(fd, bytes, {}, hoechstens); }

Gelesen lesen(QFile& datei, QByteArray& bytes, const QString& melden) { return lesen(datei.handle(), bytes, melden); }

QString zuGrossText(const QString& pfad, qint64 hoechstens) {
  return QStringLiteral("Die Datei »") + pfad + QStringLiteral("« ist zu groß (mehr als ") +
         QString::number(hoechstens >> 20) + QStringLiteral(" MB) und wird nicht gelesen.");
}

void zuGrossMelden(const QString& pfad) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) {
    qWarning("%s", qPrintable(zuGrossText(pfad)));
    return;
  }
  {
    const QMutexLocker halten(&sperre());
    if (genannt().contains(pfad)) return;
    // Marked before the box waits: a read of the same file while it is open says nothing more.
    genannt().insert(pfad);
  }
  MsgBox(zuGrossText(pfad), vb::vbOKOnly | vb::vbExclamation);
}

void vergessen() {
  const QMutexLocker halten(&sperre());
  genannt().clear();
}

}  // namespace Lesegrenze
