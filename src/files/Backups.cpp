/*
 * Writes each backup image as a file named by its UTC time and kind into the per-user data folder,
 * then trims the folder to the newest kKept backups. Keep reports a failure as text, and
 * KeepOrTell shows that text in one message and returns.
 */
#include "files/Backups.h"

#include "ui/Dialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvane::Backups {

namespace {

// Backup names start with their UTC time, so name order is age order.
const QRegularExpression kBackupName(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d{6}\\.\\d{3}Z-[a-z]+(-\\d+)?\\.cvn$"));

void Prune(QDir& folder)
{
    QStringList backups = folder.entryList({QStringLiteral("*.cvn")}, QDir::Files, QDir::Name);
    backups.removeIf([](const QString& name) { return !kBackupName.match(name).hasMatch(); });
    // Names sort oldest first. With 103 matching names, indices 0 to 2 are removed and the newest
    // 100 stay. Other .cvn files in the folder are neither counted nor removed.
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
    const QString stem = when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHHmmss.zzzZ-")) + kind;
    QString name = stem + QStringLiteral(".cvn");
    // A second backup in the same millisecond gets "-2.cvn" added to its stem, then "-3.cvn", and
    // the pattern's optional suffix still matches these for pruning.
    for (int n = 2; folder.exists(name); ++n) {
        name = QStringLiteral("%1-%2.cvn").arg(stem).arg(n);
    }
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(kConfigSize))
            != static_cast<qint64>(kConfigSize)
        || !file.commit()) {
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    }
    // Pruning runs only after a successful commit, so a failed write never removes older backups.
    Prune(folder);
    return {};
}

void KeepOrTell(const Image& image, const QString& kind, Dialogs& dialogs)
{
    const QString failure = Keep(image, kind);
    if (!failure.isEmpty()) {
        dialogs.Tell(QStringLiteral("The backup copy of the configuration could not be written (%1). "
                                    "The transfer goes on.")
                         .arg(failure),
                     kAppTitle, Icon::Exclamation);
    }
}

}  // namespace corvane::Backups
