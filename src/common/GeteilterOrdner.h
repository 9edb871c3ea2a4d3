#pragma once
// Files in the program folder, which an office often shares: any file there may come from another user.
// What a file there makes the program do is taken from one read of it, and its owner and mode are checked
// on the very file read (the open descriptor), so that nobody can put another file in its place between
// the check and the read.
#include "platform/datei/Ordnertor.h"

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The user whose files are the program's own: the effective user id.
uid_t EigenerBenutzer();

// What one read of a file found: the open file's owner, mode and identity, and its bytes.
struct Einmalgelesen {
  bool offen = false;    // a normal file was opened (no link, folder or device)
  bool gelesen = false;  // and read whole into `inhalt`
  uid_t besitzer = 0;
  mode_t modus = 0;
  dev_t geraet = 0;
  ino_t inode = 0;
  qint64 groesse = 0;
  qint64 geaendertMs = 0;          // the last change, in milliseconds since 1970
  nlink_t verweise = 0;            // its names (a hard link of the user's file under another name has two)
  bool vertrauenswuerdig = false;  // it may steer the user's program: it and its folder (Ordnertor::steuern)
  QString wirklich;                // where it lies, every link that may be followed resolved
  QByteArray inhalt;
  // The folder it was read in and its name there.
  std::shared_ptr<const Ordnertor::Ordner> ordner;
  QByteArray name;
  bool eigen() const { return offen && besitzer == EigenerBenutzer(); }
  // Whether its name in the folder it was read in still names this file (and not one put in its place since).
  bool gleicheDatei() const;
  // Removes that name where it still names this file; false when it names another or cannot be removed.
  bool entfernen() const;
};

enum class Verknuepfung { Meiden, Folgen };
// Opens the file (a link at the path: not at all, or its target where the link may be followed, see
// Ordnertor), takes owner and mode from the open file and its folder and reads it whole when `lesen` agrees
// to what they say (no test: always).
Einmalgelesen DateiEinmalLesen(const QString& pfad, const std::function<bool(const Einmalgelesen&)>& lesen = {},
                               Verknuepfung verknuepfung = Verknuepfung::Meiden);
// The same for a single name in a folder already walked (a link under it is no file), which the result shares:
// the files of one folder listed once keep one descriptor of it between them.
Einmalgelesen DateiEinmalLesen(const std::shared_ptr<const Ordnertor::Ordner>& ordner, const QByteArray& name,
                               const std::function<bool(const Einmalgelesen&)>& lesen = {});
