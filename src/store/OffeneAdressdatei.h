#pragma once
// The open address file: how it was written (encoding, byte-order mark), whether the last load read it
// whole, the state on disk it was loaded or last saved as, why the last save failed, and the file steps of
// loading and saving (reading or creating the file, the permission check, the look whether another program
// changed it, the safe write with its backup copy, the note of the encoding). The records
// themselves are in the record table (Adressbestand); the window gathers what it shows and asks.
#include "platform/datei/Dateisystem.h"
#include "platform/datei/Pruefsumme.h"
#include "platform/datei/SicheresSchreiben.h"
#include "store/Adressdatei.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What reading the file found. Its bytes are not kept: the file stays open and a first look over all of
// them (art) decides how the load reads it a second time, piece by piece, beside the lines it takes.
struct AdressdateiLesung {
  std::unique_ptr<QFile> datei;  // open for reading; none when it could not be read
  AdressdateiArt art;
  int fehler = 0;        // the runtime's error number; 0 when the file was read (or created)
  int systemFehler = 0;  // the C library's error code of the step that failed, where known
  bool ordner = false;   // the name is a folder's
  QString pfad;          // the file read
  Ordnertor::Ort ort;    // the folder it lies in, walked once and held open, and its name there
  Dateistand stand;      // the file as it was opened
  Pruefsumme summe;      // of every byte the first look read
  Journalfund journal;   // what the look for a journal of a killed save found (nurLesen: the journal is read)
};

// The bytes of an address file read at once (to add its records, to import it), after the look for a
// journal of a killed save (zurueckschreiben as for OffeneAdressdatei::lesen), as far as a load reads it
// (AdressdateiArt): the records past the table's end are not read. fehler is the runtime's error number (0 when
// read), systemFehler the C library's error code where known; a file with a line or of a size no address file
// has gives none of its bytes, vb::ErrDateiformat and EFBIG.
struct Adressdateibytes {
  QByteArray bytes;
  int fehler = 0;
  int systemFehler = 0;
  Journalfund journal;
};
Adressdateibytes AdressdateiBytesLesen(const QString& pfad, bool zurueckschreiben = true);

// What the user is told of a journal found before the file was read ("" when there is nothing to tell).
QString JournalMeldung(const Journalfund& fund, const QString& name);

// What a save needs from its caller.
struct Speicherauftrag {
  QString pfad;                  // the file on disk (resolved)
  QString name;                  // the file as the user knows it, for the message
  QString kopf;                  // the header's text: the setting FirstDataLine, else the description ("^t" is a TAB)
  QString standardBeschreibung;  // the proper-cased base name, the header when kopf is empty
  QStringList zeilen;            // the record lines
  QString iniDatei;              // the per-file settings: their file and section (the file's name)
  QString abschnitt;
  // false where another user holds the file's reservation: a journal beside it may be his save still running on
  // another machine. It is not put back, and nothing is written while it stands.
  bool journalZurueckschreiben = true;
  // Asked when the backup copy cannot be made: true goes on without it; none goes on without asking.
  std::function<bool()> ohneSicherungWeiter;
  // Asked when another program changed the file on disk since it was loaded or last saved here: true
  // writes over it, and the other version stays under the name handed over (beside name, with the date
  // and time), which no later save removes; empty where no name beside the file is free: the other version
  // is then written over and not kept. None writes over it without asking.
  std::function<bool(const QString& behalten)> geaendertUeberschreiben;
};

struct Speicherergebnis {
  bool gespeichert = true;
  int nummer = 0;  // the runtime's error number to report; 0 when there is none (saved, or stopped by the caller)
  QString grund;   // why it failed, in German ("" when the caller stopped it)
  // The journal of a rewrite that did not finish, put back before the save (beiseite: kept aside, to be named).
  Journalfund journal;
  // The file holds the new version, but its folder could not be synced: to be saved again (gespeichert is false).
  bool ungesichert = false;
};

