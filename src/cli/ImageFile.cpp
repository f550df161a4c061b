#include "cli/ImageFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace corvane::ImageFile {

std::optional<Image> Load(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte more than a configuration tells a longer file apart.
    const QByteArray bytes = file.read(static_cast<qint64>(kConfigSize) + 1);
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
