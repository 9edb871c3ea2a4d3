#pragma once
// Appending an entry to a log file that the user keeps.
#include <QString>

// Appends the text as it stands, in the encoding the file already has (Windows-1252 for a new or empty
// one). false when the file cannot be read or written; the file then keeps what it held. A log bigger than
// a small file may be (Lesegrenze::kHoechstens, a colleague's huge file under the name) is neither read nor
// added to: grund, when given, gets what to tell the user (Lesegrenze::zuGrossText), else the file is named
// once a run (Lesegrenze::zuGrossMelden).
bool LogAnhaengen(const QString& pfad, const QString& text, QString* grund = nullptr);
