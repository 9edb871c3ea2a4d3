/*
 * Finds and shows help pages. seitenName makes the page name, suchen tries it in each folder of
 * ordner and returns the first path that is a file, and the default service opens that path with
 * the desktop's program through Shell::oeffnen; install swaps the service in tests.
 */
#include "platform/dienste/Help.h"

#include "platform/dienste/Dienst.h"

#include "platform/datei/Ordnertor.h"
#include "platform/dienste/Shell.h"
#include "platform/vb/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

QString Help::suchen(const QString& hilfeDatei, int thema) {
  const QString name = Help::seitenName(hilfeDatei, thema);
  if (name.isEmpty()) return {};
  for (const QString& o : Help::ordner()) {
    const QString pfad = Paths::aufloesen(Paths::verbinden(o, name));
    // The browser opens the page by its path: a colleague's link in a shared folder is no page (see Ordnertor).
    if (Ordnertor::istDatei(pfad)) return pfad;
  }
  return {};
}

namespace {

class QtHelp : public HelpService {
 public:
  QString seite(const QString& hilfeDatei, int thema) override { return Help::suchen(hilfeDatei, thema); }
  void zeigen(const QString& seite) override { Shell::oeffnen(QUrl::fromLocalFile(seite)); }
};

using Slot = Dienst<HelpService, QtHelp>;

}  // namespace

namespace Help {
HelpService& service() { return Slot::service(); }
std::unique_ptr<HelpService> install(std::unique_ptr<HelpService> service) { return Slot::install(std::move(service)); }

QStringList ordner() {
  QStringList l{Paths::programmOrdner()};
  // applicationDirPath is only asked while an application object exists; without one only the
  // program folder is searched.
  if (QCoreApplication::instance()) {
    const QString neben = QCoreApplication::applicationDirPath();
    if (!l.contains(neben)) l.append(neben);
  }
  return l;
}

QString seitenName(const QString& hilfeDatei, int thema) {
  const QString basis = QFileInfo(Paths::normalisieren(hilfeDatei).trimmed()).completeBaseName();
  if (basis.isEmpty()) return {};
  // completeBaseName drops only the last ending: "a.b.chm" with thema 12 gives "a.b_12.html", with
  // thema -1 "a.b.html".
  return thema < 0 ? basis + QStringLiteral(".html") : QStringLiteral("%1_%2.html").arg(basis).arg(thema);
}
}  // namespace Help
