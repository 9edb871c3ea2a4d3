#pragma once
// "Datei › Anlegen": a new address file gets one empty record line; an existing one keeps its records and gets
// the line appended.
#include "platform/datei/Ordnertor.h"

// Appends the empty record line to the address file at the place walked (made there, never over a name made
// meanwhile, where nothing is under the name), after a line end of its own where the last line has none. It is
// written under the file's lock, which every writer of this program that rewrites the file in place holds, and
// only into the file that has the name when the lock is taken (one that a save renamed over it meanwhile is
// opened again). journalZurueckschreiben: false where another user's save may still rewrite the file in place on
// his machine (his reservation), whose lock does not reach this one: a journal beside the file is left to him, and
// nothing is appended while it stands. 0, else the C library's error code (EWOULDBLOCK: another program holds the
// file for longer than a save takes; EBUSY: a journal stands beside it).
int LeereZeileAnhaengen(const Ordnertor::Ort& ort, bool journalZurueckschreiben = true);
