/*
 * Keeps each image as a timestamped file in the per-user data folder, then trims that folder. Keep
 * creates the folder and builds the name from the UTC time, the cleaned-up file name and the kind.
 * It then writes exactly kConfigSize bytes through QSaveFile, and only after a successful commit
 * does Prune delete the oldest backups. Only names matching kBackupName are counted or removed, so
 * other "*.cvn" files in the folder are never touched.
 */
#include "link/Backups.h"

#include "model/SystemBlock.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvane::Backups {

namespace {

// Backup names start with their UTC time, so name order is age order. Older
// backups carry no file name.
const QRegularExpression kBackupName(
    QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d{6}\\.\\d{3}Z-([A-Z0-9._-]+-)?[a-z]+(-\\d+)?\\.cvn$"));

// The image's file name as a safe part of a file name on every system.
QString NamePart(const Image& image)
{
    Image copy = image;
    QString name = QString::fromStdString(SystemBlock(copy).FileName()).trimmed();
    for (QChar& c : name) {
        // Characters above 127 become "_" even where Qt counts them as letters or digits, so only
        // ASCII letters, digits, "." and "-" survive.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-')) || c.unicode() > 127) {
            c = QLatin1Char('_');
        }
    }
    return name;
}

void Prune(QDir& folder)
{
    QStringList backups = folder.entryList({QStringLiteral("*.cvn")}, QDir::Files, QDir::Name);
    backups.removeIf([](const QString& name) { return !kBackupName.match(name).hasMatch(); });
    // The list is sorted by name, which is oldest first. With 103 matching backups, i runs from 0
    // to 2 and removes the three oldest, leaving 100.
    for (qsizetype i = 0; i + kKept < backups.size(); ++i) {
        folder.remove(backups[i]);
    }
}

}  // namespace

QString Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Keep(const Image& image, const QString& kind, const QDateTime& when)
{
    QDir folder(Folder());
    if (!folder.mkpath(QStringLiteral("."))) {
        return QStringLiteral("%1 cannot be created").arg(folder.path());
    }
    const QString stem = when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHHmmss.zzzZ-")) + NamePart(image)
                       + QLatin1Char('-') + kind;
    QString name = stem + QStringLiteral(".cvn");
    // If "stem.cvn" already exists, "stem-2.cvn", "stem-3.cvn" and so on are tried, which the
    // "(-\d+)?" part of kBackupName accepts.
    for (int n = 2; folder.exists(name); ++n) {
        name = QStringLiteral("%1-%2.cvn").arg(stem).arg(n);
    }
    QSaveFile file(folder.filePath(name));
    // A short write or a failed commit leaves no partial file in the folder, and Prune is skipped,
    // so a failure never costs an older backup.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(kConfigSize))
            != static_cast<qint64>(kConfigSize)
        || !file.commit()) {
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    }
    Prune(folder);
    return {};
}

}  // namespace corvane::Backups
