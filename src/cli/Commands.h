// The commands of corvane-cli, each given its whole command line (the
// program's name, the command's name, then its options and files) and
// returning the exit status.
#pragma once

#include <QStringList>

namespace corvane::cli {

int Read(const QStringList& arguments);
int Write(const QStringList& arguments);
int Check(const QStringList& arguments);
int Show(const QStringList& arguments);
int Set(const QStringList& arguments);
int Diff(const QStringList& arguments);
int Export(const QStringList& arguments);
int Import(const QStringList& arguments);
int HexDump(const QStringList& arguments);

}  // namespace corvane::cli
