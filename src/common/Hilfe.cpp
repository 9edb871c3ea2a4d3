#include "common/Hilfe.h"

#include "common/Ton.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Help.h"
#include "platform/dienste/Tastatur.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Sanduhr.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

void HilfeZeigen(const QString& hilfeDatei, int thema) {
  const QString seite = Help::service().seite(hilfeDatei, thema);
  if (!seite.isEmpty()) {
    Help::service().zeigen(seite);
    return;
  }
  TonAusgeben(u"#SystemExclamation");
  MsgBox(QStringLiteral("Kann die Hilfe »") + hilfeDatei.toLower() + QStringLiteral("« nicht finden."),
         vb::vbOKOnly + vb::vbExclamation);
}

void Warten(float sekunden) {
  if (!(sekunden > 0)) sekunden = 0;
  QCoreApplication::processEvents();
  const int ms = static_cast<int>(static_cast<double>(sekunden) * 1000.0 + 0.5);
  if (ms <= 0) return;
  // A loop of its own sleeps until the next event or the end, instead of spinning.
  QEventLoop schleife;
  QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
  schleife.exec();
}

std::optional<Fensterbestand> FensterAufnehmen() {
  TastaturService& tastatur = Tastatur::service();
  const std::optional<QList<quint64>> ids = tastatur.fenster();
  if (!ids) return std::nullopt;
  Fensterbestand bestand;
  bestand.reserve(ids->size());
  for (const quint64 id : *ids) bestand.insert(id, tastatur.herkunft(id));
  return bestand;
}

quint64 FremdenFokusAbwarten(qint64 grenzeMs, const Zielfenster& ziel) {
  TastaturService& tastatur = Tastatur::service();
  Fensterbestand vorher = ziel.vorher;
  const qint64 beginn = Clock::tickMs();
  for (;;) {
    if (ziel.aufgeben && ziel.aufgeben()) return 0;
    // A window listed before that has gone since is forgotten: its id may come back as another program's.
    if (!vorher.isEmpty()) {
      if (const std::optional<QList<quint64>> jetzt = tastatur.fenster()) {
        const QSet<quint64> da(jetzt->cbegin(), jetzt->cend());
        vorher.removeIf([&](const auto& eintrag) { return !da.contains(eintrag.key()); });
      }
    }
    const quint64 fenster = tastatur.fremderFokus();
    const auto alt = vorher.constFind(fenster);
    const bool neu = alt == vorher.constEnd() || tastatur.herkunft(fenster) != *alt;
    if (fenster != 0 && neu && (!ziel.passt || ziel.passt(fenster))) return fenster;
    if (Clock::tickMs() - beginn >= grenzeMs) return 0;
    Warten(0.05f);
  }
}
