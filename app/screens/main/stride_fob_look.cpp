// The walk fob's label.
#include "app/screens/main/stride_fob_look.hpp"

namespace tilora::app {

QString StrideFobLook::label() const {
  if (!isExpanded()) return {};
  return active_ ? QStringLiteral("End Walk") : QStringLiteral("Walk");
}

}  // namespace tilora::app
