#pragma once
// One running program per save: two programs on one config directory would
// write the same world and overwrite each other. The first start holds an
// exclusive lock file in the config directory for its whole life and listens
// on a local socket in the runtime directory; a later start on the same
// config directory finds the lock taken, asks the running one to bring its
// window forward and exits. When the holder cannot be reached (another
// session, another runtime directory), the later start says the save is in
// use and exits without writing.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace tilora::app {

class SingleInstanceGuard : public QObject {
  Q_OBJECT

 public:
  enum class Role { primary, secondary };

  // `lockDirectory` holds the lock (the config directory in the program);
  // `socketDirectory` the socket (the runtime directory), named after `name`
  // and the lock directory, so each save has its own.
  SingleInstanceGuard(QString lockDirectory, QString socketDirectory, QString name, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  // The guard of the program's save: the lock in `configDirectory`, the
  // socket in the runtime directory (or `socketDirectory` when given).
  static std::unique_ptr<SingleInstanceGuard> forConfigDirectory(const QString& configDirectory,
                                                                 const QString& socketDirectory = {});

  // Primary: the lock is ours (or the directory takes no lock file at all,
  // so nothing can be written there either) and the socket listens.
  // Secondary: another process holds the lock.
  Role acquire();
  // True once the running one received the activation request.
  bool notifyPrimary(int timeoutMs = 2000);
  bool holdsLock() const { return lock_ != nullptr; }

  // The runtime directory (XDG_RUNTIME_DIR, else a temporary directory).
  static QString defaultDirectory();

 Q_SIGNALS:
  // Another start asked this one to come forward.
  void activationRequested();

 private:
  QString socketPath() const;

  QString lockDirectory_;
  QString socketDirectory_;
  QString name_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

}  // namespace tilora::app
