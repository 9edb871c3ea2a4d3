/*
 * Builds the e-mail domain selection list and fills the postcode catalogues from the address
 * records, with the questions and reports around these take-overs. DomainsUebernehmen reads the
 * existing list file once through the folder it reaches and keeps its encoding. It gathers field
 * 14 of every record and lets DomainListe merge and count them, then writes the result back
 * through the safe writer to that same place. OrteUebernehmen and VorwahlenUebernehmen share one
 * walk, which reports each record index before handling it and the running total after each
 * take-over.
 */
#include "datatools/Uebernahmen.h"

#include "common/Email.h"
#include "common/Pfade.h"
#include "common/Telefon.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Vb.h"
#include "store/Auswahllisten.h"
#include "store/Datensatz.h"
#include "store/Kataloge.h"

#include <sys/stat.h>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

const QString kDomainAusschluss = QStringLiteral("@example.com @example.net @example.org");

namespace {

// The record field that holds the e-mail address; the same number also picks the selection list's
// file name below.
constexpr int kEmailFeld = 14;

}  // namespace

QStringList DomainListe(const QStringList& alteZeilen, const QStringList& emailFelder) {
  struct Eintrag {
    QString text;
    int anzahl;
  };
  std::vector<Eintrag> tabelle;
  for (const QString& zeile : alteZeilen) {
    const QString t = vb::Trim(zeile).toLower();
    if (!t.isEmpty()) tabelle.push_back({t, 3});
  }
  std::stable_sort(tabelle.begin(), tabelle.end(), [](const Eintrag& a, const Eintrag& b) { return a.text < b.text; });
  // The last entry of each text takes the uses.
  QHash<QString, qsizetype> stelle;
  for (qsizetype i = 0; i < static_cast<qsizetype>(tabelle.size()); ++i) stelle.insert(tabelle[i].text, i);
  for (const QString& feld : emailFelder) {
    const QString adresse = vb::Trim(feld).toLower();
    if (adresse.isEmpty() || !EmailPruefen(adresse)) continue;
    // The domain keeps its "@", the form in which old lines and the excluded domains are compared.
    const QString domain = adresse.mid(adresse.indexOf(u'@'));
    const auto it = stelle.constFind(domain);
    if (it != stelle.constEnd()) {
      ++tabelle[*it].anzahl;
    } else {
      stelle.insert(domain, static_cast<qsizetype>(tabelle.size()));
      tabelle.push_back({domain, 1});
    }
  }
  const QSet<QString> ausschluss = [] {
    QSet<QString> s;
    for (const QString& d : kDomainAusschluss.split(u' ', Qt::SkipEmptyParts)) s.insert(d);
    return s;
  }();
  QStringList zeilen;
  for (const Eintrag& e : tabelle)
    if (e.anzahl >= 3 && !ausschluss.contains(e.text)) zeilen << u' ' + e.text;
  return zeilen;
}

int DomainsUebernehmen(const Adressbestand& bestand, const std::function<void(int k)>& jeSatz) {
  const QString datei = AuswahlDateiName(ProgrammOrdner(), kEmailFeld);
  QStringList alt;
  Codec::Kodierung kodierung = Codec::Kodierung::Windows1252;
  // Walked once: the list is read and written in the folder reached, whatever its path leads to meanwhile.
  Ordnertor::Ort ort = Ordnertor::finden(datei);
  struct stat st {};
  // With no file yet, the list starts empty and is written in Windows-1252.
  if (Ordnertor::status(ort, st) == 0) {
    QFile f;
    if (!Ordnertor::lesenOeffnen(f, ort)) return vb::FehlerAusDatei(f);
    QByteArray bytes;
    // Anything short of a whole read returns a read error, so a partly read list is never merged
    // and written back shorter.
    if (Lesegrenze::lesen(f, bytes, ort.pfad) != Lesegrenze::Gelesen::ganz)
      return vb::FehlerAusDatei(QFileDevice::ReadError);
    // dekodieren reports the encoding it found, and the rewrite below uses that same encoding.
    alt = Codec::zeilenTrennen(Codec::dekodieren(bytes, &kodierung));
  }
  QStringList felder;
  const QStringList& zeilen = bestand.Zeilen();
  felder.reserve(zeilen.size());
  for (int k = 0; k < zeilen.size(); ++k) {
    if (jeSatz) jeSatz(k);
    felder << FelderAusZeile(zeilen[k])[kEmailFeld];
  }
  QString text;
  for (const QString& z : DomainListe(alt, felder)) text += z + QStringLiteral("\r\n");
  // ort is the place found above, so the write lands where the read came from; the result is the
  // writer's return value.
  return DateiSicherSchreiben(std::move(ort), Codec::kodieren(text, kodierung));
}

