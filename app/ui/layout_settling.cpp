// Laying out a subtree at once; see layout_settling.hpp.
#include "app/ui/layout_settling.hpp"

namespace tilora::app {
namespace {

// Positioners and layouts are Qt's private classes; their class names are
// what they are known by.
bool arrangesChildren(const QQuickItem& item) {
  return item.inherits("QQuickBasePositioner") || item.inherits("QQuickLayout");
}

// QQuickItem keeps isComponentComplete() to its subclasses; a pointer to it
// taken through one reads any item's.
struct CompletionProbe : QQuickItem {
  static bool isComplete(const QQuickItem& item) { return (item.*(&CompletionProbe::isComponentComplete))(); }
};

}  // namespace

void settleLayouts(QQuickItem* root) {
  // A part still being built (a loader's item incubated a frame at a time)
  // has bindings not yet set; it is laid out when it completes.
  if (!root || !CompletionProbe::isComplete(*root)) return;
  // Innermost first, so each one arranges children whose sizes are final.
  for (QQuickItem* child : root->childItems()) settleLayouts(child);
  if (arrangesChildren(*root)) root->ensurePolished();
}

}  // namespace tilora::app
