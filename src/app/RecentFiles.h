// File > Open Recent: the last eight configuration files opened or saved,
// newest first, kept in the settings store. A file that is no longer there
// stays in the list, greyed, until newer ones push it out or the list is
// cleared (it may be on a stick that is not plugged in).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

namespace corvane {

class RecentFiles final : public QObject {
    Q_OBJECT

public:
    static constexpr int kKept = 8;

    // Fills the menu from the store each time it opens.
    explicit RecentFiles(QMenu& menu);

    // The file goes to the top of the list, once.
    static void Add(const QString& path);
    static QStringList Files();

signals:
    void openRequested(const QString& path);

private:
    void Fill();

    QMenu& menu_;
};

}  // namespace corvane
