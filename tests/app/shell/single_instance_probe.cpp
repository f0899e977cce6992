// A second start of the program, reduced to its single-instance guard: the
// guard the program takes for the config directory argv[1], with its socket
// in argv[2] (argv[1] when not given). Exits 0 when it became the primary, 3
// when it handed over to a running one and 4 when it found the save in use
// but could not reach the holder.
#include <QCoreApplication>

#include "app/shell/single_instance.hpp"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString config = QString::fromLocal8Bit(argv[1]);
  const QString sockets = argc > 2 ? QString::fromLocal8Bit(argv[2]) : config;
  const auto guard = tilora::app::SingleInstanceGuard::forConfigDirectory(config, sockets);
  if (guard->acquire() == tilora::app::SingleInstanceGuard::Role::primary) return 0;
  return guard->notifyPrimary() ? 3 : 4;
}
