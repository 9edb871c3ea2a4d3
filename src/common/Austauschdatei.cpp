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
  Profil::sichern(IniDateiAufloesen(datei));
  if (IniLesen(datei, sektion, schluessel, QString()) == wert || AustauschFehlerGemeldet) return;
  AustauschFehlerGemeldet = true;
  const QString pfad = Profil::pfad(IniDateiAufloesen(datei));
  const QString grund = IniSchreibGrund(pfad);
  const QString text = QString::fromUtf16(u"Die Austauschdatei »") + QDir::toNativeSeparators(pfad) +
                       QString::fromUtf16(u"« konnte nicht geschrieben werden.") +
                       (grund.isEmpty() ? QString() : u' ' + grund) + QStringLiteral("\r\n\r\n") +
                       QString::fromUtf16(
                           u"Briefvorlagen und andere Programme, die die zuletzt gezeigte Adresse "
                           u"daraus lesen, erhalten sie deshalb nicht.");
  TonAusgeben(u"#SystemExclamation");
  MsgBox(text, vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Kartulon Austauschdatei"));
}
