/*
 * Keeps the list in modRegistry and rebuilds the attached menu from it every time the menu is
 * about to show, so a file passed to Add from anywhere appears on the next opening. Paths are
 * stored absolute, newest first, and capped at kKept.
 */
#include "app/RecentFiles.h"

#include "ui/modRegistry.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace corvane {

RecentFiles::RecentFiles(QMenu& menu) : QObject(&menu), menu_(menu)
{
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFiles::Fill);
}

// Reads at most kKept entries even when the store holds more.
QStringList RecentFiles::Files() { return modRegistry::RecentFiles().mid(0, kKept); }

void RecentFiles::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    // removeAll drops an earlier copy by exact text, so reopening a file moves it to the top
    // instead of listing it twice.
    files.removeAll(absolute);
    files.prepend(absolute);
    modRegistry::SaveRecentFiles(files.mid(0, kKept));
}

void RecentFiles::Fill()
{
    menu_.clear();
    const QStringList files = Files();
    for (int i = 0; i < files.size(); ++i) {
        const QFileInfo info(files[i]);
        QString name = info.fileName() + QStringLiteral("  (") + QDir::toNativeSeparators(info.absolutePath()) +
                       QLatin1Char(')');
        // An "&" in a name would otherwise mark a shortcut letter.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Entries are numbered from 1 with an & before the number, so typing the digit picks that
        // file.
        QAction* action = menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        action->setEnabled(info.exists());
        // The lambda captures the stored path, not the displayed text with its doubled ampersands.
        const QString path = files[i];
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    menu_.addSeparator();
    QAction* clear = menu_.addAction(tr("&Clear Recent Files"));
    clear->setObjectName(QStringLiteral("mnuClearRecent"));
    clear->setEnabled(!files.isEmpty());
    // Clearing writes an empty list; the menu shows it empty the next time it opens.
    connect(clear, &QAction::triggered, this, [] { modRegistry::SaveRecentFiles({}); });
}

}  // namespace corvane
