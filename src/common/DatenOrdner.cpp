#include "common/DatenOrdner.h"

#include "common/Fehler.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "common/Ton.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/dienste/Dialogs.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

const QString kTitel = QStringLiteral("Daten-Ordner verlegen");
const QString kSchluessel = QStringLiteral("DirData");
const QString kFehlerText = QStringLiteral("Es ist ein Fehler beim Daten verlegen aufgetreten.");
constexpr int kDateiFehler = 75;  // path or file access error

QString echterPfad(const QString& ordner) {
  const QFileInfo info(QDir::current().absoluteFilePath(ordner));
  const QString echt = info.canonicalFilePath();
  return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

QString name(const QString& pfad) {
  return QString::fromUtf16(u"»") + QDir::toNativeSeparators(pfad) + QString::fromUtf16(u"«");
}

// The names of the plain files in the folder that are not hidden, in the order of their names without regard to
// case, read once from the folder held.
QStringList DateienIn(const Ordnertor::Ordner& ordner) {
  QStringList namen;
  const int fd = ordner.lesenOeffnen();
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d) {
    if (fd >= 0) ::close(fd);
    return namen;
  }
  while (const dirent* e = ::readdir(d)) {
    struct stat st {};
    if (e->d_name[0] == '.' || ::fstatat(ordner.fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A link is no plain file of the folder (a colleague's in a shared data folder is none of the user's files).
    if (S_ISREG(st.st_mode)) namen << QFile::decodeName(e->d_name);
  }
  ::closedir(d);
  std::sort(namen.begin(), namen.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return namen;
}

// Whether the user may take the file out of the old folder: in a folder with the sticky bit only the file's owner,
// the folder's owner and root may remove a name. A colleague's file there is not the user's to move: a copy would
// be hers in the new folder while his stayed where it is.
bool entfernbar(const struct stat& ordner, const struct stat& datei) {
  if ((ordner.st_mode & S_ISVTX) == 0) return true;
  const uid_t ich = Ordnertor::benutzer();
  return ich == 0 || datei.st_uid == ich || ordner.st_uid == ich;
}

// A file that stays in the old folder, and whose the name is that keeps it there: its own owner's (a colleague's
// file), or that of what stands under its name in the new folder. None for a failed copy, and none where what
// stood under the name went meanwhile.
struct Bleibend {
  QString name;
  std::optional<uid_t> besitzer;
};

// What stays in the old folder: files whose copy failed (each reported at once, and the user went on), a
// colleague's files, files whose name is taken in the new folder.
struct Bleibende {
  QList<Bleibend> nichtKopiert, fremde, belegt;
};

// The lines of one list of files that stay, each with whose it is (dort: in the new folder).
QString bleibendeZeilen(const QList<Bleibend>& bleiben, const QString& dort) {
  constexpr qsizetype kHoechstens = 20;  // a folder full of colleagues' files must not make the box too tall
  QString zeilen;
  for (qsizetype i = 0; i < bleiben.size() && i < kHoechstens; ++i) {
    zeilen += QStringLiteral("\r\n") + name(bleiben[i].name);
    if (const auto wer = bleiben[i].besitzer)
      zeilen += QStringLiteral(" gehört ") + dort +
                (*wer == Ordnertor::benutzer() ? QStringLiteral("Ihnen") : Dateirechte::besitzerText(*wer));
  }
  if (bleiben.size() > kHoechstens) zeilen += QStringLiteral("\r\nund %1 weitere").arg(bleiben.size() - kHoechstens);
  return zeilen;
}

// One message naming the files that stay in the old folder and why, so that the move's end does not hide what the
// new folder lacks: their copy failed, they are another's (only their owner may remove them there), or their name
// is taken in the new folder (what stands there is not written over).
void bleibendeMelden(const QString& alt, const QString& neu, const Bleibende& b) {
  QStringList absaetze;
  if (!b.nichtKopiert.isEmpty())
    absaetze << QStringLiteral("Diese Dateien konnten nicht in den neuen Ordner ") + name(neu) +
                    QStringLiteral(" kopiert werden und bleiben im bisherigen Ordner ") + name(alt) +
                    QStringLiteral(":\r\n") + bleibendeZeilen(b.nichtKopiert, QString());
  if (!b.fremde.isEmpty())
    absaetze << QStringLiteral("Diese Dateien im bisherigen Ordner ") + name(alt) +
                    QStringLiteral(
                        " gehören anderen Benutzern, und nur ihr Besitzer darf sie dort entfernen. Sie "
                        "bleiben, wo sie sind, und werden nicht in den neuen Ordner übernommen:\r\n") +
                    bleibendeZeilen(b.fremde, QString());
  if (!b.belegt.isEmpty())
    absaetze << QStringLiteral("Diese Dateien bleiben im bisherigen Ordner ") + name(alt) +
                    QStringLiteral(", denn ihr Name ist im neuen Ordner ") + name(neu) +
                    QStringLiteral(" schon vergeben. Was dort steht, wurde nicht überschrieben:\r\n") +
                    bleibendeZeilen(b.belegt, QStringLiteral("dort "));
  if (absaetze.isEmpty()) return;
  MsgBox(absaetze.join(QStringLiteral("\r\n\r\n")), vb::vbOKOnly | vb::vbExclamation, kTitel);
}

QString zurirada() { return Paths::verbinden(ProgrammOrdner(), QStringLiteral("Zurirada.ini")); }

// A settings file that does not say the folder written into it, and why ("" where no cause is known).
struct NichtEingetragen {
  QString datei, grund;
};

// Writes the folder into the settings file at once and reads it back.
std::optional<NichtEingetragen> eintragen(const QString& datei, const QString& sektion, const QString& ordner) {
  IniSchreiben(datei, sektion, kSchluessel, ordner);
  Profil::Schreibfehler f;
  if (Profil::sichern(datei, &f) && IniLesen(datei, sektion, kSchluessel, QString()) == ordner) return std::nullopt;
  const QString pfad = f.pfad.isEmpty() ? Profil::pfad(datei) : f.pfad;
  return NichtEingetragen{pfad, IniSchreibGrund(pfad, f)};
}

// Records the new folder where every later start reads it: DirData in Zedured.ini first, then in Zurirada.ini,
// which the start reads before it. Where one of them does not say the new folder then, Zedured.ini says again what
// it said before, so that the next start finds the folder this run keeps.
std::optional<NichtEingetragen> neuenOrdnerEintragen(const QString& alt, const QString& neu) {
  // Each file is written when asked below, also inside a longer run of writes, so that its failure is known.
  const Profil::Stapel einzeln;
  const QString zedured = IniDateiAufloesen(QString());
  const QString bisher = IniLesen(zedured, QString(), kSchluessel, QString());
  if (auto fehler = eintragen(zedured, QString(), neu)) return fehler;
  auto fehler = eintragen(zurirada(), QStringLiteral("Ordner"), neu);
  if (fehler) eintragen(zedured, QString(), bisher.isEmpty() ? alt : bisher);
  return fehler;
}

// A file copied into the new folder by this run.
struct Kopie {
  QByteArray name;
  Dateistand stand;  // the file copied, as it was opened
  Dateistand kopie;  // its copy in the new folder, as made
};

// Removes the name in the folder where it still stands for that very file, unchanged since: 0, EEXIST where it does
// not (another file under the name, or one changed since), else the C library's error code.
int entfernenWennWieDa(const Ordnertor::Ordner& ordner, const QByteArray& name, const Dateistand& stand) {
  if (!stand.vorhanden()) return EEXIST;
  struct stat st {};
  if (Ordnertor::in(ordner, name).stand(st) != 0) return errno;
  if (st.st_dev != stand.geraet || st.st_ino != stand.inode || Dateistand::von(st).anders(stand)) return EEXIST;
  return Ordnertor::entfernenWennGleich(ordner, name, st.st_dev, st.st_ino);
}

// The copies this run made go again, so that the move can be tried once more: only those still as made (one that
// changed since, or another file under its name, is no longer this run's to remove). Returns those that stay.
QList<Bleibend> kopienEntfernen(const Ordnertor::Ordner& neuOrdner, const QList<Kopie>& kopiert) {
  QList<Bleibend> geblieben;
  for (const Kopie& k : kopiert)
    if (entfernenWennWieDa(neuOrdner, k.name, k.kopie) != 0)
      geblieben.append({QFile::decodeName(k.name), std::nullopt});
  return geblieben;
}

// The move ended before anything left the old folder: why (where the user did not stop it herself), that the
// program keeps working there, and what became of this run's copies in the new folder. A stop by the user whose
// copies all went again needs no word.
void nichtVerlegtMelden(const QString& alt, const QString& neu, const QString& warum,
                        const QList<Bleibend>& geblieben) {
  TonAusgeben(u"#SystemExclamation");
  MsgBox((warum.isEmpty() ? QString() : warum + QStringLiteral("\r\n\r\n")) +
             QStringLiteral("Kartulon arbeitet weiter im bisherigen Ordner ") + name(alt) +
             QStringLiteral(", aus dem nichts entfernt wurde. ") +
             (geblieben.isEmpty() ? QStringLiteral("Die Kopien im neuen Ordner wurden wieder entfernt.")
                                  : QStringLiteral("Nicht alle Kopien im neuen Ordner ") + name(neu) +
                                        QStringLiteral(" ließen sich wieder entfernen; die übrigen bleiben dort:\r\n") +
                                        bleibendeZeilen(geblieben, QString())),
         vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Daten-Ordner nicht verlegt"));
}

}  // namespace

QString GespeicherterDatenOrdner() {
  QString ordner = IniLesen(zurirada(), QStringLiteral("Ordner"), kSchluessel, QString());
  if (ordner.isEmpty()) ordner = IniLesen(QString(), QString(), kSchluessel, ProgrammOrdner());
  ordner = Paths::normalisieren(Ersetzen(ordner, QStringLiteral("{appdir}"), ProgrammOrdner()));
  if (ordner.endsWith(u'/') && ordner.size() > 1) ordner.chop(1);
  return ordner;
}

bool GleicherOrdner(const QString& alt, const QString& neu) {
  if (alt.compare(neu, Qt::CaseInsensitive) == 0) return true;
  return echterPfad(alt) == echterPfad(neu);
}

bool DatenOrdnerVerlegen(const std::function<bool()>& offeneDateiSichern) {
  QString frage =
      QStringLiteral("Derzeit werden die ") + QStringLiteral("Kartulon") + QStringLiteral("-Daten im Ordner »") +
      DatenOrdner + QStringLiteral("« abgelegt.~~") +
      QStringLiteral("Wenn Sie einen neuen Ordner festlegen, dann wählen Sie bitte einen, der nur für die ") +
      QStringLiteral("Kartulon") + QStringLiteral("-Daten reserviert ist.~~") +
      QStringLiteral("Möchten Sie jetzt einen neuen Ordner festlegen?");
  frage = Ersetzen(frage, QStringLiteral("~"), QStringLiteral("\r\n"));
  if (MsgBox(frage, vb::vbOKCancel | vb::vbQuestion | vb::vbDefaultButton2, kTitel) != vb::vbOK) return false;

  const QString alt = DatenOrdner;
  QString eingabe = InputBox(QStringLiteral("Geben Sie bitte einen neuen Ordner für die ") +
                                 QStringLiteral("Kartulon") + QStringLiteral("-Daten ein."),
                             kTitel, DatenOrdner);
  if (eingabe.isEmpty()) return false;
  if (eingabe.size() > 1 && (eingabe.endsWith(u'\\') || eingabe.endsWith(u'/'))) eingabe.chop(1);
  // A relative folder lies in the program folder, and is recorded with its full path so that every start finds
  // it; it is made when it is missing.
  const Eingabepfad ziel = EingegebenerPfad(eingabe, ProgrammOrdner(), false);
  if (!ziel.fehler.isEmpty()) {
    MsgBox(ziel.fehler, vb::vbOKOnly | vb::vbExclamation, kTitel);
    return false;
  }
  if (GleicherOrdner(alt, ziel.pfad)) return false;
  const QString neu = ziel.pfad;

  if (!offeneDateiSichern()) return false;

  // Each folder is walked once and held: the copies, the look whether a file is still the one copied and the
  // removals work in the folders that were named, whatever their names lead to meanwhile.
  const int angelegt = Ordnertor::ordnerAnlegen(neu);
  const Ordnertor::Ordner neuOrdner = Ordnertor::ordnerOeffnen(neu);
  if (!neuOrdner.da()) {
    FehlerMelden(kDateiFehler, kFehlerText + QStringLiteral("~Der Ordner ") + name(neu) +
                                   QStringLiteral(" konnte nicht angelegt werden. ") +
                                   Dateirechte::schreibGrund(neu, angelegt != 0 ? angelegt : errno));
    return false;
  }
  const Ordnertor::Ordner altOrdner = Ordnertor::ordnerOeffnen(alt);
  // The same folder under another name after all (a link made since the look above): nothing to move.
  if (altOrdner.da() && neuOrdner.selbe(altOrdner.stand)) return false;

  QList<Kopie> kopiert;
  Bleibende bleiben;
  const QStringList namen = DateienIn(altOrdner);
  for (const QString& muster : {QStringLiteral("*.dat"), QStringLiteral("Konto_*.log"), QStringLiteral("*.Msk")}) {
    const QRegularExpression passt(QRegularExpression::wildcardToRegularExpression(muster),
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString& datei : namen) {
      if (!passt.match(datei).hasMatch()) continue;
      const QByteArray n = QFile::encodeName(datei);
      const Ordnertor::Ort ort = Ordnertor::in(altOrdner, n);
      if (ort.linkImWeg) continue;  // put under the name since the folder was read
      if (struct stat st{}; ort.stand(st) == 0 && !entfernbar(altOrdner.stand, st)) {
        bleiben.fremde.append({datei, st.st_uid});
        continue;
      }
      const Ordnertor::Offen quelle = Ordnertor::oeffnen(ort);
      const Ordnertor::Ort nach = Ordnertor::in(neuOrdner, n);
      // Never over a name that is there, also one taken since the folder was read: the file made anew (O_EXCL).
      int e = quelle.da() ? DateiKopieren(quelle.fd, nach) : quelle.fehler;
      if (e == EEXIST) {
        struct stat dort {};
        const bool da = nach.stand(dort) == 0;
        if (!da || !S_ISDIR(dort.st_mode)) {
          bleiben.belegt.append({datei, da ? std::optional<uid_t>(dort.st_uid) : std::nullopt});
          continue;
        }
        e = EISDIR;  // a folder of that name is none of the user's data: the copy failed
      }
      if (e != 0) {
        if (FehlerMelden(kDateiFehler, kFehlerText + QStringLiteral("~Die Datei ") + name(ort.pfad) +
                                           QStringLiteral(" konnte nicht nach ") + name(neu) +
                                           QStringLiteral(" kopiert werden. ") +
                                           Dateirechte::schreibGrund(nach.pfad, e)) == 2) {
          // Abbrechen: nothing is moved, and a later try must not find this run's copies as names taken.
          const QList<Bleibend> geblieben = kopienEntfernen(neuOrdner, kopiert);
          if (!geblieben.isEmpty()) nichtVerlegtMelden(alt, neu, QString(), geblieben);
          return false;
        }
        bleiben.nichtKopiert.append({datei, std::nullopt});
        continue;
      }
      kopiert.append({n, Dateistand::von(quelle.stand), Dateistand::lesen(nach)});
    }
  }

  if (kopiert.isEmpty()) {
    bleibendeMelden(alt, neu, bleiben);
    MsgBox(QStringLiteral("Irgend etwas ist beim Verlegen des Daten-Ordners schief gelaufen."), vb::vbCritical,
           QStringLiteral("Daten-Ordner nicht verlegt"));
    return false;
  }

  // The settings name the new folder before anything leaves the old one: a program that could not record it
  // keeps working in the old folder, and finds every file there.
  if (const auto fehler = neuenOrdnerEintragen(alt, neu)) {
    const QList<Bleibend> geblieben = kopienEntfernen(neuOrdner, kopiert);
    nichtVerlegtMelden(alt, neu,
                       QStringLiteral("Der neue Daten-Ordner ") + name(neu) +
                           QStringLiteral(" konnte nicht in die Einstellungsdatei ") + name(fehler->datei) +
                           QStringLiteral(" eingetragen werden.") +
                           (fehler->grund.isEmpty() ? QString() : u' ' + fehler->grund),
                       geblieben);
    return false;
  }
  MaskenOrdner = neu;
  DatenOrdner = neu;

  // The open file follows its copy, so that a later save writes into the new folder.
  const QFileInfo offen(AktuelleDatei);
  if (!AktuelleDatei.isEmpty() && echterPfad(offen.absolutePath()) == echterPfad(alt)) {
    for (const Kopie& k : kopiert)
      if (QFile::decodeName(k.name) == offen.fileName()) AktuelleDatei = neu + u'/' + offen.fileName();
  }

  // Only what this run copied is removed from the old folder, and only while its name there still stands for
  // the very file copied, unchanged since. Abbrechen stops the removals; the folder is moved all the same.
  for (const Kopie& k : kopiert) {
    const Ordnertor::Ort ort = Ordnertor::in(altOrdner, k.name);
    const int e = entfernenWennWieDa(altOrdner, k.name, k.stand);
    if (e == 0) continue;
    const QString grund =
        e == EEXIST ? QStringLiteral("Sie hat sich seit dem Kopieren geändert.") : Dateirechte::systemGrund(e);
    if (FehlerMelden(kDateiFehler, kFehlerText + QStringLiteral("~Die Datei ") + name(ort.pfad) +
                                       QStringLiteral(" konnte nicht aus dem bisherigen Ordner entfernt werden. ") +
                                       grund) == 2)
      return true;
  }

  bleibendeMelden(alt, neu, bleiben);
  MsgBox(QStringLiteral("Daten wurden in den Ordner »") + neu + QStringLiteral("« verlegt."), vb::vbInformation,
         QStringLiteral("Daten-Ordner verlegt."));
  return true;
}
