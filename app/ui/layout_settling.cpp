// Laying out a subtree at once; see layout_settling.hpp.
#include "app/ui/layout_settling.hpp"

namespace tilora::app {
namespace {

// Positioners and layouts are Qt's private classes; their class names are
// what they are known by.
bool arrangesChildren(const QQuickItem& item) {
  return item.inherits("QQuickBasePositioner") || item.inherits("QQuickLayout");
}

}  // namespace

void settleLayouts(QQuickItem* root) {
  if (!root) return;
  // Innermost first, so each one arranges children whose sizes are final.
  for (QQuickItem* child : root->childItems()) settleLayouts(child);
  if (arrangesChildren(*root)) root->ensurePolished();
}

}  // namespace tilora::app
