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
// A path, in UTF-8; a peer that sends more is not a copy of this program.
constexpr qint64 kMaxRequestBytes = 64 * 1024;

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
    // too). A later start sends the file it was given, or nothing, and
    // disconnects; the request is complete then.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection())
            Accept(peer);
    });
}

void SingleInstance::Accept(QLocalSocket* peer)
{
    peer->setReadBufferSize(kMaxRequestBytes + 1);
    connect(peer, &QLocalSocket::readyRead, peer, [peer] {
        if (peer->bytesAvailable() > kMaxRequestBytes)
            peer->abort();
    });
    connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
        peer->deleteLater();
        const QByteArray request = peer->readAll();
        if (request.size() > kMaxRequestBytes)
            return;
        emit activationRequested(QString::fromUtf8(request));
    });
}

bool SingleInstance::TryAcquire(const QString& file)
{
    QDir().mkpath(QFileInfo(lock_.fileName()).absolutePath());
    if (!lock_.tryLock(0)) {
        AskHolderToActivate(file);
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

void SingleInstance::AskHolderToActivate(const QString& file) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kActivationTimeoutMs))
        return;
    socket.write(file.toUtf8());
    socket.waitForBytesWritten(kActivationTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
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
