// Saving the record table back to the open address file, with a backup copy while it writes.
#include "common/Fehler.h"
#include "common/Global.h"
#include "common/GrossKlein.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Reservierung.h"
#include "common/Ton.h"
#include "mainwindow/Main.h"
#include "platform/dienste/Dialogs.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Sanduhr.h"
#include "store/OffeneAdressdatei.h"

#include <QSet>

namespace {

const QString kFehlerText = QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.");

}  // namespace

bool Main::DatenSpeichern(bool beimBeenden) {
  OffeneDatei.speicherFehler.clear();
  if (NurLesen == -1) return true;
  Sanduhr sanduhr;
  StatusBar->setPanelText(QStringLiteral("Status"), QStringLiteral("Speichere gerade Kartulon..."));
  StatusBar->Refresh();

  bool gespeichert = true;
  if (Geaendert != 0) {
    Geaendert = 0;
    AdresseAnzeigen();
    Speicherauftrag auftrag;
    auftrag.pfad = Paths::aufloesen(AktuelleDatei);
    auftrag.name = AktuelleDatei;
    auftrag.kopf = IniLesen(QString(), QString(), QStringLiteral("FirstDataLine"), QString());
    if (auftrag.kopf.isEmpty()) auftrag.kopf = DateiBeschreibung;
    auftrag.standardBeschreibung = GrossKlein(DateiTeil(AktuelleDatei, 1));
    auftrag.zeilen = Liste->items();
    auftrag.iniDatei = IniDatei;
    auftrag.abschnitt = DateiTeil(AktuelleDatei, 3);
    // Taken over by another user meanwhile (this user's grew stale): a journal may be his save, still running.
    auftrag.journalZurueckschreiben = ReservierungEigenOderFrei(auftrag.abschnitt);
    // Without a backup copy the save goes on when the user says so, and on the way out without asking.
    if (!beimBeenden)
      auftrag.ohneSicherungWeiter = [] { return FehlerMelden(vb::ErrPfadDateiZugriff, kFehlerText) != 2; };
    // Another program's version of the file is written over only when the user says so, and stays under
    // the name the question gives (where none is free, the question says that it is lost); where nobody can be
    // asked, the save goes on and keeps it so as well.
    if (!niemandZuFragen_)
      auftrag.geaendertUeberschreiben = [](const QString& behalten) {
        TonAusgeben(u"#SystemExclamation");
        const QString bleibt = behalten.isEmpty()
                                   ? QString::fromUtf16(
                                         u"Der geänderte Stand geht dabei verloren: neben der Datei ist kein Name für "
                                         u"eine Sicherungskopie frei.")
                                   : QString::fromUtf16(u"Der geänderte Stand bleibt als Sicherungskopie »") +
                                         behalten + QString::fromUtf16(u"« erhalten.");
        return MsgBox(QString::fromUtf16(u"Die Adressdatei »") + AktuelleDatei +
                          QString::fromUtf16(u"« wurde seit dem Laden von einem anderen Programm geändert. "
                                             u"Trotzdem mit Ihren Adressen überschreiben? ") +
                          bleibt,
                      vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, QStringLiteral("Kartulon")) == vb::vbYes;
      };
    const Speicherergebnis ergebnis = OffeneDatei.speichern(auftrag);
    // A cut journal the save found beside the file is kept aside and named; one it put back needs no word,
    // as the save's own message already told of the interrupted save, and the edits are written over it.
    // One that cannot be put aside is named once a run, not at every save.
    static QSet<QString> genannt;
    const bool nennen =
        ergebnis.journal.art == Journalfund::Art::beiseite ||
        (ergebnis.journal.art == Journalfund::Art::imWeg && !genannt.contains(ergebnis.journal.journal));
    if (ergebnis.journal.art == Journalfund::Art::imWeg) genannt.insert(ergebnis.journal.journal);
    if (nennen && !niemandZuFragen_)
      MsgBox(JournalMeldung(ergebnis.journal, AktuelleDatei), vb::vbOKOnly | vb::vbExclamation,
             QStringLiteral("Kartulon"));
    // Renewed only when it is a minute old: a save after every few keystrokes need not write the shared
    // reservation file each time.
    if (ergebnis.gespeichert) ReservierungErneuern(DateiTeil(AktuelleDatei, 3), 60);
    if (ergebnis.nummer != 0 && !beimBeenden)
      FehlerMelden(ergebnis.nummer,
                   kFehlerText + QStringLiteral("~") + AktuelleDatei + QStringLiteral("~") + ergebnis.grund);
    if (!ergebnis.gespeichert) {
      // The changes are still unsaved: every caller that would quit or switch files stops.
      gespeichert = false;
      Geaendert = 1;
      StatusBar->setPanelText(QStringLiteral("Unsaved"), QStringLiteral(" * "));
    }
  }

  ListenPositionSpeichern();
  StatusBar->setPanelText(QStringLiteral("Status"), QStringLiteral("Bereit"));
  return gespeichert;
}

void Main::SitzungEndet() {
  // The session manager asks for the data now and waits for no answer.
  const bool vorher = niemandZuFragen_;
  niemandZuFragen_ = true;
  DatenSpeichern(true);
  niemandZuFragen_ = vorher;
}
