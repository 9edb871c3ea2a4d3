#pragma once
// A file past a read limit (a colleague's huge file under a name the program reads): made sparse, so that it takes
// no disk space, with bytes of its own at its start and end, and what shows afterwards that not a byte of it
// changed: a write changes its times, a replacement its inode.
#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <tuple>

class Riesendatei {
 public:
  // Makes the file at the path with the size (at least 12 bytes): "ANFANG" at its start, "ENDE\r\n" at its end.
  Riesendatei(const QString& pfad, qint64 groesse);
  // Whether the file is the one made and holds what it held: inode, size, times, the bytes at its start and end.
  bool unveraendert() const { return stand() == vorher_; }
  const QString& pfad() const { return pfad_; }

 private:
  using Stand = std::tuple<ino_t, off_t, long, long, long, long, QByteArray>;
  Stand stand() const;
  QString pfad_;
  Stand vorher_;
};