namespace {

// Walks the records for a catalogue take-over: uebernahme gets each record's fields and a counter to call
// after each take-over.
template <class Uebernahme>
int KatalogWalk(const Adressbestand& bestand, const std::function<void(int k)>& jeSatz,
                const std::function<void(int anzahl)>& uebernommen, Uebernahme uebernahme) {
  // uebernommen receives the running total, e.g. 1, 2, 3 after three take-overs, and that same
  // total is returned.
  int anzahl = 0;
  const auto zaehlen = [&] {
    ++anzahl;
    if (uebernommen) uebernommen(anzahl);
  };
  const QStringList& zeilen = bestand.Zeilen();
  for (int k = 0; k < zeilen.size(); ++k) {
    if (jeSatz) jeSatz(k);
    uebernahme(FelderAusZeile(zeilen[k]), zaehlen);
  }
  return anzahl;
}

}  // namespace

int OrteUebernehmen(const Adressbestand& bestand, const std::function<void(int k)>& jeSatz,
                    const std::function<void(int anzahl)>& uebernommen) {
  return KatalogWalk(bestand, jeSatz, uebernommen, [](const Felder& f, const auto& zaehlen) {
    const QString plz = vb::Trim(f[4]);
    const QString ort = vb::Trim(f[5]);
    // A postcode of blanks alone has no key to file the town under.
    if (plz.isEmpty() || ort.size() < 2) return;
    // The towns already filed under the postcode, joined by ", ". The check below is a
    // case-insensitive substring test, so "Stadt" counts as present in "Neustadt".
    QString orte = OrtZuPLZ(plz, 0);
    if (orte.toLower().contains(ort.toLower())) return;
    // E.g. "Bonn" plus "Beuel" is stored as "Bonn, Beuel".
    orte = orte.isEmpty() ? ort : orte + QStringLiteral(", ") + ort;
    KatalogOrtSpeichern(plz, orte);
    zaehlen();
  });
}

int VorwahlenUebernehmen(const Adressbestand& bestand, const std::function<void(int k)>& jeSatz,
                         const std::function<void(int anzahl)>& uebernommen) {
  return KatalogWalk(bestand, jeSatz, uebernommen, [](const Felder& f, const auto& zaehlen) {
    // The postcode must read as a number above 0 and the town must have at least two characters.
    if (!(vb::Val(f[4]) > 0) || vb::Trim(f[5]).size() < 2) return;
    const QString plz = vb::Trim(f[4]);
    QString vorwahlen = VorwahlZuPLZ(plz, 0);
    // Fields 7, 8 and 13 may each add an area code. Each addition is saved and counted at once, so
    // one record can count up to three. A code found twice in one record is taken once, because
    // vorwahlen carries the earlier addition.
    for (const int feld : {7, 8, 13}) {
      const QString vorwahl = VorwahlAusTelefon(f[feld]);
      if (vorwahl.isEmpty() || vorwahlen.toLower().contains(vorwahl.toLower())) continue;
      vorwahlen = vorwahlen.isEmpty() ? vorwahl : vorwahlen + QStringLiteral(", ") + vorwahl;
      KatalogVorwahlSpeichern(plz, vorwahlen);
      zaehlen();
    }
  });
}

namespace {
QString frage(const char* was, const QString& standardKatalog) {
  return QStringLiteral("Sollen jetzt neue ") + QString::fromUtf8(was) +
         QStringLiteral(" in den Katalog übernommen werden.~~Der zur Zeit gewählte Standard-Katalog ist »") +
         standardKatalog + QStringLiteral("«.");
}
// 0 reads as "Keine".
QString anzahlText(int anzahl) { return anzahl == 0 ? QStringLiteral("Keine") : QString::number(anzahl); }
}  // namespace

QString OrteFrage(const QString& standardKatalog) { return frage("Ortsnamen", standardKatalog); }
QString VorwahlenFrage(const QString& standardKatalog) { return frage("Vorwahlen", standardKatalog); }

QString OrteBericht(int anzahl) {
  // Singular only for exactly 1: "1 PLZ-Ortsnamen wurde übernommen.", while 0 gives "Keine
  // PLZ-Ortsnamen wurden übernommen."
  return anzahlText(anzahl) + QStringLiteral(" PLZ-Ortsnamen") + QStringLiteral(" wurde") +
         (anzahl != 1 ? QStringLiteral("n") : QString()) + QStringLiteral(" übernommen.");
}

QString VorwahlenBericht(int anzahl) {
  // Always plural, also for 1.
  return anzahlText(anzahl) + QStringLiteral(" PLZ-Vorwahlen wurden übernommen.");
}
