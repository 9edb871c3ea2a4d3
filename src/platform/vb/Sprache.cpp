#include "platform/vb/Sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace Sprache {

void systemDeutsch() {
  struct Variable {
    const char* name;
    QByteArray wert;
    bool gesetzt;
  };
  // LANGUAGE would win over LC_ALL where it names another language.
  Variable vorher[] = {{"LC_ALL", {}, false}, {"LANGUAGE", {}, false}};
  for (Variable& v : vorher) {
    v.gesetzt = qEnvironmentVariableIsSet(v.name);
    v.wert = qgetenv(v.name);
  }
  qputenv("LC_ALL", "de_DE.UTF-8");
  qunsetenv("LANGUAGE");
  // Read now, the user interface's languages too, which Qt reads only when first asked for them.
  (void)QLocale::system().uiLanguages();
  for (const Variable& v : vorher) {
    if (v.gesetzt)
      qputenv(v.name, v.wert);
    else
      qunsetenv(v.name);
  }
}

bool einrichten() {
  const QLocale deutsch(QLocale::German, QLocale::Germany);
  QLocale::setDefault(deutsch);
  // Lives as long as the program: the application keeps only a pointer to it.
  static QTranslator* qt = nullptr;
  if (qt) return true;
  auto uebersetzung = std::make_unique<QTranslator>();
  if (!uebersetzung->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  if (!QCoreApplication::installTranslator(uebersetzung.get())) return false;
  qt = uebersetzung.release();
  return true;
}

}  // namespace Sprache
