#pragma once
// The short-dial memory of a telephone system from the records marked with an "S" in field 9: an export
// file of the system's own head, record and foot lines, and a short-dial list for printing, one line
// per memory place under section headings, with footers. Everything about the system stands in
// Export_Tk-Anlage.ini (`TkAnlageIni`), which this never writes. The program folder that holds it may be
// shared: an ini or include file that another user may have written or put there (not the user's or root's,
// writable by group or others, or in a folder others may write where only root's counts: Ordnertor::steuern)
// makes the export name the files it would write and read, where they really lie, and ask first; so does an
// include file that only the user may read when others may read the export. A colleague's link there is never
// read (the include file) nor written through (the files written).
//
// The menu command around it: the walk frame (hourglass, status "Export des Tk-Anlagen-Kurzwahlspeichers...",
// the progress bar moved for about one reported record in ten, "Bereit") around the call, then:
// Abgewiesen shows `meldung` with the exclamation icon and `titel`; Geschrieben shows nothing (the list
// is already open in the text editor); Fehlgeschlagen was reported already; Abgebrochen was the user's
// "Nein".
#include "common/Ini.h"
#include "datatools/Exportdatei.h"

#include <QString>
#include <QStringList>
#include <array>

struct TkAnlageEinstellungen {
  QString anlage;                 // [Allgemein] Tk-Anlage
  QString exportDatei;            // [Export] Datei
  QString include;                // [Export] DateiInclude
  QString kopf, datensatz, fuss;  // [Export] TextKopf, Datensatz, TextFuss
  QString listeDatei;             // [InfoText] Datei
  int rand = 10;                  // [InfoText] LinkerRand, whole blanks, never below 0
  QString telInfo, faxInfo, mobInfo;
  std::array<QString, 9> fusszeilen;                // [InfoText] Fusszeile1 ... Fusszeile9
  int telOffset = 0, mobOffset = 0, faxOffset = 0;  // [Speicher]
};

QString TkAnlageTitel();
TkAnlageEinstellungen TkAnlageEinstellungenLesen(const IniInhalt& tkAnlageIni);

struct TkAnlageTexte {
  QString exportText;
  QString listeText;
};
// Both files' texts with CR LF line ends; `include`: the include file's lines that hold more than blanks.
TkAnlageTexte TkAnlageTexteBauen(const QStringList& zeilen, const TkAnlageEinstellungen& e,
                                 const QStringList& include = {}, const Satzfortschritt& fortschritt = {});

// The whole export: refused without [Export] Datei or [InfoText] Datei, with a name there or in DateiInclude that
// EingegebenerPfad refuses (named with the ini and its entry; a relative name lies in the program folder, a file
// to be written needs its folder), with the open address file as a target, or with a target this user may not
// replace (named with the ini, its entry and the reason), before anything is asked; an ini or include file that
// another user may have written, or an include file that only the user may read going into an export that others
// may read, asks first ("Nein" the default), and the include file is read only after "Ja"; otherwise both files
// written and the list opened in the text editor (Z_DOS). The ini is read once: its check and its settings come
// from the same read; the include file is checked and read through one open.
Exportergebnis TkAnlageExportieren(const QStringList& zeilen, const QString& tkAnlageIni,
                                   const Satzfortschritt& fortschritt = {});
