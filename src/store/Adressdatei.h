#pragma once
// The address file: a header line (".." and the file's description) and one record line per address,
// Windows-1252 (or UTF-8 when a user saved it so), CR LF after every line. Reading and writing here is
// pure: no window, no settings; Main.DatenLaden and Main.DatenSpeichern do the rest.
#include "platform/vb/Codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct AdressdateiInhalt {
  QString beschreibung;     // "" when the file yields none (an empty file)
  QStringList datensaetze;  // at most kMaxDatensaetze record lines, in file order
  // Reading stopped at kMaxDatensaetze and the file holds at least one further record line.
  bool abgeschnitten = false;
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  bool mitBom = false;  // a UTF-8 file that began with a byte-order mark keeps it
  // The file holds a NUL byte, which no text file does, or a line or a size no address file has (the lines
  // before that line are taken): it is no address file.
  bool keinText = false;

  friend bool operator==(const AdressdateiInhalt&, const AdressdateiInhalt&) = default;
};

// What the reader tells its caller while it works (both optional).
struct AdressdateiMeldungen {
  // Once, when the description is first set (the caller shows "Öffne gerade ...").
  std::function<void(const QString& beschreibung)> beschreibungGesetzt;
  // After every record taken into the table, with the count so far.
  std::function<void(int anzahl)> datensatzGelesen;
};

// Splits the bytes of an address file. standardBeschreibung is the proper-cased base name of the file,
// the description when the file's first line is no ".." header (or a bare ".." or a header that holds a
// TAB). Only the first line can be the header. bekannt is the encoding the file had when it was last
// saved: a file known as Windows-1252 stays so even when its bytes now happen to be valid UTF-8, and a
// file known as UTF-8 stays so while it is valid UTF-8 (even when it holds no multi-byte sequence any more).
AdressdateiInhalt AdressdateiZerlegen(const QByteArray& bytes, const QString& standardBeschreibung,
                                      const AdressdateiMeldungen& meldungen = {},
                                      std::optional<Codec::Kodierung> bekannt = std::nullopt);

// The longest line a load takes, in bytes: a record line typed into the window holds about a thousand
// characters (up to three bytes each in UTF-8), so a line many times that long is no record of an address file.
constexpr qsizetype kAdressdateiZeileHoechstens = 64 * 1024;
// The most of a file a load reads, in bytes: the table's records of the longest lines the window lets one type
// take less in either encoding. The lines before a file's first byte past it are all a load can take.
constexpr qsizetype kAdressdateiHoechstens = 128 * 1024 * 1024;

// What a first look over the file finds, piece by piece: how the file is to be read, whether it is text, and
// how far a load reads it. The look stops where the load would stop: after the line that holds one record more
// than the table takes (the load then says the file holds more), or before a line longer than
// kAdressdateiZeileHoechstens or one that ends past kAdressdateiHoechstens (an address file holds neither: the
// load takes the lines before it and the file is no address file). So a file of any size, or one endless line,
// is read no further than its first records need.
class AdressdateiArt {
 public:
  // false once the look has stopped: the rest of the file is not looked at, nor read.
  bool weiter(QByteArrayView stueck);
  // The encoding to read the file with; bekannt as in AdressdateiZerlegen.
  Codec::Kodierung kodierung(std::optional<Codec::Kodierung> bekannt) const;
  // A NUL byte (which no text file holds) or a line or a file longer than an address file's: no address file.
  bool keinText() const { return nul_ || uebergross_; }
  // The look stopped before a line too long, or at the size no address file reaches.
  bool uebergross() const { return uebergross_; }
  // The bytes a load reads (from the file's start to where the look stopped), and the line ends among them.
  qsizetype groesse() const { return groesse_; }
  qsizetype zeilenenden() const { return zeilen_; }

 private:
  // Looks for the lines' ends in the piece; the bytes of it that the load reads.
  qsizetype zeilenSehen(const char* b, qsizetype n);
  void bytesSehen(const char* b, qsizetype n);

  Codec::Utf8Pruefung utf8_;
  bool nul_ = false;
  // Both as they were where the line begun begins: a line found too long is taken back whole.
  Codec::Utf8Pruefung utf8AmAnfang_;
  bool nulAmAnfang_ = false;
  qsizetype groesse_ = 0;
  qsizetype zeilen_ = 0;
  qsizetype zeilenAnfang_ = 0;  // where the line begun begins in the file
  qsizetype zeile_ = 0;         // its bytes so far
  // Its start as far as seen: kLeer before its first byte; the TABs after its leading blanks; kSicher once
  // another byte came (the line is a record whatever else it holds); kVielleicht when fifteen TABs begin it, or
  // a CR ends it at once (the load may drop it).
  static constexpr int kLeer = -1, kVielleicht = 15, kSicher = 16;
  int anfang_ = kLeer;
  qsizetype sicher_ = 0;  // lines after the first that are records for certain
  bool crZuletzt_ = false;
  bool ersteZeile_ = true;
  bool fertig_ = false;
  bool uebergross_ = false;
};

