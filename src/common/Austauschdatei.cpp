#include "common/Austauschdatei.h"

#include "common/Global.h"
#include "common/Ini.h"
#include "common/Ton.h"
#include "platform/dienste/Dialogs.h"
#include "platform/vb/IniDatei.h"

#include <QDir>

void AustauschdateiPruefen(const QString& datei, const QString& sektion, const QString& schluessel,
                           const QString& wert) {
  if (datei.isEmpty()) return;
  const QString aufgeloest = IniDateiAufloesen(datei);
  Profil::sichern(aufgeloest);
  if (IniLesen(datei, sektion, schluessel, QString()) == wert || AustauschFehlerGemeldet) return;
  AustauschFehlerGemeldet = true;
  // Written one by one or gathered, the write that left the file without the value is its last.
  const Profil::Schreibfehler fehler = Profil::letzterSchreibfehler(aufgeloest);
  const QString pfad = fehler.pfad.isEmpty() ? Profil::pfad(aufgeloest) : fehler.pfad;
  QString grund = IniSchreibGrund(pfad, fehler);
  // Written, and yet read back without the value: another program wrote the file in between, or is writing it (its
  // journal holds what the file held before).
  if (grund.isEmpty() && fehler.pfad.isEmpty())
    grund =
        QString::fromUtf16(u"Ein anderes Programm hat sie zur selben Zeit geschrieben, etwa Kartulon eines Kollegen.");
  const QString text = QString::fromUtf16(u"Die Austauschdatei »") + QDir::toNativeSeparators(pfad) +
                       QString::fromUtf16(u"« konnte nicht geschrieben werden.") +
                       (grund.isEmpty() ? QString() : u' ' + grund) + QStringLiteral("\r\n\r\n") +
                       QString::fromUtf16(
                           u"Briefvorlagen und andere Programme, die die zuletzt gezeigte Adresse "
                           u"daraus lesen, erhalten sie deshalb nicht.");
  TonAusgeben(u"#SystemExclamation");
  MsgBox(text, vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Kartulon Austauschdatei"));
}
