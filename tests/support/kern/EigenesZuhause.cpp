/*
 * Gives the test process a home of its own unless it inherited one: a child whose marker variable
 * names an existing folder equal to HOME keeps it. Otherwise it makes a new temporary folder,
 * creates and points HOME and four XDG variables into it, and then sets the marker for the
 * programs it starts.
 */
#include "support/kern/EigenesZuhause.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {
// Names the home a test program made, for the test programs that its tests start.
constexpr char kMerkmal[] = "KARTULON_TEST_ZUHAUSE";
}  // namespace

EigenesZuhause::EigenesZuhause() {
  const QString geerbt = qEnvironmentVariable(kMerkmal);
  // All three must hold. A marker that differs from HOME, or names a folder that is gone, leads to
  // a fresh home.
  if (!geerbt.isEmpty() && geerbt == qEnvironmentVariable("HOME") && QDir(geerbt).exists()) return;
  ordner_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kartulon-zuhause-XXXXXX"));
  if (!ordner_->isValid()) {
    std::fprintf(stderr, "Kein eigener Home-Ordner für die Tests: %s\n", qPrintable(ordner_->errorString()));
    std::exit(1);
  }
  const struct {
    const char* variable;
    const char* unterordner;
  } ordner[] = {{"HOME", ""},
                {"XDG_CONFIG_HOME", "/.config"},
                {"XDG_CACHE_HOME", "/.cache"},
                {"XDG_DATA_HOME", "/.local/share"},
                {"XDG_STATE_HOME", "/.local/state"}};
  for (const auto& o : ordner) {
    const QString pfad = ordner_->path() + QLatin1String(o.unterordner);
    QDir().mkpath(pfad);
    qputenv(o.variable, QFile::encodeName(pfad));
  }
  qputenv(kMerkmal, QFile::encodeName(ordner_->path()));
}
