// One running copy of the program per user: a lock file in the user's runtime
// folder, released when the program ends. A copy that died leaves a lock whose
// process is gone, which the next start takes over. Beside the lock the
// running copy listens on a local socket, so that a second start can ask it
// to come to the front before the second copy ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QWidget;

namespace corvane {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    SingleInstance();
    explicit SingleInstance(const QString& lockPath);

    // True when this copy now holds the lock and listens for later starts.
    // False while another copy holds it; that copy is then asked to come to
    // the front (waiting at most a moment for it to answer).
    bool TryAcquire();

    static QString DefaultLockPath();

signals:
    // A later start of the program asked this copy to come to the front.
    void activationRequested();

private:
    void Listen();
    void AskHolderToActivate() const;

    QLockFile lock_;
    QString socketPath_;
    QLocalServer server_;
};

// Restores the window if it is minimized, raises it and gives it the focus.
void BringToFront(QWidget& window);

}  // namespace corvane
