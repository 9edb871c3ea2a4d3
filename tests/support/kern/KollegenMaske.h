#pragma once
// A print mask that a colleague replaced with his link in a shared mask folder, and what the program says
// of such a mask: that it was not read, naming it and whose link it is.
#include "support/kern/Benutzerwechsel.h"

#include <QFile>
#include <QString>

// The file at pfad gives way to the second test user's link to ziel; false when that fails.
inline bool DurchKollegenLinkErsetzen(const QString& pfad, const QString& ziel) {
  return QFile::remove(pfad) && KollegenOrdner::verknuepfen(ziel, pfad);
}

// How the message about the mask at pfad begins.
inline QString KollegenMaskeMeldung(const QString& pfad) {
  return QString::fromUtf8("Die Maske »") + pfad + QString::fromUtf8("« wurde nicht gelesen. Die Verknüpfung »") +
         pfad + QString::fromUtf8("« gehört dem Benutzer Nr. ") + QString::number(Testbenutzer::kZweiter) + u';';
}
