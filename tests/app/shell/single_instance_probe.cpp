// A second start of the program, reduced to its single-instance guard: exits
// 0 when it became the primary, 3 when it handed over to a running one and
// 4 when it found the lock taken but could not reach the holder.
#include <QCoreApplication>

#include "app/shell/single_instance.hpp"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  tilora::app::SingleInstanceGuard guard(QString::fromLocal8Bit(argv[1]), QStringLiteral("tilora"));
  if (guard.acquire() == tilora::app::SingleInstanceGuard::Role::primary) return 0;
  return guard.notifyPrimary() ? 3 : 4;
}