class OffeneAdressdatei {
 public:
  // How the open file was written, so that a save writes it back the same way.
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  bool mitBom = false;
  // The last load did not read the whole file (unreadable, more records than the table holds, no text):
  // it is worked on read-only until the next load, so that a save cannot cut it short.
  bool unvollstaendig = false;
  // Why the last save failed, in German, naming the file; empty after a save that worked.
  QString speicherFehler;

  // Forgets the previous file, before a load.
  void zuruecksetzen();
  // Opens the file and looks over all of it; a missing file is created with one empty record line, which
  // the load drops again. A file that exists is never created over, whatever keeps it from being read.
  // A journal of a killed save is put back first; where this user may not write the file, or where a save of
  // another user may still run on another machine (zurueckschreiben false: the file is reserved by another),
  // the journal's old bytes are read instead, and the file is worked on read-only.
  static AdressdateiLesung lesen(const QString& pfad, bool zurueckschreiben = true);
  // Reads the file a second time, piece by piece, into its lines as AdressdateiZerlegen splits its bytes,
  // and keeps how the file was written; a file cut at the table's size or holding no text is incomplete.
  // A file that could not be read gives no lines; one that fails now leaves its error in lesung.fehler.
  AdressdateiInhalt zerlegen(AdressdateiLesung& lesung, const QString& standardBeschreibung,
                             std::optional<Codec::Kodierung> bekannt, const AdressdateiMeldungen& meldungen = {});
  // The same for bytes already in memory.
  AdressdateiInhalt zerlegen(const QByteArray& bytes, const QString& standardBeschreibung,
                             std::optional<Codec::Kodierung> bekannt, const AdressdateiMeldungen& meldungen = {});
  // Writes the records back through the safe writer, with a backup copy while it writes, and notes the
  // encoding in the per-file settings where the bytes alone would be read otherwise. A failure leaves the
  // old file as it was (or its old bytes in the journal of a rewrite in place, which the next open puts
  // back) and its reason in speicherFehler. Nothing is written while a killed save's journal stands.
  // Every step works in the folder the file was loaded from (or last saved into), held open since: where its path
  // leads to another folder now, however it is spelled (the folder renamed, or swapped for another), nothing is
  // written and the reason names the folder.
  Speicherergebnis speichern(const Speicherauftrag& auftrag);
  // Whether the file at the place is no longer what was loaded or last saved here (not when it is gone, nor
  // when nothing was loaded or saved here under that path). Where the size and times cannot tell (the same
  // size and another time, or a network share that may serve them from a cache), its content does: a file
  // that holds the same bytes is no change, and its state now is noted.
  bool vonAussenGeaendert(const QString& pfad, const Ordnertor::Ort& ort);
  bool vonAussenGeaendert(const QString& pfad) { return vonAussenGeaendert(pfad, Ordnertor::finden(pfad)); }

  // How the file on disk is looked at; tests put a share's client in (stale attributes, a network kind).
  struct Blick {
    std::function<Dateistand(const Ordnertor::Ort&)> stand = [](const Ordnertor::Ort& ort) {
      return Dateistand::lesen(ort);
    };
    std::function<bool(const Ordnertor::Ort&)> zwischengespeichert = [](const Ordnertor::Ort& ort) {
      return AttributeAusZwischenspeicher(ort.ordner);
    };
  } blick;

 private:
  AdressdateiInhalt behalten(AdressdateiInhalt inhalt);
  Speicherergebnis speichernVersuchen(const Speicherauftrag& auftrag);
  // Where the save of the path writes: the folder the file was loaded from and its name there, where the path
  // still leads into that folder; grund says why not.
  Ordnertor::Ort speicherOrt(const QString& pfad, QString& grund) const;
  // The buffers the pieces are encoded into, kept from one save to the next.
  std::vector<QByteArray> puffer_;
  // The file on disk as it was loaded or last saved here, its path, and the sum of its bytes.
  Dateistand stand_;
  QString standPfad_;
  // The folder the file was loaded from, held open, and its name there.
  Ordnertor::Ordner geladenIn_;
  QByteArray geladenAls_;
  Pruefsumme summe_;
  bool summeGilt_ = false;
};
