/*
 * Reads and writes a configuration as a raw file of exactly kConfigSize bytes, where "-" means
 * standard input or standard output. Load reads at most one byte past the size so that longer
 * files are refused, and copies the bytes into an Image only when the count is exact. Save writes
 * standard output directly and replaces a named file only at commit. Both report failure as
 * nothing or false, with the reason in the caller's error string.
 */
#include "cli/ImageFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace corvane::ImageFile {

std::optional<Image> Load(const QString& path, QString& error)
{
    QFile file(path);
    const bool opened = path == kStandardStream ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte more than a configuration tells a longer file apart; a pipe
    // may hand its bytes over in several reads.
    QByteArray bytes;
    while (bytes.size() <= static_cast<qsizetype>(kConfigSize)) {
        // Asks only for what is still missing up to kConfigSize + 1, so no more than that is ever
        // read; after 300 bytes from a pipe it asks for 85.
        const QByteArray more = file.read(static_cast<qint64>(kConfigSize) + 1 - bytes.size());
        if (more.isEmpty()) {
            break;
        }
        bytes += more;
    }
    // An empty read, at end of file or on a read error, ends the loop early, so short input lands
    // here too.
    if (bytes.size() != static_cast<qsizetype>(kConfigSize)) {
        error = QStringLiteral("%1: not a configuration file (%2 bytes, a configuration has 384)")
                    .arg(path, bytes.size() > static_cast<qsizetype>(kConfigSize) ? QStringLiteral("more than 384")
                                                                                   : QString::number(bytes.size()));
        return std::nullopt;
    }
    Image image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

bool Save(const QString& path, const Image& image, QString& error)
{
    if (path == kStandardStream) {
        // Standard output has no temporary file to commit, so a successful flush is what confirms
        // the bytes left.
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly)
            || out.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(kConfigSize))
                != static_cast<qint64>(kConfigSize)
            || !out.flush()) {
            error = QStringLiteral("standard output: %1").arg(out.errorString());
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(kConfigSize))
            != static_cast<qint64>(kConfigSize)
        || !file.commit()) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace corvane::ImageFile
