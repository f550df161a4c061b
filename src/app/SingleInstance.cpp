#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace corvane {

namespace {

// A second start must end promptly even when the first copy hangs.
constexpr int kActivationTimeoutMs = 1000;

QString SocketPathBeside(const QString& lockPath)
{
    const QFileInfo lock(lockPath);
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

}  // namespace

SingleInstance::SingleInstance() : SingleInstance(DefaultLockPath()) {}

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath), socketPath_(SocketPathBeside(lockPath))
{
    // The program runs for hours: the lock never goes stale by age, only when
    // the process that holds it is gone.
    lock_.setStaleLockTime(0);
    // Only the same user may reach the socket (the runtime folder is private
    // too); what arrives on it is never read, a connection alone is the request.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            peer->disconnectFromServer();
            emit activationRequested();
        }
    });
}

bool SingleInstance::TryAcquire()
{
    QDir().mkpath(QFileInfo(lock_.fileName()).absolutePath());
    if (!lock_.tryLock(0)) {
        AskHolderToActivate();
        return false;
    }
    Listen();
    return true;
}

void SingleInstance::Listen()
{
    // Holding the lock, this copy owns the socket path: a socket file left by
    // a copy that died is removed first.
    QLocalServer::removeServer(socketPath_);
    server_.listen(socketPath_);
}

void SingleInstance::AskHolderToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(kActivationTimeoutMs))
        socket.waitForDisconnected(kActivationTimeoutMs);
}

QString SingleInstance::DefaultLockPath()
{
    // Qt falls back to a shared folder when the user's runtime folder is
    // missing; make it instead, private to the user, so the lock stays theirs.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && !QFileInfo::exists(runtime) && QDir().mkpath(runtime))
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("corvane.lock"));
}

void BringToFront(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

}  // namespace corvane
