/*
 * Checks whether a text looks like an e-mail address, a web address, a date or an existing file,
 * and turns such text into a URL. Both mailto links and web links are built only from text that
 * passed these checks. AdresseOeffnen ties them together: it classifies the text, builds the URL
 * and hands it to the shell.
 */
#include "common/Email.h"

#include "common/Pfade.h"
#include "platform/dienste/Shell.h"
#include "platform/vb/Vb.h"

namespace {

bool istWebAdresse(const QString& klein) {
  if (klein.size() <= 15) return false;
  return klein.contains(QStringLiteral("http://")) || klein.contains(QStringLiteral("https://")) ||
         klein.contains(QStringLiteral("ftp://"));
}

}  // namespace

QUrl mailto(const QString& adresse, const QString& betreff) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  // As a path, so that "?", "#" and "&" in the address stay part of it and start no header.
  url.setPath(adresse, QUrl::DecodedMode);
  // Encoded whole, so that "&", "#" or "%" in the subject neither add a header nor cut it.
  if (!betreff.isEmpty())
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(betreff)), QUrl::StrictMode);
  return url;
}

bool EmailPruefen(const QString& adresse) {
  bool gueltig = true;
  if (adresse.size() < 3) gueltig = false;
  const qsizetype at = adresse.indexOf(u'@');
  if (at < 0) gueltig = false;
  if (at < 0 || adresse.indexOf(u'.', at + 1) < 0) gueltig = false;
  if (adresse.contains(QStringLiteral("http://"), Qt::CaseInsensitive) ||
      adresse.contains(QStringLiteral("ftp://"), Qt::CaseInsensitive))
    gueltig = false;
  for (const QChar c : QStringLiteral(" /:,;*äöüÄÖÜß"))
    if (adresse.contains(c)) gueltig = false;
  return gueltig;
}

// The result holds bit flags, so a text can be both a date and an address. The file test runs only
// when nothing else matched.
int TextArtErmitteln(const QString& text) {
  const QString t = vb::Trim(text).toLower();
  int art = 0;
  if (vb::IsDate(t)) art |= TextArtDatum;
  if (EmailPruefen(t)) art |= TextArtEmail;
  if (istWebAdresse(t)) art |= TextArtWeb;
  if (art == 0 && DateiVorhanden(t)) art = TextArtDatei;
  return art;
}

QUrl AdresseAlsUrl(const QString& text) {
  const QString t = vb::Trim(text);
  if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
    // Strips the 7 characters of "mailto:" and checks what remains as an address.
    const QString adresse = vb::Trim(t.mid(7));
    return EmailPruefen(adresse) ? mailto(adresse) : QUrl();
  }
  const int art = TextArtErmitteln(t);
  // The classification used lowercased text, but the link keeps the original case.
  if (art & TextArtEmail) return mailto(t);
  if (art & TextArtWeb) {
    const QUrl url(t, QUrl::TolerantMode);
    const QString schema = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (schema == u"http" || schema == u"https" || schema == u"ftp"))
      return url;
  }
  return {};
}

QUrl WebAdresseAlsUrl(const QString& text, bool wwwErlaubt) {
  QString t = vb::Trim(text);
  if (wwwErlaubt && t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) t.prepend(QStringLiteral("http://"));
  const QUrl url(t, QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https" && schema != u"ftp"))
    return {};
  return url;
}

bool AdresseOeffnen(const QString& text) {
  const QUrl url = AdresseAlsUrl(text);
  // Returns true once the URL is handed to the shell. No result of opening it is checked.
  if (url.isEmpty()) return false;
  Shell::oeffnen(url);
  return true;
}
