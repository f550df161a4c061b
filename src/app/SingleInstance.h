// One running copy of the program per user: a lock file in the user's runtime
// folder, released when the program ends. A copy that died leaves a lock whose
// process is gone, which the next start takes over. Beside the lock the
// running copy listens on a local socket, so that a second start can ask it
// to come to the front, and to open the file it was started with, before the
// second copy ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;

class QWidget;

namespace corvane {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    SingleInstance();
    explicit SingleInstance(const QString& lockPath);

    // True when this copy now holds the lock and listens for later starts.
    // False while another copy holds it; that copy is then asked to come to
    // the front and to open `file` unless it is empty (waiting at most a
    // moment for it to answer).
    bool TryAcquire(const QString& file = QString());

    static QString DefaultLockPath();

signals:
    // A later start of the program asked this copy to come to the front, and
    // to open the file unless it is empty.
    void activationRequested(const QString& file);

private:
    void Listen();
    void AskHolderToActivate(const QString& file) const;
    void Accept(QLocalSocket* peer);

    QLockFile lock_;
    QString socketPath_;
    QLocalServer server_;
};

// Restores the window if it is minimized, raises it and gives it the focus.
void BringToFront(QWidget& window);

}  // namespace corvane
