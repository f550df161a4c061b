// What every corvane-cli command shares: the output streams, failing with a
// status, the per-command parser and loading the configuration files named.
#pragma once

#include "model/Image.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <string>
#include <vector>

namespace corvane::cli {

QTextStream& Out();
QTextStream& Err();

// "corvane-cli: message" on standard error; returns the status.
int Fail(int status, const QString& message);

inline QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// One command's parser: its usage line starts with the command's name.
struct CommandLine {
    QCommandLineParser parser;
    QStringList files;

    CommandLine(const QString& command, const QString& description, const QStringList& fileNames,
                const QStringList& fileHelp);

    // Expects at least the named files and up to `extra` more arguments after them.
    void AllowExtra(qsizetype extra) { extra_ = extra; }

    // Empty when the command line is complete; otherwise the exit status.
    std::optional<int> Parse(const QStringList& arguments);

private:
    qsizetype expected_ = 0;
    qsizetype extra_ = 0;
};

// Parses the command line, then loads its first `count` files (all of them
// when count is negative); "-" is standard input. Empty when both worked;
// otherwise the exit status.
std::optional<int> ParseAndLoad(CommandLine& line, const QStringList& arguments, std::vector<Image>& images,
                                qsizetype count = -1);

// Left-aligned columns, as wide as their widest cell.
void PrintTable(const QList<QStringList>& rows);

}  // namespace corvane::cli
