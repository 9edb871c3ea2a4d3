/*
 * Sets or clears the immutable attribute through the file-system flag ioctls, reading the flags
 * first so that only that bit changes.
 */
#include "support/kern/Unveraenderlich.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <QFile>

bool UnveraenderlichSetzen(const QString& pfad, bool an) {
  // O_NOFOLLOW: on a symbolic link the open fails instead of reaching its target.
  const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}
