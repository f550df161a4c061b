// corvane-cli run as a user runs it: the program built beside the test, its
// exit status and both output streams.
#pragma once

#include "model/RunState.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace corvane::test {

// status is -1, with err "did not finish", when the program timed out. out holds standard output
// decoded as UTF-8, and rawOut holds the same bytes undecoded for binary output.
struct Run {
    int status;
    QString out;
    QString err;
    QByteArray rawOut;
};

// The program next to the test binary is started, and input is written. Standard input is then
// closed so a program reading to its end sees end of file. After 30000 ms it is killed.
inline Run Cli(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-cli"), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        return {-1, {}, QStringLiteral("did not finish"), {}};
    }
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), QString::fromUtf8(out), QString::fromUtf8(process.readAllStandardError()), out};
}

inline QByteArray Bytes(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

inline Image Default(int band)
{
    RunState state;
    state.bandIndex = band;
    BuildDefaultImage(state);
    return state.image;
}

// An unreadable file gives an empty array, just as an empty one does.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The path is returned so the call can sit straight inside Cli's argument list.
inline QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

}  // namespace corvane::test
