#include "support/kern/Abgebrochen.h"

#include "platform/datei/SicheresSchreiben.h"
#include "support/kern/Attrappen.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

Rechner AndererRechner() { return {QStringLiteral("buero-2"), QStringLiteral("fedcba9876543210fedcba9876543210")}; }

bool ImOrtAbgebrochen(const QString& pfad, const QByteArray& anfang, const QString& sicherung,
                      const std::optional<Rechner>& rechner) {
  const pid_t kind = ::fork();
  if (kind < 0) return false;
  if (kind == 0) {
    if (rechner) {
      auto* fest = dynamic_cast<FesteSysInfo*>(&SysInfo::service());
      if (!fest) ::_exit(2);
      fest->rechnerWerte = *rechner;
    }
    // Never ended: nothing puts the old bytes back, and the process's end frees the file's lock.
    auto* datei = new SichererSchreiber(pfad, sicherung);
    const bool ok = datei->imOrt() && datei->schreiben(anfang);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