// Splits an address file given piece by piece (after its AdressdateiArt has looked at it) as AdressdateiZerlegen
// splits its bytes at once, up to where the look stopped: a line, a CR LF or a UTF-8 sequence may be split between
// two pieces, and only the line being read is held beside the lines taken. The lines are decoded one after
// the other into one block sized by the file and share it (each ends in a NUL there, as every QString
// does): no allocation of its own per line, and the table's lines lie in file order. A line changed later
// gets its own storage as any shared QString does; the block goes with the last line in it.
class AdressdateiLeser {
 public:
  AdressdateiLeser(const AdressdateiArt& art, const QString& standardBeschreibung,
                   const AdressdateiMeldungen& meldungen = {}, std::optional<Codec::Kodierung> bekannt = std::nullopt);
  // Takes the next piece; false once the table is full and the rest of the file can add no record, or the bytes
  // the look saw are all taken.
  bool weiter(QByteArrayView stueck);
  // After the last piece: the last line without a line end, and the result.
  AdressdateiInhalt ende();

 private:
  bool zeilenNehmen(QByteArrayView stueck);
  QString dekodieren(const char* bytes, qsizetype n);
  bool zeileNehmen(QString zeile);

  AdressdateiInhalt inhalt_;
  const QString standardBeschreibung_;
  const AdressdateiMeldungen meldungen_;
  bool utf8_ = false;
  QString block_;          // holds the block while lines are decoded into it
  QChar* frei_ = nullptr;  // where the next line goes, and the block's end
  QChar* blockEnde_ = nullptr;
  // Keeps a U+FEFF at a line's start, which QString::fromUtf8 would drop.
  QStringDecoder utf8Dekoder_{QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom};
  bool anfangOffen_ = false;  // UTF-8: the file's first three bytes (a byte-order mark?) are still awaited
  QByteArray anfang_;
  QByteArray rest_;         // the bytes of a line begun in an earlier piece
  bool crZuletzt_ = false;  // the last piece ended with a CR: a LF at the next one's start belongs to it
  bool ersteZeile_ = true;
  bool voll_ = false;
  qsizetype noch_ = 0;  // bytes still to be taken
};

// The same for a file given as pieces in order (AdressdateiArt and AdressdateiLeser over them): the same
// result, wherever the pieces are cut.
AdressdateiInhalt AdressdateiStueckweiseZerlegen(const QList<QByteArrayView>& stuecke,
                                                 const QString& standardBeschreibung,
                                                 const AdressdateiMeldungen& meldungen = {},
                                                 std::optional<Codec::Kodierung> bekannt = std::nullopt);

// Whether a line read from a file (after the header test and the blank put before a leading TAB) is
// dropped: empty, or fields 0 to 14 empty while fields 17 to 22 hold nothing either.
bool DatensatzZeileVerwerfen(const QString& zeile);

// The header line to write: text (the setting FirstDataLine when set, else the description) with
// ".." put in front unless it begins with "..". The caller has already turned "^t" into TAB. A bare ".."
// would leave the description empty, and a reader that then takes the next line as a header as well
// would drop the first record: ".." followed by ersatz (the file's standard description) is written
// instead.
QString KopfzeileBilden(const QString& text, const QString& ersatz);

// The bytes of the file: the header line and every record line, each ended by CR LF. A CR or LF inside
// a record line is written as "°°" and inside the header as a blank, so that no line can break apart.
QByteArray AdressdateiBauen(const QString& kopfzeile, const QStringList& datensaetze,
                            Codec::Kodierung kodierung = Codec::Kodierung::Windows1252, bool mitBom = false);
// The same bytes piece by piece through one buffer that the caller keeps (it grows where a line needs it):
// ausgabe gets each piece in order, about stueck bytes (more where one line alone is longer, or where
// UTF-8 makes a line longer than its characters), and every piece ends with a whole line. false when ausgabe refused a
// piece (nothing after it is encoded).
bool AdressdateiSchreiben(const QString& kopfzeile, const QStringList& datensaetze, Codec::Kodierung kodierung,
                          bool mitBom, QByteArray& puffer, qsizetype stueck,
                          const std::function<bool(QByteArrayView)>& ausgabe);
// The size of the pieces a save writes: small enough to stay in the cache between encoding and writing.
constexpr qsizetype kAdressdateiStueck = 256 * 1024;
// The same pieces as AdressdateiSchreiben, handed to ausgabe in order and all from the calling thread, while
// a thread of its own encodes the next ones ahead into a few buffers that the caller keeps in puffer between
// calls and that are reused in turn (little memory to fault in, each piece still in the cache when it is
// written). A short table, or one where no thread can be started, is encoded here between the calls. false
// when ausgabe refused a piece; an exception of the encoding reaches the caller once that thread has ended.
constexpr int kAdressdateiPuffer = 3;
bool AdressdateiSchreibenVoraus(const QString& kopfzeile, const QStringList& datensaetze, Codec::Kodierung kodierung,
                                bool mitBom, std::vector<QByteArray>& puffer, qsizetype stueck,
                                const std::function<bool(QByteArrayView)>& ausgabe);
// The record lines alone, each ended by CR LF as in AdressdateiBauen: what is appended to an existing file.
QByteArray DatensatzzeilenBauen(const QStringList& datensaetze, Codec::Kodierung kodierung);
