#pragma once
// A save killed half-way, as a process killed while it rewrites a file in place leaves it: the file's start
// already holds new bytes, and the writer's journal stands beside it.
#include "platform/dienste/SysInfo.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A child process starts the writer on the file (with the backup copy named, as a save asks for it), writes
// the bytes over the file's start and ends there without a word. False when the writer would not rewrite
// the file in place, or the child failed. rechner: the child is a program on that computer (its journal says so),
// where the test's system facts answer (FesteSysInfo).
bool ImOrtAbgebrochen(const QString& pfad, const QByteArray& anfang, const QString& sicherung = {},
                      const std::optional<Rechner>& rechner = std::nullopt);

// Another computer than the one the tests' system facts name.
Rechner AndererRechner();
