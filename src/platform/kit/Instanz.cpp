#include "platform/kit/Instanz.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Programm.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

namespace Instanz {
namespace {

constexpr int kWartezeitMs = 2000;
// A running copy answers from its event loop; one that is busy with its start or a long step gets this long.
constexpr int kAntwortMs = 10000;
const QByteArray kAnfrage = "aktivieren\n";
const QByteArray kAntwort = "ok\n";

QPointer<QLocalServer>& server() {
  static QPointer<QLocalServer> s;
  return s;
}

// A folder of the user's that no one else may write: she alone can have put a socket there.
QString laufzeitOrdner() {
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (xdg.startsWith(u'/') && Ordnertor::eigenerOrdner(xdg, false).da()) return xdg;
  // The shared temporary folder: a folder of her own in it, which another user may have made first.
  const QString eigener = QDir::tempPath() + QStringLiteral("/kartulon-%1").arg(::getuid());
  return Ordnertor::eigenerOrdner(eigener, true).da() ? eigener : QString();
}

// The process at the other end of the connection runs as this user.
bool gleicherBenutzer(qintptr deskriptor) {
  struct ucred peer {};
  socklen_t laenge = sizeof peer;
  return deskriptor >= 0 && ::getsockopt(static_cast<int>(deskriptor), SOL_SOCKET, SO_PEERCRED, &peer, &laenge) == 0 &&
         peer.uid == ::getuid();
}

// True when a copy of this user's listens and answers the request as the program does.
bool anfragen(const QString& pfad) {
  QLocalSocket s;
  s.connectToServer(pfad);
  if (!s.waitForConnected(kWartezeitMs) || !gleicherBenutzer(s.socketDescriptor())) return false;
  s.write(kAnfrage);
  s.waitForBytesWritten(kWartezeitMs);
  const QDeadlineTimer frist(kAntwortMs);
  while (!s.canReadLine() && s.waitForReadyRead(static_cast<int>(frist.remainingTime()))) {
  }
  return s.canReadLine() && s.readLine() == kAntwort;
}

void zuhoeren(const QString& pfad, std::function<void()> aktivieren) {
  beenden();
  auto* srv = new QLocalServer();
  srv->setSocketOptions(QLocalServer::UserAccessOption);
  if (!srv->listen(pfad)) {
    // A socket left behind by a copy that did not end normally, or one that gave no answer.
    QLocalServer::removeServer(pfad);
    if (!srv->listen(pfad)) {
      delete srv;
      return;
    }
  }
  QObject::connect(srv, &QLocalServer::newConnection, srv, [srv, aktivieren] {
    while (QLocalSocket* verbindung = srv->nextPendingConnection()) {
      if (!gleicherBenutzer(verbindung->socketDescriptor())) {
        delete verbindung;  // another user's request gets no answer
        continue;
      }
      QObject::connect(verbindung, &QLocalSocket::disconnected, verbindung, &QObject::deleteLater);
      QObject::connect(verbindung, &QLocalSocket::readyRead, verbindung, [verbindung, aktivieren] {
        if (!verbindung->canReadLine()) return;
        const QByteArray zeile = verbindung->readLine();
        if (zeile != kAnfrage) return;
        verbindung->write(kAntwort);
        verbindung->flush();
        if (aktivieren) aktivieren();
      });
    }
  });
  server() = srv;
  vb::Programm::beimEnde(QStringLiteral("Instanz"), [] { beenden(); });
}

}  // namespace

QString serverName() {
  const QString ordner = laufzeitOrdner();
  if (ordner.isEmpty()) return {};
  const QByteArray programm = QDir(Paths::programmOrdner()).absolutePath().toUtf8();
  const QByteArray digest = QCryptographicHash::hash(programm, QCryptographicHash::Sha1).toHex().left(12);
  return ordner + QStringLiteral("/kartulon-") + QString::fromLatin1(digest);
}

bool andereKopieAktivieren(std::function<void()> aktivieren) {
  // This copy already is the running one (a window loaded again asks again).
  if (wacht()) return false;
  const QString pfad = serverName();
  if (pfad.isEmpty()) return false;
  QLockFile sperre(pfad + QStringLiteral(".lock"));
  sperre.tryLock(kWartezeitMs * 2);
  if (anfragen(pfad)) return true;
  zuhoeren(pfad, std::move(aktivieren));
  return false;
}

void beenden() {
  if (server()) {
    server()->close();
    delete server().data();
  }
  server() = nullptr;
  vb::Programm::beimEndeEntfernen(QStringLiteral("Instanz"));
}

bool wacht() { return server() && server()->isListening(); }

}  // namespace Instanz
