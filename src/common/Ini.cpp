#include "common/Ini.h"

#include "common/Fehler.h"
#include "common/Pfade.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/IniText.h"
#include "platform/vb/Vb.h"

#include <QDir>
#include <cerrno>

IniWert::IniWert(int zahl) : text_(QString::number(zahl)) {}
IniWert::IniWert(long zahl) : text_(QString::number(zahl)) {}
IniWert::IniWert(long long zahl) : text_(QString::number(zahl)) {}
IniWert::IniWert(unsigned int zahl) : text_(QString::number(zahl)) {}
IniWert::IniWert(unsigned long zahl) : text_(QString::number(zahl)) {}
IniWert::IniWert(unsigned long long zahl) : text_(QString::number(zahl)) {}
IniWert::IniWert(double zahl) : text_(vb::CStr(zahl)) {}

namespace {

IniFehlerMeldung& meldung() {
  static IniFehlerMeldung m;
  return m;
}

QString zeilenumbruecheAlsSterne(QString text) {
  // A lone CR or LF would start a new line in the file: it is stored like a CR LF.
  text.replace(QLatin1String("\r\n"), QLatin1String("**"));
  text.replace(u'\r', QLatin1String("**"));
  text.replace(u'\n', QLatin1String("**"));
  return text;
}

// Checks the call; false (after the report) for a bad one.
bool aufrufPruefen(const QString& datei, const QString& sektion, const QString& schluessel, const IniWert& a,
                   const IniWert& b, const IniWert& c, const IniWert& d) {
  if (!datei.isEmpty() && !sektion.isEmpty() && !vb::Trim(schluessel).isEmpty()) return true;
  QString text = QStringLiteral("Segmentierungsfehler beim Ini-Lesen");
  for (const IniWert* w : {&a, &b, &c, &d}) text += QLatin1String("\r\n|") + w->text() + u'|';
  if (meldung())
    meldung()(424, text);
  else
    FehlerMelden(424, text);
  return false;
}

QString sektionAufloesen(const QString& sektion) { return sektion.isEmpty() ? IniProgrammSektion() : sektion; }

// A value as read: the default as it would be stored, the stored value with "**" as CR LF.
QString wertLesen(const QString& standard, const std::function<QString(const QString& vorgabe)>& lesen) {
  // Only CR LF pairs: the default is never stored, so a lone CR or LF cannot reach the file.
  const QString vorgabe = vb::RTrim(standard).replace(QLatin1String("\r\n"), QLatin1String("**"));
  return lesen(vorgabe).replace(QLatin1String("**"), QLatin1String("\r\n"));
}

bool lesenIntern(const IniWert& datei, const IniWert& sektion, const IniWert& schluessel, const IniWert& standard,
                 QString& ergebnis) {
  const QString d = IniDateiAufloesen(vb::Trim(datei.text()));
  const QString s = sektionAufloesen(sektion.text());
  ergebnis.clear();
  if (!aufrufPruefen(d, s, schluessel.text(), datei, sektion, schluessel, standard)) return false;
  ergebnis = wertLesen(standard.text(), [&](const QString& vorgabe) {
    return Profil::lesen(d, s, vb::Trim(schluessel.text()), vorgabe);
  });
  return true;
}

}  // namespace

IniInhalt::IniInhalt(const QByteArray& bytes) {
  auto text = std::make_shared<Profil::text::Text>();
  Profil::text::textEinlesen(*text, bytes, false);
  text_ = std::move(text);
}

QString IniInhalt::lesen(const QString& sektion, const QString& schluessel, const QString& standard) const {
  const QString k = vb::Trim(schluessel);
  if (k.isEmpty()) return {};
  return wertLesen(standard, [&](const QString& vorgabe) {
    using namespace Profil::text;
    const qsizetype i = eintragsZeile(*text_, nameBilden(*text_, sektionAufloesen(sektion)).toCaseFolded(),
                                      nameBilden(*text_, k).toCaseFolded());
    return i < 0 ? vorgabe : eintragsWert(text_->zeilen[i]);
  });
}

QString IniProgrammSektion() { return QStringLiteral("Kartulon"); }

QString IniDateiAufloesen(const QString& datei) {
  QString d = datei;
  if (d.isEmpty()) return WindowsOrdner() + QStringLiteral("/Zedured.ini");
  const qsizetype punkt = std::max<qsizetype>(d.size() - 4, 0);
  if (d[punkt] != u'.') d += QStringLiteral(".ini");
  for (const char16_t* name : {u"WIN.INI", u"SYSTEM.INI", u"ZEDURED.INI"})
    if (d.compare(QStringView(name), Qt::CaseInsensitive) == 0) d = WindowsOrdner() + u'/' + d;
  return d;
}

void IniFehlerMeldungSetzen(IniFehlerMeldung m) { meldung() = std::move(m); }

QString IniLesen(const IniWert& datei, const IniWert& sektion, const IniWert& schluessel, const IniWert& standard) {
  QString ergebnis;
  lesenIntern(datei, sektion, schluessel, standard, ergebnis);
  return ergebnis;
}

