/*
 * Creates a sparse file of a given size with its own marker bytes at both ends and records its
 * inode, size, modification and change times and those markers. stand takes that state again, so a
 * later comparison fails after a write, a change of its metadata or a replacement.
 */
#include "support/kern/Riesendatei.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

Riesendatei::Riesendatei(const QString& pfad, qint64 groesse) : pfad_(pfad) {
  const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  EXPECT_GE(fd, 0) << pfad.toStdString();
  if (fd < 0) return;
  EXPECT_EQ(::ftruncate(fd, groesse), 0);
  EXPECT_EQ(::pwrite(fd, "ANFANG", 6, 0), 6);
  // For groesse 12 the end marker starts at offset 6, right after the start marker.
  EXPECT_EQ(::pwrite(fd, "ENDE\r\n", 6, groesse - 6), 6);
  ::close(fd);
  // The state taken right after closing is the reference for unveraendert.
  vorher_ = stand();
}

Riesendatei::Stand Riesendatei::stand() const {
  struct stat st {};
  QByteArray raender(12, '\0');
  const int fd = ::open(QFile::encodeName(pfad_).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fstat(fd, &st) != 0 || ::pread(fd, raender.data(), 6, 0) != 6 ||
      ::pread(fd, raender.data() + 6, 6, st.st_size - 6) != 6)
    raender.clear();
  if (fd >= 0) ::close(fd);
  return {st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec, raender};
}
