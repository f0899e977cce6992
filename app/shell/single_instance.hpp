#pragma once
// One running program per user: two windows would save the same world under
// one player id and overwrite each other. The first start holds a lock file
// in the runtime directory and listens on a local socket; a later start finds
// the lock taken, asks the running one to bring its window forward, and exits.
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

  // `directory` holds the lock and the socket (the runtime directory in the
  // program, a temporary one in tests); `name` keys both.
  SingleInstanceGuard(QString directory, QString name, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  // Primary: the lock is ours and the socket listens. Secondary: another
  // process holds it; the activation request has been delivered when the
  // call returns true.
  Role acquire();
  bool notifyPrimary(int timeoutMs = 2000);

  // The runtime directory (XDG_RUNTIME_DIR, else a temporary directory).
  static QString defaultDirectory();

 Q_SIGNALS:
  // Another start asked this one to come forward.
  void activationRequested();

 private:
  QString socketPath() const;

  QString directory_;
  QString name_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

}  // namespace tilora::app
