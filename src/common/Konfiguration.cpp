#include "common/Konfiguration.h"

#include "common/GeteilterOrdner.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Shell.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Programm.h"
#include "platform/vb/Vb.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

namespace {

// The key of the program's own section that remembers a job file which could not be deleted.
const QString kErledigt = QStringLiteral("AdapterCfgErledigt");

QString kennung(const Einmalgelesen& d) { return QStringLiteral("%1;%2").arg(d.groesse).arg(d.geaendertMs); }

QString nummer(int nn, char16_t art) { return QStringLiteral("%1").arg(nn, 2, 10, QChar(u'0')) + QChar(art); }

}  // namespace

void KonfigurationAnpassen() {
  const QString pfad = Paths::aufloesen(Paths::verbinden(ProgrammOrdner(), QStringLiteral("Adapter.Cfg")));
  // Jobs write settings and start programs: only from a file that nobody else could have put or changed.
  // Every job comes from this one read, so that a file put in its place later (while a message waits)
  // runs nothing.
  const Einmalgelesen datei = DateiEinmalLesen(pfad, [](const Einmalgelesen& d) { return d.vertrauenswuerdig; });
  if (!datei.gelesen) return;
  if (IniLesen(QString(), QString(), kErledigt, QString()) == kennung(datei)) return;
  const IniInhalt cfg(datei.inhalt);

  if (vb::Val(cfg.lesen(QStringLiteral("Status"), QStringLiteral("Autorun"), QStringLiteral("0"))) == 0) return;

  QString vor = cfg.lesen(QStringLiteral("Hinweise"), QStringLiteral("Vor"),
                          QStringLiteral("Konfigurierungen werden automatisch angepasst."));
  vor = Ersetzen(vor, QStringLiteral("~"), QStringLiteral("\r\n"));
  MsgBox(vor, vb::vbOKOnly + vb::vbInformation, QStringLiteral("Anpassen der Konfigurierung"));

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QString jobIni = QStringLiteral("Job_Ini"), jobPrg = QStringLiteral("Job_Prg");
  for (int nn = 1; nn <= 99; ++nn) {
    const QString datei = cfg.lesen(jobIni, nummer(nn, u'f'), QString());
    const QString sektion = cfg.lesen(jobIni, nummer(nn, u'a'), QString());
    const QString schluessel = cfg.lesen(jobIni, nummer(nn, u's'), QString());
    const QString wert = cfg.lesen(jobIni, nummer(nn, u'e'), QString());
    if (!schluessel.isEmpty()) IniSchreiben(datei, sektion, schluessel, wert);
  }
  for (int nn = 1; nn <= 99; ++nn) {
    const QString befehl = cfg.lesen(jobPrg, nummer(nn, u'f'), QString());
    const QString ordner = cfg.lesen(jobPrg, nummer(nn, u'o'), QString());
    if (befehl.isEmpty()) continue;
    // The folder stays the current one for the jobs after it; one that does not exist is skipped.
    if (!ordner.isEmpty()) QDir::setCurrent(Paths::normalisieren(ordner));
    const QStringList teile = QProcess::splitCommand(befehl);
    if (!teile.isEmpty()) Shell::service().starten(teile.first(), teile.mid(1), QDir::currentPath());
  }

  QString nach = cfg.lesen(QStringLiteral("Hinweise"), QStringLiteral("Nach"),
                           QStringLiteral("Konfigurierungen wurden automatisch angepasst.~~Programm wird jetzt "
                                          "wieder beendet."));
  nach = Ersetzen(nach, QStringLiteral("~"), QStringLiteral("\r\n"));
  MsgBox(nach, vb::vbOKOnly + vb::vbInformation, QStringLiteral("Anpassen der Konfigurierung abgeschlossen."));

  // A file that stays (a folder the user may not change) would run its jobs and end at every start. A file
  // put in place of the one that ran is not this program's to delete; it gets its own check next time.
  if (datei.gleicheDatei() && !datei.entfernen()) IniSchreiben(QString(), QString(), kErledigt, kennung(datei));
  // The end skips every destructor: the settings the jobs wrote must be in their files now.
  IniSichern();
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  vb::Programm::Ende(0);
}
