#pragma once
// The small files the program reads whole (settings files, catalogues, tips, masks, pick lists, take-over
// lists, configuration files) are read up to a size that none of them reaches in use. A bigger one (a
// colleague's file under the name, a sparse file of many GB) counts as unreadable: no read asks the system for
// more memory than the limit, and the program goes on without it.
#include <QByteArray>
#include <QString>

class QFile;

namespace Lesegrenze {

// The most bytes read of such a file. The biggest of them in use (a catalogue of every town, the settings of
// years) stay far below a megabyte.
constexpr qint64 kHoechstens = qint64{8} << 20;

enum class Gelesen {
  ganz,     // every byte, in bytes
  zuGross,  // more than kHoechstens: nothing kept (errno EFBIG)
  fehler,   // the system's error (errno)
};

// Reads the open file from where it stands to its end, at most kHoechstens bytes. melden, when given, is the
// path under which a file too big is named to the user, once a run (zuGrossMelden).
Gelesen lesen(int fd, QByteArray& bytes, const QString& melden = {});
// The same for a file opened through the gate (Ordnertor::lesenOeffnen): a QFile opened from a descriptor knows no
// name, so the caller gives the path to name.
Gelesen lesen(QFile& datei, QByteArray& bytes, const QString& melden = {});
// The same up to another limit, for a file that is not small but has a size past which it is none of its kind
// (an address file added to); the caller names a file too big (zuGrossText with the same limit).
Gelesen lesenBis(int fd, QByteArray& bytes, qint64 hoechstens);

// "Die Datei »…« ist zu groß …": what the user is told of a file too big.
QString zuGrossText(const QString& pfad, qint64 hoechstens = kHoechstens);
// Shows that message for the file, once per file and run; later reads of it say nothing. Shown only from the
// program's main thread (a read elsewhere leaves it to the next one there).
void zuGrossMelden(const QString& pfad);

// Tests: every file counts as not yet named.
void vergessen();

}  // namespace Lesegrenze
