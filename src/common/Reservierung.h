#pragma once
// Read-only mode and the reservation of address files in a shared folder (ZurIrada.ini in the program
// folder: one section "UserJetzt_" + file name with User and Seit, the computer it was taken on in Rechner and
// RechnerKennung, and the process that holds it in Prozess). Every change of the file's entry is made under a lock
// that reaches the other computers of a share (Sperrdatei) and read back.
#include <QDateTime>
#include <QString>

// Sets NurLesen afresh from the command line ("readonly"), a write-protected first *.dat file in the
// program folder and the marker file READONLY.TXT (whose text is shown).
void NurLesenPruefen();

// mode 1 reserves the file for this user (or asks what to do when another user holds it, or this user on
// another or an unknown computer, also where another's entry took the place of this one's between the look and
// the write), mode 0 releases it when this program holds it (this user on this computer, and this process where
// the entry names one). A change that another program wrote over meanwhile is made again on what it left. file:
// the address file's name with extension, no folder.
void NetzReservierung(int mode, QString file);

// Whether the file's reservation is this user's own on this computer or nobody's (none, released, stale, taken by
// a process of this computer that is gone, or reservations switched off; an entry that names no computer counts as
// this one's, one whose computer's keys an older copy left under its own User or Seit as an unknown computer's). Where
// another user holds it, or this user on another computer, a rewrite of the file in place may still run on that
// machine, whose lock does not reach this one: its journal must not be put back from here. Reads only, and reserves
// nothing. file: as for NetzReservierung.
bool ReservierungEigenOderFrei(const QString& file);

// Renews the time of this program's reservation of the file (after a save and from a timer), so that a
// second user does not take over a file that is in use. Does nothing when the file is not held here (by this
// user on this computer, in this process), nor while the stored time is less than mindestAlterSekunden old (a save
// renews a reservation a minute old).
void ReservierungErneuern(const QString& file, qint64 mindestAlterSekunden = 0);

// The time a reservation was taken: a date and time text as the regional settings accept it, else
// 01.01.1970 00:00.
QDateTime ReservierungsZeit(const QString& seit);
// Whole minutes between two local times, counted as minute boundaries passed.
qint64 MinutenGrenzen(const QDateTime& von, const QDateTime& bis);
// A reservation older (or more in the future) than five hours no longer holds.
bool ReservierungVeraltet(const QDateTime& seit, const QDateTime& jetzt);

// A reservation is renewed at least this often while the program holds the file.
constexpr int kReservierungErneuernMs = 25 * 60 * 1000;
