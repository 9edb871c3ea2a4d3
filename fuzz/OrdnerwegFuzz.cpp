// The gate's walk of a path: where every link is the user's own (a folder only the user may write), it leads
// where the system leads, and a file reads through it exactly where the system would open a plain file (a pipe
// is no file to read, and nothing waits on it). The input picks the names of a path through a small tree of
// folders, files, a pipe and links of every kind (relative, absolute, with "..", in a loop, dangling).
#include "FuzzHilfe.h"
#include "platform/datei/Ordnertor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

QString& wurzel() {
  static QString pfad;
  return pfad;
}

void anlegen() {
  const QByteArray w = QFile::encodeName(fuzz::ordner() + QStringLiteral("/weg"));
  wurzel() = QFile::decodeName(w);
  for (const char* ordner : {"", "/a", "/a/b", "/c"}) ::mkdir((w + ordner).constData(), 0700);
  for (const char* datei : {"/c/datei", "/a/b/datei"}) {
    const int fd = ::open((w + datei).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) ::close(fd);
  }
  ::mkfifo((w + "/a/pipe").constData(), 0600);
  const std::array<std::pair<QByteArray, QByteArray>, 10> links = {{
      {"/l1", "a/b"},
      {"/l2", "../weg/c"},
      {"/l3", w + "/c"},
      {"/l4", "l1/.."},
      {"/a/b/hoch", "../../c/"},
      {"/schleife", "schleife2"},
      {"/schleife2", "schleife"},
      {"/tot", "nichts/da"},
      {"/datei", "c/datei"},
      {"/rohr", "a/pipe"},
  }};
  for (const auto& [name, ziel] : links) ::symlink(ziel.constData(), (w + name).constData());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  anlegen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNamen[] = {"a", "b", "c", "l1",    "l2",  "l3",       "l4",     "hoch", "..",
                                       ".", "",  "x", "datei", "tot", "schleife", "datei/", "pipe", "rohr"};
  constexpr size_t kAnzahl = sizeof kNamen / sizeof kNamen[0];
  if (size > 24) return 0;
  QString pfad = wurzel();
  for (size_t i = 0; i < size; ++i) pfad += u'/' + QString::fromLatin1(kNamen[data[i] % kAnzahl]);

  const QByteArray nativ = QFile::encodeName(pfad);
  char echt[PATH_MAX];
  const bool aufgeloest = ::realpath(nativ.constData(), echt) != nullptr;
  const int echtFehler = errno;
  const Ordnertor::Weg weg = Ordnertor::aufloesen(pfad);
  FUZZ_PRUEFEN(weg.frei(), pfad + QStringLiteral(": a link of the user's is in the way: ") + weg.sperre);
  if (aufgeloest)
    FUZZ_PRUEFEN(weg.pfad == QFile::decodeName(echt), pfad + QStringLiteral(" leads to ") + weg.pfad +
                                                          QStringLiteral(", the system's way to ") +
                                                          QFile::decodeName(echt));
  if (!aufgeloest && echtFehler == ELOOP)
    FUZZ_PRUEFEN(Ordnertor::finden(pfad).fehler == ELOOP, pfad + QStringLiteral(": the system finds a loop"));

  const int fd = ::open(nativ.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  const bool systemLiest = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (fd >= 0) ::close(fd);
  FUZZ_PRUEFEN(Ordnertor::lesbar(pfad) == systemLiest,
               pfad + (systemLiest ? QStringLiteral(": the system reads it, the gate does not")
                                   : QStringLiteral(": the gate reads it, the system does not")));
  return 0;
}
