// One running program per user; see single_instance.hpp.
#include "app/shell/single_instance.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tilora::app {
namespace {
constexpr char activateMessage[] = "activate\n";
}

SingleInstanceGuard::SingleInstanceGuard(QString lockDirectory, QString socketDirectory, QString name,
                                         QObject* parent)
    : QObject(parent),
      lockDirectory_(std::move(lockDirectory)),
      socketDirectory_(std::move(socketDirectory)),
      name_(std::move(name)) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (peer->readAll().contains("activate")) Q_EMIT activationRequested();
        peer->disconnectFromServer();
      });
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
}

SingleInstanceGuard::~SingleInstanceGuard() {
  server_.close();
  if (lock_) lock_->unlock();
}

std::unique_ptr<SingleInstanceGuard> SingleInstanceGuard::forConfigDirectory(const QString& configDirectory,
                                                                           const QString& socketDirectory) {
  return std::make_unique<SingleInstanceGuard>(configDirectory,
                                               socketDirectory.isEmpty() ? defaultDirectory() : socketDirectory,
                                               QStringLiteral("tilora"));
}

QString SingleInstanceGuard::defaultDirectory() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

QString SingleInstanceGuard::socketPath() const {
  // Socket paths are short (about 100 bytes), so the save's directory is
  // named by a digest.
  const QByteArray digest = QCryptographicHash::hash(QDir(lockDirectory_).absolutePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
  return QDir(socketDirectory_).filePath(name_ + QLatin1Char('-') + QString::fromLatin1(digest) +
                                         QStringLiteral(".socket"));
}

SingleInstanceGuard::Role SingleInstanceGuard::acquire() {
  QDir().mkpath(lockDirectory_);
  QDir().mkpath(socketDirectory_);
  lock_ = std::make_unique<QLockFile>(QDir(lockDirectory_).filePath(name_ + QStringLiteral(".lock")));
  // A lock left by a crashed run names a dead process and is taken over;
  // one of a live process (also on another host) is never stale by age.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    // A directory that takes no lock file takes no save either: the run
    // goes on and reports its failed saves.
    if (held) return Role::secondary;
  }
  // Our lock: any socket file left behind is stale.
  QLocalServer::removeServer(socketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(socketPath());
  return Role::primary;
}

bool SingleInstanceGuard::notifyPrimary(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath());
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(activateMessage);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  socket.waitForDisconnected(timeoutMs);
  return true;
}

}  // namespace tilora::app