QStringList IniSektionLesen(const QString& datei, const QString& sektion, const QStringList& schluessel) {
  const QString d = IniDateiAufloesen(vb::Trim(datei));
  const QString s = sektionAufloesen(sektion);
  const Profil::Sektion werte = Profil::sektionLesen(d, s);
  QStringList ergebnis;
  for (const QString& k : schluessel)
    ergebnis.append(wertLesen(QString(), [&](const QString& vorgabe) { return werte.lesen(vb::Trim(k), vorgabe); }));
  return ergebnis;
}

QString IniSchreiben(const IniWert& datei, const IniWert& sektion, const IniWert& schluessel, const IniWert& wert) {
  const QString d = IniDateiAufloesen(vb::RTrim(datei.text()));
  const QString s = sektionAufloesen(sektion.text());
  if (!aufrufPruefen(d, s, schluessel.text(), datei, sektion, schluessel, wert)) return QString();
  const QString gespeichert = zeilenumbruecheAlsSterne(vb::RTrim(wert.text()));
  Profil::schreiben(d, s, vb::Trim(schluessel.text()), gespeichert);
  return gespeichert;
}

double IniZaehler(const IniWert& datei, const IniWert& sektion, const IniWert& schluessel, double schritt) {
  QString text;
  // A bad call is reported once, by the read; nothing is written then.
  const bool gut = lesenIntern(datei, sektion, schluessel, IniWert("0"), text);
  const double summe = vb::CCur(text).value_or(0.0) + static_cast<double>(static_cast<float>(schritt));
  if (gut) IniSchreiben(datei, sektion, schluessel, vb::Format(summe, QStringLiteral("0")));
  return summe;
}

bool IniSichern() { return Profil::sichern(); }

QString IniSchreibGrund(const QString& pfad) {
  if (!Ordnertor::aufloesen(pfad).frei()) return Dateirechte::schreibGrund(pfad, ELOOP);
  const Dateirechte::Hindernis h = Dateirechte::ersetzenVerwehrt(pfad);
  return h ? Dateirechte::grund(h) : QString();
}

QString IniSchreibGrund(const QString& pfad, const Profil::Schreibfehler& f) {
  using Ablehnung = SichererSchreiber::Ablehnung;
  const QString journal = QString::fromUtf16(u"»") + QDir::toNativeSeparators(f.journal) + QString::fromUtf16(u"«");
  switch (f.ablehnung) {
    case Ablehnung::keine:
      break;
    case Ablehnung::journalVorhanden:
      // Another writer's journal beside the file: its save runs (or, where locks do not reach other computers, is
      // too young to tell), and the journal keeps the file's last whole state.
      return QString::fromUtf16(
                 u"Ein anderes Speichern der Datei ist noch nicht abgeschlossen, etwa von Kartulon eines Kollegen "
                 u"zur selben Zeit; ihr vorheriger Stand steht im Journal ") +
             journal + u'.';
    case Ablehnung::anderesSpeichern:
      return QString::fromUtf16(
                 u"Während des Schreibens hat ein anderes Programm die Datei ersetzt oder ihr Journal ") +
             journal + QString::fromUtf16(u" zurückgespielt, etwa Kartulon eines Kollegen zur selben Zeit.");
    case Ablehnung::journalWeg:
      return QString::fromUtf16(u"Ein anderes Programm hat das Journal ") + journal +
             QString::fromUtf16(
                 u" gleich nach seinem Anlegen zurückgespielt oder entfernt, etwa Kartulon eines Kollegen oder ein "
                 u"Start auf einem anderen Rechner. Die Datei wurde nicht verändert.");
    case Ablehnung::journalImWeg:
    case Ablehnung::erledigtImWeg:
      return QString::fromUtf16(u"Unter dem Namen des Journals liegt ") + journal +
             (f.ablehnung == Ablehnung::journalImWeg
                  ? QString::fromUtf16(
                        u", das kein vollständiges Journal eines Speicherns ist und nicht beiseitegelegt werden kann.")
                  : QString::fromUtf16(
                        u", das Journal eines abgeschlossenen Speicherns, das sich nicht entfernen lässt."));
    case Ablehnung::angehalten:
      return QString::fromUtf16(
                 u"Das Schreiben stand so lange still (etwa weil der Rechner im Ruhezustand war oder die Freigabe "
                 u"nicht antwortete), dass ein Start auf einem anderen Rechner sein Journal ") +
             journal +
             QString::fromUtf16(
                 u" inzwischen für das eines abgebrochenen Speicherns halten kann. Es wurde nichts mehr in die Datei "
                 u"geschrieben, und das Journal bleibt, wie es ist.");
    case Ablehnung::ohneJournal:
      return QStringLiteral("Das Journal ") + journal + QStringLiteral(" konnte nicht angelegt werden.") +
             (f.fehler != 0 ? u' ' + Dateirechte::systemGrund(f.fehler) : QString());
  }
  const QString grund = IniSchreibGrund(pfad);
  return grund.isEmpty() && f.fehler != 0 ? Dateirechte::schreibGrund(pfad, f.fehler) : grund;
}
