// One running program per user; see single_instance.hpp.
#include "app/shell/single_instance.hpp"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tilora::app {
namespace {
constexpr char activateMessage[] = "activate\n";
}

SingleInstanceGuard::SingleInstanceGuard(QString directory, QString name, QObject* parent)
    : QObject(parent), directory_(std::move(directory)), name_(std::move(name)) {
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

QString SingleInstanceGuard::defaultDirectory() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

QString SingleInstanceGuard::socketPath() const { return QDir(directory_).filePath(name_ + QStringLiteral(".socket")); }

SingleInstanceGuard::Role SingleInstanceGuard::acquire() {
  QDir().mkpath(directory_);
  lock_ = std::make_unique<QLockFile>(QDir(directory_).filePath(name_ + QStringLiteral(".lock")));
  // A lock left by a crashed run names a dead process and is taken over.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return Role::secondary;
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
